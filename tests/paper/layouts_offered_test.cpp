/*
 * Checks the slot numbers layoutsOffered returns for each item number on designs that differ in
 * which slots are filled. The generic designs add slots 7 and 8, and the no-tent designs empty
 * slot 5.
 */
#include "paper/paper_design.h"

#include "paper_fixtures.h"

#include <gtest/gtest.h>

TEST(LayoutsOffered, FollowTheItemTableAndNeverOfferEmptySlots) {
    const PaperDesign withTent = testPrintableDesign(); // slot 6 empty, slot 4 "None"
    PaperDesign noTent = withTent;
    noTent.layouts[4] = Layout{};
    PaperDesign generic = withTent;
    generic.layouts[6] = testLayout("Place Card", 8.5f, 11, 5, 2, 3.5f, 2);
    generic.layouts[7] = testLayout("Pew Card", 8.5f, 11, 4, 2, 4.25f, 2.75f);
    PaperDesign genericNoTent = generic;
    genericNoTent.layouts[4] = Layout{};
    // bothTents copies Tent 1 from slot 5 into slot 6.
    PaperDesign bothTents = generic;
    bothTents.layouts[5] = bothTents.layouts[4];

    struct Case {
        const char* what;
        const PaperDesign* design;
        int item;
        QVector<int> offered;
    } cases[] = {
        {"invitations", &withTent, 0, {1, 2}},
        {"announcements", &withTent, 1, {1, 2}},
        {"respond cards: None is offered, it is not empty", &withTent, 2, {3, 4}},
        {"at home cards", &withTent, 9, {3, 4}},
        {"pew cards with the generic pew card", &generic, 4, {3, 4, 8}},
        {"pew cards without generic cards read", &withTent, 4, {3, 4}},
        {"place cards with Tent 1: only tents, empty Tent 2 left out", &generic, 6, {5}},
        {"place cards with both tents", &bothTents, 6, {5, 6}},
        {"place cards without Tent 1: accessories and the generic place card",
         &genericNoTent,
         6,
         {3, 4, 7}},
        {"place cards without Tent 1 or cards", &noTent, 6, {3, 4}},
        {"the event program has no layout", &generic, 10, {}},
        {"an item that does not exist", &generic, 11, {}},
    };
    // Place cards, item 6, get tent slots when slot 5 is filled. Otherwise they get slots 3 and 4,
    // plus 7 when it exists. Item 10 and the out-of-range item 11 get nothing.
    for (const auto& c : cases)
        EXPECT_EQ(layoutsOffered(c.item, *c.design), c.offered) << c.what;
}
