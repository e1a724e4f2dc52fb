/*
 * Drawing helpers for the seating printouts: fonts taken from the event's lettering, shrinking
 * text to fit a width, line heights in twips, and centred rules.
 */
#include "seating/seating_page_style.h"

#include <algorithm>

FontSpec letteringAt(const FontSpec& lettering, double points, bool bold) {
    FontSpec f = lettering;
    f.points = points;
    f.bold = bold || lettering.bold;
    return f;
}

double fittingPoints(Canvas& canvas, FontSpec font, const QString& text, int width) {
    // Steps down by 0.5 point until the text fits. At 6 points it stops and returns 6 even if the
    // text is still too wide.
    while (font.points > 6.0) {
        canvas.setFont(font);
        if (canvas.textWidth(text) <= width)
            break;
        font.points = std::max(6.0, font.points - 0.5);
    }
    return font.points;
}

// 20 twips per point, times 1.3 for air, truncated. For example, 10.5 points gives 273 twips.
int lineTwips(double points) {
    return int(points * 20.0 * 1.3);
}

void drawRule(Canvas& canvas, QPoint centre, int width, const QColor& color) {
    PenSpec pen;
    pen.color = color;
    pen.widthTwips = 10;
    canvas.drawLine({centre.x() - width / 2, centre.y()}, {centre.x() + width / 2, centre.y()},
                    pen);
}
