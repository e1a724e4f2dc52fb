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
        CheckOrient(d);
    }
    void show(const QString& line) {
        ShownWording& s = app.dm->wording.shown;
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
    const PrintJobResult r = Print_Sheet(f.dm(), PrintRunOptions{true, 1});
    EXPECT_TRUE(r.printed);
    EXPECT_EQ(f.printer.recording.pageCount(), 1);
    EXPECT_TRUE(f.app.ui.messages.empty());
    EXPECT_FALSE(f.dm().print.TestPrintMode) << "set only around the test print";
    const auto rects = f.printer.recording.ofKind(RecordingCanvas::Kind::Rect);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0].rect.topLeft(), QPoint(-360, -288)) << "each axis's own shift";
    EXPECT_EQ(f.printer.recording.texts().filter(QStringLiteral("Hello")).size(), 4);
    EXPECT_TRUE(f.printer.recording.texts().contains(
        QStringLiteral("PAPER STOCK: Test layout Invitation > Ivory linen")));
}

TEST(PrintSheet, APersonalisedRunGoesOnUntilTheListEndsAndTellsFaultsOnce) {
    PrintFixture f;
    f.show(QStringLiteral("Dear [GRN] [QQQ]"));
    for (int g = 1; g <= 5; ++g)
        f.dm().print.list.guests.push_back(g);
    const PrintJobResult r = Print_Sheet(f.dm(), PrintRunOptions{});
    EXPECT_TRUE(r.printed);
    EXPECT_EQ(r.sheetsPrinted, 2);
    EXPECT_EQ(f.printer.documentsBegun, 1);
    EXPECT_EQ(f.printer.recording.texts().last(), QStringLiteral("Dear Eva Frey"));
    ASSERT_EQ(f.app.ui.messages.size(), 1u);
    EXPECT_EQ(f.app.ui.messages[0].text, QStringLiteral("Unidentified Field > QQQ\r\n(5 times)"));
}

TEST(PrintSheet, ASheetOffThePageIsRefusedWithOneMessageAndTheRunStops) {
    PrintFixture f;
    f.dm().paper.layouts[0] = gridLayout(8.5, 14, 2, 1, 8.5, 7);
    f.show(QStringLiteral("Hello"));
    const PrintJobResult r = Print_Sheet(f.dm(), PrintRunOptions{});
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(f.printer.documentsBegun, 0);
    EXPECT_TRUE(f.dm().print.AbortPrint);
    ASSERT_EQ(f.app.ui.messages.size(), 2u);
    EXPECT_EQ(f.app.ui.messages[0].title, QStringLiteral("SHEET LARGER THAN THE PRINTER PAGE"));
    EXPECT_EQ(f.app.ui.messages[1].title, QStringLiteral("Printing Problem (Print_Sheet)"));
    EXPECT_TRUE(f.app.ui.messages[1].text.contains(QStringLiteral("0 sheet(s) were printed")));
}
