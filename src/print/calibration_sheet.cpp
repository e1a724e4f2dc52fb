/*
 * Lays out the calibration sheet and turns what the user reads off it into a calibration for each
 * axis. Positions are in inches on the paper; at() turns them into twips (1440 per inch) and adds
 * the corner, so one drawing serves a printed page or a preview. calibrationTicks places every
 * tick so that the tick for reading r at crease c lies at c + r, and calibrationFromReadings
 * relies on that same rule. Both calibrationFromReadings and calibrationFromRuler fit a scale and
 * offset through two (nominal, landed) pairs per axis, then refuse the result when
 * implausibility() finds fault, as the profile parser also does.
 */
#include "print/calibration_sheet.h"

#include "platform/twips.h"

#include <cmath>

namespace {
// Across scales: ticks upright in rows stacked downwards. Along scales: ticks level in
// rows side by side, left to right.
constexpr double kAcrossTop = 4.6;  // the first row's top edge
// Each tick is 0.09 in a 0.12 row, leaving 0.015 above and below it; along ticks are 0.18 in a
// 0.24 row, leaving 0.03 on each side.
constexpr double kAcrossRow = 0.12; // row height
constexpr double kAcrossTick = 0.09;
constexpr double kAlongLeft = 3.05; // the first row's left edge
constexpr double kAlongRow = 0.24;  // row width
constexpr double kAlongTick = 0.18;
// 7 twips is about 0.005 inch.
constexpr int kTickPen = 7; // twips: a crisp line that still shows its place to 0.01 inch
const QColor kRowShade(232, 232, 232);

// Rounds to the nearest twip: 0.5 inch gives 720.
int tw(double inches) {
    return int(std::lround(inches * 1440.0));
}

QPoint at(QPointF inches, QPoint corner) {
    return QPoint(tw(inches.x()), tw(inches.y())) + corner;
}

// m runs from 0 to 8 and kScaleColumns / 2 is 4, so m = 0 gives -0.4, m = 4 gives 0 and m = 8
// gives +0.4.
double columnValue(int m) {
    return 0.1 * (m - kScaleColumns / 2);
}

// Values within 0.0005 of zero print as an unsigned 0, so no "-0.0" appears; positive values get a
// "+", for example 0.3 with 1 decimal gives "+0.3".
QString signedText(double v, int decimals) {
    if (std::abs(v) < 0.0005)
        return QString::number(0.0, 'f', decimals);
    return (v > 0 ? QStringLiteral("+") : QString()) + QString::number(v, 'f', decimals);
}

FontSpec font(double points, bool bold = false) {
    FontSpec f;
    f.name = QStringLiteral("Arial");
    f.points = points;
    f.bold = bold;
    return f;
}

// Text set in lines no wider than width; returns the next line's top.
double drawWrapped(Canvas& canvas, QPoint corner, QPointF topLeft, double width,
                   const QString& text) {
    // Measured in twips from the canvas's current font, so the caller sets the font first.
    const int lineHeight = canvas.textHeight();
    double y = topLeft.y();
    const int limit = tw(width);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        // Greedy wrapping: a word joins the line while the line still fits. A word wider than the
        // limit still lands on a line by itself, because the check only splits a non-empty line.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && canvas.textWidth(longer) > limit) {
                canvas.drawText(at({topLeft.x(), y}, corner), line);
                y += lineHeight / 1440.0;
                line = word;
            } else {
                line = longer;
            }
        }
        // The last line of each paragraph, drawn even when it is empty.
        canvas.drawText(at({topLeft.x(), y}, corner), line);
        y += lineHeight / 1440.0 * 1.35; // a little air between paragraphs
    }
    return y;
}

// k = 7 gives "+0.07".
QString rowText(int k) {
    return QStringLiteral("+") + QString::number(0.01 * k, 'f', 2);
}

