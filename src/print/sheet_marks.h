#pragma once

#include "paper/paper_design.h"

#include <QLine>
#include <QString>
#include <vector>

// Guides for the user who cuts cards out of a sheet of plain paper and folds them: trim
// marks at the cuts and fold marks at the folds, in the paper around the cards, so that
// no ink lands on a card.

// How a card folds: across its middle (a tent card, its second face above the fold), down
// its middle (a folded card whose front, with its wording and artwork, is its right half),
// or not at all.
enum class CardFold { Flat, Across, Down };
CardFold cardFold(int item, const Layout& layout);

struct SheetMarks {
    // Sheet twips; each a horizontal or vertical line.
    std::vector<QLine> trim;
    std::vector<QLine> fold;
};

// Trim marks continue each card's edges beyond its corners; fold marks continue each
// card's fold beyond its edges. Each starts a little clear of its card and stops as
// clear of any other card, or at the sheet's edge. Where cards meet at the sheet's edge
// there is no paper beyond them: the cut between them is marked on the cut itself, from
// the sheet's edge in, where the knife takes the ink away.
SheetMarks sheetMarks(int item, const Layout& layout);

// A printable design's own layouts print on plain paper that the user cuts and folds;
// vendor stock comes cut and scored, and the generic cards are card stock.
bool sheetMarksByDefault(const QString& sourceCode, int layoutNumber);
