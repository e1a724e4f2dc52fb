#pragma once

#include "platform/diagnostics.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The label sheets' file in the installation folder.
inline constexpr const char* kLabelTemplateFileName = "labels.dat";

// A sheet of self-adhesive labels: a grid of equal labels on a sheet, sizes in inches.
struct LabelTemplate {
    QString description; // shown under the template list
    QString name;        // shown in the template list
    double sheetWidth = 8.5;
    double sheetHeight = 11;
    int rows = 0;
    int columns = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    double gapX = 0; // between labels across
    double gapY = 0; // between labels down
    double reserved1 = 0;
    double reserved2 = 0;

    int perSheet() const { return rows * columns; }
    bool operator==(const LabelTemplate&) const = default;
};

// What is wrong with a template (its sizes, or a grid that does not fit the sheet or
// overlaps); empty when it can be printed.
QString labelTemplateProblem(const LabelTemplate& t);

struct LabelTemplateFile {
    std::vector<LabelTemplate> templates; // the templates read before any damage
    bool complete = false;                // the whole file was read
};

// The template file: a count, then twelve items per template (two texts, two sizes, rows
// and columns, four sizes and two reserved reals). A template that cannot be printed is
// left out with a diagnostic; reading stops at the first damaged item.
LabelTemplateFile parseLabelTemplates(const QString& text, const QString& fileName,
                                      Diagnostics& diagnostics);
QString formatLabelTemplates(const std::vector<LabelTemplate>& templates);
