#pragma once

#include "paper/paper_design.h"
#include "print/personalise.h"

class DataModule;

// The reply QR code on respond cards: when the event asks for it, the run becomes one
// card per guest (in list order) and each card gets its guest's code in a corner clear of
// the wording and the art.

// Whether the event prints the reply QR code on the item's cards (a reply file that does
// not read says no here; reading it for the run tells the user).
bool ReplyQr_Wanted(const DataModule& dm, int item);

// Readies the run's wording for the QR code: gives the guests their codes (saved first,
// so that every printed code is one the event keeps), puts them in the wording's tag
// sources and sets the card mark. False when the cards are to print without it (no reply
// address, or the codes could not be saved): the user is told when tell is set.
bool ReplyQr_Prepare(DataModule& dm, const Layout& layout,
                     const std::function<void(Canvas&, QPoint)>& drawArtwork,
                     PersonalWording& wording, bool tell);

// The respond card's choices: the QR code on each card, and whether its reply asks for a
// meal. Told once when the event has no usable reply address yet.
void ReplyQr_Choose(DataModule& dm, bool qrOnRespondCards, bool askMeal);
