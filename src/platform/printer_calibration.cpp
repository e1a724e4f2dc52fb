/*
 * Builds the affine transforms that make a printer's marks land where they were meant to, and a
 * canvas that applies such a transform to every drawing call before passing it to the canvas
 * below. The printer's per-axis offset and scale act in portrait paper inches.
 * calibrationMechanism carries them to canvas twips by converting to paper, applying them, and
 * converting back, and calibrationCorrection is the inverse of that. AffineCanvas dereferences
 * below_ on every call, so it needs a lower canvas through its constructor or reset before any
 * drawing.
 */
#include "platform/printer_calibration.h"

#include <cmath>

namespace {
constexpr double kTwipsPerInch = 1440.0;

// Canvas twips to portrait paper inches, for the page as oriented.
QTransform canvasToPaper(QPointF paperCorner, QSizeF paperTwips, bool landscape) {
    QTransform toPage = QTransform::fromTranslate(-paperCorner.x(), -paperCorner.y());
    if (landscape) {
        // Landscape (u, v) lies on the portrait sheet at x = v, y = (page width) - u.
        toPage = toPage * QTransform(0, -1, 1, 0, 0, paperTwips.width());
    }
    // Scaling comes after the shift and turn, so the landscape turn works in twips, which is the
    // unit of paperTwips.
    return toPage * QTransform::fromScale(1 / kTwipsPerInch, 1 / kTwipsPerInch);
}

QTransform mechanism(const PrinterCalibration& c) {
    // Scale sits on the diagonal and offset in the translation, so paper point (qx, qy) maps to
    // (x.landed(qx), y.landed(qy)).
    return QTransform(c.x.scale, 0, 0, c.y.scale, c.x.offset, c.y.offset);
}
} // namespace

QTransform calibrationMechanism(const PrinterCalibration& calibration, QPointF paperCorner,
                                QSizeF paperTwips, bool landscape) {
    const QTransform toPaper = canvasToPaper(paperCorner, paperTwips, landscape);
    // QTransform composes left to right: canvas to paper, then the mechanism, then back. For a
    // portrait page with corner (0,0) and x offset 0.1 inch at scale 1, canvas x 1440 goes to 1
    // inch, then 1.1 inch, then 1584 twips.
    return toPaper * mechanism(calibration) * toPaper.inverted();
}

QTransform calibrationCorrection(const PrinterCalibration& calibration, QPointF paperCorner,
                                 QSizeF paperTwips, bool landscape) {
    return calibrationMechanism(calibration, paperCorner, paperTwips, landscape).inverted();
}

void AffineCanvas::reset(Canvas* below, const QTransform& transform) {
    below_ = below;
    transform_ = transform;
}

QPoint AffineCanvas::map(QPoint p) const {
    const QPointF m = transform_.map(QPointF(p));
    // Rounds to the nearest twip, with halves going away from zero.
    return QPoint(int(std::lround(m.x())), int(std::lround(m.y())));
}

QRect AffineCanvas::map(const QRect& r) const {
    // Both corners as points (a QRect's right edge is one short of its width).
    const QPoint a = map(r.topLeft());
    // The far corner is the exclusive one, so scale is applied to the full width. Rect
    // (0,0,100,50) at scale 1.01 gives corner (101, 51). Min and abs keep the result normal if an
    // axis is flipped.
    const QPoint b = map(r.topLeft() + QPoint(r.width(), r.height()));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())));
}

void AffineCanvas::drawText(QPoint at, const QString& text, int angle, TextAlign align) {
    below_->drawText(map(at), text, angle, align);
}

void AffineCanvas::drawRect(const QRect& rect, const PenSpec& pen, std::optional<QColor> fill) {
    below_->drawRect(map(rect), pen, fill);
}

void AffineCanvas::drawLine(QPoint from, QPoint to, const PenSpec& pen) {
    below_->drawLine(map(from), map(to), pen);
}

void AffineCanvas::drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                            std::optional<QColor> fill) {
    // The path keeps fractional coordinates because it is mapped by the full transform with no
    // rounding.
    below_->drawPath(transform_.map(path), pen, fill);
}

void AffineCanvas::drawImage(const QImage& image, const QRect& box) {
    below_->drawImage(image, map(box));
}
