#pragma once

#include "platform/canvas.h"
#include "typeset/typeset_layout.h"

#include <QString>
#include <QStringList>
#include <vector>

class Ui;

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

// Calibrates the font, typesets and draws the preview: one pass in ROR Uzararo (which
// tells the user when the wording does not fit), or the Force Fit size search (which tells
// the user once when it ends below a legible size).
TypesetOutput Show_WordingPRO_Pic(Canvas& preview, Ui& ui, const TypesetInput& in);

// One pass at the given size, drawn on the preview; shows the out-of-range message when
// showReport is set and the wording does not fit.
TypesetOutput Set_WordingPRO_Pic(Canvas& preview, Ui& ui, const TypesetInput& in, double size,
                                 bool showReport);

// The preview of a layout: paper and margin frame, the layout's artwork, the lines and the
// respond card's hint.
void drawTypesetPreview(Canvas& preview, const TypesetInput& in, const TypesetLayout& layout);

// The out-of-range report of a layout: one line for too many lines, one for each line
// that is too wide.
QString typesetReport(const TypesetLayout& layout);

// The size at which the reference text first exceeds 2.6 inches in the given face,
// measured on a canvas.
std::optional<double> calibrateBaseSize(Canvas& measure, const FontSpec& face);
