#pragma once

#include "lists/address_lines.h"
#include "lists/label_templates.h"
#include "platform/canvas.h"
#include "platform/diagnostics.h"
#include "platform/text_measure.h"

#include <optional>
#include <QRect>
#include <QStringList>
#include <vector>

// Labels smaller than this are hard to read; the run says so, once per guest.
inline constexpr double kReadableLabelPoints = 10.0;

// One run of label sheets: addressee labels (one per guest, in order) or a sheet of the
// return address.
struct LabelRun {
    LabelTemplate sheet;
    bool returnAddressOnly = false;
    std::vector<QStringList> addressees; // each guest's lines, closed up
    QStringList returnAddress;
    bool fillBlanks = false; // the labels after the last guest get the return address
    AddressStyle style = AddressStyle::Block;
    FontSpec font;

    bool outlines = false;  // every label outlined in light grey (previews)
    bool testPrint = false; // every label outlined in black (a test print)
    QPoint deviceOffset;    // the printer's shift, added to everything drawn
};

// Sheets an addressee run needs (at least one, so an empty list still shows a sheet).
int labelSheetCount(const LabelRun& run);
// "2 Sheets for 45 Labels", "1 Sheet for 10 Labels"; empty without guests.
QString labelCountText(int sheets, int labels);

// Label k (from 0) of a sheet, row by row, in sheet coordinates (twips): the grid is
// centred on the sheet and each label sits in the middle of its share of the gaps.
QRect labelRect(const LabelTemplate& sheet, int row, int column);
// The guest (from 0) that label k (from 0) of sheet s (from 1) carries.
int labelGuestIndex(const LabelTemplate& sheet, int sheetNumber, int labelIndex);

// Line spacing of a label's text (twips): just under the line height, and at most a
// quarter of the label less 0.14 inch, so four lines always fit. Never below one twip.
double labelLineSpacing(int lineHeightTwips, int labelHeightTwips);

// Where each line of an address block starts across a box (twips from the box's left),
// for the style: widths are the lines' widths, widest the widest of them.
std::vector<int> labelLineStarts(AddressStyle style, const std::vector<int>& widths,
                                 int boxWidthTwips);

// The base size of a run's address text; nothing when the font cannot be measured.
std::optional<double> labelBaseSize(Canvas& canvas, const FontSpec& font);

// How one label's lines are set: lowered from the base size until the widest line is
// narrower than the limit (95% of the label's width), never below the smallest size.
struct LabelTextFit {
    double points = 0;
    int widestTwips = 0; // the widest line at that size
    int widestLine = -1; // its index
    int limitTwips = 0;
    bool fits() const { return widestTwips < limitTwips; }
};
// Leaves the canvas's font at the size found.
LabelTextFit fitLabelText(Canvas& canvas, const FontSpec& font, double basePoints,
                          const QStringList& lines, int labelWidthTwips);

// Draws one sheet (from 1). Addressees below a readable size are reported once each.
void drawLabelSheet(Canvas& canvas, const LabelRun& run, int sheetNumber, Diagnostics& diagnostics);

// The widest address line of all guests in the font at 10 points, and whose it is.
struct WidestAddressLine {
    QString line;
    int guestIndex = -1;
    int widthTwips = 0;
};
WidestAddressLine widestAddressLine(TextMeasure& measure, FontSpec font,
                                    const std::vector<QStringList>& addressees);
