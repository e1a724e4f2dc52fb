/*
 * Lays out and prints one sheet of address labels. drawLabelSheet gets a base size, then
 * fitLabelSheet asks labelOwnSize for the largest size at which each label's text fits, and the
 * whole sheet prints at the smallest of these. LabelMeasure carries the canvas through the fit and
 * caches line heights. labelLineStarts places each line across its label, and reportLabel warns of
 * addresses set too small or left off.
 */
#include "lists/label_sheet.h"

#include "lists/text_fit.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kReferenceTwips = 4608; // 3.2 inches: the base size of address text
// Each further line of an Indented address starts this much farther right: 115.2 twips.
constexpr double kIndentInches = 0.08;

int twipsOf(double inches) {
    return int(std::lround(inches * kTwipsPerInch));
}
} // namespace

int labelSheetCount(const LabelRun& run) {
    if (run.returnAddressOnly)
        return 1;
    // For example, 45 guests at 30 a sheet give (45 + 29) / 30 = 2 sheets; the floor of 1 on
    // perSheet guards the division.
    const int perSheet = std::max(1, run.sheet.perSheet());
    const int n = int(run.addressees.size());
    return std::max(1, (n + perSheet - 1) / perSheet);
}

QString labelCountText(int sheets, int labels) {
    if (labels <= 0)
        return {};
    return QStringLiteral("%1%2%3 Labels")
        .arg(sheets)
        .arg(sheets == 1 ? QStringLiteral(" Sheet for ") : QStringLiteral(" Sheets for "))
        .arg(labels);
}

QRect labelRect(const LabelTemplate& t, int row, int column) {
    // For example, 3 columns of 2.625-inch labels with 0.125-inch gaps on an 8.5-inch sheet leave
    // 0.125 inch on each side, so column 1 starts at 0.125 + 2.75 + 0.0625 = 2.9375 inches, 4230
    // twips.
    const double left = (t.sheetWidth - (t.labelWidth + t.gapX) * t.columns) / 2;
    const double top = (t.sheetHeight - (t.labelHeight + t.gapY) * t.rows) / 2;
    const double x = left + column * (t.labelWidth + t.gapX) + t.gapX / 2;
    const double y = top + row * (t.labelHeight + t.gapY) + t.gapY / 2;
    return QRect(twipsOf(x), twipsOf(y), twipsOf(t.labelWidth), twipsOf(t.labelHeight));
}

int labelGuestIndex(const LabelTemplate& t, int sheetNumber, int labelIndex) {
    // For example, label 4 of sheet 2 on a 30-label sheet carries guest 34.
    return t.perSheet() * (sheetNumber - 1) + labelIndex;
}

std::vector<int> labelLineStarts(AddressStyle style, const std::vector<int>& widths,
                                 int boxWidthTwips) {
    const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int n = int(widths.size());
    const double indent = kIndentInches * kTwipsPerInch;
    // Indented aims at a sixth of the room the widest line leaves, plus the indents. It then moves
    // left to keep the farthest-reaching line inside the box, but never past 0. For example, box
    // 3600 with widths 2400, 2000 and 2200 gives 238.4, so the lines start at 238, 354 and 469.
    double indentedLeft = (boxWidthTwips - widest + indent * (n - 1)) / 6;
    if (style == AddressStyle::Indented) {
        double extent = 0;
        for (int i = 0; i < n; ++i)
            extent = std::max(extent, widths[std::size_t(i)] + indent * i);
        indentedLeft = std::max(0.0, std::min(indentedLeft, boxWidthTwips - extent));
    }
    std::vector<int> starts;
    for (int i = 0; i < n; ++i) {
        switch (style) {
        case AddressStyle::Block:
            starts.push_back((boxWidthTwips - widest) / 2);
            break;
        case AddressStyle::Indented:
            starts.push_back(int(std::lround(indentedLeft + indent * i)));
            break;
        case AddressStyle::Centered:
            // Centered halves the box and each width separately, each half rounding down.
            starts.push_back(boxWidthTwips / 2 - widths[std::size_t(i)] / 2);
            break;
        }
    }
    return starts;
}

std::optional<double> labelBaseSize(Canvas& canvas, const FontSpec& font) {
    return baseFontSize(canvas, font, kReferenceTwips);
}

LabelMeasure::LabelMeasure(Canvas& canvas, FontSpec font) : canvas_(canvas), font_(font) {}

// Set before every measurement: others may set the canvas's font in between.
void LabelMeasure::setSize(double points) {
    FontSpec f = font_;
    f.points = points;
    canvas_.setFont(f);
}

namespace {
int tenths(double points) {
    // This is the key of the height cache: 10.04 and 9.96 both map to 100.
    return int(std::lround(points * 10));
}
} // namespace

