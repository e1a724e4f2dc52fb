#pragma once

#include "paper/paper_design.h"
#include "platform/canvas.h"
#include "platform/diagnostics.h"
#include "print/feed.h"
#include "typeset/typeset_layout.h"

#include <functional>
#include <vector>

// Everything one sheet of an ensemble item needs besides its cards' wordings. The same
// drawing serves the printer, the PDF printer and the previews: only the device
// placement and the flags differ.
struct SheetSpec {
    Layout layout;
    int item = 0;
    QString itemName;          // singular ("Place Card"), for the test print's footer
    QString designDescription; // for the test print's footer
    // Paints the layout's artwork with its top-left corner at the point (twips, card
    // coordinates already applied); empty when the layout has none.
    std::function<void(Canvas&, QPoint)> drawArtwork;
    // Paints on card k (row by row) after its wording, in card coordinates; empty for
    // nothing.
    std::function<void(Canvas&, std::size_t k)> drawOnCard;

    bool testPrint = false; // card outlines, wording frames and the footer
    // Previews: the wording frames, the artwork's box and each line's box (grey).
    bool frames = false;
    // Trim and fold marks around the cards, for plain paper that the user cuts and folds.
    bool marks = false;
    // A tent card's wording on its second face as well as its first; its artwork prints
    // on both faces either way.
    bool nameOnBothFaces = true;

    // How the sheet reaches the device.
    SheetTurn turn = SheetTurn::Upright;
    // Added on the device's axes after the turn: the printer's shift for its unprintable
    // margins (twips, zero or negative) and the Center Feed offset across the feed.
    QPoint deviceOffset;
};

// The card rectangles of a sheet in sheet coordinates (twips), row by row.
std::vector<QRect> sheetCards(const Layout& layout);

// The device rectangle that the sheet covers once turned and moved.
QRect sheetOnDevice(const SheetSpec& sheetSpec);

// Draws one sheet on the device. cards[k] is card k's wording (row by row); a null
// entry is a card without wording (frames and artwork still print); cards past the end
// of the list are not drawn at all (a personalised run that ended on this sheet).
void drawSheet(Canvas& device, const SheetSpec& sheetSpec,
               const std::vector<const TypesetLayout*>& cards);

// The sheet as fed must lie on the printer's paper: the paper rectangle is in device
// coordinates (its corner at the printer's shift). A diagnostic when it does not.
void checkSheetFitsPaper(const SheetSpec& sheetSpec, const QRect& paperOnDevice,
                         Diagnostics& diagnostics);
