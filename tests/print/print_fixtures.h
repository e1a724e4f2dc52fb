#pragma once

#include "paper/paper_design.h"
#include "platform/recording_canvas.h"
#include "print/sheet_drawing.h"

#include <algorithm>

// A layout of rows x columns cards of the given size on a sheet, with one wording area
// inset by a quarter inch (and a second face below it when twoFaces is set).
inline Layout gridLayout(double sheetW, double sheetH, int rows, int columns, double cardW,
                         double cardH, bool twoFaces = false) {
    Layout l;
    l.layout_name = QStringLiteral("Test layout");
    l.sheet_width = float(sheetW);
    l.sheet_height = float(sheetH);
    l.rows = rows;
    l.columns = columns;
    l.card_width = float(cardW);
    l.card_height = float(cardH);
    TextArea a;
    a.area_left = 0.25f;
    a.area_top = 0.25f;
    a.area_width = float(cardW - 0.5);
    a.area_height = float(twoFaces ? cardH / 2 - 0.5 : cardH - 0.5);
    l.areas.push_back(a);
    if (twoFaces) {
        TextArea b = a;
        b.area_number = 2;
        b.area_top = float(cardH / 2 + 0.25);
        l.areas.push_back(b);
    }
    return l;
}

// The text ops of a recording, in order.
inline std::vector<RecordingCanvas::Op> textOps(const RecordingCanvas& c) {
    return c.ofKind(RecordingCanvas::Kind::Text);
}