// Draws only the title and labels of a vertical-tick scale; the ticks come from calibrationTicks.
// Column labels go above the first row and row labels to the left.
void drawAcrossScale(Canvas& canvas, QPoint corner, CreaseScale scale) {
    const double c = creasePosition(scale);
    canvas.setFont(font(8, true));
    canvas.drawText(at({c, kAcrossTop - 0.56}, corner),
                    creaseScaleName(scale).toUpper() + QStringLiteral(" CREASE"), 0,
                    TextAlign::Center);
    canvas.setFont(font(6));
    const double line = canvas.textHeight() / 1440.0;
    // The columns are a tenth of an inch apart: their labels take two lines, every other
    // one nearer the ticks. Each column is labelled once, directly above its ticks: a second
    // label below the last row, shifted with the rows, was easily read against the wrong
    // column.
    for (int m = 0; m < kScaleColumns; ++m) {
        const double x = c + columnValue(m);
        // Odd columns sit on the lower label line and even ones on the upper, so labels only 0.1
        // inch apart do not overlap.
        const bool near = m % 2 == 1;
        canvas.drawText(at({x, kAcrossTop - 0.03 - line * (near ? 1 : 2)}, corner),
                        signedText(columnValue(m), 1), 0, TextAlign::Center);
    }
    // Placed halfway between the two label lines, to the left of the labels.
    canvas.drawText(at({c - 0.56, kAcrossTop - 0.03 - line * 1.5}, corner),
                    QStringLiteral("column"), 0, TextAlign::Right);
    // Used to centre each row label on its row's height.
    const double half = 0.6 * line;
    for (int k = 0; k < kScaleRows; ++k) {
        const double top = kAcrossTop + k * kAcrossRow;
        canvas.drawText(at({c - 0.47, top + kAcrossRow / 2 - half}, corner), rowText(k), 0,
                        TextAlign::Right);
    }
}

// Draws the labels of a horizontal-tick scale: its columns run down the page with their labels
// left of the rows, and its row labels sit in a line above the rows.
void drawAlongScale(Canvas& canvas, QPoint corner, CreaseScale scale) {
    const double c = creasePosition(scale);
    canvas.setFont(font(8, true));
    canvas.drawText(at({kAlongLeft + kScaleRows * kAlongRow / 2, c - 0.9}, corner),
                    creaseScaleName(scale).toUpper() + QStringLiteral(" CREASE"), 0,
                    TextAlign::Center);
    canvas.setFont(font(6));
    const double line = canvas.textHeight() / 1440.0;
    const double half = 0.5 * line;
    for (int m = 0; m < kScaleColumns; ++m) {
        const double y = c + columnValue(m);
        canvas.drawText(at({kAlongLeft - 0.06, y - half}, corner), signedText(columnValue(m), 1), 0,
                        TextAlign::Right);
    }
    // The "column" caption goes one line below the lowest column value, +0.4, and the "row"
    // caption goes at the height of the row labels.
    canvas.drawText(at({kAlongLeft - 0.06, c + 0.4 + line}, corner), QStringLiteral("column"), 0,
                    TextAlign::Right);
    canvas.drawText(at({kAlongLeft - 0.06, c - 0.4 - 0.08 - line}, corner), QStringLiteral("row"),
                    0, TextAlign::Right);
    for (int k = 0; k < kScaleRows; ++k) {
        const double left = kAlongLeft + k * kAlongRow;
        canvas.drawText(at({left + kAlongRow / 2, c - 0.4 - 0.08 - line}, corner), rowText(k), 0,
                        TextAlign::Center);
    }
}

void shadeRows(Canvas& canvas, QPoint corner) {
    // Every other row lightly shaded, so that the eye keeps to one row.
    for (CreaseScale scale : kCreaseScales) {
        const double c = creasePosition(scale);
        for (int k = 1; k < kScaleRows; k += 2) {
            const QRectF box = isAcross(scale)
                                   ? QRectF(c - 0.45, kAcrossTop + k * kAcrossRow, 1.0, kAcrossRow)
                                   : QRectF(kAlongLeft + k * kAlongRow, c - 0.45, kAlongRow, 1.0);
            // Outline and fill use the same grey, so the box has no visible border.
            canvas.drawRect(QRect(at(box.topLeft(), corner), at(box.bottomRight(), corner)),
                            PenSpec{kRowShade}, kRowShade);
        }
    }
}

const char* const kSteps =
    "1. Fold the sheet in half, left edge on right edge, and crease it; fold it in half "
    "again the same way and crease. Unfold. Do the same with the top edge on the bottom "
    "edge. The creases are the ruler: they lie a quarter, a half and three quarters of "
    "the way across the paper, wherever the printer put the ink.\n"
    "2. On each of the four scales, find the one tick that lies exactly on its crease. "
    "Its column gives the first value, its row the second; add them. Column -0.1 and row "
    "+0.07 read -0.03. When the crease lies midway between ticks of two neighbouring "
    "rows, take the value halfway between them (-0.035).\n"
    "3. In Orvella, open Printer Calibration, choose this printer and the feed you used, "
    "enter the four readings and save. From then on every printout on that printer and "
    "feed is moved by what the readings show.";

const char* const kRulerWay =
    "No folding? With a ruler in inches, measure from the paper's left edge to the "
    "centres of crosses A and B, and from its top edge to the centres of crosses A and "
    "C, and enter those four distances instead.";
} // namespace

