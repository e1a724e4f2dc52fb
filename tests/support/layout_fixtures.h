#pragma once

#include "paper/paper_design.h"

#include <QRectF>

// A layout of rows x columns cards on a sheet, all lengths in inches; the wording area is
// given from the card's corner.
inline Layout cardLayout(const QString& name, QSizeF sheet, int rows, int columns, QSizeF card,
                         QRectF area, QSizeF gaps = QSizeF(0, 0)) {
    Layout l;
    l.layout_name = name;
    l.sheet_width = float(sheet.width());
    l.sheet_height = float(sheet.height());
    l.rows = rows;
    l.columns = columns;
    l.card_width = float(card.width());
    l.card_height = float(card.height());
    l.column_gap = float(gaps.width());
    l.row_gap = float(gaps.height());
    TextArea a;
    a.area_left = float(area.left());
    a.area_top = float(area.top());
    a.area_width = float(area.width());
    a.area_height = float(area.height());
    l.areas.push_back(a);
    return l;
}
