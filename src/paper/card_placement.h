#pragma once

#include "paper/paper_design.h"

#include <QRect>
#include <QVector>

// Where the cards of a layout lie on its sheet, in twips from the sheet's top-left
// corner. Every caller (layout pictures, test prints, the print job, previews) uses
// this one rule so that what the user sees is what prints.
//
// The grid is centred on the sheet by the cards alone; the gaps are not part of the
// centring, so the grid begins half a gap right of and below the centred position.
// Catalogue data is measured against exactly this rule.
struct CardPlacement {
    double marginX = 0; // inches: (sheet_width - columns * card_width) / 2 - shift_x + extra
    double marginY = 0;
    QVector<QRect> cards; // twips, row by row, left to right
};

// extraX is added to the horizontal margin in inches (the centre-feed offset of a
// non-Letter sheet); printer shifts are added by the caller in twips.
CardPlacement placeCards(const Layout& layout, double extraX = 0.0);
