#pragma once

#include "paper/paper_design.h"

#include <array>
#include <optional>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The custom paper editor's rules: the predefined shapes, the standard set, lengths in
// the editor's units, the limits of typed and stepped values and the envelope check.
// Lengths are inches.

inline constexpr int kCustomSlotCount = 4; // slots 1..4 are edited; 5 and 6 stay empty
inline constexpr int kShapeCount = 9;
inline constexpr double kMaxSheet = 18.0;
inline constexpr double kMinSheet = 3.0;
inline constexpr double kMinEnvelope = 3.0;
inline constexpr double kMaxEnvelope = 11.0;
inline constexpr double kMinWordingPosition = 0.05;
inline constexpr double kMinWordingSize = 0.5;
inline constexpr const char* kCustomDesignName = "CUSTOM";
inline constexpr const char* kCustomDescription = "Custom Paper Stock";
inline constexpr const char* kCustomPicture = "BLANK.WMF";

enum class StockType { NonFold = 0, BiFold = 1, TriFold = 2 };
enum class LengthUnit { Decimals = 0, Fractions = 1, Millimeters = 2 };
enum class EditItem { PaperStock = 0, Wording = 1, Artwork = 2, Envelope = 3 };
enum class SheetShape { Tall, Wide, Square };

// The editor's paper set: the design (slots 1..4 edited) and each slot's fold.
struct CustomPaper {
    PaperDesign design;
    std::array<StockType, kCustomSlotCount> stock{};

    Layout& slot(int n) { return design.layouts[size_t(n - 1)]; }
    const Layout& slot(int n) const { return design.layouts[size_t(n - 1)]; }
};

QString slotName(int slot);      // "Invitation Primary" .. "Accessory Secondary"
QString shapeName(int shape);    // "Tall NonFold" .. "Square TriFold"
Layout shapeLayout(int shape);   // one of the nine predefined shapes
StockType shapeStock(int shape); // its fold
CustomPaper standardCustomSet();
// Slots from the chosen shapes (-1: none, the slot becomes empty); nothing when the
// Invitation Primary or the Accessory Primary has no shape.
std::optional<CustomPaper> customSetFromShapes(const std::array<int, kCustomSlotCount>& shapes);
// A design's slots 1..4 as the editor's starting point: empty artwork names become "NO",
// a printable design's artwork is marked "PYO" so that it is taken from the archive.
CustomPaper customSetFromDesign(const PaperDesign& design, const CustomPaper& previous);

SheetShape sheetShape(const Layout& l);
// The card of a one-card-per-row-and-column custom sheet: the sheet less its gaps.
QSizeF cardOf(const Layout& l);
// Makes card_width and card_height follow the sheet.
void followSheet(Layout& l);

// The three steps offered in a unit, in inches.
std::array<double, 3> unitSteps(LengthUnit unit);
QString stepCaption(LengthUnit unit, int index);
// A length as the editor shows it in the unit (Fractions need the step).
QString formatLength(double inches, LengthUnit unit, double step);
// Reads a typed length in the unit; nothing when the text holds no number.
// Fractions accept "1-3/8", "3/8", "1" and decimals.
std::optional<double> parseLength(const QString& text, LengthUnit unit);
// Whether the text may stand in a length box of the unit while typing (or pasted).
bool acceptableLengthText(const QString& text, LengthUnit unit);

// The four boxes of an item: left, top, width, height (position unused for the sheet and
// the envelope).
QRectF itemValues(const Layout& l, EditItem item);

// A typed set of values, applied with the limits; true when some value was replaced
// (the editor beeps). aspect is width / height of the artwork, used with holdAspect.
bool applyTypedValues(Layout& l, EditItem item, const QRectF& typed, bool holdAspect,
                      double aspect);
// One spin step: horizontal or vertical, position or size, up or down. False (beep)
// when the change would break a limit; the layout is then unchanged.
enum class SpinTarget { Position, Size };
bool spinStep(Layout& l, EditItem item, SpinTarget target, Qt::Orientation axis, int direction,
              double step, bool holdAspect, double aspect);

// Where a chosen picture goes: its natural size, reduced to half the card when it is at
// least as wide or tall as the card.
struct ArtworkFit {
    QSizeF size;
    double aspect = 1.0;
    bool reduced = false;
};
std::optional<ArtworkFit> fitArtwork(const QSizeF& naturalInches, const Layout& l);

// The envelope check of one slot.
enum class EnvelopeFault { None, Width, Height, Both };
EnvelopeFault envelopeCheck(const Layout& l, StockType stock);
// "INVITATION PRIMARY ENVELOPE HEIGHT WARNING" and the like.
QString envelopeWarningTitle(int slot, EnvelopeFault fault);
QString envelopeWarningText();

// The design record the editor saves: code "CUS", the given name, the sample size from
// slot 1's envelope turned like its sheet, slots 5 and 6 empty.
PaperDesign customDesignToSave(const CustomPaper& paper, const QString& name);

// A name that may be typed in the file name box.
bool isFileNameChar(QChar c);
// Artwork names from a paper file must name a file in the artwork folder (or a picture
// of the archive): no folders, no way up.
bool isSafeArtworkName(const QString& name);
