#include "lists/label_templates.h"

#include "platform/text_files.h"

#include <cmath>

namespace {
// Sizes stored in single precision round by a hair; a grid is not refused for that.
constexpr double kTolerance = 0.001;
constexpr int kMaxTemplates = 1000;
constexpr int kMaxGrid = 200;
} // namespace

QString labelTemplateProblem(const LabelTemplate& t) {
    auto bad = [](double v) { return !std::isfinite(v); };
    if (bad(t.sheetWidth) || bad(t.sheetHeight) || bad(t.labelWidth) || bad(t.labelHeight) ||
        bad(t.gapX) || bad(t.gapY))
        return QStringLiteral("a size is not a number");
    if (t.sheetWidth <= 0 || t.sheetHeight <= 0)
        return QStringLiteral("the sheet has no size");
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
    for (qint64 i = 0; i < *count; ++i) {
        LabelTemplate t;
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
        if (!description || !name || !sheetWidth || !sheetHeight || !rows || !columns ||
            !labelWidth || !labelHeight || !gapX || !gapY || !r1 || !r2) {
            damaged(QStringLiteral("template %1").arg(i + 1));
            return file;
        }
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
        const QString problem = labelTemplateProblem(t);
        if (!problem.isEmpty()) {
            diagnostics.add(
                Diagnostic{QStringLiteral("The label sheet \"%1\" cannot be printed: %2.")
                               .arg(t.name, problem),
                           {},
                           fileName,
                           reader.line(),
                           t.name,
                           DiagnosticLevel::Warning});
            continue;
        }
        file.templates.push_back(t);
    }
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
