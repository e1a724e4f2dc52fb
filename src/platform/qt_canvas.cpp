/*
 * Draws on a QPainter in twips, and measures text on a reference face where one pixel is one twip,
 * so a text's width does not depend on the device. Each drawing call saves the painter, scales it
 * from twips to device pixels, draws, and restores it. Text that scalesWithSize is measured and
 * drawn from shapedText's kept shapes, scaled from kShapedPixels to the face's twip size. Other
 * text uses the reference face's own metrics. Font metrics are cached in one static list, shared
 * by every canvas and by QtTextMeasure.
 */
#include "platform/qt_canvas.h"

#include "platform/shaped_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <vector>

QtCanvas::QtCanvas(QPainter* painter, DeviceResolution resolution,
                   std::function<void()> newPageHandler)
    : painter_(painter), resolution_(resolution), newPageHandler_(std::move(newPageHandler)) {}

QtCanvas::QtCanvas(QPainter* painter, double dpiX, double dpiY,
                   std::function<void()> newPageHandler)
    : QtCanvas(painter, DeviceResolution(dpiX, dpiY), std::move(newPageHandler)) {}

namespace {
// One pixel of the reference face is one twip.
int pixelsOf(const FontSpec& font) {
    // A zero or negative point size still gives a pixel size of one.
    return std::max(1, Twips::fromPoints(font.points).count());
}

// The metrics of each face and size in use, made once: making them looks the face up in
// the font system, which costs more than reading a line height. A long run asks for
// thousands in a handful of sizes.
QFontMetricsF metricsOf(const FontSpec& font) {
    struct Made {
        FontSpec font;
        QFontMetricsF metrics;
    };
    // The list is not trimmed entry by entry. Once it passes 256 faces it is emptied and rebuilt
    // as faces are asked for again.
    static std::vector<Made> made;
    const auto same = [&](const Made& m) {
        return m.font.points == font.points && m.font.bold == font.bold &&
               m.font.italic == font.italic && m.font.name == font.name;
    };
    // The key includes the point size, so each size of a face gets its own entry.
    if (auto it = std::find_if(made.begin(), made.end(), same); it != made.end())
        return it->metrics;
    if (made.size() > 256)
        made.clear();
    // The metrics are returned by value, so a later clear of the list leaves the caller's copy
    // intact.
    return made.emplace_back(Made{font, QFontMetricsF(QtCanvas::referenceFont(font))}).metrics;
}
} // namespace

QFont QtCanvas::referenceFont(const FontSpec& font) {
    QFont f(font.name);
    f.setPixelSize(pixelsOf(font));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // Unhinted outlines scale linearly, so widths do not depend on the device.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

int QtCanvas::measureWidth(const FontSpec& font, const QString& text) {
    if (!scalesWithSize(text))
        return int(std::lround(metricsOf(font).horizontalAdvance(text)));
    // The kept width is in kShapedPixels-sized pixels, and the ratio pixelsOf / kShapedPixels
    // brings it to the face's size in twips.
    return int(std::lround(shapedText(font, text).width * pixelsOf(font) / kShapedPixels));
}

int QtCanvas::measureHeight(const FontSpec& font) {
    const QFontMetricsF fm = metricsOf(font);
    // The line height is ascent plus descent, with no leading.
    return int(std::lround(fm.ascent() + fm.descent()));
}

int QtCanvas::measureAscent(const FontSpec& font) {
    return int(std::lround(metricsOf(font).ascent()));
}

bool QtCanvas::fontHasGlyphs(const FontSpec& font, const QString& text) {
    std::optional<QFontMetricsF> fm;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control)
            continue;
        // Metrics are looked up only when a visible character appears. Empty or all-space text
        // returns true without touching the cache.
        if (!fm)
            fm.emplace(metricsOf(font));
        if (!fm->inFontUcs4(c))
            return false;
    }
    return true;
}

QString QtCanvas::standInFor(const FontSpec& font, const QString& lacking) {
    const QFont face = referenceFont(font);
    const QRawFont own = QRawFont::fromFont(face);
    // Characters grouped by what prints for them, in the order first met.
    QStringList outcomes;
    QStringList characters;
    for (const char32_t c : lacking.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        // Each character is laid out on its own, so Qt's font fallback chooses a face for that
        // character alone.
        QTextLayout layout(one, face);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QString outcome;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            // Glyph 0 is a face's missing-glyph symbol. A real glyph from another family means a
            // fallback face draws the character.
            if (!glyphs.isEmpty() && glyphs.front() != 0 &&
                run.rawFont().familyName() != own.familyName())
                outcome = QStringLiteral("prints in %1 instead").arg(run.rawFont().familyName());
        }
        if (outcome.isEmpty())
            outcome = own.pathForGlyph(0).isEmpty() ? QStringLiteral("does not print at all")
                                                    : QStringLiteral("prints as an empty box");
        // Characters with the same outcome are grouped. For "ab", where a falls back to family F
        // and b has no fallback, the result is "“a” prints in F instead; “b” prints as an empty
        // box". Empty input gives an empty string.
        const qsizetype at = outcomes.indexOf(outcome);
        if (at < 0) {
            outcomes << outcome;
            characters << one;
        } else {
            characters[at] += one;
        }
    }
    if (outcomes.size() == 1)
        return QStringLiteral("it ") + outcomes.front();
    QStringList parts;
    for (qsizetype i = 0; i < outcomes.size(); ++i)
        parts << QStringLiteral("\u201c%1\u201d %2").arg(characters[i], outcomes[i]);
    return parts.join(QStringLiteral("; "));
}