// Left is 2.125 and Right is 6.375 inches from the left edge; Upper is 2.75 and Lower is 8.25 from
// the top.
double creasePosition(CreaseScale scale) {
    switch (scale) {
    case CreaseScale::Left:
        return kCalibrationPaperWidth / 4;
    case CreaseScale::Right:
        return kCalibrationPaperWidth * 3 / 4;
    case CreaseScale::Upper:
        return kCalibrationPaperHeight / 4;
    case CreaseScale::Lower:
        return kCalibrationPaperHeight * 3 / 4;
    }
    return 0;
}

bool isAcross(CreaseScale scale) {
    return scale == CreaseScale::Left || scale == CreaseScale::Right;
}

QString creaseScaleName(CreaseScale scale) {
    switch (scale) {
    case CreaseScale::Left:
        return QStringLiteral("left");
    case CreaseScale::Right:
        return QStringLiteral("right");
    case CreaseScale::Upper:
        return QStringLiteral("upper");
    case CreaseScale::Lower:
        return QStringLiteral("lower");
    }
    return {};
}

// 4 scales by 10 rows by 9 columns gives 360 ticks. For example, Left, m = 3 (-0.1), k = 7 gives
// reading -0.03, drawn at x = 2.125 - 0.03 = 2.095.
std::vector<CalibrationTick> calibrationTicks() {
    std::vector<CalibrationTick> ticks;
    for (CreaseScale scale : kCreaseScales) {
        const double c = creasePosition(scale);
        for (int k = 0; k < kScaleRows; ++k) {
            for (int m = 0; m < kScaleColumns; ++m) {
                const double reading = columnValue(m) + 0.01 * k;
                const double p = c + reading;
                CalibrationTick tick{scale, reading, {}};
                if (isAcross(scale)) {
                    const double top = kAcrossTop + k * kAcrossRow + (kAcrossRow - kAcrossTick) / 2;
                    tick.line = QLineF(p, top, p, top + kAcrossTick);
                } else {
                    const double left = kAlongLeft + k * kAlongRow + (kAlongRow - kAlongTick) / 2;
                    tick.line = QLineF(left, p, left + kAlongTick, p);
                }
                ticks.push_back(tick);
            }
        }
    }
    return ticks;
}

// Each centre is 0.5 inch in from two edges: 8.0 is 8.5 - 0.5 and 10.5 is 11 - 0.5.
std::vector<CalibrationCross> calibrationCrosses() {
    return {{QLatin1Char('A'), {0.5, 0.5}},
            {QLatin1Char('B'), {8.0, 0.5}},
            {QLatin1Char('C'), {0.5, 10.5}},
            {QLatin1Char('D'), {8.0, 10.5}}};
}

// Shading is drawn first so the ticks and crosses lie over it; then the ticks, the crosses and
// their letters, the scale labels, the titles and the instructions.
void drawCalibrationSheet(Canvas& canvas, QPoint corner) {
    canvas.setTextTransparent(true);
    shadeRows(canvas, corner);
    // One pen serves both the ticks and the crosses.
    const PenSpec pen{Qt::black, kTickPen};
    for (const CalibrationTick& tick : calibrationTicks())
        canvas.drawLine(at(tick.line.p1(), corner), at(tick.line.p2(), corner), pen);
    for (const CalibrationCross& cross : calibrationCrosses()) {
        const QPointF c = cross.centre;
        canvas.drawLine(at({c.x() - kCrossArm, c.y()}, corner),
                        at({c.x() + kCrossArm, c.y()}, corner), pen);
        canvas.drawLine(at({c.x(), c.y() - kCrossArm}, corner),
                        at({c.x(), c.y() + kCrossArm}, corner), pen);
    }
    canvas.setFont(font(10, true));
    for (const CalibrationCross& cross : calibrationCrosses()) {
        // The letter sits inside the paper, off the arms.
        const double dx = cross.centre.x() < 4 ? 0.08 : -0.08;
        const double dy = cross.centre.y() < 5 ? 0.06 : -0.06 - canvas.textHeight() / 1440.0;
        canvas.drawText(at({cross.centre.x() + dx, cross.centre.y() + dy}, corner),
                        QString(cross.name), 0, dx > 0 ? TextAlign::Left : TextAlign::Right);
    }

    for (CreaseScale scale : kCreaseScales) {
        if (isAcross(scale))
            drawAcrossScale(canvas, corner, scale);
        else
            drawAlongScale(canvas, corner, scale);
    }

    canvas.setFont(font(14, true));
    canvas.drawText(at({4.25, 0.75}, corner), QStringLiteral("Printer Calibration Sheet"), 0,
                    TextAlign::Center);
    canvas.setFont(font(8));
    canvas.drawText(at({4.25, 1.08}, corner),
                    QStringLiteral("Letter paper, portrait. Print at actual size, "
                                   "not fitted to the page."),
                    0, TextAlign::Center);
    canvas.setFont(font(8));
    drawWrapped(canvas, corner, {2.95, 3.45}, 2.6, QString::fromUtf8(kSteps));
    drawWrapped(canvas, corner, {1.1, 9.35}, 6.3, QString::fromUtf8(kRulerWay));
}

