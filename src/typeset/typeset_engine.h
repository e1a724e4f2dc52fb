#pragma once

#include "platform/canvas.h"
#include "typeset/typeset_layout.h"

#include <QString>
#include <QStringList>
#include <vector>

// Where every line went, for the preview and for the print job to reproduce.
struct TypesetOutput {
    std::vector<double> outSize; // per line slot
    std::vector<bool> outBold;   // per line slot
    QStringList outText;         // per output line: wording, then left, then right footnote
    std::vector<int> outX;
    std::vector<int> outY;
    int outCount = 0;
    bool tooManyLines = false;
    bool lineTooWide = false;
    double baseSize = 0;       // the size of the last pass (enlargement included)
    double calibratedSize = 0; // the font's calibrated size
    double passSize = 0;       // the size handed to the last pass: redraws it with the same fit
    int linePitch = 0;
    QString report;       // the out-of-range report, empty when everything fits
    bool failed = false;  // the font system gave no usable measurements
    TypesetLayout layout; // the layout all of the above was read from
};

// Builds the output of a layout: what the preview shows and the print job reproduces.
TypesetOutput typesetOutputOf(TypesetLayout layout);

// Draws a layout: the layout's artwork, the lines and the respond card's hint. Whoever
// shows it adds its own surroundings (the preview its paper and margin frame).
void drawTypesetWording(Canvas& canvas, const TypesetInput& in, const TypesetLayout& layout);

// Why Force Fit ended below a legible size, or could not fit at all.
QString forceFitReport(const TypesetOutput& out);

// The out-of-range report of a layout: one line for too many lines, one for each line
// that is too wide.
QString typesetReport(const TypesetLayout& layout);

// The size at which the reference text first exceeds 2.6 inches in the given face,
// measured on a canvas.
std::optional<double> calibrateBaseSize(Canvas& measure, const FontSpec& face);
