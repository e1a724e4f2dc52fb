/*
 * Reads the label sheet templates from labels.json, checks each one and writes them all as one
 * formatted file. For each entry, only six known keys are allowed, name and description must be
 * non-blank texts the file can hold, names must be unique, and sheet, grid, label and gap must
 * each be two numbers. The grid must be whole, the sheet must be exactly 8.5 by 11, and
 * labelTemplateProblem does the remaining checks. Errors go through fail with the template's
 * number and, once it is read, its name.
 */
#include "builder.h"

#include "lists/label_templates.h"
#include "platform/encoding.h"

#include <cmath>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

// The label sheets of data/labels/labels.json, checked and written as labels.dat: every
// sheet is Letter, every size positive, and the grid lies on the sheet without overlap.
namespace {
const QString kSource = QStringLiteral("labels/labels.json");

[[noreturn]] void fail(const QString& where, const QString& what) {
    throw BuildError(kSource + QStringLiteral(": ") + where + QStringLiteral(": ") + what);
}

// Blank text fails, and so does a double quote or a character outside cp1252, since the written
// file cannot keep them.
QString textOf(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString() || v.toString().trimmed().isEmpty())
        fail(where, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
    const QString t = v.toString();
    if (t.contains(u'"') || !isCp1252Encodable(t))
        fail(where, QStringLiteral("\"%1\" holds a character the file cannot keep")
                        .arg(QLatin1String(key)));
    return t;
}

// A missing key gives an empty array, so it fails the size test like any other wrong value.
std::pair<double, double> pairOf(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonArray a = o.value(QLatin1String(key)).toArray();
    if (a.size() != 2 || !a[0].isDouble() || !a[1].isDouble())
        fail(where, QStringLiteral("\"%1\" must hold two numbers").arg(QLatin1String(key)));
    return {a[0].toDouble(), a[1].toDouble()};
}
} // namespace

void buildLabels(const BuildContext& ctx) {
    const QJsonObject root = readJsonSource(ctx, kSource).toObject();
    const QJsonArray list = root.value(QStringLiteral("templates")).toArray();
    if (list.isEmpty())
        fail(QStringLiteral("templates"), QStringLiteral("no label sheets"));
    std::vector<LabelTemplate> templates;
    QSet<QString> names;
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject o = list[i].toObject();
        QString where = QStringLiteral("template %1").arg(i + 1);
        // Only unknown keys are caught here; a missing key fails later in textOf or pairOf.
        for (const QString& key : o.keys())
            if (!QStringList{"name", "description", "sheet", "grid", "label", "gap"}.contains(key))
                fail(where, QStringLiteral("unknown key \"%1\"").arg(key));
        LabelTemplate t;
        t.name = textOf(o, "name", where);
        where += QStringLiteral(" (") + t.name + QStringLiteral(")");
        t.description = textOf(o, "description", where);
        if (names.contains(t.name))
            fail(where, QStringLiteral("the name is used twice"));
        names.insert(t.name);
        const auto sheet = pairOf(o, "sheet", where);
        const auto grid = pairOf(o, "grid", where);
        const auto label = pairOf(o, "label", where);
        const auto gap = pairOf(o, "gap", where);
        t.sheetWidth = sheet.first;
        t.sheetHeight = sheet.second;
        // The first number is rows and the second is columns; [10, 3] gives 10 rows of 3, while
        // 2.5 fails.
        if (grid.first != std::floor(grid.first) || grid.second != std::floor(grid.second))
            fail(where, QStringLiteral("\"grid\" must hold whole rows and columns"));
        t.rows = int(grid.first);
        t.columns = int(grid.second);
        t.labelWidth = label.first;
        t.labelHeight = label.second;
        t.gapX = gap.first;
        t.gapY = gap.second;
        // An exact comparison works here because 8.5 and 11 are exactly representable as doubles,
        // so JSON 8.5 or 8.50 both match.
        if (t.sheetWidth != 8.5 || t.sheetHeight != 11)
            fail(where, QStringLiteral("the sheet must be Letter, 8.5 by 11 inches"));
        // An empty string means the template passed; anything else is the reason it failed.
        const QString problem = labelTemplateProblem(t);
        if (!problem.isEmpty())
            fail(where, problem);
        templates.push_back(t);
    }
    // Written only once every template has passed.
    writeOutput(ctx, QString::fromLatin1(kLabelTemplateFileName),
                formatLabelTemplates(templates).toUtf8());
}
