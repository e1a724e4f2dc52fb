#pragma once

#include "platform/canvas.h"

#include <QPoint>
#include <QString>

// Writes report lines down a page the way a line printer does: a cursor that moves down
// by the current font's line height, texts placed at x positions on the current line.
// Every position is relative to the page's corner plus the origin.
class ReportWriter {
public:
    ReportWriter(Canvas& canvas, QPoint origin) : canvas_(canvas), origin_(origin) {}

    void setFont(const QString& name, double points, bool bold = false, bool italic = false);
    void setBold(bool bold);
    void setItalic(bool italic);
    void moveTo(int y) { y_ = y; }
    int y() const { return y_; }
    // The line height of the current font.
    int lineHeight() { return canvas_.textHeight(); }
    void newLine(int lines = 1) { y_ += lines * canvas_.textHeight(); }

    void text(int x, const QString& text);
    // Text ending at x.
    void textRight(int x, const QString& text);
    // Text centred across a width starting at x.
    void textCentred(int x, int width, const QString& text);
    int width(const QString& text) { return canvas_.textWidth(text); }
    Canvas& canvas() { return canvas_; }
    QPoint origin() const { return origin_; }

private:
    Canvas& canvas_;
    QPoint origin_;
    int y_ = 0;
};

// "today" as the reports print it, and the common title lines.
struct ReportHeading {
    QString eventTypeName; // "Wedding"
    QString eventName;     // the event's own name
    QString today;         // the date the report is made, as the system writes it
};
