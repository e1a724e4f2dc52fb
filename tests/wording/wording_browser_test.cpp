/*
 * Drives WordingBrowser over a small test library through the Browse fixture. Browse writes a
 * wedding library, saves placeholder custom wordings, opens the wording session on one item with a
 * saved wording number, and then calls setUpItem and show in that order. Each test changes the
 * state through stepWording or setNameCards and reads the result from view(), panels() and the
 * dm->wording fields, calling show() again where the view must catch up. The last test checks
 * placeCardBoxMixesNameTags on its own.
 */
#include "event_type_fixtures.h"
#include "library_fixtures.h"
#include "state/wording/old_wordings.h"
#include "state/wording/wording_browser.h"
#include "state/wording/wording_rules.h"
#include "test_support.h"
#include "typeset/typeset_layout.h"
#include "wording/wording_edit_rules.h"

#include <gtest/gtest.h>

namespace {
// A wedding with three invitation wordings, add-ins and footnotes, two place-card wordings
// (the last for individual name cards) and one thank-you wording.
struct Browse : TestApp {
    // item chooses the screen item, and saved is stored in the selections before
    // WordingSession_Open reads them. Wording number 0 is the custom wording, shown as "CUSTOM
    // WORDING".
    explicit Browse(int item, int saved) {
        LibrarySection wedding;
        wedding.typeCode = QStringLiteral("01");
        wedding.items[0] = {libraryEntry("One", {"Invitation one"}),
                            libraryEntry("Two", {"Invitation two"}),
                            libraryEntry("Three", {"Invitation three"})};
        wedding.items[6] = {libraryEntry("Guest", {"[GRN]"}), libraryEntry("Names", {"[GIN]"})};
        wedding.items[7] = {libraryEntry("Thanks", {"Thank you"})};
        wedding.hasAddIns = true;
        wedding.addIns = {libraryEntry("Reception", {"Reception to follow"})};
        wedding.hasFootnotes = true;
        wedding.footnotes = {libraryEntry("Reply", {"Kindly reply"})};
        writeLibraries(*this, {wedding});
        WordingFile_Save(dm->eventFile(QStringLiteral("W")), placeholderWordings());
        dm->eventType = testWedding();
        dm->wording.selections.wordingNumber[std::size_t(item)] = saved;
        // Each test asserts opened before it uses the browser.
        opened = WordingSession_Open(*dm, item);
        browser.setUpItem();
        // ready is set only after setup, so setNameCards acts in the tests below;
        // NameCardsWaitUntilTheScreenHasOpened clears it to see the refusal.
        dm->wording.ready = true;
        browser.show();
    }
    // Members are built before the constructor body runs, so the browser is bound to the TestApp's
    // dm before the body fills that state in.
    WordingBrowser browser{*dm};
    bool opened = false;
};
} // namespace

