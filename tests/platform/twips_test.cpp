/*
 * Tests the Twips length type (1440 to the inch, 20 to the point), its rectangles, and
 * DeviceResolution, which turns twips into device pixels and back. The static checks keep bare
 * numbers from passing for lengths, and the tables pin rounding to the nearest unit, with halves
 * going away from zero.
 */
#include "platform/twips.h"

#include <gtest/gtest.h>
#include <QImage>
#include <type_traits>

// A bare number must never pass for a length.
static_assert(!std::is_convertible_v<int, Twips>);
// A length from a double has to go through fromInches or fromPoints, which round.
static_assert(!std::is_constructible_v<Twips, double>);
static_assert(!std::is_convertible_v<Twips, int>);
static_assert(!std::is_convertible_v<QPoint, TwipPoint>);

// Traced: A4 width is 210 / 25.4 = 8.26772 in, and times 1440 that gives 11905.5, which rounds up
// to 11906. Likewise 0.125 pt times 20 is 2.5 twips, rounded to 3.
TEST(Twips, InchesAndPointsRoundToTheNearestTwip) {
    struct Case {
        const char* what;
        Twips got;
        int twips;
    } cases[] = {
        {"an inch", Twips::fromInches(1), 1440},
        {"an eighth of an inch is exact", Twips::fromInches(0.125), 180},
        {"a stored single-precision measure", Twips::fromInches(double(4.25f)), 6120},
        {"A4 width, 11905.5 twips", Twips::fromInches(210.0 / 25.4), 11906},
        {"A4 height, 16837.8 twips", Twips::fromInches(297.0 / 25.4), 16838},
        {"just below half a twip", Twips::fromInches(0.49 / 1440), 0},
        {"a negative shift", Twips::fromInches(-0.1875), -270},
        {"a point", Twips::fromPoints(1), 20},
        {"a size that rounds down", Twips::fromPoints(11.42), 228},
        {"half a twip rounds away from zero", Twips::fromPoints(0.125), 3},
        {"and so below zero", Twips::fromPoints(-0.125), -3},
        {"twips as they are", Twips(-75), -75},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.count(), c.twips) << c.what;
}

TEST(Twips, ReadBackInInchesAndPointsAndAddUp) {
    EXPECT_DOUBLE_EQ(Twips(1080).inches(), 0.75);
    EXPECT_DOUBLE_EQ(Twips(230).points(), 11.5);
    EXPECT_EQ(Twips::fromInches(1) - Twips(180) * 2, Twips(1080));
    EXPECT_LT(Twips(-1), Twips());
    const TwipRect card{{Twips(360), Twips(1080)}, {Twips(7200), Twips(10080)}};
    EXPECT_EQ(card.rightEdge(), Twips(7560));
    EXPECT_EQ(card.bottomEdge(), Twips(11160));
    EXPECT_EQ(card.toQRect(), QRect(360, 1080, 7200, 10080));
    // QRect::right() is one pixel inside its width, so the twip edge sits one past it: 360 + 7200
    // - 1 + 1 = 7560.
    EXPECT_EQ(card.toQRect().right() + 1, card.rightEdge().count());
}

// Pixels are twips times dots per inch over 1440. So 7 twips at 96 dpi is 0.47, rounding to 0, and
// 5 twips at 144 dpi is exactly 0.5, rounding to 1.
TEST(DeviceResolution, ConvertsTwipsToPixelsOnceForEveryDevice) {
    struct Case {
        const char* what;
        double dpiX, dpiY;
        Twips length;
        int pixelsX, pixelsY;
    } cases[] = {
        {"a screen: fifteen twips a pixel", 96, 96, Twips(1440), 96, 96},
        {"a printer", 600, 600, Twips(180), 75, 75},
        {"below half a pixel", 96, 96, Twips(7), 0, 0},
        {"above half a pixel", 96, 96, Twips(8), 1, 1},
        {"half a pixel rounds away from zero", 144, 144, Twips(5), 1, 1},
        {"  ... below zero too", 144, 144, Twips(-5), -1, -1},
        {"different resolutions across and down", 300, 150, Twips(720), 150, 75},
        {"a device that reports none is taken at 96", 0, -1, Twips(720), 48, 48},
        {"negative lengths", 96, 96, Twips(-720), -48, -48},
    };
    for (const Case& c : cases) {
        const DeviceResolution r(c.dpiX, c.dpiY);
        EXPECT_EQ(r.toPixelsX(c.length), c.pixelsX) << c.what;
        EXPECT_EQ(r.toPixelsY(c.length), c.pixelsY) << c.what;
    }
    const DeviceResolution screen(96, 120);
    // Across, 9375 * 96 / 1440 = 625; down, 7080 * 120 / 1440 = 590. fromPixels goes the other
    // way: 7 * 1440 / 120 = 84.
    EXPECT_EQ(screen.toPixels(TwipSize{Twips(9375), Twips(7080)}), QSize(625, 590));
    EXPECT_EQ(screen.toPixels(TwipPoint{Twips(15), Twips(12)}), QPoint(1, 1));
    EXPECT_DOUBLE_EQ(screen.pixelsX(20), 4.0 / 3.0) << "unrounded for a painter's scale";
    EXPECT_EQ(screen.fromPixelsX(7), Twips(105));
    EXPECT_EQ(screen.fromPixelsY(7), Twips(84));
    EXPECT_EQ(DeviceResolution(144, 144).fromPixelsX(0.5), Twips(5));
}

TEST(DeviceResolution, ReadsThePaintDevice) {
    QImage image(10, 10, QImage::Format_RGB32);
    // Dots per metre are whole numbers, so these come to slightly off 300 and 150 dpi; an inch
    // still rounds to 300 and 150 pixels.
    image.setDotsPerMeterX(11811); // 300 dpi
    image.setDotsPerMeterY(5906);  // 150 dpi
    const DeviceResolution r = DeviceResolution::of(image);
    EXPECT_EQ(r.toPixelsX(Twips::fromInches(1)), 300);
    EXPECT_EQ(r.toPixelsY(Twips::fromInches(1)), 150);
}
