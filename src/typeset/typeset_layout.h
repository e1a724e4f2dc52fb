#pragma once

#include "platform/canvas.h"
#include "platform/twips.h"

#include <functional>
#include <optional>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class TextMeasure;

inline constexpr int kRespondCardItem = 2;
inline constexpr int kDirectionCardItem = 5;

enum class TypesetMode { RorUzararo, ForceFit };

// What one typesetting call fits into a wording area.
struct TypesetInput {
    QStringList lineText;   // wording lines after tag substitution
    int lineSlots = 0;      // lines before substitution dropped empty tag lines
    QStringList lineScale;  // "1.0", "1.5", "2.0", "2.5" per line (a 0 reads as "1.0")
    QStringList lineWeight; // "B" bold, anything else normal
    QStringList leftFootnote;
    QStringList rightFootnote;
    TypesetMode mode = TypesetMode::RorUzararo;
    FontSpec letteringFont;  // name, bold, italic and colour; the size is calibrated
    int respondFootnote = 0; // respond cards: 1 or 2 draws a hint at the foot, kept free
    int item = 0;            // the ensemble item being typeset
    int areaWidth = 0;       // twips
    int areaHeight = 0;      // twips
    // The layout's artwork, painted at its place relative to the wording area.
    std::optional<QPoint> artworkAt;
    std::function<void(Canvas&, QPoint)> drawArtwork;
};

enum class TypesetLineRole { Wording, LeftFootnote, RightFootnote };

// One line as it is set, relative to the wording area's top-left corner.
struct TypesetLine {
    TypesetLineRole role = TypesetLineRole::Wording;
    QString text;
    FontSpec font;
    // Where the line is drawn, with its alignment: the top centre of a wording line, the
    // top left of a left footnote line, the top right of a right footnote line.
    TwipPoint anchor;
    TextAlign align = TextAlign::Center;
    // The line's left end and width in printer metrics; a centred line's left end is
    // rounded down.
    TwipPoint topLeft;
    Twips width;
};

// Something the user is told about a layout.
struct TypesetDiagnostic {
    enum class Kind {
        CalibrationFailed, // the font system measured nothing while calibrating
        MeasureFailed,     // ... while setting the lines
        TooManyLines,
        WordingLineTooWide,
        LeftFootnoteTooWide,
        RightFootnoteTooWide,
    };
    Kind kind;
    QString line; // the line that is too wide
};

// The respond card's hint: kept free by the layout, drawn on the preview only.
struct RespondHintPlacement {
    QString text;
    FontSpec font;
    TwipPoint topCentre;
};

// A wording fitted into its area: everything a preview, a print job or a check needs,
// computed without drawing.
struct TypesetLayout {
    TwipSize area;
    FontSpec face;                // the face every line is set in; sizes and weights vary
    double calibratedSize = 0;    // the face's calibrated size, when the call calibrated
    double passSize = 0;          // the size asked for: a redraw of the same fit uses it again
    double enlargement = 1.0;     // 1.5 for an area over 6 by 6 inches inside its margins
    double baseSize = 0;          // passSize x enlargement: size 1.0 and the footnotes' size
    std::vector<double> slotSize; // per line slot, points
    std::vector<bool> slotBold;   // per line slot
    Twips linePitch;
    std::vector<TypesetLine> lines; // wording lines, then left, then right footnote lines
    std::optional<RespondHintPlacement> respondHint;
    bool tooManyLines = false;
    bool lineTooWide = false;
    std::vector<TypesetDiagnostic> diagnostics; // failures and fit faults, in report order

    bool failed() const;
    bool fits() const { return !tooManyLines && !lineTooWide; }
};

// The lines of a layout whose printed extent crosses its wording area's edge. The
// typesetter's own rule (a line into the inner margin is too wide) guides the wording
// screen; a run over many guests reports only what really prints outside the area.
std::vector<const TypesetLine*> linesLeavingArea(const TypesetLayout& layout);

// A personalised card that prints wrong: more lines than its area holds, or a line that
// leaves the area. The print run, its check and the command line all judge by this.
bool printsOutsideArea(const TypesetLayout& layout);

// The red margin frame of a wording area (twips from the area's top-left corner): the
// lines and footnotes are fitted inside it, so printed art must keep out of it.
QRect typesetMarginFrame(int areaWidth, int areaHeight);

// The smallest size Force Fit tries.
inline constexpr double kForceFitMinimumPoints = 4.0;
// Force Fit lettering below this size is hard to read in print: the user is told.
inline constexpr double kLegibleMinimumPoints = 8.0;

// The face an item is typeset in: direction cards always in plain black Arial.
FontSpec typesetFace(const TypesetInput& in);

// The size at which the reference text first exceeds 2.6 inches in the given face.
std::optional<double> calibrateBaseSize(TextMeasure& measure, const FontSpec& face);

// One pass at the given size.
TypesetLayout layoutTypeset(const TypesetInput& in, double size, TextMeasure& measure);

// Calibrates the face and fits the wording as its mode says: one pass at the calibrated
// size, or for Force Fit the largest half-point step down that fits.
TypesetLayout fitTypeset(const TypesetInput& in, TextMeasure& measure);
// The same with the face's calibrated size known: a print job calibrates once.
TypesetLayout fitTypesetCalibrated(const TypesetInput& in, double calibrated, TextMeasure& measure);

// Draws the lines of a layout whose area's top-left corner lies at origin.
void drawTypesetLayout(Canvas& canvas, const TypesetLayout& layout, TwipPoint origin = {});

// The respond card's hint, where the layout placed it (nothing on other items).
void drawRespondHint(Canvas& canvas, const TypesetLayout& layout);
