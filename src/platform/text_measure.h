#pragma once

#include "platform/canvas.h"

// How wide and how high text is set in a font, in twips. Layouts are computed against
// this alone, so that they can be worked out without drawing anything.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual Twips width(const FontSpec& font, const QString& text) = 0;
    // One line of the font: ascent plus descent.
    virtual Twips lineHeight(const FontSpec& font) = 0;
    // Whether the font draws every character of the text itself.
    virtual bool hasGlyphs(const FontSpec& font, const QString& text) {
        Q_UNUSED(font);
        Q_UNUSED(text);
        return true;
    }
    // What prints for characters the font lacks, in words; empty when it cannot tell.
    virtual QString glyphStandIn(const FontSpec& font, const QString& lacking) {
        Q_UNUSED(font);
        Q_UNUSED(lacking);
        return {};
    }
};

// Measures with the metrics of a canvas; leaves the canvas set to the last font measured.
class CanvasTextMeasure : public TextMeasure {
public:
    explicit CanvasTextMeasure(Canvas& canvas) : canvas_(canvas) {}
    Twips width(const FontSpec& font, const QString& text) override {
        canvas_.setFont(font);
        return canvas_.widthOf(text);
    }
    Twips lineHeight(const FontSpec& font) override {
        canvas_.setFont(font);
        return canvas_.lineHeight();
    }
    bool hasGlyphs(const FontSpec& font, const QString& text) override {
        canvas_.setFont(font);
        return canvas_.hasGlyphs(text);
    }
    QString glyphStandIn(const FontSpec& font, const QString& lacking) override {
        canvas_.setFont(font);
        return canvas_.glyphStandIn(lacking);
    }

private:
    Canvas& canvas_;
};
