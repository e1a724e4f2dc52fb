/*
 * Places report text on the canvas at the writer's origin plus an x offset and the current line's
 * y_. Empty texts are skipped without touching the canvas; setBold and setItalic change one
 * attribute of the canvas's current font, while setFont always sets black.
 */
#include "lists/report_text.h"

void ReportWriter::setFont(const QString& name, double points, bool bold, bool italic) {
    canvas_.setFont(FontSpec{name, points, bold, italic, Qt::black});
}

void ReportWriter::setBold(bool bold) {
    FontSpec f = canvas_.font();
    f.bold = bold;
    canvas_.setFont(f);
}

void ReportWriter::setItalic(bool italic) {
    FontSpec f = canvas_.font();
    f.italic = italic;
    canvas_.setFont(f);
}

void ReportWriter::text(int x, const QString& text) {
    if (!text.isEmpty())
        canvas_.drawText(origin_ + QPoint(x, y_), text);
}

void ReportWriter::textRight(int x, const QString& text) {
    if (!text.isEmpty())
        canvas_.drawText(origin_ + QPoint(x, y_), text, 0, TextAlign::Right);
}

void ReportWriter::textCentred(int x, int width, const QString& text) {
    if (!text.isEmpty())
        canvas_.drawText(origin_ + QPoint(x + width / 2, y_), text, 0, TextAlign::Center);
}