double CreaseReadings::of(CreaseScale scale) const {
    switch (scale) {
    case CreaseScale::Left:
        return left;
    case CreaseScale::Right:
        return right;
    case CreaseScale::Upper:
        return upper;
    case CreaseScale::Lower:
        return lower;
    }
    return 0;
}

namespace {
// The axis through two marks drawn at nominal n1, n2 that landed at p1, p2.
AxisCalibration axisThrough(double n1, double p1, double n2, double p2) {
    // With scale = (p2 - p1) / (n2 - n1) and offset = p1 - scale * n1, landed = offset + scale *
    // nominal holds at both marks. Marks drawn at 2 and 6 that landed at 2.05 and 6.01 give scale
    // 0.99 and offset 0.07. Callers always pass two different nominal positions.
    AxisCalibration axis;
    axis.scale = (p2 - p1) / (n2 - n1);
    axis.offset = p1 - axis.scale * n1;
    return axis;
}

QString inches(double v) {
    return QString::number(v, 'f', 3) + QStringLiteral(" in");
}
} // namespace

// Checks x, then y, and returns the first problem: a non-finite value, an offset beyond 0.5 inch,
// or a scale more than 2% from 1. For example, scale 0.97 reads "shrinks the page by 3.0 %".
QString implausibility(const PrinterCalibration& calibration) {
    const struct {
        const AxisCalibration& axis;
        const char* name;
    } axes[] = {{calibration.x, "across the paper"}, {calibration.y, "along the feed"}};
    for (const auto& a : axes) {
        if (!std::isfinite(a.axis.offset) || !std::isfinite(a.axis.scale))
            return QStringLiteral("These values do not describe a printer.");
        if (std::abs(a.axis.offset) > kMostOffset)
            return QStringLiteral("These values mean the printer puts its marks %1 off %2, "
                                  "more than %3 inch.\nPrinters are not that far off: "
                                  "check the values, and that the sheet was printed at "
                                  "actual size.")
                .arg(inches(std::abs(a.axis.offset)), QString::fromLatin1(a.name))
                .arg(kMostOffset);
        if (std::abs(a.axis.scale - 1) > kMostScaleError)
            return QStringLiteral("These values mean the printer %1 the page by %2 % %3, "
                                  "more than %4 %.\nPrinters are not that far off: check "
                                  "the values, and that the sheet was printed at actual "
                                  "size, not fitted to the page.")
                .arg(a.axis.scale > 1 ? QStringLiteral("stretches") : QStringLiteral("shrinks"))
                .arg(std::abs(a.axis.scale - 1) * 100, 0, 'f', 1)
                .arg(QString::fromLatin1(a.name))
                .arg(kMostScaleError * 100, 0, 'f', 0);
    }
    return {};
}

CalibrationSolution calibrationFromReadings(const CreaseReadings& readings) {
    for (CreaseScale scale : kCreaseScales) {
        // The message gives the top as +0.49 (0.495 - 0.005), even though readings up to 0.495 are
        // accepted.
        const double r = readings.of(scale);
        // A little slack for typing 0.495 as shown.
        if (!std::isfinite(r) || r < kLowestReading - 1e-9 || r > kHighestReading + 1e-9)
            return {std::nullopt,
                    QStringLiteral("The reading of the %1 crease, %2, is outside its scale: "
                                   "a reading lies between %3 and %4 (column plus row).")
                        .arg(creaseScaleName(scale), signedText(r, 3),
                             signedText(kLowestReading, 2),
                             signedText(kHighestReading - 0.005, 2))};
    }
    // A reading r at crease c: the mark drawn at c + r landed on the crease, at c.
    const auto axis = [&](CreaseScale a, CreaseScale b) {
        // Left reading +0.03 means nominal 2.155 landed at 2.125, and Right +0.01 means 6.385
        // landed at 6.375. That gives scale 4.25 / 4.23, about 1.0047, and offset about -0.040.
        const double ca = creasePosition(a);
        const double cb = creasePosition(b);
        return axisThrough(ca + readings.of(a), ca, cb + readings.of(b), cb);
    };
    // x comes from the Left and Right creases, y from the Upper and Lower.
    PrinterCalibration c{axis(CreaseScale::Left, CreaseScale::Right),
                         axis(CreaseScale::Upper, CreaseScale::Lower)};
    const QString why = implausibility(c);
    if (!why.isEmpty())
        return {std::nullopt, why};
    return {c, {}};
}