void QtCanvas::beginTwips() {
    painter_->save();
    // From here on, coordinates are in twips. Each caller pairs this with restore so the scale
    // does not build up.
    painter_->scale(resolution_.pixelsX(1.0), resolution_.pixelsY(1.0));
}

QPen QtCanvas::qpen(const PenSpec& pen) const {
    QPen p(pen.color);
    // A one-pixel dot pattern on a printer's fine pixels reads as a solid line: there the
    // thinnest dotted or dashed pen is half a point wide, its pattern measured in that width.
    constexpr double kPaperHairline = 10; // twips
    constexpr double kFinePixelsPerInch = 300;
    const bool fine = resolution_.dpiX() >= kFinePixelsPerInch;
    // Cosmetic widths are device pixels, whatever the scale. A zero-width solid pen is one device
    // pixel wide everywhere. A zero-width dotted pen is one pixel wide on a 96 dpi screen, but 10
    // twips wide on a 600 dpi printer.
    if (pen.widthTwips <= 0 && !(fine && pen.style != LineStyle::Solid))
        p.setCosmetic(true), p.setWidthF(1.0);
    else
        p.setWidthF(pen.widthTwips > 0 ? double(pen.widthTwips) : kPaperHairline);
    switch (pen.style) {
    case LineStyle::Solid:
        p.setStyle(Qt::SolidLine);
        break;
    case LineStyle::Dash:
        p.setStyle(Qt::DashLine);
        break;
    case LineStyle::Dot:
        p.setStyle(Qt::DotLine);
        if (fine && pen.widthTwips <= 0)
            p.setDashPattern({1, 3}); // a dot of the width, a gap of three
        break;
    }
    return p;
}

void QtCanvas::drawText(QPoint at, const QString& text, int angle, TextAlign align) {
    if (!painter_)
        return;
    beginTwips();
    painter_->setPen(font_.color);
    const QFontMetricsF fm = metricsOf(font_);
    const bool scales = scalesWithSize(text);
    // This static empty shape gives the reference something to bind to when the text is not
    // shaped.
    static const ShapedText kUnshaped;
    const ShapedText& shaped = scales ? shapedText(font_, text) : kUnshaped;
    // Drawn from the kept shapes, scaled up: what is drawn is what was measured.
    const double scale = double(pixelsOf(font_)) / kShapedPixels;
    const double width = scales ? shaped.width * scale : fm.horizontalAdvance(text);
    double dx = 0;
    if (align == TextAlign::Center)
        dx = -width / 2.0;
    else if (align == TextAlign::Right)
        dx = -width;
    painter_->translate(at);
    // Qt's y axis points down, so the angle is negated to turn a positive angle counter-clockwise.
    painter_->rotate(-double(angle));
    if (!transparent_)
        painter_->fillRect(QRectF(dx, 0, width, fm.height()), Qt::white);
    if (scales) {
        painter_->scale(scale, scale);
        // The origin is divided by scale because the painter is already scaled. Subtracting
        // shaped.ascent puts the shaped baseline at the reference ascent, the same place as in the
        // unshaped branch.
        const QPointF origin(dx / scale, fm.ascent() / scale - shaped.ascent);
        for (const QGlyphRun& run : shaped.runs)
            painter_->drawGlyphRun(origin, run);
    } else {
        painter_->setFont(referenceFont(font_));
        painter_->drawText(QPointF(dx, fm.ascent()), text);
    }
    painter_->restore();
}

void QtCanvas::drawRect(const QRect& rect, const PenSpec& pen, std::optional<QColor> fill) {
    if (!painter_)
        return;
    beginTwips();
    painter_->setPen(qpen(pen));
    painter_->setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    // Width and height are used directly, rather than QRect's right and bottom, which are each one
    // short.
    painter_->drawRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
    painter_->restore();
}

void QtCanvas::drawLine(QPoint from, QPoint to, const PenSpec& pen) {
    if (!painter_)
        return;
    beginTwips();
    painter_->setPen(qpen(pen));
    painter_->drawLine(from, to);
    painter_->restore();
}

void QtCanvas::drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                        std::optional<QColor> fill) {
    if (!painter_)
        return;
    beginTwips();
    // Antialiasing is limited to paths, because restore clears the hint again.
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setPen(pen ? qpen(*pen) : QPen(Qt::NoPen));
    painter_->setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    painter_->drawPath(path);
    painter_->restore();
}

void QtCanvas::drawImage(const QImage& image, const QRect& box) {
    if (!painter_)
        return;
    beginTwips();
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->drawImage(QRectF(box), image);
    painter_->restore();
}

void QtCanvas::newPage() {
    // With no handler, a page break does nothing on this device.
    if (newPageHandler_)
        newPageHandler_();
}
