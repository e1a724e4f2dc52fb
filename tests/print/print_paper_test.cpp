/*
 * Tests the print-paper flow through a DataModule wired to a FakePrinter. PaperFixture sets up a 2
 * x 2 Letter layout, a thank-you wording and invited guests. It loads a session and runs the first
 * activation, then clears the UI messages so that only those raised by RunPrintJob are counted.
 * The tests check the copies offered in the print dialog, the notice for a zero count, a single
 * reversed-feed notice and the refusal of an oversized sheet before any dialog.
 */
#include "platform/fake_printer.h"
#include "print_fixtures.h"
#include "state/print/print_paper.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {
struct PaperFixture {
    explicit PaperFixture(int item, int invited, int thankYous) {
        DataModule& d = *app.dm;
        d.printer = &printer;
        d.eventType.name = QStringLiteral("Wedding");
        d.paper.layouts[0] = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
        d.shell.CurrentLayout = 1;
        d.wording.item = item;
        d.wording.shown.lines = d.wording.shown.out = {WordingLine{QStringLiteral("Thank you")}};
        d.wording.shown.lineSlots = 1;
        d.guests.records.clear();
        for (int i = 0; i < invited; ++i) {
            GuestRecord g;
            g.status = GuestStatus::Invited;
            // The first thankYous guests are marked as thanked.
            g.thank_you_sent = i < thankYous ? 1 : 0;
            d.guests.records.push_back(g);
        }
        session = PrintPaper_Load(d);
        PrintPaper_FirstActivation(d, session);
        app.ui.clear();
    }
    TestApp app;
    FakePrinter printer;
    PrintPaperSession session;
    DataModule& dm() { return *app.dm; }
};
} // namespace

TEST(RunPrintJob, TheDialogOffersTheSheetsAsCopiesAndCancelPrintsNothingSilently) {
    PaperFixture f(7, 20, 20); // every thank-you sent: 20 / 4 = 5 sheets
    ASSERT_EQ(f.session.sheetsNeeded, 5);
    // The dialog is cancelled: the five sheets were still offered as copies, but nothing begins
    // and no message is shown.
    f.printer.behaviour.dialogAccepts = false;
    RunPrintJob(f.dm(), f.session, f.session.sheetsNeeded);
    EXPECT_EQ(f.printer.copiesWhenDialogShown, 5);
    EXPECT_EQ(f.printer.documentsBegun, 0);
    EXPECT_TRUE(f.app.ui.messages.empty());
}

TEST(RunPrintJob, ACountOfNothingIsToldAndBecomesOneCopy) {
    PaperFixture f(0, 0, 0);
    // With no guests the count is zero; one notice is expected and the dialog is offered a single
    // copy, which prints one page.
    f.printer.behaviour.dialog.copies = 1;
    const PrintJobResult r = RunPrintJob(f.dm(), f.session, f.session.sheetsNeeded);
    EXPECT_EQ(f.app.ui.countTitled(QStringLiteral("COUNT BASED ON GUEST LIST DATA")), 1);
    EXPECT_EQ(f.printer.copiesWhenDialogShown, 1);
    EXPECT_TRUE(r.printed);
    EXPECT_EQ(f.printer.recording.pageCount(), 1);
}

TEST(RunPrintJob, PaperFedReversedIsToldOncePerOpening) {
    TestApp app;
    FakePrinter printer;
    app.dm->printer = &printer;
    Layout reversed = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
    reversed.layout_name = QStringLiteral("Deckled cards (feed reversed)");
    app.dm->paper.layouts[0] = reversed;
    app.dm->shell.CurrentLayout = 1;
    PrintPaperSession session = PrintPaper_Load(*app.dm);
    PrintPaper_FirstActivation(*app.dm, session);
    // The second activation must not repeat the notice, and the reversed feed is recorded in the
    // print state.
    PrintPaper_FirstActivation(*app.dm, session);
    EXPECT_EQ(app.ui.countTitled(QStringLiteral("FEED THIS PAPER REVERSED")), 1);
    EXPECT_TRUE(app.dm->print.FeedReversed);
}

TEST(RunPrintJob, ASheetOffThePageIsRefusedBeforeThePrintDialogWithOneMessage) {
    PaperFixture f(0, 4, 0);
    // The layout is replaced after the session was loaded, and the run is still expected to refuse
    // the 8.5 x 14 sheet.
    f.dm().paper.layouts[0] = gridLayout(8.5, 14, 2, 1, 8.5, 7);
    const PrintJobResult r = RunPrintJob(f.dm(), f.session, f.session.sheetsNeeded);
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(f.printer.dialogsShown, 0) << "nothing is asked for what cannot print";
    EXPECT_EQ(f.printer.documentsBegun, 0);
    ASSERT_EQ(f.app.ui.messages.size(), 1u);
    EXPECT_EQ(f.app.ui.messages[0].title, QStringLiteral("SHEET LARGER THAN THE PRINTER PAGE"));
}
