/*
 * Lays out a card's wording in twips. A calibrated base size is enlarged for large areas and
 * scaled per line, and the line pitch closes in until the wording and foot fit. Wording lines are
 * centred, and footnotes are set at the foot, left and right. layoutTypeset does one pass at one
 * size and records problems as diagnostics. fitTypeset first calibrates the size from a reference
 * text's width; in Force Fit mode, fitTypesetCalibrated then reruns passes half a point smaller
 * until the layout fits or the minimum is reached.
 */
#include "typeset/typeset_layout.h"

#include "platform/text_measure.h"

#include <algorithm>
#include <cmath>

namespace {
// 180 twips is an eighth of an inch, kept free on each side.
const Twips kMargin(180);
const Twips kBothMargins = kMargin * 2;
// Above this inside its margins each way, an area is typeset half as large again.
const Twips kEnlargedAbove = Twips::fromInches(6);
constexpr double kEnlargement = 1.5;
constexpr double kFirstPitchTwips = 540; // 3/8 inch, times the enlargement
// Each step cuts the pitch by 5%: 540, 513, 487.35 and so on.
constexpr double kPitchStep = 0.95;
// The pitch stops closing once it is at most 0.85 of the height of M.
constexpr double kTightestPitchInM = 0.85;
constexpr double kRespondHintPoints = 10.0;
constexpr double kForceFitStep = 0.5;
const QString kCalibrationText = QStringLiteral("Nineteen Hundred and Ninety-eight");
const Twips kCalibrationWidth = Twips::fromInches(2.6);

// Rounding to four decimals keeps repeated half-point steps from drifting, so 9.5 − 0.5 stays
// exactly 9.
double round4(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

double factorOf(const QStringList& scales, int i) {
    if (i < 0 || i >= scales.size())
        return 1.0;
    const double f = scales[i].trimmed().toDouble();
    return f == 0.0 ? 1.0 : f;
}

// Only an exact "B" makes a slot bold.
bool boldOf(const QStringList& weights, int i) {
    return i >= 0 && i < weights.size() && weights[i] == QLatin1String("B");
}

// A factor other than 1 is set a little tighter than its size would suggest.
double advanceFactor(double f) {
    // For example, a factor of 2 advances 1.7 pitches.
    return f == 1.0 ? 1.0 : f * 0.85;
}

FontSpec sized(const FontSpec& face, double points, bool bold) {
    FontSpec f = face;
    f.points = points;
    f.bold = bold;
    return f;
}

QString respondHintText(const TypesetInput& in) {
    if (in.item != kRespondCardItem)
        return {};
    if (in.respondFootnote == 1)
        return QStringLiteral("Please specify with a number");
    if (in.respondFootnote == 2)
        return QStringLiteral("Please indicate your choice using a numeric entry");
    return {};
}

// The foot of the area belongs to the footnotes and to the respond card's hint. The print
// job sets the hint a little lower than the preview, 360 twips above the area's foot, so
// the hint is kept free like a one-line footnote of at least the margin's height.
struct FootRoom {
    double height = 0; // fractional twips
    int lineSlots = 0; // pitch slots it takes
};

FootRoom footRoom(int footnoteLines, Twips heightOfM,
                  const std::optional<RespondHintPlacement>& hint, TextMeasure& measure) {
    // Footnotes take their line count in heights of M, plus one extra pitch slot: 2 footnote lines
    // give 3 slots, and none give 0.
    FootRoom room{double(footnoteLines) * heightOfM.count(),
                  footnoteLines == 0 ? 0 : footnoteLines + 1};
    if (hint) {
        // The hint reserves at least the margin's height and two slots, but never less than the
        // footnotes already need.
        const Twips hintHeight = std::max(measure.lineHeight(hint->font), kMargin);
        room.height = std::max(room.height, double(hintHeight.count()));
        room.lineSlots = std::max(room.lineSlots, 2);
    }
    return room;
}

// Each wording line is centred across the area, one pitch (times its factor) below the last.
void setWordingLines(TypesetLayout& layout, const TypesetInput& in, double pitch, double top,
                     TextMeasure& measure) {
    const Twips areaWidth = layout.area.width;
    for (int i = 0; i < int(in.lineText.size()); ++i) {
        TypesetLine line;
        line.text = in.lineText[i];
        line.font =
            sized(layout.face, layout.slotSize[std::size_t(i)], layout.slotBold[std::size_t(i)]);
        line.width = measure.width(line.font, line.text);
        // Each line's top is rounded, while the running top keeps its fraction, so rounding does
        // not accumulate.
        const Twips lineTop(int(std::lround(top)));
        line.anchor = {Twips(areaWidth.count() / 2), lineTop};
        line.align = TextAlign::Center;
        // The left edge is floored: an area 8000 wide with a 3001-wide line gives floor(2499.5) =
        // 2499. An edge inside the margin means the line is wider than the area less both margins.
        line.topLeft = {Twips(int(std::floor((areaWidth - line.width).count() / 2.0))), lineTop};
        if (line.topLeft.x < kMargin)
            layout.diagnostics.push_back({TypesetDiagnostic::Kind::WordingLineTooWide, line.text});
        layout.lines.push_back(line);
        // Each line advances by its own factor, so a large line pushes the next one further down.
        top += pitch * advanceFactor(factorOf(in.lineScale, i));
    }
}

void setFootnotes(TypesetLayout& layout, const QStringList& lines, TypesetLineRole role, Twips top,
                  Twips lineHeight, const FontSpec& font, TextMeasure& measure) {
    // A footnote wider than the area less both margins is flagged but still placed, anchored at
    // the margin on its side.
    const Twips widest = layout.area.width - kBothMargins;
    const bool left = role == TypesetLineRole::LeftFootnote;
    for (const QString& text : lines) {
        TypesetLine line;
        line.role = role;
        line.text = text;
        line.font = font;
        line.width = measure.width(font, text);
        line.align = left ? TextAlign::Left : TextAlign::Right;
        line.anchor = {left ? kMargin : layout.area.width - kMargin, top};
        // A right footnote's top-left is computed from its measured width, so linesLeavingArea can
        // check it.
        line.topLeft = {left ? kMargin : layout.area.width - line.width - kMargin, top};
        layout.lines.push_back(line);
        if (line.width > widest)
            layout.diagnostics.push_back({left ? TypesetDiagnostic::Kind::LeftFootnoteTooWide
                                               : TypesetDiagnostic::Kind::RightFootnoteTooWide,
                                          text});
        // Footnotes step by the footnote font's line height, though their starting top is reserved
        // in heights of M.
        top += lineHeight;
    }
}
} // namespace

bool TypesetLayout::failed() const {
    return std::any_of(diagnostics.begin(), diagnostics.end(), [](const TypesetDiagnostic& d) {
        return d.kind == TypesetDiagnostic::Kind::CalibrationFailed ||
               d.kind == TypesetDiagnostic::Kind::MeasureFailed;
    });
}

// The check is against the full area, not the margins, so a line flagged too wide may still not
// leave the area.
std::vector<const TypesetLine*> linesLeavingArea(const TypesetLayout& layout) {
    std::vector<const TypesetLine*> out;
    for (const TypesetLine& line : layout.lines)
        if (line.topLeft.x < Twips() || line.topLeft.x + line.width > layout.area.width)
            out.push_back(&line);
    return out;
}

bool printsOutsideArea(const TypesetLayout& layout) {
    return layout.tooManyLines || !linesLeavingArea(layout).empty();
}

// For a 5000 by 3000 area, the frame is at 180, 180 and measures 4640 by 2640.
QRect typesetMarginFrame(int areaWidth, int areaHeight) {
    return TwipRect{{kMargin, kMargin},
                    {Twips(areaWidth) - kBothMargins, Twips(areaHeight) - kBothMargins}}
        .toQRect();
}

FontSpec typesetFace(const TypesetInput& in) {
    // The direction card is set in Arial, not bold, at the chosen point size.
    if (in.item == kDirectionCardItem)
        return FontSpec{QStringLiteral("Arial"), in.letteringFont.points, false, false, Qt::black};
    return in.letteringFont;
}

std::optional<double> calibrateBaseSize(TextMeasure& measure, const FontSpec& face) {
    // Sizes are tried in 0.2-point steps from 8.0. The result is the first size whose reference
    // text is wider than 2.6 inches.
    double size = 7.8;
    // Bounded: a font system that measures nothing must not hang the screen.
    for (int step = 0; step < 1000; ++step) {
        size = round4(size + 0.2);
        if (measure.width(sized(face, size, face.bold), kCalibrationText) > kCalibrationWidth)
            return size;
    }
    return std::nullopt;
}

namespace {
// The area, the face, the enlargement of a large area and each slot's size and weight.
void setFaceAndSizes(TypesetLayout& layout, const TypesetInput& in, double size) {
    layout.area = {Twips(in.areaWidth), Twips(in.areaHeight)};
    layout.face = typesetFace(in);
    layout.passSize = size;
    // Both inner dimensions must exceed 6 inches. A 10 by 5 inch area has 4.75 inches inside
    // vertically, so it stays at 1.0.
    layout.enlargement = layout.area.width - kBothMargins > kEnlargedAbove &&
                                 layout.area.height - kBothMargins > kEnlargedAbove
                             ? kEnlargement
                             : 1.0;
    layout.baseSize = round4(size * layout.enlargement);
    // There is one slot per wording and footnote line plus two more. Slots past the end of the
    // scale or weight list get factor 1 and regular weight.
    const int slotCount =
        int(in.lineText.size() + in.leftFootnote.size() + in.rightFootnote.size()) + 2;
    for (int i = 0; i < slotCount; ++i) {
        layout.slotSize.push_back(layout.baseSize * factorOf(in.lineScale, i));
        layout.slotBold.push_back(boldOf(in.lineWeight, i));
    }
}

// The pitch closes in until the slots fit or it reaches the tightest legible one.
double closePitch(TypesetLayout& layout, double availableHeight, int pitchSlots, Twips heightOfM) {
    double pitch = kFirstPitchTwips * layout.enlargement;
    double slotsHeight = pitch * pitchSlots;
    // The loop runs while the slots do not fit and the pitch is above the floor. With 10 slots in
    // 4000 twips and no floor reached, the pitch goes 540, 513, 487.35, 462.98, 439.83, 417.84,
    // 396.95; 3969.5 fits.
    while (!(availableHeight > slotsHeight) && !(pitch <= kTightestPitchInM * heightOfM.count())) {
        pitch *= kPitchStep;
        slotsHeight = pitch * pitchSlots;
    }
    layout.linePitch = Twips(int(std::lround(pitch)));
    // This can only be true when the pitch reached its floor and the slots still overflow.
    layout.tooManyLines = availableHeight < slotsHeight;
    if (layout.tooManyLines)
        layout.diagnostics.push_back({TypesetDiagnostic::Kind::TooManyLines, {}});
    return pitch;
}

// The wording is centred in the room above the foot; a single line is centred on its own
// height rather than on the pitch.
double wordingTop(const TypesetLayout& layout, const TypesetInput& in, double pitch,
                  double footHeight, TextMeasure& measure) {
    const int lineCount = int(in.lineText.size());
    double wordingHeight = 0;
    const Twips firstLineM =
        lineCount > 0
            ? measure.lineHeight(sized(layout.face, layout.slotSize[0], layout.slotBold[0]))
            : Twips();
    // A single line is centred on its measured height; several lines are centred on the sum of
    // their advances.
    if (lineCount == 1) {
        wordingHeight = firstLineM.count();
    } else {
        for (int i = 0; i < lineCount; ++i)
            wordingHeight += pitch * advanceFactor(factorOf(in.lineScale, i));
    }
    // With an area of 4000, a foot of 600, wording of 1200 and a pitch of 400, the top is (4000 −
    // 600 − 1200 + 200) / 2 = 1200, less a sixth of the first line's height.
    double top = (double(in.areaHeight) - footHeight - wordingHeight + pitch / 2.0) / 2.0;
    if (lineCount > 0)
        top -= firstLineM.count() / 6.0;
    return top;
}
} // namespace

TypesetLayout layoutTypeset(const TypesetInput& in, double size, TextMeasure& measure) {
    TypesetLayout layout;
    setFaceAndSizes(layout, in, size);
    const Twips areaWidth = layout.area.width;
    const double areaHeight = in.areaHeight;
    const int leftCount = int(in.leftFootnote.size());
    const int rightCount = int(in.rightFootnote.size());

    const Twips heightOfM =
        measure.lineHeight(sized(layout.face, layout.baseSize, layout.face.bold));
    // A height of zero or less means the font system measured nothing. The layout returns with
    // only area, face and sizes set, and no lines.
    if (heightOfM <= Twips()) {
        layout.diagnostics.push_back({TypesetDiagnostic::Kind::MeasureFailed, {}});
        return layout;
    }
    const FontSpec footnoteFont = sized(layout.face, layout.baseSize, false);
    if (const QString hint = respondHintText(in); !hint.isEmpty()) {
        const FontSpec hintFont = sized(layout.face, kRespondHintPoints, false);
        // The hint is centred across the area, one hint-line height plus the margin above the
        // area's foot.
        const Twips top = layout.area.height - measure.lineHeight(hintFont) - kMargin;
        layout.respondHint =
            RespondHintPlacement{hint, hintFont, {Twips(areaWidth.count() / 2), top}};
    }
    const FootRoom foot =
        footRoom(std::max(leftCount, rightCount), heightOfM, layout.respondHint, measure);
    // This is the area height less the foot and both margins.
    const double availableHeight = areaHeight - foot.height - kBothMargins.count();
    const double pitch =
        closePitch(layout, availableHeight, in.lineSlots + foot.lineSlots, heightOfM);
    setWordingLines(layout, in, pitch, wordingTop(layout, in, pitch, foot.height, measure),
                    measure);

    const Twips footnoteLineHeight = measure.lineHeight(footnoteFont);
    // Footnotes are stacked up from the foot. With 2 lines and an M of 300 in a 4000-twip area,
    // the first starts at 4000 − 600 − 180 = 3220.
    setFootnotes(layout, in.leftFootnote, TypesetLineRole::LeftFootnote,
                 layout.area.height - heightOfM * leftCount - kMargin, footnoteLineHeight,
                 footnoteFont, measure);
    setFootnotes(layout, in.rightFootnote, TypesetLineRole::RightFootnote,
                 layout.area.height - heightOfM * rightCount - kMargin, footnoteLineHeight,
                 footnoteFont, measure);
    // Only width problems count here; too many lines is tracked separately.
    layout.lineTooWide = std::any_of(
        layout.diagnostics.begin(), layout.diagnostics.end(), [](const TypesetDiagnostic& d) {
            return d.kind == TypesetDiagnostic::Kind::WordingLineTooWide ||
                   d.kind == TypesetDiagnostic::Kind::LeftFootnoteTooWide ||
                   d.kind == TypesetDiagnostic::Kind::RightFootnoteTooWide;
        });
    return layout;
}

TypesetLayout fitTypeset(const TypesetInput& in, TextMeasure& measure) {
    // If the reference text never exceeds the width, the result is a layout holding only the
    // calibration failure, which failed() reports.
    const auto calibrated = calibrateBaseSize(measure, typesetFace(in));
    if (!calibrated) {
        TypesetLayout failed;
        failed.area = {Twips(in.areaWidth), Twips(in.areaHeight)};
        failed.face = typesetFace(in);
        failed.diagnostics.push_back({TypesetDiagnostic::Kind::CalibrationFailed, {}});
        return failed;
    }
    return fitTypesetCalibrated(in, *calibrated, measure);
}

TypesetLayout fitTypesetCalibrated(const TypesetInput& in, double calibrated,
                                   TextMeasure& measure) {
    double size = calibrated;
    TypesetLayout layout = layoutTypeset(in, size, measure);
    // Force Fit steps down until the wording fits; it stops only at its lower limit.
    while (in.mode == TypesetMode::ForceFit && !layout.failed() && !layout.fits()) {
        const double next = round4(size - kForceFitStep);
        // A step below the minimum ends the search with the last layout, which may still not fit.
        if (next < kForceFitMinimumPoints)
            break;
        size = next;
        layout = layoutTypeset(in, size, measure);
    }
    // The calibrated size is set on the final layout, after the loop has replaced the earlier
    // ones.
    layout.calibratedSize = calibrated;
    return layout;
}

void drawTypesetLayout(Canvas& canvas, const TypesetLayout& layout, TwipPoint origin) {
    for (const TypesetLine& line : layout.lines) {
        canvas.setFont(line.font);
        // Each line is drawn at its anchor with its alignment, offset by origin.
        canvas.drawText(origin + line.anchor, line.text, 0, line.align);
    }
}

void drawRespondHint(Canvas& canvas, const TypesetLayout& layout) {
    if (!layout.respondHint)
        return;
    canvas.setFont(layout.respondHint->font);
    // The hint is drawn at its own point with no origin offset.
    canvas.drawText(layout.respondHint->topCentre, layout.respondHint->text, 0, TextAlign::Center);
}
