/*
 * Records every drawing call as an Op tagged with the current page, and measures text by fixed
 * arithmetic so tests can predict exact twip positions. A Path op keeps only its bounding
 * rectangle, and the path itself is appended to paths in the same order. newPage records its own
 * op on the page it leaves, then advances the counter.
 */
#include "platform/recording_canvas.h"

#include <cmath>

int RecordingCanvas::measureWidth(const FontSpec& font, const QString& text) {
    // At 10 pt a character is 100 twips, which is half the 200-twip em, or 110 when bold.
    // text.size counts UTF-16 units, so a character above U+FFFF counts twice.
    const double perChar = font.points * 10.0 * (font.bold ? 1.1 : 1.0);
    return int(std::lround(perChar * text.size()));
}

int RecordingCanvas::measureHeight(const FontSpec& font) {
    // At 10 pt a line is 10 × 20 × 1.15 = 230 twips.
    return int(std::lround(font.points * 20.0 * 1.15));
}

bool RecordingCanvas::glyphsPresent(const QString& text) const {
    for (const char32_t c : text.toUcs4())
        if (c >= 0x800 || missingGlyphs.contains(QChar(char16_t(c))))
            return false;
    return true;
}

void RecordingCanvas::drawText(QPoint at, const QString& text, int angle, TextAlign align) {
    Op op;
    op.kind = Kind::Text;
    op.at = at;
    op.text = text;
    op.font = font_;
    op.angle = angle;
    op.align = align;
    op.transparent = transparent_;
    op.page = page_;
    ops.push_back(op);
}

void RecordingCanvas::drawRect(const QRect& rect, const PenSpec& pen, std::optional<QColor> fill) {
    Op op;
    op.kind = Kind::Rect;
    op.rect = rect;
    op.pen = pen;
    op.fill = fill;
    op.page = page_;
    ops.push_back(op);
}

void RecordingCanvas::drawLine(QPoint from, QPoint to, const PenSpec& pen) {
    Op op;
    op.kind = Kind::Line;
    op.at = from;
    op.to = to;
    op.pen = pen;
    op.page = page_;
    ops.push_back(op);
}

void RecordingCanvas::drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                               std::optional<QColor> fill) {
    Op op;
    op.kind = Kind::Path;
    // toAlignedRect rounds outward to whole twips, so the rectangle covers the whole path.
    op.rect = path.boundingRect().toAlignedRect();
    op.pen = pen;
    op.fill = fill;
    op.page = page_;
    ops.push_back(op);
    paths.push_back(path);
}

void RecordingCanvas::drawImage(const QImage& image, const QRect& box) {
    Op op;
    op.kind = Kind::Image;
    op.rect = box;
    // The image is recorded by its size only, for example "640x480".
    op.text = QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    op.page = page_;
    ops.push_back(op);
}

void RecordingCanvas::newPage() {
    Op op;
    op.kind = Kind::NewPage;
    op.page = page_;
    ops.push_back(op);
    // pageCount is page_ + 1, so a canvas with no newPage counts one page.
    ++page_;
}

QStringList RecordingCanvas::texts() const {
    QStringList out;
    for (const auto& op : ops)
        if (op.kind == Kind::Text)
            out << op.text;
    return out;
}

std::vector<RecordingCanvas::Op> RecordingCanvas::ofKind(Kind kind) const {
    std::vector<Op> out;
    for (const auto& op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}