TEST(WordingBrowser, StepsThroughTheInvitationWordingsAndStopsAtTheEnds) {
    struct Case {
        const char* name;
        int start;
        bool edited;
        int delta;
        bool changed;
        int number;
        const char* label;
        bool previous, next, addIns;
    };
    // From 2, a step of +1 reaches 3 and reports a change; from 3 it reports none, unless the
    // wording was edited, when the same step returns true and brings back the library text. Every
    // case ends with edited cleared. Add-ins are off on the custom wording.
    const Case cases[] = {
        {"back to the custom wording", 1, false, -1, true, 0, "CUSTOM WORDING", false, true, false},
        {"nothing before the custom one", 0, false, -1, false, 0, "CUSTOM WORDING", false, true,
         false},
        {"onto the last", 2, false, 1, true, 3, "3 of 3 Wordings", true, false, true},
        {"nothing after the last", 3, false, 1, false, 3, "3 of 3 Wordings", true, false, true},
        {"an edited last one goes back to the library text", 3, true, 1, true, 3, "3 of 3 Wordings",
         true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Browse b(kInvitationsItem, c.start);
        ASSERT_TRUE(b.opened);
        b.dm->wording.edited = c.edited;
        EXPECT_EQ(b.browser.stepWording(c.delta), c.changed);
        b.browser.show();
        const WordingBrowseView view = b.browser.view();
        EXPECT_EQ(b.dm->wording.wordingNumber, c.number);
        EXPECT_FALSE(b.dm->wording.edited);
        EXPECT_EQ(view.wordingLabel, QString::fromLatin1(c.label));
        EXPECT_EQ(view.wordingStep[0], c.previous);
        EXPECT_EQ(view.wordingStep[1], c.next);
        EXPECT_EQ(view.addInsEnabled, c.addIns);
        EXPECT_EQ(view.addInLabel == QStringLiteral("Disabled"), !c.addIns);
    }
}

// Ticking name cards moves to wording 2, the last place-card wording, which holds [GIN]. Unticking
// returns to the number held before, or to wording 1 when the session opened on the name cards.
TEST(WordingBrowser, NameCardsTakeTheLastPlaceCardWordingAndGiveBackTheOneBefore) {
    struct Case {
        const char* name;
        int saved;
        bool chosenAtStart;
        int afterUntick;
    };
    const Case cases[] = {
        {"from the guest wording", 1, false, 1},
        {"from the custom wording", 0, false, 0},
        // Opened on the name cards: there is nothing before them, so the one below.
        {"opened on the name cards", 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Browse b(kPlaceCardsItem, c.saved);
        ASSERT_TRUE(b.opened);
        EXPECT_EQ(b.browser.nameCardsChosen(), c.chosenAtStart);
        EXPECT_TRUE(b.browser.setNameCards(true));
        EXPECT_EQ(b.dm->wording.wordingNumber, 2);
        EXPECT_TRUE(b.browser.nameCardsChosen());
        EXPECT_TRUE(b.browser.setNameCards(false));
        EXPECT_EQ(b.dm->wording.wordingNumber, c.afterUntick);
        EXPECT_FALSE(b.browser.nameCardsChosen());
    }
}

TEST(WordingBrowser, NameCardsWaitUntilTheScreenHasOpened) {
    Browse b(kPlaceCardsItem, 1);
    b.dm->wording.ready = false;
    EXPECT_FALSE(b.browser.setNameCards(true));
    EXPECT_EQ(b.dm->wording.wordingNumber, 1);
}

// The thank-you item has a single library wording, so a saved 0 becomes 1 after setup, while the
// other items stay on the custom wording.
TEST(WordingBrowser, EachItemShowsItsOwnPanelsAndAnOnlyWordingIsTaken) {
    struct Case {
        int item;
        int saved;
        int number; // after setting up
        bool addIn, footnotes, respond, nameCards;
    };
    const Case cases[] = {
        {kInvitationsItem, 0, 0, true, true, false, false},
        {kRespondCardItem, 0, 0, false, false, true, false},
        {kPlaceCardsItem, 0, 0, false, false, false, true},
        {kThankYouItem, 0, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Browse b(c.item, c.saved);
        ASSERT_TRUE(b.opened);
        EXPECT_EQ(b.dm->wording.wordingNumber, c.number);
        const WordingItemPanels p = b.browser.panels();
        EXPECT_EQ(p.addIn, c.addIn);
        EXPECT_EQ(p.footnotes, c.footnotes);
        EXPECT_EQ(p.respond, c.respond);
        EXPECT_EQ(p.nameCards, c.nameCards);
    }
}

// Print turns off when the shown wording holds both [GRN] and [GIN], and stepping back to a
// library wording turns it on again. Edit mode is read by view() without another show(), and it
// turns off both print and return.
TEST(WordingBrowser, PrintIsOffAfterMixedPersonalisingTagsAndWhileEditing) {
    Browse b(kPlaceCardsItem, 1);
    EXPECT_TRUE(b.browser.view().printEnabled);
    b.dm->wording.custom = plainWordingLines({"[GRN]", "[GIN]"});
    b.browser.stepWording(-1);
    b.browser.show();
    EXPECT_FALSE(b.browser.view().printEnabled);
    EXPECT_TRUE(b.browser.view().returnEnabled);
    b.browser.stepWording(1);
    b.browser.show();
    EXPECT_TRUE(b.browser.view().printEnabled);
    b.dm->wording.editMode = true;
    EXPECT_FALSE(b.browser.view().printEnabled);
    EXPECT_FALSE(b.browser.view().returnEnabled);
}

TEST(WordingRules, OnlyAPlaceCardBoxBeingEditedRefusesBothNameTags) {
    struct Case {
        int item;
        bool editMode;
        const char* text;
        bool refused;
    };
    const Case cases[] = {
        {kPlaceCardsItem, true, "[GRN]\n[GIN]", true},
        {kPlaceCardsItem, true, "[GRN] and [GIN]", true},
        {kPlaceCardsItem, true, "[GRN]\n[GTN]", false},
        // The heading counts for the wording's checks, not for a box's text.
        {kPlaceCardsItem, true, "INDIVIDUAL NAME CARDS\n[GRN]", false},
        {kPlaceCardsItem, false, "[GRN]\n[GIN]", false},
        {kInvitationsItem, true, "[GRN]\n[GIN]", false},
    };
    // Only the place-card item in edit mode with both name tags somewhere in the text is refused.
    // The same text on invitations, or outside edit mode, passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(placeCardBoxMixesNameTags(c.item, c.editMode, QString::fromLatin1(c.text)),
                  c.refused);
    }
}
