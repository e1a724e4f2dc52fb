#pragma once

#include <optional>
#include <QByteArray>
#include <QFont>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// The balloon shapes of the guided tour. The code names the side of the balloon that
// carries the pointer and where along it (N top, E right, S bottom, W left; L, C, R,
// U along the side; NE, SE, SW, NW corners); ST is a plain box without pointer, centred
// over its screen.
enum class BalloonShape { NC, NR, NE, EU, EC, EL, SE, SR, SC, SL, SW, WL, WC, WU, NW, NL, ST };

std::optional<BalloonShape> balloonShapeFromCode(const QString& code);
QString balloonShapeCode(BalloonShape shape);

// The geometry of a balloon in pixels, in the balloon's own coordinates: the whole
// widget, the body (the rounded box), the pointer's tip and the text area inside the
// body. The tip is where the balloon touches the control's anchor point.
struct BalloonGeometry {
    QSize size;
    QRect body;
    QPoint tip;
    QRect text;
};
BalloonGeometry balloonGeometry(BalloonShape shape);

// The point of a control (in its window's coordinates) that a balloon of this shape
// points at: below the control for the top pointers, above it for the bottom ones,
// right of it for the left ones, left of it for the right ones.
QPoint balloonAnchor(BalloonShape shape, const QRect& control);

// Where a balloon goes in a window of the given size, never over its control: the step's
// shape when the balloon fits there, else the shape mirrored top to bottom, left to right
// or both (the pointer then comes from the other side of the control), else the first
// other shape that fits beside the control; the last resort is the step's shape kept
// inside the window. ST is centred. An offset is taken at most the window's size.
struct BalloonPlacement {
    BalloonShape shape;
    QPoint topLeft;
};
BalloonShape mirroredShape(BalloonShape shape, bool topToBottom, bool leftToRight);
BalloonPlacement placeBalloon(BalloonShape shape, const QRect& control, const QPoint& offset,
                              const QSize& window);

// The balloons' text font; the data builder measures the texts in it.
QFont tourBalloonFont();

// A step's text with its "[P" markers turned into line breaks.
QString tourFormatText(const QString& text);
// True when the formatted text fits the balloon's text area, word-wrapped.
bool tourTextFits(const QString& text, BalloonShape shape);

// The farthest a balloon may be moved from its control's anchor, in pixels: more than any
// screen is wide, far from where sums of positions overflow.
inline constexpr int kTourMaxOffset = 4096;

// The shipped tour has this many steps; the data builder refuses any other number.
inline constexpr int kTourStepCount = 105;

struct TourStep {
    QString screen; // object name of the window the balloon shows in
    BalloonShape shape = BalloonShape::ST;
    QString control; // object name of the control it points at; empty for ST
    QPoint offset;   // pixels from the control's anchor point
    QString text;    // with "[P" line-break markers
    QString press;   // the button pressed after the step, or empty
};

// The installation file of the tour's steps (one of the product files).
QString tourStepsFileName();

QByteArray tourStepsToJson(const QVector<TourStep>& steps);
// The steps of the installation file; nullopt with a reason when it is not usable.
std::optional<QVector<TourStep>> tourStepsFromJson(const QByteArray& bytes, QString* error);

// The readable source of the steps (data/tour/steps.txt). A step starts with
//   step SCREEN SHAPE [CONTROL [DX DY]]
// followed by its text on indented lines (joined with spaces; "[P" breaks a line) and
// optionally "press CONTROL", the button pressed when the user goes on. "#" starts a
// comment line. Each step keeps the number of its source line for messages.
struct TourSource {
    QVector<TourStep> steps;
    QVector<int> lines;
};
std::optional<TourSource> parseTourSource(const QString& text, QString* error);

// The object names of each screen's controls that the steps may name, from
// data/tour/controls.txt: "SCREEN: name name ..." per line.
using TourControls = QMap<QString, QStringList>;
std::optional<TourControls> parseTourControls(const QString& text, QString* error);

// Everything wrong with the steps: unknown screens or controls, texts that do not fit
// their balloon, a tour that does not start and end on the main screen. Each message
// names the step's source line.
QStringList checkTourSteps(const TourSource& source, const TourControls& controls,
                           const QString& mainScreen);
