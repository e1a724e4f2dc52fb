// The label sheets' file on arbitrary bytes: every sheet it accepts lies on its paper (no
// position overflows), and what it keeps can be written and read again.
#include "lists/label_sheet.h"
#include "lists/label_templates.h"
#include "platform/encoding.h"

#include <cstddef>
#include <cstdint>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        decodeTextFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    Diagnostics diagnostics;
    const LabelTemplateFile file =
        parseLabelTemplates(text, QStringLiteral("labels.dat"), diagnostics);
    for (const LabelTemplate& t : file.templates) {
        if (!labelTemplateProblem(t).isEmpty())
            __builtin_trap(); // only printable sheets are kept
        // Positions are in twips; centring may put the grid a hair past the edge.
        const QRect sheet(-4, -4, int(t.sheetWidth * 1440) + 8, int(t.sheetHeight * 1440) + 8);
        if (!sheet.contains(labelRect(t, 0, 0)) ||
            !sheet.contains(labelRect(t, t.rows - 1, t.columns - 1)))
            __builtin_trap();
    }
    Diagnostics again;
    const LabelTemplateFile back =
        parseLabelTemplates(formatLabelTemplates(file.templates), QStringLiteral("x"), again);
    // Sizes are written to seven digits: a sheet at the edge of fitting may then be
    // refused, but the file always reads whole.
    if (!back.complete)
        __builtin_trap();
    return 0;
}
