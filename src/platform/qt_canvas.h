#pragma once

#include "platform/canvas.h"
#include "platform/text_measure.h"

#include <functional>
#include <QFont>

class QPainter;

// Canvas over any QPainter device (printer, PDF writer, image, widget). The painter
// is scaled from twips to device pixels; text is measured on a fixed twip reference,
// so that one text measures the same on a screen, in a PDF and on a printer.
class QtCanvas : public Canvas {
public:
    // newPageHandler starts a new physical page.
    QtCanvas(QPainter* painter, DeviceResolution resolution,
             std::function<void()> newPageHandler = {});
    QtCanvas(QPainter* painter, double dpiX, double dpiY,
             std::function<void()> newPageHandler = {});

    // The face used for a font specification, sized in twips (one pixel = one twip).
    static QFont referenceFont(const FontSpec& font);
    static int measureWidth(const FontSpec& font, const QString& text);
    static int measureHeight(const FontSpec& font);
    static int measureAscent(const FontSpec& font);
    // Whether the face itself holds a glyph for every character of the text (spaces and
    // line ends aside), without the fallback faces Qt would draw missing ones from.
    static bool fontHasGlyphs(const FontSpec& font, const QString& text);
    // What the font system prints for characters the face lacks: each in a fallback face
    // that has it, else the face's own stand-in glyph (a box, or nothing when it is empty).
    static QString standInFor(const FontSpec& font, const QString& lacking);

    using Canvas::drawRect;
    using Canvas::drawText;

    void setFont(const FontSpec& font) override { font_ = font; }
    FontSpec font() const override { return font_; }
    int textWidth(const QString& text) override { return measureWidth(font_, text); }
    int textHeight() override { return measureHeight(font_); }
    bool hasGlyphs(const QString& text) override { return fontHasGlyphs(font_, text); }
    QString glyphStandIn(const QString& lacking) override { return standInFor(font_, lacking); }
    void drawText(QPoint at, const QString& text, int angle, TextAlign align) override;
    void drawRect(const QRect& rect, const PenSpec& pen, std::optional<QColor> fill) override;
    void drawLine(QPoint from, QPoint to, const PenSpec& pen) override;
    void drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                  std::optional<QColor> fill) override;
    void drawImage(const QImage& image, const QRect& box) override;
    void setTextTransparent(bool transparent) override { transparent_ = transparent; }
    void newPage() override;

    QPainter* painter() const { return painter_; }

private:
    void beginTwips();
    QPen qpen(const PenSpec& pen) const;

    QPainter* painter_;
    DeviceResolution resolution_;
    std::function<void()> newPageHandler_;
    FontSpec font_;
    bool transparent_ = true;
};

// The metrics of QtCanvas without a device: what a layout measures for any output.
class QtTextMeasure : public TextMeasure {
public:
    Twips width(const FontSpec& font, const QString& text) override {
        return Twips(QtCanvas::measureWidth(font, text));
    }
    Twips lineHeight(const FontSpec& font) override { return Twips(QtCanvas::measureHeight(font)); }
    bool hasGlyphs(const FontSpec& font, const QString& text) override {
        return QtCanvas::fontHasGlyphs(font, text);
    }
    QString glyphStandIn(const FontSpec& font, const QString& lacking) override {
        return QtCanvas::standInFor(font, lacking);
    }
};
