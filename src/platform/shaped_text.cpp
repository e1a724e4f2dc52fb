#include "platform/shaped_text.h"

#include "platform/qt_canvas.h"

#include <QHash>
#include <QTextLayout>
#include <QTextOption>
#include <vector>

namespace {

// The lines of each face (by name and style; a run uses one face or a few), in two
// generations: a line used again is found in either; when the newer one is full the older
// is dropped. Enough for a sheet's lines between their fitting and their drawing.
class ShapedCache {
public:
    struct Lines {
        FontSpec font;
        QFont face; // at the shaping size, made once: finding it costs more than a line
        QRawFont own;
        QHash<QString, ShapedText> newer;
        QHash<QString, ShapedText> older;

        const ShapedText& keep(const QString& text, ShapedText shaped) {
            if (newer.size() >= kGeneration) {
                older = std::move(newer);
                newer.clear();
            }
            return *newer.insert(text, std::move(shaped));
        }
    };

    Lines& linesOf(const FontSpec& font) {
        for (Lines& l : faces_)
            if (l.font.bold == font.bold && l.font.italic == font.italic &&
                l.font.name == font.name)
                return l;
        const QFont face = shapingFace(font);
        return faces_.emplace_back(Lines{font, face, QRawFont::fromFont(face), {}, {}});
    }

    const ShapedText& get(const FontSpec& font, const QString& text) {
        Lines& lines = linesOf(font);
        if (auto it = lines.newer.constFind(text); it != lines.newer.constEnd())
            return *it;
        auto old = lines.older.constFind(text);
        return lines.keep(text, old != lines.older.constEnd() ? *old : shapeLine(lines.face, text));
    }

private:
    static constexpr qsizetype kGeneration = 1024;
    std::vector<Lines> faces_;
};

ShapedCache& cache() {
    static ShapedCache c;
    return c;
}

} // namespace

bool scalesWithSize(const QString& text) {
    return !text.contains(u'\t');
}

const ShapedText& shapedText(const FontSpec& font, const QString& text) {
    return cache().get(font, text);
}

QFont shapingFace(const FontSpec& font) {
    FontSpec sized = font;
    sized.points = Twips(kShapedPixels).points();
    return QtCanvas::referenceFont(sized);
}

ShapedText shapeLine(const QFont& face, const QString& text) {
    QTextLayout layout(text, face);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true); // else the glyphs are shaped a second time for the runs
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedText shaped;
    if (!line.isValid())
        return shaped;
    shaped.width = line.horizontalAdvance();
    shaped.ascent = line.ascent();
    shaped.runs = layout.glyphRuns();
    return shaped;
}

void keepShaped(const FontSpec& font, const QString& text, ShapedText shaped) {
    cache().linesOf(font).keep(text, std::move(shaped));
}

QRawFont ownGlyphs(const FontSpec& font) {
    return cache().linesOf(font).own;
}
