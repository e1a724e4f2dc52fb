/*
 * Exercises the custom paper helpers: length text in three units both ways, the limits that typed
 * values and spin steps are held to, artwork fitting and file names, sets built from chosen
 * shapes, envelope checks, saved designs and the selector rules. Most tests copy slot 1 of
 * standardCustomSet(), a 5 x 7 Invitation Primary, and change a field or two. They compare within
 * 1e-5 because layout sizes are floats.
 */
#include "paper/custom_paper.h"
#include "paper/selector_rules.h"

#include "layout_fixtures.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

TEST(CustomPaperUnits, LengthsShowInTheUnitAndStep) {
    struct Row {
        double inches;
        LengthUnit unit;
        double step;
        const char* shown;
    };
    // Fractions show the whole part, a hyphen, then a count of steps over the step's denominator,
    // unreduced. For 2.99 at 1/32 the rest is 0.99 and 0.99 x 32 = 31.68, which is kept as 31.
    // Zero shows as empty text, 5 inches shows as 5 x 25.4 = 127 mm, and 7.25 stays 7.25 despite
    // its 0.1 step.
    const Row rows[] = {
        {1.5, LengthUnit::Fractions, 1.0 / 16, "1-8/16"}, // not reduced
        {0.0, LengthUnit::Fractions, 1.0 / 8, ""},
        {3.0, LengthUnit::Fractions, 1.0 / 8, "3"},
        {0.375, LengthUnit::Fractions, 1.0 / 8, "3/8"},
        {2.99, LengthUnit::Fractions, 1.0 / 32, "2-31/32"}, // whole steps, rounded down
        {7.25, LengthUnit::Decimals, 0.1, "7.25"},
        {5.0, LengthUnit::Millimeters, 5 / 25.4, "127"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(formatLength(r.inches, r.unit, r.step), QString::fromLatin1(r.shown)) << r.inches;
}

TEST(CustomPaperUnits, TypedTextIsReadInTheUnit) {
    struct Row {
        const char* text;
        LengthUnit unit;
        std::optional<double> inches;
    };
    // Reading reverses the display: "1-8/16" is 1 + 8/16 = 1.5, and "127" mm is 127 / 25.4 = 5.
    // Fractions still read a plain decimal. A zero denominator or text with no leading number
    // gives nullopt.
    const Row rows[] = {
        {"1-8/16", LengthUnit::Fractions, 1.5},
        {"3/8", LengthUnit::Fractions, 0.375},
        {"2.5", LengthUnit::Fractions, 2.5},
        {"4.25in", LengthUnit::Decimals, 4.25}, // reading stops at the first non-number
        {"127", LengthUnit::Millimeters, 5.0},
        {"abc", LengthUnit::Decimals, std::nullopt},
        {"1-3/0", LengthUnit::Fractions, std::nullopt},
    };
    for (const Row& r : rows) {
        const auto read = parseLength(QString::fromLatin1(r.text), r.unit);
        // Presence is asserted first, so a wrong nullopt stops the test before *read is
        // dereferenced.
        ASSERT_EQ(read.has_value(), r.inches.has_value()) << r.text;
        if (read) {
            EXPECT_NEAR(*read, *r.inches, 1e-9) << r.text;
        }
    }
}

// Empty text passes. Fraction syntax is allowed only in Fractions, Millimeters takes whole numbers
// only, and Decimals takes one point at most.
TEST(CustomPaperUnits, BoxesAcceptOnlyWhatCanBeALengthAsTypedOrPasted) {
    EXPECT_TRUE(acceptableLengthText(QStringLiteral("4.25"), LengthUnit::Decimals));
    EXPECT_TRUE(acceptableLengthText(QString(), LengthUnit::Decimals));
    EXPECT_FALSE(acceptableLengthText(QStringLiteral("4.2.5"), LengthUnit::Decimals));
    EXPECT_FALSE(acceptableLengthText(QStringLiteral("1-1/2"), LengthUnit::Decimals));
    EXPECT_TRUE(acceptableLengthText(QStringLiteral("1-1/2"), LengthUnit::Fractions));
    EXPECT_FALSE(acceptableLengthText(QStringLiteral("12; rm"), LengthUnit::Fractions));
    EXPECT_TRUE(acceptableLengthText(QStringLiteral("127"), LengthUnit::Millimeters));
    EXPECT_FALSE(acceptableLengthText(QStringLiteral("12.7"), LengthUnit::Millimeters));
}

// applyTypedValues returns true, a beep, when it replaced any typed value with its limit; false
// and 1.0 leave the aspect unheld. Each row sets the wording width first because the sheet's least
// width is where the wording ends.
TEST(CustomPaperLimits, TypedValuesAreReplacedByTheirLimits) {
    struct Row {
        const char* what;
        EditItem item;
        QRectF typed;
        QRectF expected;
        bool beeps;
        float wordingWidth = 4;
    };
    // The standard Invitation Primary: 5 x 7, wording 0.5, 0.5, 4 x 6.
    const Row rows[] = {
        // Too narrow a sheet becomes the wording's right edge, not 3 inches.
        {"sheet 2 wide", EditItem::PaperStock, {0, 0, 2, 7}, {0, 0, 4.5, 7}, true},
        {"sheet 2 wide, wording ending at 2.5",
         EditItem::PaperStock,
         {0, 0, 2, 7},
         {0, 0, 2.5, 7},
         true,
         2},
        {"sheet 20 high", EditItem::PaperStock, {0, 0, 5, 20}, {0, 0, 5, 18}, true},
        {"sheet in limits", EditItem::PaperStock, {0, 0, 6, 8}, {0, 0, 6, 8}, false},
        {"envelope 12 x 2", EditItem::Envelope, {0, 0, 12, 2}, {0, 0, 11, 3}, true},
        // Minimums first, then the card's edges.
        {"wording at 0", EditItem::Wording, {0, 0, 4, 6}, {0.05, 0.05, 4, 6}, true},
        {"wording too wide", EditItem::Wording, {2, 0.5, 4, 6}, {1, 0.5, 4, 6}, true},
        {"wording tiny", EditItem::Wording, {1, 1, 0.1, 0.1}, {1, 1, 0.5, 0.5}, true},
        {"artwork below 0", EditItem::Artwork, {-1, -1, 2, 2}, {0, 0, 2, 2}, true},
    };
    // Worked rows: a 2-inch sheet rises to 0.5 + 4 = 4.5, or to 0.5 + 2 = 2.5 with the narrower
    // wording. Wording at 2 with width 4 would end at 6 on the 5-inch card, so its left becomes 5
    // - 4 = 1. Wording keeps 0.05 from the edge and at least 0.5 of size, while artwork may start
    // at 0.
    for (const Row& r : rows) {
        // A fresh copy per row keeps one row's clamping out of the next.
        Layout l = standardCustomSet().slot(1);
        l.areas[0].area_width = r.wordingWidth;
        EXPECT_EQ(applyTypedValues(l, r.item, r.typed, false, 1.0), r.beeps) << r.what;
        const QRectF v = itemValues(l, r.item);
        EXPECT_NEAR(v.left(), r.expected.left(), 1e-5) << r.what;
        EXPECT_NEAR(v.top(), r.expected.top(), 1e-5) << r.what;
        EXPECT_NEAR(v.width(), r.expected.width(), 1e-5) << r.what;
        EXPECT_NEAR(v.height(), r.expected.height(), 1e-5) << r.what;
    }
}

TEST(CustomPaperLimits, AreasAreLimitedByTheCardNotTheSheet) {
    // Two cards of 4 inches with 0.5 inch gaps on a 9 inch sheet: a card is
    // (9 - 2 x 0.5) / 2 = 4 inches, not 9 / 2.
    Layout l =
        cardLayout(QStringLiteral("Two up"), {9, 6}, 1, 2, {4, 6}, {0.5, 0.5, 3, 5}, {0.5, 0});
    EXPECT_NEAR(cardOf(l).width(), 4.0, 1e-9);
    // Wording typed at 1.5 with width 3 would end at 4.5, past the 4-inch card, so its left
    // becomes 4 - 3 = 1 even though the 9-inch sheet has room.
    EXPECT_TRUE(applyTypedValues(l, EditItem::Wording, {1.5, 0.5, 3, 5}, false, 1.0));
    EXPECT_NEAR(itemValues(l, EditItem::Wording).left(), 1.0, 1e-5);
    // A step that would cross the card's edge is refused and changes nothing.
    EXPECT_FALSE(
        spinStep(l, EditItem::Wording, SpinTarget::Position, Qt::Horizontal, 1, 0.1, false, 1.0));
    EXPECT_NEAR(itemValues(l, EditItem::Wording).left(), 1.0, 1e-5);
    // At left 1 the wording already touches the card's right edge, so only the step left applies:
    // 1 - 0.1 = 0.9.
    EXPECT_TRUE(
        spinStep(l, EditItem::Wording, SpinTarget::Position, Qt::Horizontal, -1, 0.1, false, 1.0));
    EXPECT_NEAR(itemValues(l, EditItem::Wording).left(), 0.9, 1e-5);
}

TEST(CustomPaperLimits, SheetAndEnvelopeStepsStopAtTheirLimits) {
    Layout l = standardCustomSet().slot(1);
    l.sheet_width = 18;
    // 18 is the sheet's upper limit, so stepping up is refused while stepping down to 17.9 is
    // applied.
    EXPECT_FALSE(
        spinStep(l, EditItem::PaperStock, SpinTarget::Size, Qt::Horizontal, 1, 0.1, false, 1.0));
    EXPECT_TRUE(
        spinStep(l, EditItem::PaperStock, SpinTarget::Size, Qt::Horizontal, -1, 0.1, false, 1.0));
    EXPECT_NEAR(l.card_width, 17.9, 1e-5) << "the card follows the sheet";
    l.envelope_height = 11;
    EXPECT_FALSE(
        spinStep(l, EditItem::Envelope, SpinTarget::Size, Qt::Vertical, 1, 0.1, false, 1.0));
}

TEST(CustomPaperLimits, HeldAspectMakesTheWidthFollowTheHeight) {
    Layout l = standardCustomSet().slot(1);
    l.artwork_file = QStringLiteral("rose.bmp");
    l.artwork_width = 2;
    l.artwork_height = 1;
    // With the aspect held at 2.0, a 0.5 step makes the height 1 + 0.5 = 1.5 and the width 1.5 x 2
    // = 3.
    EXPECT_TRUE(spinStep(l, EditItem::Artwork, SpinTarget::Size, Qt::Vertical, 1, 0.5, true, 2.0));
    EXPECT_NEAR(l.artwork_height, 1.5, 1e-5);
    EXPECT_NEAR(l.artwork_width, 3.0, 1e-5);
}

TEST(CustomPaperArtwork, PicturesWithoutSizeAreRefusedAndLargeOnesHalved) {
    const Layout l = standardCustomSet().slot(1); // 5 x 7
    // A side of zero gives no result. The aspect is width over height, 2 for a 2 x 1 picture. A 10
    // x 5 picture comes back 2.5 x 1.25, a quarter of each side with the aspect kept.
    EXPECT_FALSE(fitArtwork({0, 2}, l));
    EXPECT_FALSE(fitArtwork({2, 0}, l));
    const auto small = fitArtwork({2, 1}, l);
    ASSERT_TRUE(small);
    EXPECT_FALSE(small->reduced);
    EXPECT_DOUBLE_EQ(small->aspect, 2.0);
    const auto wide = fitArtwork({10, 5}, l);
    ASSERT_TRUE(wide);
    EXPECT_TRUE(wide->reduced);
    EXPECT_NEAR(wide->size.width(), 2.5, 1e-9);
    EXPECT_NEAR(wide->size.height(), 1.25, 1e-9);
}

TEST(CustomPaperArtwork, NamesFromAFileMustStayInTheArtworkFolder) {
    EXPECT_TRUE(isSafeArtworkName(QStringLiteral("rose.bmp")));
    EXPECT_TRUE(isSafeArtworkName(QStringLiteral("PYOELG01P.wmf")));
    // Any parent reference, absolute path, separator of either kind, drive prefix or empty name is
    // refused; only a bare file name passes.
    for (const char* bad :
         {"../qdx.cfg", "..", "/etc/passwd", "sub/rose.bmp", "sub\\rose.bmp", "C:rose.bmp", ""})
        EXPECT_FALSE(isSafeArtworkName(QString::fromLatin1(bad))) << bad;
}

TEST(CustomPaperShapes, FinishingNeedsBothPrimaryLayouts) {
    // Each position takes a shape index, or -1 for none. Choosing only the first position is
    // refused. With the first and third chosen, shape 1 fills slot 1, shape 3 fills slot 3, and
    // slot 2 stays empty.
    EXPECT_FALSE(customSetFromShapes({0, -1, -1, -1})) << "only the Invitation Primary";
    const auto set = customSetFromShapes({1, -1, 3, -1});
    ASSERT_TRUE(set);
    EXPECT_EQ(set->slot(1).layout_name, QStringLiteral("Tall BiFold"));
    EXPECT_FLOAT_EQ(set->slot(1).sheet_width, 10);
    EXPECT_EQ(set->stock[0], StockType::BiFold);
    EXPECT_TRUE(set->slot(2).isEmpty());
    EXPECT_EQ(set->slot(3).layout_name, QStringLiteral("Wide NonFold"));
    EXPECT_EQ(set->design.design_name, QStringLiteral("CUSTOM"));
}

// envelopeCheck reports which envelope side fails for the sheet as the stock folds it. For a flat
// card, an envelope can be too wide as well as too small.
TEST(CustomPaperEnvelope, TheFoldDecidesWhatTheEnvelopeMustFit) {
    struct Row {
        const char* what;
        double sheetW, sheetH, envW, envH;
        StockType stock;
        EnvelopeFault fault;
    };
    const Row rows[] = {
        {"10 x 7 bifold", 10, 7, 7.25, 5.25, StockType::BiFold, EnvelopeFault::None},
        {"10 x 7 bifold, 5 x 6", 10, 7, 5, 6, StockType::BiFold, EnvelopeFault::Both},
        {"10 x 7 bifold, 6 x 5", 10, 7, 6, 5, StockType::BiFold, EnvelopeFault::Width},
        {"5 x 7 flat", 5, 7, 7.25, 5.25, StockType::NonFold, EnvelopeFault::None},
        {"5 x 7 flat, too wide", 5, 7, 7.5, 5.25, StockType::NonFold, EnvelopeFault::Width},
        {"5 x 7 flat, too low", 5, 7, 7.25, 4.5, StockType::NonFold, EnvelopeFault::Height},
        {"square bifold", 7, 7, 3, 3, StockType::BiFold, EnvelopeFault::None},
        {"12 x 7 trifold", 12, 7, 7.25, 4.25, StockType::TriFold, EnvelopeFault::None},
    };
    for (const Row& r : rows) {
        Layout l = standardCustomSet().slot(1);
        l.sheet_width = float(r.sheetW);
        l.sheet_height = float(r.sheetH);
        l.envelope_width = float(r.envW);
        l.envelope_height = float(r.envH);
        EXPECT_EQ(envelopeCheck(l, r.stock), r.fault) << r.what;
    }
    // The title is built from the slot number and the fault.
    EXPECT_EQ(envelopeWarningTitle(2, EnvelopeFault::Both),
              QStringLiteral("INVITATION SECONDARY ENVELOPE HEIGHT AND WIDTH WARNING"));
}

TEST(CustomPaperSave, TheSampleTurnsWithTheFirstSheet) {
    CustomPaper p = standardCustomSet(); // tall 5 x 7, envelope 7.25 x 5.25
    PaperDesign d = customDesignToSave(p, QStringLiteral("Rose Garden"));
    EXPECT_EQ(d.source_code, QStringLiteral("CUS"));
    EXPECT_EQ(d.design_name, QStringLiteral("Rose Garden"));
    // The sample is the envelope turned to match the first sheet. The 7.25 x 5.25 envelope gives
    // 5.25 x 7.25 for the tall sheet, and a 7.25-wide sample once the sheet is 7 x 5.
    EXPECT_FLOAT_EQ(d.sample_width, 5.25);
    EXPECT_FLOAT_EQ(d.sample_height, 7.25);
    EXPECT_TRUE(d.layout(5).isEmpty());
    p.slot(1).sheet_width = 7;
    p.slot(1).sheet_height = 5;
    // An empty name saves as CUSTOM.
    d = customDesignToSave(p, QString());
    EXPECT_FLOAT_EQ(d.sample_width, 7.25);
    EXPECT_EQ(d.design_name, QStringLiteral("CUSTOM"));
}

// Option 1 is on only in the row with an 11 x 8.5 sheet holding one card whose area starts at 6,
// on the right half. markPlainPaper is on in the last three rows but not for the non-letter cover.
TEST(SelectorRules, TheInvitationCoverNeedsAWideLetterSheetWithATallAreaOnTheRight) {
    struct Row {
        const char* what;
        Layout first;
        bool option1;
        bool markPlain;
    };
    const Row rows[] = {
        {"cover", cardLayout("c", {11, 8.5}, 1, 1, {11, 8.5}, {6, 0.5, 4, 7.5}), true, false},
        {"cover, not letter", cardLayout("c", {10, 7}, 1, 1, {10, 7}, {5.5, 0.5, 4, 6}), false,
         false},
        {"area on the left", cardLayout("c", {11, 8.5}, 1, 1, {11, 8.5}, {0.5, 0.5, 4, 7.5}), false,
         true},
        {"two up", cardLayout("c", {11, 8.5}, 1, 2, {5.5, 8.5}, {6, 0.5, 4, 7.5}), false, true},
        {"empty", Layout{}, false, true},
    };
    for (const Row& r : rows) {
        PaperDesign d;
        // layouts is zero-based, so layouts[0] is slot 1.
        d.layouts[0] = r.first;
        const ProgramOptions o = programOptionsFor(d);
        EXPECT_EQ(o.option1Enabled, r.option1) << r.what;
        EXPECT_EQ(o.markPlainPaper, r.markPlain) << r.what;
    }
}

TEST(SelectorRules, ItemsOnAnEmptiedSlotAreReleased) {
    PaperDesign d = standardCustomSet().design;
    d.layouts[1] = Layout{}; // slot 2 deleted
    d.layouts[6] = cardLayout(QStringLiteral("Place"), {8.5, 11}, 5, 2, {3.5, 2}, {0, 0, 3, 1});
    EnsembleConfig c;
    c.item_layout = {1, 2, 3, 0, 2, 0, 7, 0, 0, 0, 2};
    // Items 1 and 4 pointed at the deleted slot 2, so they are cleared to 0 and returned. Item 6
    // keeps 7 because slot 7 is filled. The last entry is a program option rather than a slot, so
    // it keeps its 2.
    EXPECT_EQ(releaseEmptySlots(c, d), (QVector<int>{1, 4}));
    EXPECT_EQ(c.item_layout, (std::array<int, 11>{1, 0, 3, 0, 0, 0, 7, 0, 0, 0, 2}));
}
