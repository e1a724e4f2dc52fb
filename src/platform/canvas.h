#pragma once

#include "platform/twips.h"

#include <optional>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QString>

// Every printout and preview draws through this interface, in twips.
struct FontSpec {
    QString name = QStringLiteral("Times New Roman");
    double points = 12.0;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;

    bool operator==(const FontSpec&) const = default;
};

enum class TextAlign { Left, Center, Right };
enum class LineStyle { Solid, Dash, Dot };

struct PenSpec {
    QColor color = Qt::black;
    int widthTwips = 0; // 0: the thinnest line the device draws
    LineStyle style = LineStyle::Solid;

    bool operator==(const PenSpec&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setFont(const FontSpec& font) = 0;
    virtual FontSpec font() const = 0;
    virtual int textWidth(const QString& text) = 0;
    // Height of one line of the current font (ascent plus descent).
    virtual int textHeight() = 0;
    // Whether the current font draws every character of the text itself (a character it
    // lacks prints as a box or in another face). A device that cannot tell says yes.
    virtual bool hasGlyphs(const QString& text) {
        Q_UNUSED(text);
        return true;
    }
    // What prints for characters the current font lacks, in words ("it prints as an empty
    // box", "it does not print at all", "it prints in Another Face instead"); empty when
    // the device cannot tell.
    virtual QString glyphStandIn(const QString& lacking) {
        Q_UNUSED(lacking);
        return {};
    }

    // Draws text whose top edge lies at the point; angle is 0, 90, 180 or 270 degrees
    // counter-clockwise, and the alignment runs along the direction of the text.
    virtual void drawText(QPoint at, const QString& text, int angle = 0,
                          TextAlign align = TextAlign::Left) = 0;
    virtual void drawRect(const QRect& rect, const PenSpec& pen,
                          std::optional<QColor> fill = std::nullopt) = 0;
    virtual void drawLine(QPoint from, QPoint to, const PenSpec& pen) = 0;
    // Vector shapes (metafile players); no pen when the shape is only filled.
    virtual void drawPath(const QPainterPath& path, std::optional<PenSpec> pen,
                          std::optional<QColor> fill) = 0;
    virtual void drawImage(const QImage& image, const QRect& box) = 0;
    // Text drawn over artwork leaves the background visible when transparent.
    virtual void setTextTransparent(bool transparent) = 0;
    virtual void newPage() = 0;

    // The same calls with typed lengths.
    Twips widthOf(const QString& text) { return Twips(textWidth(text)); }
    Twips lineHeight() { return Twips(textHeight()); }
    void drawText(TwipPoint at, const QString& text, int angle = 0,
                  TextAlign align = TextAlign::Left) {
        drawText(at.toQPoint(), text, angle, align);
    }
    void drawRect(const TwipRect& rect, const PenSpec& pen,
                  std::optional<QColor> fill = std::nullopt) {
        drawRect(rect.toQRect(), pen, fill);
    }
};
