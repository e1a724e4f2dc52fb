/*
 * Drives whole print runs through Print_Sheet against a fake printer, then reads back what was
 * drawn, the messages the user saw and the run state left in the data module. PrintFixture sets
 * the printer's offsets and resolutions, a 2 by 2 Letter layout and five named guests. It then
 * calls CheckOrient, so the printer shifts are measured before any test prints. show sets the
 * single wording line every card uses. The tests cover a test print, a personalised run over the
 * guest list, a sheet too large for the page, the footer's place under center feed, and a test
 * print of personalised wording.
 */
#include "platform/fake_printer.h"
#include "print_fixtures.h"
#include "state/print/print_run.h"
#include "state/printer_checks.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {
struct PrintFixture {
    PrintFixture() {
        FakePrinter::Behaviour b;
        b.offsetPixelsX = 150; // a quarter inch at 600 dpi
        b.offsetPixelsY = 60;  // a fifth of an inch at 300 dpi
        // Each axis has its own resolution: 60 pixels at 300 dpi is 60 / 300 × 1440 = 288 twips,
        // so the Y shift is -288 against -360 on X.
        b.dpiY = 300;
        printer.behaviour = b;
        DataModule& d = *app.dm;
        d.printer = &printer;
        d.paper.layouts[0] = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
        d.paper.design_description = QStringLiteral("Ivory linen");
        d.shell.CurrentLayout = 1;
        d.wording.item = 0;
        d.guests.records.clear();
        for (const char* name : {"Anna Berg", "Ben Cole", "Cara Dunn", "Dan Eliot", "Eva Frey"}) {
            GuestRecord g;
            g.full_name = QString::fromLatin1(name);
            d.guests.records.push_back(g);
        }
        // Called after the printer and layout are in place, since it reads the printer to set the
        // shifts the tests below expect in drawn positions.
        CheckOrient(d);
    }
    void show(const QString& line) {
        ShownWording& s = app.dm->wording.shown;
        // lines and out get the same single line with one slot, so whichever the print path reads,
        // each card shows this text.
        s.lines = {WordingLine{line}};
        s.out = {WordingLine{line}};
        s.lineSlots = 1;
    }
    TestApp app;
    FakePrinter printer;
    DataModule& dm() { return *app.dm; }
};
} // namespace

TEST(PrintSheet, ATestPrintIsOneShiftedSheetWithItsFooter) {
    PrintFixture f;
    f.show(QStringLiteral("Hello"));
    // The options ask for a test print, which must produce one page, raise no message and put
    // TestPrintMode back to false afterwards.
    const PrintJobResult r = Print_Sheet(f.dm(), PrintRunOptions{true, 1});
    EXPECT_TRUE(r.printed);
    EXPECT_EQ(f.printer.recording.pageCount(), 1);
    EXPECT_TRUE(f.app.ui.messages.empty());
    EXPECT_FALSE(f.dm().print.TestPrintMode) << "set only around the test print";
    const auto rects = f.printer.recording.ofKind(RecordingCanvas::Kind::Rect);
    ASSERT_FALSE(rects.empty());
    // The first rectangle drawn is the first card's outline at the sheet origin, moved by -360 on
    // X and -288 on Y.
    EXPECT_EQ(rects[0].rect.topLeft(), QPoint(-360, -288)) << "each axis's own shift";
    // Four copies of the line: one per card on the 2 by 2 sheet.
    EXPECT_EQ(f.printer.recording.texts().filter(QStringLiteral("Hello")).size(), 4);
    EXPECT_TRUE(f.printer.recording.texts().contains(
        QStringLiteral("PAPER STOCK: Test layout Invitation > Ivory linen")));
}

TEST(PrintSheet, APersonalisedRunGoesOnUntilTheListEndsAndTellsFaultsOnce) {
    PrintFixture f;
    f.show(QStringLiteral("Dear [GRN] [QQQ]"));
    // list.guests holds 1-based record numbers, so 1 to 5 select all five fixture guests in order.
    for (int g = 1; g <= 5; ++g)
        f.dm().print.list.guests.push_back(g);
    const PrintJobResult r = Print_Sheet(f.dm(), PrintRunOptions{});
    EXPECT_TRUE(r.printed);
    // Four cards a sheet and five guests give two sheets in one document, the last card addressed
    // to the fifth guest.
    EXPECT_EQ(r.sheetsPrinted, 2);
    EXPECT_EQ(f.printer.documentsBegun, 1);
    EXPECT_EQ(f.printer.recording.texts().last(), QStringLiteral("Dear Eva Frey"));
    ASSERT_EQ(f.app.ui.messages.size(), 1u);
    // The unknown [QQQ] tag prints as nothing on each of the five cards. Its fault is gathered
    // into one message carrying its count, rather than one message per card.
    EXPECT_EQ(f.app.ui.messages[0].text, QStringLiteral("Unidentified Field > QQQ\r\n(5 times)"));
}

