#pragma once

#include "typeset/typeset_engine.h"

class Ui;

// Calibrates the font, typesets and draws the wording (artwork, lines, respond hint) on
// the canvas: one pass in ROR Uzararo (which
// tells the user when the wording does not fit), or the Force Fit size search (which tells
// the user once when it ends below a legible size).
TypesetOutput Show_WordingPRO_Pic(Canvas& canvas, Ui& ui, const TypesetInput& in);

// One pass at the given size, drawn on the canvas; shows the out-of-range message when
// showReport is set and the wording does not fit.
TypesetOutput Set_WordingPRO_Pic(Canvas& canvas, Ui& ui, const TypesetInput& in, double size,
                                 bool showReport);
