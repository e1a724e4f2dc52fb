// The Feed Options picture: the sheet as it goes into the printer, its upper-left corner
// as read marked red and every card's wording area outlined where it will land.
#include "screens/print/feed_diagram.h"

#include "layout_fixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <QImage>

namespace {
// Cards of the given size, each with one wording area inset by a quarter inch.
Layout gridLayout(double sheetW, double sheetH, int rows, int columns, double cardW, double cardH) {
    return cardLayout(QStringLiteral("Test layout"), {sheetW, sheetH}, rows, columns,
                      {cardW, cardH}, {0.25, 0.25, cardW - 0.5, cardH - 0.5});
}

// Whether a dark line runs along the rectangle's top edge, as drawn (antialiased).
bool topEdgeDrawn(const QImage& image, const QRectF& r) {
    int best = 0;
    for (int y = int(std::floor(r.top())) - 1; y <= int(std::ceil(r.top())) + 1; ++y) {
        int dark = 0;
        for (int x = int(r.left()) + 2; x <= int(r.right()) - 2; ++x)
            dark += image.pixelColor(x, y).lightness() < 200 ? 1 : 0;
        best = std::max(best, dark);
    }
    return best > 0.8 * (r.width() - 4);
}
} // namespace

TEST(FeedDiagram, OutlinesEveryCardsWordingAreaOnTheSheetAsFed) {
    struct Case {
        const char* name;
        Layout layout;
        bool wide, reversed;
        bool firstCardRightOfCentre, firstCardBelowCentre; // card 1 as it lies when fed
    };
    const Case cases[] = {
        {"upright 2 x 2, fed turned by a half", gridLayout(8.5, 11, 2, 2, 4.25, 5.5), false, false,
         true, true},
        {"wide 10 x 7 four-up, a quarter turn", gridLayout(10, 7, 2, 2, 5, 3.5), true, false, true,
         false},
        {"wide, fed reversed", gridLayout(10, 7, 2, 2, 5, 3.5), true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedDiagram diagram;
        diagram.resize(300, 360);
        FeedDiagram::State s;
        s.layout = c.layout;
        s.wideSheet = c.wide;
        s.feedReversed = c.reversed;
        s.feedPosition = 1;
        diagram.setState(s);
        const std::vector<QRectF> outlines = diagram.wordingOutlines();
        ASSERT_EQ(outlines.size(), std::size_t(c.layout.rows * c.layout.columns));
        QRectF all;
        for (const QRectF& r : outlines)
            all |= r;
        EXPECT_EQ(outlines[0].center().x() > all.center().x(), c.firstCardRightOfCentre);
        EXPECT_EQ(outlines[0].center().y() > all.center().y(), c.firstCardBelowCentre);

        QImage picture(diagram.size(), QImage::Format_RGB32);
        diagram.render(&picture);
        for (const QRectF& r : outlines)
            EXPECT_TRUE(topEdgeDrawn(picture, r)) << "the outline is drawn";
    }
}
