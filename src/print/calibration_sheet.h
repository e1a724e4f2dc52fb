#pragma once

#include "platform/canvas.h"
#include "platform/printer.h"
#include "platform/printer_calibration.h"

#include <QLineF>
#include <QPointF>
#include <QString>
#include <vector>

// The calibration sheet: Letter paper, portrait. The user folds it in quarters both ways
// and reads, on four scales, which tick lies on each crease; or measures the four corner
// crosses with a ruler. Either gives, per axis, two places where a mark drawn at one
// nominal position really landed.

inline constexpr double kCalibrationPaperWidth = 8.5; // inches
inline constexpr double kCalibrationPaperHeight = 11.0;

// The four reading scales, each at a crease of the folded sheet.
enum class CreaseScale { Left, Right, Upper, Lower };
inline constexpr CreaseScale kCreaseScales[] = {CreaseScale::Left, CreaseScale::Right,
                                                CreaseScale::Upper, CreaseScale::Lower};

// Where the crease lies on the paper (inches from the left edge for Left and Right, from
// the top edge for Upper and Lower): a quarter of the way in from an edge.
double creasePosition(CreaseScale scale);
bool isAcross(CreaseScale scale);           // Left and Right measure across the paper (x)
QString creaseScaleName(CreaseScale scale); // "left", "right", "upper", "lower"

// A reading is the column's value (-0.4 ... +0.4, steps of 0.1) plus the row's
// (+0.00 ... +0.09): the tick at nominal crease + reading lies on the crease. A crease
// midway between two rows' ticks reads halfway between them.
inline constexpr double kLowestReading = -0.40;
inline constexpr double kHighestReading = 0.495;
inline constexpr int kScaleColumns = 9; // -0.4 ... +0.4
inline constexpr int kScaleRows = 10;   // +0.00 ... +0.09

struct CalibrationTick {
    CreaseScale scale = CreaseScale::Left;
    double reading = 0; // column plus row
    QLineF line;        // inches on the paper
};

// Every tick of the four scales, in the order the sheet draws them (first of all).
std::vector<CalibrationTick> calibrationTicks();

// The corner crosses A (top left), B (top right), C (bottom left), D (bottom right):
// their centres in inches, each drawn as a horizontal then a vertical line after the ticks.
struct CalibrationCross {
    QChar name;
    QPointF centre;
};
std::vector<CalibrationCross> calibrationCrosses();
inline constexpr double kCrossArm = 0.2; // inches from the centre to each arm's end

// Draws the sheet with the paper's top-left corner at paperCorner (twips on the canvas:
// the printer's shift, zero or negative; the origin for a preview).
void drawCalibrationSheet(Canvas& canvas, QPoint paperCorner = {});

// The four crease readings.
struct CreaseReadings {
    double left = 0;
    double right = 0;
    double upper = 0;
    double lower = 0;

    double of(CreaseScale scale) const;
};

// Distances (inches) measured with a ruler from the paper's left and top edges to the
// centres of the corner crosses.
struct RulerMeasures {
    double aFromLeft = 0.5; // cross A, nominally 0.5
    double bFromLeft = 8.0; // cross B, nominally 8.0
    double aFromTop = 0.5;  // cross A, nominally 0.5
    double cFromTop = 10.5; // cross C, nominally 10.5
};

// What the readings or measures make of the printer; error says why they were refused.
struct CalibrationSolution {
    std::optional<PrinterCalibration> calibration;
    QString error;
};

// A printer that is off by more than this is not what the sheet can correct: the
// readings are more likely mistaken, or the printer set to scale the page.
inline constexpr double kMostOffset = 0.5; // inches
inline constexpr double kMostScaleError = 0.02;

CalibrationSolution calibrationFromReadings(const CreaseReadings& readings);
CalibrationSolution calibrationFromRuler(const RulerMeasures& measures);

// Why a calibration is not plausible; empty when it is.
QString implausibility(const PrinterCalibration& calibration);

// The calibration in words, one line per axis.
QString describeCalibration(const PrinterCalibration& calibration);

// Prints the sheet on the printer as one document: Letter, portrait, one copy, and never
// under the printer's own calibration (the sheet measures the printer as it is). False,
// with the reason in *error, when it could not be printed.
bool printCalibrationSheet(Printer& printer, QString* error = nullptr);
