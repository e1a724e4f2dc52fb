/*
 * Applies the wording screen's browsing rules to the shared wording state in the data module. It
 * steps through library wordings, add-ins and footnotes through the select functions, and handles
 * the place cards' name-card choice. It also stores the typesetting and respond-footnote options
 * and builds the view of enabled controls. The screen calls setUpItem once after the session
 * opens, show after each change, then view; printEnabled reflects the last show. Wording number 0
 * is the custom wording, and 1 up to the library count are library wordings.
 */
#include "state/wording/wording_browser.h"

#include "state/data_module.h"
#include "state/wording/wording_rules.h"
#include "typeset/typeset_layout.h"
#include "wording/wording_edit_rules.h"

#include <algorithm>

void WordingBrowser::setUpItem() {
    WordingState& st = dm_.wording;
    const int w = st.libraryWordingCount();
    if (st.item == kPlaceCardsItem) {
        // Remembered before any automatic selection, so unticking the name cards later can come
        // back here.
        nameCardsBefore_ = st.wordingNumber;
        if (w == 1)
            Wording_Select(dm_, 1);
    }
    if (st.item == kThankYouItem && w == 1)
        Wording_Select(dm_, 1);
}

WordingItemPanels WordingBrowser::panels() const {
    const WordingState& st = dm_.wording;
    WordingItemPanels p;
    p.addIn = st.item == kInvitationsItem && st.addInCount >= 0;
    p.footnotes = itemHasFootnotes(st.item) && st.footnoteCount >= 0;
    p.respond = st.item == kRespondCardItem;
    p.nameCards = st.item == kPlaceCardsItem;
    return p;
}

const ShownWording& WordingBrowser::show() {
    const ShownWording& shown = Set_Wording(dm_);
    printAllowed_ = !shown.checks.improper();
    return shown;
}

bool WordingBrowser::stepWording(int delta) {
    const WordingState& st = dm_.wording;
    // The result stays within 0 and the library count. With 5 library wordings, +1 from 5 stays at
    // 5 and -1 from 0 stays at 0.
    const int next = std::clamp(st.wordingNumber + delta, 0, std::max(0, st.libraryWordingCount()));
    // Stepping onto the same number still drops an edited text.
    if (next == st.wordingNumber && !st.edited)
        return false;
    Wording_Select(dm_, next);
    return true;
}

void WordingBrowser::stepAddIn(int delta) {
    AddIn_Select(dm_, dm_.wording.addInNumber + delta);
}

void WordingBrowser::stepFootnote(int side, int delta) {
    const WordingState& st = dm_.wording;
    Footnote_Select(dm_, side, (side == 0 ? st.leftFootnote : st.rightFootnote) + delta);
}

bool WordingBrowser::setNameCards(bool ticked) {
    const WordingState& st = dm_.wording;
    if (!st.ready)
        return false;
    const int w = st.libraryWordingCount();
    if (w < 1)
        return false;
    if (ticked) {
        // Ticking while already on the last wording keeps the number remembered earlier instead of
        // replacing it with the name-card wording.
        if (st.wordingNumber != w)
            nameCardsBefore_ = st.wordingNumber;
        Wording_Select(dm_, w);
    } else {
        // Goes back to the remembered wording if it lies below the name-card one, otherwise to the
        // wording before it. With w = 6 that is 5; with w = 1 it is 0, the custom wording.
        const int back = nameCardsBefore_ >= 0 && nameCardsBefore_ < w ? nameCardsBefore_ : w - 1;
        Wording_Select(dm_, back);
    }
    return true;
}

bool WordingBrowser::nameCardsChosen() const {
    const int w = dm_.wording.libraryWordingCount();
    return w >= 1 && dm_.wording.wordingNumber == w;
}

bool WordingBrowser::chooseTypesetMode(int index) {
    // The mode is stored per item. A new typesetting is needed only when a preview is ready and
    // edit mode is off.
    dm_.config.TypesetMode[std::size_t(dm_.wording.item)] = index == 1 ? kForceFit : kRorUzararo;
    return dm_.wording.ready && !dm_.wording.editMode;
}

bool WordingBrowser::chooseRespondFootnote(int index) {
    dm_.ensemble.respond_footnote = index;
    // The choice is stored on the ensemble and needs a new composition once the session is ready.
    return dm_.wording.ready;
}

int WordingBrowser::typesetOption() const {
    return dm_.config.TypesetMode[std::size_t(dm_.wording.item)] == kForceFit ? 1 : 0;
}

int WordingBrowser::respondOption() const {
    return std::clamp(dm_.ensemble.respond_footnote, 0, 2);
}

WordingBrowseView WordingBrowser::view() const {
    const WordingState& st = dm_.wording;
    WordingBrowseView v;
    const int w = st.libraryWordingCount();
    // Previous is off at 0, the custom wording, and Next is off at the last library wording.
    v.wordingStep = {st.wordingNumber > 0, st.wordingNumber < w};
    v.wordingLabel =
        st.edited ? QStringLiteral("Edited Wording") : wordingCountLabel(st.wordingNumber, w);

    // An add-in follows a library wording only.
    v.addInsEnabled =
        st.item == kInvitationsItem && st.addInCount >= 0 && st.wordingNumber != 0 && !st.edited;
    // Add-in and footnote numbers run from -1 (none) through 0 (custom) up to the count, so their
    // steps stop at -1 and at the count.
    v.addInStep = {v.addInsEnabled && st.addInNumber > -1,
                   v.addInsEnabled && st.addInNumber < st.addInCount};
    v.addInLabel = v.addInsEnabled ? choiceCountLabel(st.addInNumber, st.addInCount)
                                   : QStringLiteral("Disabled");

    const std::array<int, 2> sides{st.leftFootnote, st.rightFootnote};
    for (std::size_t s = 0; s < 2; ++s) {
        v.footnoteStep[s * 2] = sides[s] > -1;
        v.footnoteStep[s * 2 + 1] = sides[s] < st.footnoteCount;
        v.footnoteLabel[s] = choiceCountLabel(sides[s], st.footnoteCount);
    }
    // printAllowed_ comes from the last show(); edit mode also turns off both Print and Return.
    v.printEnabled = printAllowed_ && !st.editMode;
    v.returnEnabled = !st.editMode;
    v.title = wordingWindowTitle(dm_);
    return v;
}
