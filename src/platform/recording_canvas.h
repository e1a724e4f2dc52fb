#pragma once

#include "platform/canvas.h"

#include <QStringList>
#include <vector>

// Test double: records every call, and measures text by a fixed rule so that
// positions can be checked in exact twips: a character is half an em wide (a tenth
// more when bold) and a line is 1.15 em high. Its fonts draw every character below
// U+0800 except those listed in missingGlyphs, and none above.
class RecordingCanvas : public Canvas {
public:
    enum class Kind { Text, Rect, Line, Path, Image, NewPage };
    struct Op {
        Kind kind = Kind::Text;
        QPoint at;
        QPoint to;
        QRect rect;
        QString text;
        FontSpec font;
        int angle = 0;
        TextAlign align = TextAlign::Left;
        std::optional<PenSpec> pen;
        std::optional<QColor> fill;
        bool transparent = true;
        int page = 0;
    };

    static int measureWidth(const FontSpec& font, const QString& text);
    static int measureHeight(const FontSpec& font);
    bool glyphsPresent(const QString& text) const;

    using Canvas::drawRect;
    using Canvas::drawText;

    void setFont(const FontSpec& font) override { font_ = font; }
    FontSpec font() const override { return font_; }
    int textWidth(const QString& text) override { return measureWidth(font_, text); }
    int textHeight() override { return measureHeight(font_); }
    bool hasGlyphs(const QString& text) override { return glyphsPresent(text); }
    void drawText(QPoint at, const QString& text, int angle, TextAlign align) override;
    void drawRect(const QRect& rect, const PenSpec& pen, std::optional<QColor> fill) override;
    void drawLine(QPoint from, QPoint to, const PenSpec& pen) override;
    void drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                  std::optional<QColor> fill) override;
    void drawImage(const QImage& image, const QRect& box) override;
    void setTextTransparent(bool transparent) override { transparent_ = transparent; }
    void newPage() override;

    QString missingGlyphs; // characters its fonts lack besides those from U+0800 up
    std::vector<Op> ops;
    std::vector<QPainterPath> paths; // one per Path op, in order

    QStringList texts() const;
    std::vector<Op> ofKind(Kind kind) const;
    int pageCount() const { return page_ + 1; }

private:
    FontSpec font_;
    bool transparent_ = true;
    int page_ = 0;
};