CalibrationSolution calibrationFromRuler(const RulerMeasures& m) {
    const struct {
        double value;
        double paper;
        const char* what;
    } measures[] = {{m.aFromLeft, kCalibrationPaperWidth, "left edge to cross A"},
                    {m.bFromLeft, kCalibrationPaperWidth, "left edge to cross B"},
                    {m.aFromTop, kCalibrationPaperHeight, "top edge to cross A"},
                    {m.cFromTop, kCalibrationPaperHeight, "top edge to cross C"}};
    // Each distance must lie strictly inside the paper's width or height.
    for (const auto& e : measures)
        if (!std::isfinite(e.value) || e.value <= 0 || e.value >= e.paper)
            return {std::nullopt,
                    QStringLiteral("The distance from the %1, %2, does not lie on the paper.")
                        .arg(QString::fromLatin1(e.what), inches(e.value))};
    // The indices rely on calibrationCrosses returning A, B, C in that order: A and B fit x, A and
    // C fit y, and D is not used.
    const std::vector<CalibrationCross> crosses = calibrationCrosses();
    PrinterCalibration c{
        axisThrough(crosses[0].centre.x(), m.aFromLeft, crosses[1].centre.x(), m.bFromLeft),
        axisThrough(crosses[0].centre.y(), m.aFromTop, crosses[2].centre.y(), m.cFromTop)};
    const QString why = implausibility(c);
    if (!why.isEmpty())
        return {std::nullopt, why};
    return {c, {}};
}

// A positive offset reads as too far right or too low. An offset under 0.0005 is "no shift" and a
// scale within 0.00005 of 1 is "true to size", the values that would otherwise print as zero.
// Offset -0.04 with scale 1.0047 reads: marks land 0.040 in too far left, stretched by 0.47 %.
QString describeCalibration(const PrinterCalibration& c) {
    const auto axis = [](const AxisCalibration& a, const char* name, const char* plus,
                         const char* minus) {
        QString shift;
        if (std::abs(a.offset) < 0.0005)
            shift = QStringLiteral("no shift at the paper's edge");
        else
            shift = QStringLiteral("marks land %1 %2 at the paper's edge")
                        .arg(inches(std::abs(a.offset)),
                             QString::fromLatin1(a.offset > 0 ? plus : minus));
        QString size;
        if (std::abs(a.scale - 1) < 0.00005)
            size = QStringLiteral("true to size");
        else
            size = QStringLiteral("%1 by %2 %")
                       .arg(a.scale > 1 ? QStringLiteral("stretched") : QStringLiteral("shrunk"))
                       .arg(std::abs(a.scale - 1) * 100, 0, 'f', 2);
        return QStringLiteral("%1: %2, %3.").arg(QString::fromLatin1(name), shift, size);
    };
    return axis(c.x, "Across the paper", "too far right", "too far left") + QLatin1Char('\n') +
           axis(c.y, "Along the feed", "too low", "too high");
}

bool printCalibrationSheet(Printer& printer, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!printer.available())
        return fail(QStringLiteral("No printer is installed."));
    // The paper and orientation are set and then read back, because the printer may not accept
    // them.
    printer.setPaperSize(PaperCode::Letter);
    printer.setOrientation(PageOrientation::Portrait);
    if (printer.paperSize() != PaperCode::Letter ||
        printer.orientation() != PageOrientation::Portrait)
        return fail(QStringLiteral("The printer would not take Letter paper in portrait "
                                   "orientation, which the calibration sheet needs."));
    printer.setCopies(1);
    const DeviceResolution r(printer.dpiX(), printer.dpiY());
    // The printer's physical offsets are negated, so the paper's top-left corner falls at the
    // drawing's origin, which matches the header's rule that the corner is zero or negative.
    const QPoint corner(-r.fromPixelsX(printer.physicalOffsetX()).count(),
                        -r.fromPixelsY(printer.physicalOffsetY()).count());
    // Held until the function returns, so it covers both beginDocument and endDocument.
    const Printer::CalibrationSuspension raw(printer);
    if (!printer.beginDocument(QStringLiteral("Printer Calibration Sheet")))
        return fail(printer.lastError());
    drawCalibrationSheet(*printer.canvas(), corner);
    if (!printer.endDocument())
        return fail(printer.lastError());
    return true;
}
