#pragma once

#include "platform/canvas.h"

#include <QString>

// Shared drawing helpers of the seating printouts.

// The lettering at a size, bold or not.
FontSpec letteringAt(const FontSpec& lettering, double points, bool bold = false);

// The size, at most points, at which the text fits the width (never below 6 points).
double fittingPoints(Canvas& canvas, FontSpec font, const QString& text, int width);

// A line's height for a size: the font's height and a little air, in twips.
int lineTwips(double points);

// A fine rule in the lettering's colour, centred on x, width long.
void drawRule(Canvas& canvas, QPoint centre, int width, const QColor& color);
