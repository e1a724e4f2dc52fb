#pragma once

#include "platform/canvas.h"

#include <optional>
#include <QStringList>

// Sizes for address text on envelopes and labels: a base size that makes a reference
// line a given width, then lowered until the widest line fits. Both searches are
// bounded, so a zero-width label or a font the device cannot measure ends them.
inline constexpr double kMinFitPoints = 4.0;
inline constexpr double kMaxFitPoints = 72.0;
inline constexpr double kFitStepPoints = 0.2;
inline constexpr double kFirstBasePoints = 8.0;

// The line whose width sets the base size of address text.
QString fitReferenceText();

// The first size from 8 points upwards in steps of 0.2 at which the reference text is
// wider than referenceTwips; the largest size when none is (a huge reference width).
// Nothing when the font cannot be measured (the reference measures zero wide) or the
// reference width is not positive.
std::optional<double> baseFontSize(Canvas& canvas, FontSpec font, int referenceTwips);

// Lowers startPoints in steps of 0.2 until the widest line is narrower than limitTwips,
// never below the smallest size. Leaves the canvas's font at the result.
double shrinkToWidth(Canvas& canvas, FontSpec font, double startPoints, const QStringList& lines,
                     int limitTwips);

// The widest of the lines in the canvas's current font, and its index (-1 for none).
int widestLineWidth(Canvas& canvas, const QStringList& lines, int* index = nullptr);
