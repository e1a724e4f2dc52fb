#include "lists/label_templates.h"

#include "platform/text_files.h"

#include <cmath>
#include <optional>
#include <QStringList>

namespace {
// Sizes stored in single precision round by a hair; a grid is not refused for that.
constexpr double kTolerance = 0.001;
constexpr int kMaxTemplates = 1000;
constexpr int kMaxGrid = 200;
// The largest sheet a home printer takes: Letter across, A4 down.
constexpr double kMaxSheetWidth = 8.5;
constexpr double kMaxSheetHeight = 11.7;
// Refused templates named in the one message about a file; the rest are counted.
constexpr int kRefusedNamed = 5;
} // namespace

QString labelTemplateProblem(const LabelTemplate& t) {
    auto bad = [](double v) { return !std::isfinite(v); };
    if (bad(t.sheetWidth) || bad(t.sheetHeight) || bad(t.labelWidth) || bad(t.labelHeight) ||
        bad(t.gapX) || bad(t.gapY))
        return QStringLiteral("a size is not a number");
    if (t.sheetWidth <= 0 || t.sheetHeight <= 0)
        return QStringLiteral("the sheet has no size");
    // Every size below is bounded by the sheet, so positions stay far from overflowing.
    if (t.sheetWidth > kMaxSheetWidth + kTolerance || t.sheetHeight > kMaxSheetHeight + kTolerance)
        return QStringLiteral("the sheet is larger than %1 by %2 inches")
            .arg(kMaxSheetWidth)
            .arg(kMaxSheetHeight);
    if (t.rows <= 0 || t.columns <= 0 || t.rows > kMaxGrid || t.columns > kMaxGrid)
        return QStringLiteral("rows and columns must be 1 to %1").arg(kMaxGrid);
    if (t.labelWidth <= 0 || t.labelHeight <= 0)
        return QStringLiteral("the label has no size");
    if (t.gapX < 0 || t.gapY < 0)
        return QStringLiteral("the gaps between labels are negative");
    // Gaps are split half before and half after each label, so the grid including them
    // must lie on the sheet; a label and its gaps never overlap the next one.
    if ((t.labelWidth + t.gapX) * t.columns > t.sheetWidth + kTolerance)
        return QStringLiteral("the labels are wider together than the sheet");
    if ((t.labelHeight + t.gapY) * t.rows > t.sheetHeight + kTolerance)
        return QStringLiteral("the labels are taller together than the sheet");
    if (t.labelHeight < 0.25)
        return QStringLiteral("the label is lower than a quarter inch");
    return {};
}

namespace {

// Twelve items; nothing when one is missing or malformed.
std::optional<LabelTemplate> readTemplate(ItemReader& reader) {
    const auto description = reader.nextText();
    const auto name = reader.nextText();
    const auto sheetWidth = reader.nextNumber();
    const auto sheetHeight = reader.nextNumber();
    const auto rows = reader.nextInt();
    const auto columns = reader.nextInt();
    const auto labelWidth = reader.nextNumber();
    const auto labelHeight = reader.nextNumber();
    const auto gapX = reader.nextNumber();
    const auto gapY = reader.nextNumber();
    const auto r1 = reader.nextNumber();
    const auto r2 = reader.nextNumber();
    if (!description || !name || !sheetWidth || !sheetHeight || !rows || !columns || !labelWidth ||
        !labelHeight || !gapX || !gapY || !r1 || !r2)
        return std::nullopt;
    LabelTemplate t;
    t.description = *description;
    t.name = *name;
    t.sheetWidth = *sheetWidth;
    t.sheetHeight = *sheetHeight;
    t.rows = int(std::clamp<qint64>(*rows, -1, kMaxGrid + 1));
    t.columns = int(std::clamp<qint64>(*columns, -1, kMaxGrid + 1));
    t.labelWidth = *labelWidth;
    t.labelHeight = *labelHeight;
    t.gapX = *gapX;
    t.gapY = *gapY;
    t.reserved1 = *r1;
    t.reserved2 = *r2;
    return t;
}

// One message for all the templates of a file that cannot be printed: the first few by
// name and why, then how many more.
void tellRefused(const QStringList& refused, int firstLine, const QString& fileName,
                 Diagnostics& diagnostics) {
    if (refused.isEmpty())
        return;
    QString what = refused.size() == 1
                       ? QStringLiteral("A label sheet cannot be printed and is left out: ")
                       : QStringLiteral("%1 label sheets cannot be printed and are left out: ")
                             .arg(refused.size());
    what += refused.mid(0, kRefusedNamed).join(QStringLiteral("; "));
    if (refused.size() > kRefusedNamed)
        what += QStringLiteral("; and %1 more").arg(refused.size() - kRefusedNamed);
    what += u'.';
    diagnostics.add(
        Diagnostic{what, {}, fileName, firstLine, refused.front(), DiagnosticLevel::Warning});
}

} // namespace

LabelTemplateFile parseLabelTemplates(const QString& text, const QString& fileName,
                                      Diagnostics& diagnostics) {
    LabelTemplateFile file;
    ItemReader reader(text);
    auto damaged = [&](const QString& what) {
        diagnostics.add(Diagnostic{QStringLiteral("Error Reading Label File"),
                                   {},
                                   fileName,
                                   reader.line(),
                                   what,
                                   DiagnosticLevel::Error});
    };
    const auto count = reader.nextInt();
    if (!count || *count < 0 || *count > kMaxTemplates) {
        damaged(QStringLiteral("count"));
        return file;
    }
    QStringList refused;
    int firstRefusedLine = 0;
    for (qint64 i = 0; i < *count; ++i) {
        const int line = reader.line();
        const auto t = readTemplate(reader);
        if (!t) {
            tellRefused(refused, firstRefusedLine, fileName, diagnostics);
            damaged(QStringLiteral("template %1").arg(i + 1));
            return file;
        }
        const QString problem = labelTemplateProblem(*t);
        if (!problem.isEmpty()) {
            if (refused.isEmpty())
                firstRefusedLine = line;
            refused.push_back(QStringLiteral("\"%1\" (%2)").arg(t->name, problem));
            continue;
        }
        file.templates.push_back(*t);
    }
    tellRefused(refused, firstRefusedLine, fileName, diagnostics);
    file.complete = true;
    return file;
}

QString formatLabelTemplates(const std::vector<LabelTemplate>& templates) {
    ItemWriter w;
    w.number(qint64(templates.size())).endLine();
    for (const LabelTemplate& t : templates) {
        w.text(t.description).text(t.name).number(t.sheetWidth).number(t.sheetHeight);
        w.number(qint64(t.rows)).number(qint64(t.columns)).number(t.labelWidth);
        w.number(t.labelHeight).number(t.gapX).number(t.gapY).number(t.reserved1);
        w.number(t.reserved2).endLine();
    }
    return w.result();
}
