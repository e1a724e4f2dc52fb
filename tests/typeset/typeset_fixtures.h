#pragma once

#include "typeset/typeset_layout.h"

#include <QStringList>

// Plain lines at normal size and weight in an area of the given twips.
inline TypesetInput wording(QStringList lines, int width, int height) {
    TypesetInput in;
    in.lineText = lines;
    in.lineSlots = int(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        in.lineScale << QStringLiteral("1.0");
        in.lineWeight << QStringLiteral("N");
    }
    in.letteringFont = FontSpec{QStringLiteral("Garamond"), 12.0, false, false, Qt::black};
    in.areaWidth = width;
    in.areaHeight = height;
    return in;
}