// The canvas keeps each line's shape and scales it to the size asked for, so a fit may
// ask for the same line at many sizes.
int LabelMeasure::width(const QString& text, double points) {
    setSize(points);
    return canvas_.textWidth(text);
}

int LabelMeasure::lineHeight(double points) {
    // A cached height skips setting the canvas font.
    auto it = heights_.constFind(tenths(points));
    if (it != heights_.constEnd())
        return *it;
    setSize(points);
    const int h = canvas_.textHeight();
    heights_.insert(tenths(points), h);
    return h;
}

int LabelMeasure::extent(const QStringList& lines, AddressStyle style, double points) {
    const double indent = style == AddressStyle::Indented ? kIndentInches * kTwipsPerInch : 0;
    int widest = 0;
    for (int i = 0; i < lines.size(); ++i)
        widest = std::max(widest, width(lines[i], points) + int(std::ceil(indent * i)));
    return widest;
}

std::optional<LabelText> labelText(const LabelRun& run, int sheetNumber, int labelIndex) {
    if (run.returnAddressOnly)
        return LabelText{&run.returnAddress, false};
    const int guest = labelGuestIndex(run.sheet, sheetNumber, labelIndex);
    if (guest < int(run.addressees.size()))
        return LabelText{&run.addressees[std::size_t(guest)], true};
    if (!run.fillBlanks)
        return std::nullopt;
    return LabelText{&run.returnAddress, false};
}

double labelOwnSize(LabelMeasure& measure, const QStringList& lines, AddressStyle style, QSize box,
                    double basePoints) {
    // Empty lines give 0, which the sheet code reads as nothing to draw.
    if (lines.isEmpty())
        return 0;
    // For example, a label 3600 by 1440 twips allows lines narrower than 3420 twips and a block of
    // lines up to 1238.4 twips high.
    const int limit = int(box.width() * 0.95);
    const double room = box.height() - 0.14 * kTwipsPerInch;
    auto fits = [&](double points) {
        return lines.size() * measure.lineHeight(points) <= room &&
               measure.extent(lines, style, points) < limit;
    };
    // A base that already fits is returned as it is, even when it falls off the 0.2 grid.
    const double base = std::max(basePoints, kSmallestLabelPoints);
    if (fits(base))
        return base;
    // The tiny addend keeps (12 - 6) / 0.2 from flooring to 29, so base 12 has 30 steps.
    const int last = int(std::floor((base - kSmallestLabelPoints) / kFitStepPoints + 1e-9));
    auto sizeAt = [&](int step) { return std::round((base - step * kFitStepPoints) * 10) / 10; };
    // Text scales with its size: a guess from the base measurement, then a short walk.
    const double ratio =
        std::min(double(limit) / std::max(1, measure.extent(lines, style, base)),
                 room / std::max(1.0, double(lines.size() * measure.lineHeight(base))));
    // Size is taken to scale linearly: base 12 with ratio 0.88 gives (12 - 10.56) / 0.2 = 7.2, so
    // step 8, which is 10.4 points.
    int step = std::clamp(int(std::ceil((base - base * ratio) / kFitStepPoints)), 1, last);
    // A fitting guess climbs to larger sizes while they still fit; a failing one descends until a
    // size fits or the smallest fails. Both walks assume that text which fits at a size also fits
    // at any smaller one.
    if (fits(sizeAt(step))) {
        while (step > 1 && fits(sizeAt(step - 1)))
            --step;
        return sizeAt(step);
    }
    while (step < last) {
        ++step;
        if (fits(sizeAt(step)))
            return sizeAt(step);
    }
    return 0;
}

LabelSheetFit fitLabelSheet(LabelMeasure& measure, const LabelRun& run, int sheetNumber,
                            double basePoints) {
    LabelSheetFit fit;
    const QSize box = labelRect(run.sheet, 0, 0).size();
    QHash<const QStringList*, double> known; // the return address is fitted once
    for (int k = 0; k < run.sheet.perSheet(); ++k) {
        const std::optional<LabelText> text = labelText(run, sheetNumber, k);
        // Nothing here means every later label is blank too, so the vectors end at the last label
        // with text.
        if (!text)
            break;
        const QStringList& lines = *text->lines;
        fit.hasText.push_back(!lines.isEmpty());
        double own = 0;
        // Only the shared return-address list is cached, keyed by its address; each guest is
        // fitted alone.
        if (!text->addressee && known.contains(text->lines))
            own = known.value(text->lines);
        else
            own = labelOwnSize(measure, lines, run.style, box, basePoints);
        if (!text->addressee)
            known.insert(text->lines, own);
        fit.own.push_back(own);
        // The smallest positive own size wins, so every label that fits at all fits at the sheet's
        // size.
        if (own > 0 && (fit.points == 0 || own < fit.points))
            fit.points = own;
    }
    if (fit.points > 0)
        fit.lineHeight = measure.lineHeight(fit.points);
    return fit;
}

