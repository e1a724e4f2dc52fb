/*
 * Converts every SVG in the source artwork folder into a metafile and writes the results into one
 * picture archive. Each file is checked in turn: its name, that it has no text or bitmap, that it
 * converts, that a name ending in P or L has a 5:7 or 7:5 view box, that the metafile parses
 * again, and that playing it onto a CountingCanvas makes at least one drawing call. Once every
 * file passes, each design family's numbered P and L pictures must be among them. The first
 * failure throws BuildError, so the archive is written only when every check passes.
 */
#include "builder.h"

#include "platform/canvas.h"
#include "typeset/picture_archive.h"
#include "typeset/wmf_from_svg.h"
#include "typeset/wmf_player.h"

#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The printable designs' codes; the paper catalogue names each one's portrait (P) and
// landscape (L) picture exactly, so every one of them must be here.
const struct {
    const char* code;
    // How many numbered designs the family has; the final check wants names 01 up to this count in
    // both shapes, e.g. ELG01P through ELG06L.
    int designs;
} kDesignFamilies[] = {{"ELG", 6}, {"WED", 6}, {"CEL", 6}, {"FAM", 6}, {"REM", 6}};

// Counts what a picture draws, to tell an empty picture from a real one.
class CountingCanvas : public Canvas {
public:
    // The font is kept only so that font() returns what was set; measurements return zero because
    // nothing here is laid out, only counted.
    void setFont(const FontSpec& f) override { font_ = f; }
    FontSpec font() const override { return font_; }
    int textWidth(const QString&) override { return 0; }
    int textHeight() override { return 0; }
    // Each drawing call adds one, whatever it draws, so the count is of calls and not of visible
    // ink.
    void drawText(QPoint, const QString&, int, TextAlign) override { ++shapes; }
    void drawRect(const QRect&, const PenSpec&, std::optional<QColor>) override { ++shapes; }
    void drawLine(QPoint, QPoint, const PenSpec&) override { ++shapes; }
    void drawPath(const QPainterPath&, std::optional<PenSpec>, std::optional<QColor>) override {
        ++shapes;
    }
    void drawImage(const QImage&, const QRect&) override { ++shapes; }
    // Neither of these draws anything, so neither is counted.
    void setTextTransparent(bool) override {}
    void newPage() override {}

    // Zero after playback means the picture draws nothing.
    int shapes = 0;

private:
    FontSpec font_;
};

// The path of an artwork file under the source folder, used only in error messages.
QString where(const BuildContext& ctx, const QString& file) {
    return QDir(ctx.sourceDir).filePath(QStringLiteral("artwork/") + file);
}
} // namespace

void buildArtwork(const BuildContext& ctx) {
    const QDir dir(QDir(ctx.sourceDir).filePath(QStringLiteral("artwork")));
    // Only regular files matching *.svg, sorted by name, so the archive holds the pictures in that
    // order.
    const QStringList files = dir.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw BuildError(QStringLiteral("%1: no SVG artwork found").arg(dir.path()));

    // 1 to 16 characters; static, so the pattern is compiled once.
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_-]{1,16}$"));
    std::vector<ArchivePicture> pictures;
    for (const QString& file : files) {
        // Everything before the last dot, so "a.b.svg" gives "a.b", which the pattern then rejects
        // for its dot.
        const QString name = QFileInfo(file).completeBaseName();
        if (!validName.match(name).hasMatch())
            throw BuildError(QStringLiteral("%1: a picture name is 1 to 16 letters, digits, "
                                            "\"-\" or \"_\"")
                                 .arg(where(ctx, file)));
        const QByteArray svg = readSource(ctx, QStringLiteral("artwork/") + file);
        // A plain byte search, so any tag that starts with these letters, such as <textPath, is
        // rejected as well.
        if (svg.contains("<text") || svg.contains("<image"))
            throw BuildError(QStringLiteral("%1: the art must hold no text and no bitmap; the "
                                            "wording is typeset over it")
                                 .arg(where(ctx, file)));
        QString error;
        const auto conv = convertSvgToWmf(svg, &error);
        if (!conv)
            throw BuildError(QStringLiteral("%1: %2").arg(where(ctx, file), error));

        // P pictures fill a portrait box of 5:7, L pictures a landscape box of 7:5.
        const double aspect = conv->viewBox.width() / conv->viewBox.height();
        // The last letter, upper-cased, so "elg01p" counts as portrait; a name ending in any other
        // letter skips the shape check.
        const QChar shape = name.back().toUpper();
        if (shape == QLatin1Char('P') || shape == QLatin1Char('L')) {
            const double want = shape == QLatin1Char('P') ? 5.0 / 7.0 : 7.0 / 5.0;
            // The tolerance is 0.5% of the wanted ratio. For P the target is about 0.714 and the
            // tolerance about 0.0036, so 500 x 700 passes but 500 x 710 (0.704, off by 0.010)
            // fails.
            if (std::abs(aspect - want) > want * 0.005)
                throw BuildError(QStringLiteral("%1: the viewBox is %2 x %3; a %4 picture needs %5")
                                     .arg(where(ctx, file))
                                     .arg(conv->viewBox.width())
                                     .arg(conv->viewBox.height())
                                     .arg(shape == QLatin1Char('P')
                                              ? QStringLiteral("portrait (P)")
                                              : QStringLiteral("landscape (L)"))
                                     .arg(shape == QLatin1Char('P') ? QStringLiteral("5:7")
                                                                    : QStringLiteral("7:5")));
        }

        // The converted bytes are parsed again as a metafile, so a conversion that cannot be
        // played back fails here.
        const auto wmf = WmfPicture::parse(conv->wmf, &error);
        if (!wmf)
            throw BuildError(QStringLiteral("%1: the converted metafile does not play: %2")
                                 .arg(where(ctx, file), error));
        CountingCanvas counter;
        // The box size does not matter, because the counting canvas ignores coordinates.
        wmf->play(counter, QRectF(0, 0, 7200, 7200));
        if (counter.shapes == 0)
            throw BuildError(QStringLiteral("%1: the picture draws nothing").arg(where(ctx, file)));
        // The archive keeps the converted metafile under the picture's name, not the SVG.
        pictures.push_back({name, conv->wmf});
    }

    // 5 families of 6 designs in 2 shapes: 60 names, each of which must be present.
    for (const auto& family : kDesignFamilies)
        for (int n = 1; n <= family.designs; ++n)
            for (const char* shape : {"P", "L"}) {
                // For example, "WED", 3 and "L" give "WED03L"; the number is zero-padded to two
                // digits.
                const QString name = QStringLiteral("%1%2%3")
                                         .arg(QLatin1String(family.code))
                                         .arg(n, 2, 10, QLatin1Char('0'))
                                         .arg(QLatin1String(shape));
                // A case-sensitive match, so "wed03l.svg" passes the shape check above but does
                // not count as WED03L here.
                const bool present =
                    std::any_of(pictures.begin(), pictures.end(),
                                [&](const ArchivePicture& p) { return p.name == name; });
                if (!present)
                    throw BuildError(QStringLiteral("%1: the design picture is missing")
                                         .arg(where(ctx, name + QStringLiteral(".svg"))));
            }

    writeOutput(ctx, QString::fromLatin1(kPictureArchiveName), writePictureArchive(pictures));
}
