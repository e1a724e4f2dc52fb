#pragma once

#include "lists/address_lines.h"
#include "lists/label_templates.h"
#include "platform/canvas.h"
#include "platform/diagnostics.h"
#include "platform/text_measure.h"

#include <optional>
#include <QHash>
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

// Where each line of an address block starts across a box (twips from the box's left),
// for the style: widths are the lines' widths. An indented block is moved left as far as
// needed to keep its last line inside the box.
std::vector<int> labelLineStarts(AddressStyle style, const std::vector<int>& widths,
                                 int boxWidthTwips);

// The base size of a run's address text; nothing when the font cannot be measured.
std::optional<double> labelBaseSize(Canvas& canvas, const FontSpec& font);

// Below this no label is printed: an address that does not fit its label even at this
// size is left off (its label stays blank) rather than printed cut or overlapping.
inline constexpr double kSmallestLabelPoints = 6.0;

// How one sheet's lettering is set. Every label of a sheet takes one size: the largest
// size (from the base size down, in steps of 0.2) at which the widest line of every label,
// its indent included, is narrower than 95% of the label and all its lines, at their full
// line height, fit the label less 0.14 inch.
struct LabelSheetFit {
    double points = 0;         // the sheet's size; 0 when no label on it has text that fits
    int lineHeight = 0;        // the line pitch at that size (twips)
    std::vector<double> own;   // per label of the sheet (row by row): the largest size at
                               // which that label alone fits; 0 when it does not fit at the
                               // smallest size, or has no text
    std::vector<bool> hasText; // per label: it carries lines
};

// Measures a sheet's lines in the run's font at the sizes a fit tries; line heights are
// kept per size.
class LabelMeasure {
public:
    LabelMeasure(Canvas& canvas, FontSpec font);
    int width(const QString& text, double points);
    int lineHeight(double points);
    // The widest line plus its indent for the style.
    int extent(const QStringList& lines, AddressStyle style, double points);
    Canvas& canvas() { return canvas_; }

private:
    void setSize(double points);
    Canvas& canvas_;
    FontSpec font_;
    QHash<int, int> heights_;
};

// The lines of label k (from 0) of a sheet (from 1), and whether they are a guest's;
// nothing for a label past the last guest that stays blank.
struct LabelText {
    const QStringList* lines = nullptr;
    bool addressee = false;
};
std::optional<LabelText> labelText(const LabelRun& run, int sheetNumber, int labelIndex);

// The largest size on the grid from basePoints down at which lines fit a label of box size
// for the style; 0 when they do not fit even at the smallest size.
double labelOwnSize(LabelMeasure& measure, const QStringList& lines, AddressStyle style, QSize box,
                    double basePoints);
LabelSheetFit fitLabelSheet(LabelMeasure& measure, const LabelRun& run, int sheetNumber,
                            double basePoints);

// Draws one sheet (from 1), moved by origin besides the run's device offset. Addressees
// set below a readable size, and those left off, are reported once each.
void drawLabelSheet(Canvas& canvas, const LabelRun& run, int sheetNumber, Diagnostics& diagnostics,
                    QPoint origin = {});

// The titles of the reports of a label run (the run groups them into one each).
inline constexpr const char* kLabelSizeWarningTitle = "FONT SIZE WARNING > EDIT ADDRESSEE";
inline constexpr const char* kLabelLeftBlankTitle = "ADDRESS LEFT OFF ITS LABEL";

// The widest address line of all guests in the font at 10 points, and whose it is.
struct WidestAddressLine {
    QString line;
    int guestIndex = -1;
    int widthTwips = 0;
};
WidestAddressLine widestAddressLine(TextMeasure& measure, FontSpec font,
                                    const std::vector<QStringList>& addressees);