namespace {
void drawLabel(LabelMeasure& measure, const LabelRun& run, const QRect& box,
               const QStringList& lines, const LabelSheetFit& fit) {
    std::vector<int> widths;
    for (const QString& line : lines)
        widths.push_back(measure.width(line, fit.points));
    FontSpec font = run.font;
    font.points = fit.points;
    Canvas& canvas = measure.canvas();
    // The font is set here rather than left from the last measurement.
    canvas.setFont(font);
    const double spacing = fit.lineHeight;
    // The block is centred vertically: 4 lines at 240 twips in a 1440-twip box start 240 below its
    // top.
    const double top = box.top() + (box.height() - spacing * lines.size()) / 2;
    const std::vector<int> starts = labelLineStarts(run.style, widths, box.width());
    for (int i = 0; i < lines.size(); ++i)
        canvas.drawText(
            QPoint(box.left() + starts[std::size_t(i)], int(std::lround(top + spacing * i))),
            lines[i]);
}

void reportLabel(const QStringList& lines, double own, Diagnostics& diagnostics) {
    // Labels at a readable size are silent; a label not drawn (0) and one under 10 points each get
    // a warning.
    if (own > 0 && own >= kReadableLabelPoints)
        return;
    // Said without the guest: a run tells each kind once, naming the first few guests.
    const QString who = lines.first();
    if (own <= 0)
        diagnostics.add(Diagnostic{
            QStringLiteral("The address does not fit its label even at %1 points; the label "
                           "is left blank.")
                .arg(kSmallestLabelPoints),
            QString::fromLatin1(kLabelLeftBlankTitle),
            {},
            0,
            {},
            DiagnosticLevel::Warning,
            who});
    else
        diagnostics.add(Diagnostic{QStringLiteral("The address may not be readable: it prints "
                                                  "below %1 points on its label.")
                                       .arg(kReadableLabelPoints),
                                   QString::fromLatin1(kLabelSizeWarningTitle),
                                   {},
                                   0,
                                   {},
                                   DiagnosticLevel::Warning,
                                   who});
}
} // namespace

void drawLabelSheet(Canvas& canvas, const LabelRun& run, int sheetNumber, Diagnostics& diagnostics,
                    QPoint origin) {
    const LabelTemplate& t = run.sheet;
    // A template that cannot be printed draws nothing and reports nothing.
    if (!labelTemplateProblem(t).isEmpty())
        return;
    canvas.setTextTransparent(true);
    FontSpec font = run.font;
    font.points = 10;
    canvas.setFont(font);
    const auto base = labelBaseSize(canvas, run.font);
    if (!base) {
        diagnostics.add(Diagnostic{
            QStringLiteral("The font \"%1\" cannot be measured; the labels cannot be printed.")
                .arg(run.font.name),
            QStringLiteral("LABELS"),
            {},
            0,
            run.font.name,
            DiagnosticLevel::Error});
        return;
    }
    LabelMeasure measure(canvas, run.font);
    const LabelSheetFit fit = fitLabelSheet(measure, run, sheetNumber, *base);
    const int drawn = int(fit.own.size());
    for (int k = 0; k < drawn; ++k) {
        // Labels run row by row: on a 3-column sheet, label 7 is row 2, column 1.
        const int row = k / t.columns;
        const int column = k % t.columns;
        const QRect box = labelRect(t, row, column).translated(run.deviceOffset + origin);
        // Outlines are drawn even for blank or unfitting labels, and a test print's black outline
        // wins over the grey one.
        if (run.testPrint)
            canvas.drawRect(box, PenSpec{Qt::black});
        else if (run.outlines)
            canvas.drawRect(box, PenSpec{QColor(192, 192, 192)});
        const std::optional<LabelText> text = labelText(run, sheetNumber, k);
        if (!fit.hasText[std::size_t(k)])
            continue;
        // Return-address labels are never reported.
        if (text->addressee)
            reportLabel(*text->lines, fit.own[std::size_t(k)], diagnostics);
        // A label that does not fit keeps its outline but gets no text.
        if (fit.own[std::size_t(k)] > 0)
            drawLabel(measure, run, box, *text->lines, fit);
    }
}

WidestAddressLine widestAddressLine(TextMeasure& measure, FontSpec font,
                                    const std::vector<QStringList>& addressees) {
    // Ties keep the earlier line, and no guests leave guestIndex at -1.
    font.points = 10;
    WidestAddressLine widest;
    for (int g = 0; g < int(addressees.size()); ++g)
        for (const QString& line : addressees[g]) {
            const int w = measure.width(font, line).count();
            if (w > widest.widthTwips)
                widest = WidestAddressLine{line, g, w};
        }
    return widest;
}
