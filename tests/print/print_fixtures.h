#pragma once

#include "layout_fixtures.h"
#include "paper/paper_design.h"
#include "platform/recording_canvas.h"
#include "print/sheet_drawing.h"

#include <algorithm>

// A layout of rows x columns cards of the given size on a sheet, with one wording area
// inset by a quarter inch (and a second face below it when twoFaces is set).
inline Layout gridLayout(double sheetW, double sheetH, int rows, int columns, double cardW,
                         double cardH, bool twoFaces = false) {
    Layout l =
        cardLayout(QStringLiteral("Test layout"), {sheetW, sheetH}, rows, columns, {cardW, cardH},
                   {0.25, 0.25, cardW - 0.5, twoFaces ? cardH / 2 - 0.5 : cardH - 0.5});
    if (twoFaces) {
        TextArea b = l.areas[0];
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
