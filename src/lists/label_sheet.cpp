#include "lists/label_sheet.h"

#include "lists/text_fit.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kReferenceTwips = 4608; // 3.2 inches: the base size of address text
constexpr double kIndentInches = 0.08;

int twipsOf(double inches) {
    return int(std::lround(inches * kTwipsPerInch));
}
} // namespace

int labelSheetCount(const LabelRun& run) {
    if (run.returnAddressOnly)
        return 1;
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
    const double left = (t.sheetWidth - (t.labelWidth + t.gapX) * t.columns) / 2;
    const double top = (t.sheetHeight - (t.labelHeight + t.gapY) * t.rows) / 2;
    const double x = left + column * (t.labelWidth + t.gapX) + t.gapX / 2;
    const double y = top + row * (t.labelHeight + t.gapY) + t.gapY / 2;
    return QRect(twipsOf(x), twipsOf(y), twipsOf(t.labelWidth), twipsOf(t.labelHeight));
}

int labelGuestIndex(const LabelTemplate& t, int sheetNumber, int labelIndex) {
    return t.perSheet() * (sheetNumber - 1) + labelIndex;
}

double labelLineSpacing(int lineHeightTwips, int labelHeightTwips) {
    const double start = lineHeightTwips - 0.05;
    const double room = labelHeightTwips - 0.14 * kTwipsPerInch;
    double spacing = start;
    if (4 * start >= room) {
        // The first 0.05 step below start at which four lines are lower than the room.
        const double steps = std::floor((start - room / 4) / 0.05 + 1e-6) + 1;
        spacing = start - steps * 0.05;
    }
    return std::max(1.0, spacing);
}

std::vector<int> labelLineStarts(AddressStyle style, const std::vector<int>& widths,
                                 int boxWidthTwips) {
    const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int n = int(widths.size());
    const double indent = kIndentInches * kTwipsPerInch;
    std::vector<int> starts;
    for (int i = 0; i < n; ++i) {
        switch (style) {
        case AddressStyle::Block:
            starts.push_back((boxWidthTwips - widest) / 2);
            break;
        case AddressStyle::Indented:
            starts.push_back(
                int(std::lround((boxWidthTwips - widest + indent * (n - 1)) / 6 + indent * i)));
            break;
        case AddressStyle::Centered:
            starts.push_back(boxWidthTwips / 2 - widths[i] / 2);
            break;
        }
    }
    return starts;
}

std::optional<double> labelBaseSize(Canvas& canvas, const FontSpec& font) {
    return baseFontSize(canvas, font, kReferenceTwips);
}

LabelTextFit fitLabelText(Canvas& canvas, const FontSpec& font, double basePoints,
                          const QStringList& lines, int labelWidthTwips) {
    LabelTextFit fit;
    fit.limitTwips = int(labelWidthTwips * 0.95);
    fit.points = shrinkToWidth(canvas, font, basePoints, lines, fit.limitTwips);
    FontSpec set = font;
    set.points = fit.points;
    canvas.setFont(set);
    fit.widestTwips = widestLineWidth(canvas, lines, &fit.widestLine);
    return fit;
}

namespace {
void drawLabel(Canvas& canvas, const LabelRun& run, const QRect& box, const QStringList& lines,
               double basePoints, bool addressee, Diagnostics& diagnostics) {
    if (lines.isEmpty())
        return;
    const LabelTextFit fit = fitLabelText(canvas, run.font, basePoints, lines, box.width());
    const double points = fit.points;
    std::vector<int> widths;
    int longest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        widths.push_back(canvas.textWidth(lines[i]));
        if (widths[i] > widths[longest])
            longest = i;
    }
    if (addressee && points < kReadableLabelPoints)
        diagnostics.add(Diagnostic{
            QStringLiteral("The address for \"%1\" may not be readable!").arg(lines[longest]),
            QStringLiteral("FONT SIZE WARNING > EDIT ADDRESSEE"),
            {},
            0,
            lines.first(),
            DiagnosticLevel::Warning});
    const double spacing = labelLineSpacing(canvas.textHeight(), box.height());
    const double top = box.top() + (box.height() - spacing * lines.size()) / 2;
    const std::vector<int> starts = labelLineStarts(run.style, widths, box.width());
    for (int i = 0; i < lines.size(); ++i)
        canvas.drawText(QPoint(box.left() + starts[i], int(std::lround(top + spacing * i))),
                        lines[i]);
}
} // namespace

void drawLabelSheet(Canvas& canvas, const LabelRun& run, int sheetNumber,
                    Diagnostics& diagnostics) {
    const LabelTemplate& t = run.sheet;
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
    const int count = int(run.addressees.size());
    int k = 0;
    for (int row = 0; row < t.rows; ++row) {
        for (int column = 0; column < t.columns; ++column, ++k) {
            const int guest = labelGuestIndex(t, sheetNumber, k);
            const bool blank = !run.returnAddressOnly && guest >= count;
            if (blank && !run.fillBlanks)
                return;
            const QRect box = labelRect(t, row, column).translated(run.deviceOffset);
            if (run.testPrint)
                canvas.drawRect(box, PenSpec{Qt::black});
            else if (run.outlines)
                canvas.drawRect(box, PenSpec{QColor(192, 192, 192)});
            const bool addressee = !run.returnAddressOnly && !blank;
            const QStringList& lines = addressee ? run.addressees[guest] : run.returnAddress;
            drawLabel(canvas, run, box, lines, *base, addressee, diagnostics);
        }
    }
}

WidestAddressLine widestAddressLine(TextMeasure& measure, FontSpec font,
                                    const std::vector<QStringList>& addressees) {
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
