/*
 * Sorts a layout's sheet into Letter portrait, Letter landscape or another size, comparing sizes
 * within a small tolerance. For other sizes it also works out whether the sheet is wide or square
 * and, with Center Feed, the offset that centres it on the printer's page. chooseSheetTurn
 * combines that evaluation with the layout name's reversed mark and the tent-card exception to
 * pick how the drawing is turned. feedOffsetFor evaluates the feed again, so the panel shows the
 * same offset the sheet is printed with.
 */
#include "print/feed.h"

#include "platform/twips.h"
#include "wording/wording_line.h"

#include <cmath>

namespace {
const QString kFeedReversedMark = QStringLiteral("(feed reversed)");
} // namespace

bool sameInches(double a, double b) {
    // The comparison is strict, so two sizes exactly the tolerance apart count as different.
    return std::abs(a - b) < kSizeToleranceInches;
}

FeedEvaluation evaluateFeed(const Layout& layout, int feedPosition, int printerPageWidthTwips) {
    FeedEvaluation feed;
    const double w = layout.sheet_width;
    const double h = layout.sheet_height;
    // Both Letter cases return early, so nonLetterSheet, feedOptionsShown and centerFeedOffset
    // keep their defaults for them.
    if (sameInches(w, 8.5) && sameInches(h, 11.0)) {
        feed.letterPortrait = true;
        return feed;
    }
    if (sameInches(w, 11.0) && sameInches(h, 8.5)) {
        feed.letterLandscape = true;
        feed.orientationMode = 0;
        feed.orientation = PageOrientation::Landscape;
        return feed;
    }
    feed.nonLetterSheet = true;
    feed.squareSheet = sameInches(w, h);
    feed.wideSheet = w > 8.5 + kSizeToleranceInches;
    feed.feedOptionsShown = true;
    if (feedPosition == kCenterFeed) {
        // Example: an 11 by 6 sheet is wide and not square, so across is 6; on an 8.5 inch printer
        // page the offset is (8.5 - 6) / 2 = 1.25. A sheet wider across than the page gives a
        // negative offset.
        const double across = feed.wideSheet && !feed.squareSheet ? h : w;
        feed.centerFeedOffset = (Twips(printerPageWidthTwips).inches() - across) / 2.0;
    }
    return feed;
}

bool isFeedReversed(const QString& layoutName) {
    // A case-sensitive match on the end of the name only; the mark anywhere else does not count.
    return layoutName.endsWith(kFeedReversedMark);
}

bool isTwoFacePlaceCard(int item, const Layout& layout) {
    return item == kPlaceCardsItem && layout.area_count() >= 2;
}

SheetTurn chooseSheetTurn(const FeedEvaluation& feed, bool feedReversed, int item,
                          const Layout& layout) {
    // A wide sheet that is also square, such as 9 by 9, skips the quarter turn and is handled as
    // an upright sheet below.
    if (feed.wideSheet && !feed.squareSheet)
        return feedReversed ? SheetTurn::Turn270 : SheetTurn::Turn90;
    if (feedReversed && !isTwoFacePlaceCard(item, layout))
        return SheetTurn::Turn180;
    return SheetTurn::Upright;
}

double feedOffsetFor(int feedPosition, bool nonLetterSheet, int printerPageWidthTwips,
                     const Layout& layout) {
    // Letter sheets and Normal Feed get 0 without evaluating the layout.
    if (!nonLetterSheet || feedPosition != kCenterFeed)
        return 0;
    // The same offset the sheet is printed with: measured across the feed.
    return evaluateFeed(layout, kCenterFeed, printerPageWidthTwips).centerFeedOffset;
}
