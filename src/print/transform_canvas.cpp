#include "print/transform_canvas.h"

#include <QHash>

namespace {
int normalised(int degrees) {
    return ((degrees % 360) + 360) % 360;
}

// A counter-clockwise quarter turn on a page whose y axis points down.
QTransform turn(int degrees) {
    switch (normalised(degrees)) {
    case 90:
        return QTransform(0, -1, 1, 0, 0, 0); // (x, y) -> (y, -x)
    case 180:
        return QTransform(-1, 0, 0, -1, 0, 0);
    case 270:
        return QTransform(0, 1, -1, 0, 0, 0); // (x, y) -> (-y, x)
    default:
        return QTransform();
    }
}
} // namespace

TransformCanvas::TransformCanvas(Canvas& below, int degrees, QPoint offset)
    : below_(below), degrees_(normalised(degrees)),
      transform_(turn(degrees) * QTransform::fromTranslate(offset.x(), offset.y())) {}

QTransform quarterTurnInto(int degrees, const QRect& target) {
    const int d = normalised(degrees);
    // The box drawn upright at the origin, turned, lies with its corner here; moving that
    // corner to the target's puts the turned drawing into the target.
    const QSize upright = d == 90 || d == 270 ? target.size().transposed() : target.size();
    const QRect turned = turn(d).mapRect(QRect(QPoint(0, 0), upright));
    const QPoint by = target.topLeft() - turned.topLeft();
    return turn(d) * QTransform::fromTranslate(by.x(), by.y());
}

TransformCanvas::TransformCanvas(Canvas& below, int degrees, const QTransform& transform)
    : below_(below), degrees_(normalised(degrees)), transform_(transform) {}

TransformCanvas TransformCanvas::turnedInto(Canvas& below, int degrees, const QRect& target) {
    return TransformCanvas(below, degrees, quarterTurnInto(degrees, target));
}

QPoint TransformCanvas::map(QPoint p) const {
    return transform_.map(p);
}

QRect TransformCanvas::map(const QRect& r) const {
    // Both corners as points (a QRect's right edge is one short of its width).
    const QPoint a = map(r.topLeft());
    const QPoint b = map(r.topLeft() + QPoint(r.width(), r.height()));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())));
}

void TransformCanvas::drawText(QPoint at, const QString& text, int angle, TextAlign align) {
    below_.drawText(map(at), text, normalised(angle + degrees_), align);
}

void TransformCanvas::drawRect(const QRect& rect, const PenSpec& pen, std::optional<QColor> fill) {
    below_.drawRect(map(rect), pen, fill);
}

void TransformCanvas::drawLine(QPoint from, QPoint to, const PenSpec& pen) {
    below_.drawLine(map(from), map(to), pen);
}

void TransformCanvas::drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                               std::optional<QColor> fill) {
    below_.drawPath(transform_.map(path), pen, fill);
}

void TransformCanvas::drawImage(const QImage& image, const QRect& box) {
    if (degrees_ == 0) {
        below_.drawImage(image, map(box));
        return;
    }
    // The picture turns with the page. Turned copies are kept by the picture's key, so
    // that every card of a job hands the device the same image (embedded once in a PDF).
    static QHash<QPair<qint64, int>, QImage> turnedCopies;
    const auto key = qMakePair(image.cacheKey(), degrees_);
    auto it = turnedCopies.find(key);
    if (it == turnedCopies.end()) {
        if (turnedCopies.size() > 16)
            turnedCopies.clear();
        it = turnedCopies.insert(key, image.transformed(turn(degrees_)));
    }
    below_.drawImage(*it, map(box));
}
