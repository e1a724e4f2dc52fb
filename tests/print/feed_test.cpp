/*
 * Tests how a sheet's size is judged against Letter and how it is fed. evaluateFeed classifies a
 * one-card layout and works out the centre-feed offset and orientation. chooseSheetTurn takes that
 * evaluation, the reversed flag, a tent-card count and the layout, and picks a quarter-turn
 * multiple. feedOffsetFor gives the offset alone. Each test walks a case table under SCOPED_TRACE
 * so that a failure names its case.
 */
#include "print/feed.h"
#include "print_fixtures.h"

#include <gtest/gtest.h>

TEST(Feed, EvaluatesTheSheetAgainstLetterWithinTheEditorsTolerance) {
    struct Case {
        const char* name;
        double w, h;
        int feedPosition;
        bool letterPortrait, letterLandscape, nonLetter, wide, square;
        // The offset is half the printer width left over by the sheet's extent across the feed. A
        // 5 inch wide sheet gives (8 - 5) / 2 = 1.5, and a 10 x 7 sheet fed turned gives (8 - 7) /
        // 2 = 0.5.
        double centerFeed; // inches, on a printer page 8 inches wide
    };
    const Case cases[] = {
        {"Letter", 8.5, 11, kCenterFeed, true, false, false, false, false, 0},
        {"Letter read back in single precision", 8.5004, 10.9996, kNormalFeed, true, false, false,
         false, false, 0},
        {"Letter landscape", 11, 8.5, kNormalFeed, false, true, false, false, false, 0},
        {"narrow, normal feed", 5, 7, kNormalFeed, false, false, true, false, false, 0},
        {"narrow, centre feed", 5, 7, kCenterFeed, false, false, true, false, false, 1.5},
        {"square", 8, 8, kCenterFeed, false, false, true, false, true, 0},
        // Fed by a quarter turn: centred by its height, which lies across the printer.
        {"wide, centre feed", 10, 7, kCenterFeed, false, false, true, true, false, 0.5},
        {"just over 8.5 is wide", 8.51, 11, kNormalFeed, false, false, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The printer page width is given in twips: 8 inches at 1440 per inch.
        const FeedEvaluation f =
            evaluateFeed(gridLayout(c.w, c.h, 1, 1, 1, 1), c.feedPosition, 8 * 1440);
        EXPECT_EQ(f.letterPortrait, c.letterPortrait);
        EXPECT_EQ(f.letterLandscape, c.letterLandscape);
        EXPECT_EQ(f.nonLetterSheet, c.nonLetter);
        EXPECT_EQ(f.wideSheet, c.wide);
        EXPECT_EQ(f.squareSheet, c.square);
        // The feed options are expected exactly when the sheet is not Letter.
        EXPECT_EQ(f.feedOptionsShown, c.nonLetter);
        EXPECT_DOUBLE_EQ(f.centerFeedOffset, c.centerFeed);
        // Only a Letter landscape sheet is expected to report Landscape; every other case,
        // including wide sheets, is Portrait.
        EXPECT_EQ(f.orientation,
                  c.letterLandscape ? PageOrientation::Landscape : PageOrientation::Portrait);
    }
}

TEST(Feed, ChoosesTheTurnFromWidthReversalAndTentCards) {
    struct Case {
        const char* name;
        double w, h;
        bool reversed;
        bool tent;
        SheetTurn turn;
    };
    const Case cases[] = {
        {"upright", 8.5, 11, false, false, SheetTurn::Upright},
        {"reversed", 8.5, 11, true, false, SheetTurn::Turn180},
        {"tent card", 8.5, 11, false, true, SheetTurn::Upright},
        {"reversed tent card reads both ways anyway", 8.5, 11, true, true, SheetTurn::Upright},
        {"wide", 10, 7, false, false, SheetTurn::Turn90},
        {"wide reversed", 10, 7, true, false, SheetTurn::Turn270},
        {"wide tent card", 10, 7, false, true, SheetTurn::Turn90},
        {"square reversed", 8, 8, true, false, SheetTurn::Turn180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tent card is built with a second wording face below the first, so the layout itself
        // carries two faces.
        const Layout l = gridLayout(c.w, c.h, 1, 2, 4, 3, c.tent);
        const FeedEvaluation f = evaluateFeed(l, kNormalFeed, 12240);
        // A tent-card count of 6 is passed only for tent cards. The table expects reversal to be
        // ignored then, while a wide sheet turns 90 degrees, or 270 when reversed.
        EXPECT_EQ(chooseSheetTurn(f, c.reversed, c.tent ? 6 : 0, l), c.turn);
    }
    // The reversed marker is recognised only at the end of the layout name; the same words in the
    // middle of the name do not count.
    EXPECT_TRUE(isFeedReversed(QStringLiteral("Tent cards 2-up (feed reversed)")));
    EXPECT_FALSE(isFeedReversed(QStringLiteral("Tent cards (feed reversed) 2-up")));
}

TEST(Feed, TheFeedOptionsOffsetCentresTheSheetByItsExtentAcrossTheFeed) {
    struct Case {
        const char* name;
        double w, h;
        bool nonLetter;
        int feedPosition;
        double offset; // inches, on a printer page 8 inches wide
    };
    const Case cases[] = {
        {"Letter has no feed options", 8.5, 11, false, kCenterFeed, 0},
        {"normal feed", 5, 7, true, kNormalFeed, 0},
        {"upright, centre feed", 5, 7, true, kCenterFeed, 1.5},
        {"fed turned: by its height", 10, 7, true, kCenterFeed, 0.5},
        {"square", 8, 8, true, kCenterFeed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout l = gridLayout(c.w, c.h, 1, 1, 1, 1);
        // A Letter sheet gets no offset even under centre feed, because nonLetter is false.
        EXPECT_DOUBLE_EQ(feedOffsetFor(c.feedPosition, c.nonLetter, 8 * 1440, l), c.offset);
    }
}
