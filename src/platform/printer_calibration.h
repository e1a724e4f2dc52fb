#pragma once

#include "platform/canvas.h"

#include <QTransform>

// Where a printer's mechanism really puts a mark, per axis of the paper as it is fed
// (portrait): a mark drawn at nominal q inches from the paper's top-left corner lands at
// offset + scale * q. Each printer, and each feed on it, has its own values.
struct AxisCalibration {
    double offset = 0; // inches
    double scale = 1;

    bool operator==(const AxisCalibration&) const = default;
    // Where a mark drawn at q lands.
    double landed(double q) const { return offset + scale * q; }
    // Where to draw so that the mark lands at p.
    double drawAt(double p) const { return (p - offset) / scale; }
};

struct PrinterCalibration {
    AxisCalibration x; // across the paper
    AxisCalibration y; // along the feed

    bool operator==(const PrinterCalibration&) const = default;
    bool isIdentity() const { return *this == PrinterCalibration{}; }
};

// The transform, on a printer's canvas (twips, origin at the printable area's corner),
// that makes a drawing land where it was meant to. paperCorner is where the paper's
// top-left corner lies on the canvas as oriented (the printer's shift, zero or negative);
// the paper's size is as oriented. A landscape page reaches portrait paper turned a
// quarter counter-clockwise: its top edge along the paper's left edge.
QTransform calibrationCorrection(const PrinterCalibration& calibration, QPointF paperCorner,
                                 QSizeF paperTwips, bool landscape);

// The opposite: where the mechanism puts what is drawn on the canvas (test printers).
QTransform calibrationMechanism(const PrinterCalibration& calibration, QPointF paperCorner,
                                QSizeF paperTwips, bool landscape);

// A canvas that moves what is drawn on it by an affine transform before it reaches the
// canvas below: positions, rectangles, lines, paths and picture boxes move; fonts and pen
// widths stay as they are (a calibration scales by a few hundredths at most). A
// rectangle stays a rectangle: the transform must not turn.
class AffineCanvas : public Canvas {
public:
    AffineCanvas() = default;
    AffineCanvas(Canvas* below, const QTransform& transform) { reset(below, transform); }
    void reset(Canvas* below, const QTransform& transform);
    Canvas* below() const { return below_; }
    const QTransform& transform() const { return transform_; }

    QPoint map(QPoint p) const;
    QRect map(const QRect& r) const;

    using Canvas::drawRect;
    using Canvas::drawText;

    void setFont(const FontSpec& font) override { below_->setFont(font); }
    FontSpec font() const override { return below_->font(); }
    int textWidth(const QString& text) override { return below_->textWidth(text); }
    int textHeight() override { return below_->textHeight(); }
    bool hasGlyphs(const QString& text) override { return below_->hasGlyphs(text); }
    void drawText(QPoint at, const QString& text, int angle = 0,
                  TextAlign align = TextAlign::Left) override;
    void drawRect(const QRect& rect, const PenSpec& pen,
                  std::optional<QColor> fill = std::nullopt) override;
    void drawLine(QPoint from, QPoint to, const PenSpec& pen) override;
    void drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                  std::optional<QColor> fill) override;
    void drawImage(const QImage& image, const QRect& box) override;
    void setTextTransparent(bool transparent) override { below_->setTextTransparent(transparent); }
    void newPage() override { below_->newPage(); }

private:
    Canvas* below_ = nullptr;
    QTransform transform_;
};
