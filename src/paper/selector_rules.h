#pragma once

#include "paper/ensemble_config.h"
#include "paper/paper_design.h"

#include <QVector>

// The paper stock selector's rules, apart from the screen.

inline constexpr const char* kPressToSelect = "Press to Select";

// Which program options the design allows. Option 1 (the invitation stock cover) needs
// an 11 x 8.5 inch sheet, one card, and a tall wording area more than 3 inches wide on
// the right half; without those the plain-paper option 2 is marked for the user.
struct ProgramOptions {
    bool option1Enabled = false;
    bool markPlainPaper = false; // option 2 is marked whatever was chosen before
};
ProgramOptions programOptionsFor(const PaperDesign& design);

// Items 0..9 whose layout slot of the design is empty: their layout is cleared (printing
// on an empty slot has no sheet to divide). Returns the items released.
QVector<int> releaseEmptySlots(EnsembleConfig& ensemble, const PaperDesign& design);

// "1 design" / "3 designs".
QString designCountText(int count);
