/*
 * Checks placeCards, which turns a Layout's sheet size, rows, columns, card size, gaps and shifts
 * into inch margins and one twip rectangle per card, listed row by row. The cases pin exact twips
 * at 1440 per inch. Each margin is half the sheet left over by the cards alone, minus the shift.
 * Each card then sits half a gap in from that margin, and one card plus one gap after its
 * neighbour.
 */
#include "paper/card_placement.h"
#include "paper/paper_design.h"

#include "paper_fixtures.h"

#include <gtest/gtest.h>

TEST(CardPlacement, CardsLandOnExactTwips) {
    struct Case {
        const char* what;
        Layout layout;
        double extraX;
        QVector<QRect> cards;
    } cases[] = {
        {"2 by 2 quarter-letter cards, no gaps: the sheet's corners and middles",
         testLayout("q", 8.5f, 11, 2, 2, 4.25f, 5.5f),
         0,
         {QRect(0, 0, 6120, 7920), QRect(6120, 0, 6120, 7920), QRect(0, 7920, 6120, 7920),
          QRect(6120, 7920, 6120, 7920)}},
        {"a one-card sheet", testLayout("c", 5, 7, 1, 1, 5, 7), 0, {QRect(0, 0, 7200, 10080)}},
        {"centred 5 by 7 pair on a landscape sheet with a half-inch gap centred by a shift",
         [] {
             // marginX = (11 - 10) / 2 - 0.5 = 0, because the shift is subtracted; marginY = (8.5
             // - 7) / 2 = 0.75 in = 1080 twips.
             Layout l = testLayout("p", 11, 8.5f, 1, 2, 5, 7);
             l.column_gap = 0.5f;
             l.shift_x = 0.5f;
             return l;
         }(),
         0,
         // margin 0: first card half a gap in (360), the next a card and a gap on.
         {QRect(360, 1080, 7200, 10080), QRect(8280, 1080, 7200, 10080)}},
        {"a quarter-inch column gap without shift starts 180 twips right of centred",
         [] {
             // marginX = (8.5 - 2 × 4) / 2 = 0.25 in = 360; half the 0.25 in gap adds 180, and the
             // second card follows 5760 of card and 360 of gap later. marginY = (11 - 5) / 2 = 3
             // in = 4320.
             Layout l = testLayout("g", 8.5f, 11, 1, 2, 4, 5);
             l.column_gap = 0.25f;
             return l;
         }(),
         0,
         {QRect(360 + 180, 4320, 5760, 7200), QRect(360 + 180 + 5760 + 360, 4320, 5760, 7200)}},
        {"row gap and a negative shift move down",
         [] {
             // marginX = (8.5 - 6.25) / 2 = 1.125 in = 1620 twips for both rows.
             Layout l = testLayout("r", 8.5f, 11, 2, 1, 6.25f, 4.5f);
             l.row_gap = 0.5f;
             l.shift_y = -0.125f;
             return l;
         }(),
         0,
         // marginY = (11 - 9) / 2 + 0.125 = 1.125; first row 1.375, second 1.375 + 5.
         {QRect(1620, 1980, 9000, 6480), QRect(1620, 9180, 9000, 6480)}},
        {"centre feed offset joins the horizontal margin before rounding",
         testLayout("f", 5, 7, 1, 1, 5, 7),
         1.75,
         {QRect(2520, 0, 7200, 10080)}},
        {"no rows: no cards", testLayout("n", 8.5f, 11, 0, 2, 4, 5), 0, {}},
    };
    // extraX joins marginX, so in the one-card case 0 + 1.75 in lands at 2520 twips; with no rows
    // the list stays empty.
    for (const auto& c : cases) {
        const CardPlacement p = placeCards(c.layout, c.extraX);
        EXPECT_EQ(p.cards, c.cards) << c.what;
    }
}

TEST(CardPlacement, MarginsAreTheCentringTermWithoutGaps) {
    // marginX = (8.5 - 8) / 2 - 0.25 = 0 and marginY = (11 - 10.5) / 2 - 0.1875 = 0.0625. The gaps
    // go only into card positions, so card 0 sits half a gap further in on each axis: 0.125 in
    // both ways.
    Layout l = testLayout("m", 8.5f, 11, 3, 2, 4, 3.5f);
    l.column_gap = 0.25f;
    l.row_gap = 0.125f;
    l.shift_x = 0.25f;
    l.shift_y = 0.1875f;
    const CardPlacement p = placeCards(l);
    EXPECT_DOUBLE_EQ(p.marginX, 0.0);
    EXPECT_DOUBLE_EQ(p.marginY, 0.0625);
    ASSERT_EQ(p.cards.size(), 6);
    EXPECT_EQ(p.cards[0].topLeft(), QPoint(180, 180));    // 0.125 in
    EXPECT_EQ(p.cards[5].topLeft(), QPoint(6300, 10620)); // 4.375 in, 7.375 in
    EXPECT_EQ(p.cards[5].right() + 1, 12060);             // 8.375 in: inside the 8.5 sheet
}
