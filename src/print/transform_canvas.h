#pragma once

#include "platform/canvas.h"

#include <QTransform>

// A canvas that turns what is drawn on it by quarter turns and moves it before it
// reaches the canvas below. The print job draws every sheet as it is read and lets this
// turn it for the feed; a tent card's second face is the same wording turned about its
// face. Text keeps its alignment along its own direction, so a turned drawing reads the
// same once the paper is turned back.
// The quarter turn that puts the upright drawing of a box into target (see turnedInto).
QTransform quarterTurnInto(int degrees, const QRect& target);

class TransformCanvas : public Canvas {
public:
    // Turned counter-clockwise as seen on the page by a multiple of 90 degrees, then moved
    // by offset.
    TransformCanvas(Canvas& below, int degrees, QPoint offset);

    // Turns about the rectangle's own area: the turned drawing fills the rectangle
    // that the upright drawing of a width by height box at the origin fills.
    static TransformCanvas turnedInto(Canvas& below, int degrees, const QRect& target);

    // Where a point drawn here lands below.
    QPoint map(QPoint p) const;
    QRect map(const QRect& r) const;
    int degrees() const { return degrees_; }

    using Canvas::drawRect;
    using Canvas::drawText;

    void setFont(const FontSpec& font) override { below_.setFont(font); }
    FontSpec font() const override { return below_.font(); }
    int textWidth(const QString& text) override { return below_.textWidth(text); }
    int textHeight() override { return below_.textHeight(); }
    bool hasGlyphs(const QString& text) override { return below_.hasGlyphs(text); }
    void drawText(QPoint at, const QString& text, int angle = 0,
                  TextAlign align = TextAlign::Left) override;
    void drawRect(const QRect& rect, const PenSpec& pen,
                  std::optional<QColor> fill = std::nullopt) override;
    void drawLine(QPoint from, QPoint to, const PenSpec& pen) override;
    void drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                  std::optional<QColor> fill) override;
    void drawImage(const QImage& image, const QRect& box) override;
    void setTextTransparent(bool transparent) override { below_.setTextTransparent(transparent); }
    void newPage() override { below_.newPage(); }

private:
    TransformCanvas(Canvas& below, int degrees, const QTransform& transform);

    Canvas& below_;
    int degrees_;
    QTransform transform_;
};
