/*
 * Moves the wording choices between the event's ensemble configuration and the wording state, and
 * stores them by writing that configuration's file; the footnote pairs are transposed on the way.
 */
#include "state/paper/wording_selections.h"

#include "state/data_module.h"
#include "state/paper/paper_store.h"

WordingSelections wordingSelectionsOf(const EnsembleConfig& c) {
    WordingSelections s;
    // Only as many item wordings as both arrays hold are copied, so a size mismatch leaves the
    // extra entries as they were.
    for (std::size_t i = 0; i < s.wordingNumber.size() && i < c.item_wording.size(); ++i)
        s.wordingNumber[i] = c.item_wording[i];
    s.addInNumber = c.addin_wording;
    s.leftFootnote = {c.footnote_choice0[0], c.footnote_choice1[0]};
    s.rightFootnote = {c.footnote_choice0[1], c.footnote_choice1[1]};
    return s;
}

void putWordingSelections(const WordingSelections& s, bool invitationSaved, EnsembleConfig& c) {
    for (std::size_t i = 0; i < s.wordingNumber.size() && i < c.item_wording.size(); ++i)
        c.item_wording[i] = s.wordingNumber[i];
    c.addin_wording = s.addInNumber;
    // The configuration keeps choice 0 for left and right, then choice 1; the state keeps each
    // side's two choices.
    c.footnote_choice0 = {s.leftFootnote[0], s.rightFootnote[0]};
    c.footnote_choice1 = {s.leftFootnote[1], s.rightFootnote[1]};
    // reserved10 is cleared only when the item being saved is the invitation.
    if (invitationSaved)
        c.reserved10 = 0;
}

bool WordingSelections_Store(DataModule& dm) {
    putWordingSelections(dm.wording.selections, dm.wording.item == kInvitationsItem, dm.ensemble);
    return WriteEnsembleConfig(dm);
}