TEST(PrintSheet, ASheetOffThePageIsRefusedWithOneMessageAndTheRunStops) {
    PrintFixture f;
    // Two 7-inch rows make a 14-inch sheet, taller than the page. The run is refused before any
    // document begins, and AbortPrint is left set to stop it.
    f.dm().paper.layouts[0] = gridLayout(8.5, 14, 2, 1, 8.5, 7);
    f.show(QStringLiteral("Hello"));
    const PrintJobResult r = Print_Sheet(f.dm(), PrintRunOptions{});
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(f.printer.documentsBegun, 0);
    EXPECT_TRUE(f.dm().print.AbortPrint);
    ASSERT_EQ(f.app.ui.messages.size(), 1u) << "one message";
    EXPECT_EQ(f.app.ui.messages[0].title, QStringLiteral("SHEET LARGER THAN THE PRINTER PAGE"));
}

TEST(PrintSheet, ATestPrintsFooterStartsAtTheSheetsCornerWithCenterFeed) {
    // One card as large as the sheet: its outline is the sheet as it lies on the page.
    struct Case {
        const char* name;
        double w, h;
        QString layoutName;
        bool turnedQuarter; // the footer then starts at the corner that was the sheet's top left
    };
    const Case cases[] = {
        {"upright 5 x 7", 5, 7, QStringLiteral("Cards 5 x 7"), false},
        {"5 x 7 fed upside down", 5, 7, QStringLiteral("Cards 5 x 7 (feed reversed)"), false},
        {"10 x 7 folded, fed turned", 10, 7, QStringLiteral("Folded 10 x 7"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f;
        Layout layout = gridLayout(c.w, c.h, 1, 1, c.w, c.h);
        layout.layout_name = c.layoutName;
        f.dm().paper.layouts[0] = layout;
        f.dm().config.FeedPosition = kCenterFeed;
        f.dm().print.NonLetterSheet = true;
        // As the Feed Options panel's OK sets it.
        f.dm().print.FeedOffset =
            feedOffsetFor(kCenterFeed, true, f.printer.pageWidthTwips(), layout);
        f.show(QStringLiteral("Hello"));
        ASSERT_TRUE(Print_Sheet(f.dm(), PrintRunOptions{true, 1}).printed);
        const auto rects = f.printer.recording.ofKind(RecordingCanvas::Kind::Rect);
        ASSERT_FALSE(rects.empty());
        // With one card the size of the sheet, the first outline is the sheet as placed on the
        // page. normalized gives it a positive width and height whichever way the outline was
        // drawn.
        const QRect sheet = rects[0].rect.normalized();
        std::optional<QPoint> footer;
        // Keeps the position of the last text that starts the footer.
        for (const auto& op : textOps(f.printer.recording))
            if (op.text.startsWith(QStringLiteral("PAPER STOCK: ")))
                footer = op.at;
        ASSERT_TRUE(footer.has_value());
        // For the folded sheet fed turned, the expected start is the outline's bottom left;
        // otherwise it is the top left.
        const QPoint corner =
            c.turnedQuarter ? QPoint(sheet.left(), sheet.top() + sheet.height()) : sheet.topLeft();
        EXPECT_EQ(*footer, corner) << "sheet on the page " << sheet.x() << ", " << sheet.y();
    }
}

TEST(PrintSheet, ATestPrintOfAPersonalisedWordingShowsTheFirstGuestsOnePerCard) {
    PrintFixture f;
    f.show(QStringLiteral("Welcome [GRN]"));
    for (int g = 1; g <= 5; ++g)
        f.dm().print.list.guests.push_back(g);
    // Only position is set ahead. The test print must still start from the first guest and leave
    // position at 3.
    f.dm().print.list.position = 3; // where a run stands: the test print leaves it there
    const PrintJobResult r = Print_Sheet(f.dm(), PrintRunOptions{true, 1});
    EXPECT_TRUE(r.printed);
    EXPECT_EQ(f.printer.recording.pageCount(), 1);
    // A 2 by 2 sheet shows the first four of the five guests, one per card; the fifth is not
    // printed.
    EXPECT_EQ(f.printer.recording.texts().filter(QStringLiteral("Welcome ")),
              (QStringList{"Welcome Anna Berg", "Welcome Ben Cole", "Welcome Cara Dunn",
                           "Welcome Dan Eliot"}));
    EXPECT_EQ(f.dm().print.list.position, 3);
}
