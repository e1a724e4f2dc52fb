/*
 * Tests the two steps of list printing: pagesToPrint turns a print-dialog choice into the page
 * numbers that exist, and printPages sends those pages to a printer as one document. NumberedPages
 * is a page source whose pages draw their own number, and one of its pages can be made undrawable.
 * FakePrinter records the documents begun, ended and aborted, along with the text drawn, so each
 * test checks both the returned result and what reached the printer.
 */
#include "lists/list_print_job.h"
#include "platform/fake_printer.h"

#include <gtest/gtest.h>

namespace {
// Pages that say their number; a page it is told to fail is not drawn.
class NumberedPages : public PageSource {
public:
    // failing defaults to 0, which hasPage already rejects as below page 1, so by default every
    // page from 1 to pages draws.
    NumberedPages(int pages, int failing = 0) : pages_(pages), failing_(failing) {}
    int pageCount() const override { return pages_; }
    // 15840 by 12240 twips is wider than tall, and the copies test expects the printer to end up
    // in landscape.
    TwipSize pageSize() const override { return {Twips(15840), Twips(12240)}; }
    bool hasPage(int page) const override {
        return page >= 1 && page <= pages_ && page != failing_;
    }
    // A missing or failing page returns false without drawing, and printPages stops the job at
    // that page.
    bool drawPage(Canvas& canvas, int page, QPoint origin) const override {
        if (!hasPage(page))
            return false;
        // The text sits 1440 twips right of and below the origin, so the first drawn position
        // shows the request's offset: 1440 - 90 = 1350.
        canvas.drawText(origin + QPoint(1440, 1440), QStringLiteral("page %1").arg(page));
        return true;
    }

private:
    int pages_;
    int failing_;
};

using Range = PrintDialogResult::Range;
PrintDialogResult choice(Range range, int from = 0, int to = 0) {
    PrintDialogResult r;
    r.range = range;
    r.fromPage = from;
    r.toPage = to;
    return r;
}
} // namespace

// A range is clipped to the pages there are (2-9 of 4 gives 2, 3, 4; 0-1 gives 1), and one
// starting past the end gives nothing. Selection gives only the shown page, All ignores it, and
// with no pages every choice gives nothing.
TEST(ListPrintJob, TheDialogsChoiceBecomesThePagesWithinThoseThereAre) {
    struct Case {
        PrintDialogResult choice;
        int pages, shown;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {choice(Range::All), 3, 2, {1, 2, 3}},   {choice(Range::Pages, 2, 3), 5, 1, {2, 3}},
        {choice(Range::Pages, 3, 3), 5, 1, {3}}, {choice(Range::Pages, 2, 9), 4, 1, {2, 3, 4}},
        {choice(Range::Pages, 0, 1), 4, 1, {1}}, {choice(Range::Pages, 5, 9), 4, 1, {}},
        {choice(Range::Selection), 4, 3, {3}},   {choice(Range::All), 0, 1, {}},
        {choice(Range::Selection), 0, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pagesToPrint(c.choice, c.pages, c.shown), c.expected) << c.pages;
}

TEST(ListPrintJob, OneDocumentWithEachPageAsOftenAsTheCopies) {
    FakePrinter printer;
    ListPrintRequest request{QStringLiteral("Guest List"), {1, 2}, 2, QPoint(-90, -90)};
    const ListPrintResult result = printPages(printer, NumberedPages(2), request);
    EXPECT_TRUE(result.printed);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.pagesPrinted, 4);
    EXPECT_EQ(printer.documentsBegun, 1);
    EXPECT_EQ(printer.documentsEnded, 1);
    // Each page is repeated for its copies before the next page starts, rather than the whole set
    // printing twice.
    EXPECT_EQ(printer.recording.texts(), (QStringList{"page 1", "page 1", "page 2", "page 2"}));
    EXPECT_EQ(printer.recording.pageCount(), 4);
    EXPECT_EQ(printer.recording.ops.front().at, QPoint(1350, 1350));
    EXPECT_EQ(printer.orientation(), PageOrientation::Landscape);
}

// With page 3 undrawable, the job keeps pages 1 and 2, still counts as printed, reports an error
// and ends the document once.
TEST(ListPrintJob, APageThatCannotBeDrawnEndsTheJobOnceKeepingWhatPrinted) {
    FakePrinter printer;
    ListPrintRequest request{QStringLiteral("List"), {1, 2, 3, 4, 5}, 1, QPoint()};
    const ListPrintResult result = printPages(printer, NumberedPages(5, 3), request);
    EXPECT_EQ(result.pagesPrinted, 2);
    EXPECT_TRUE(result.printed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(printer.documentsBegun, 1);
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_EQ(printer.recording.pageCount(), 2) << "no blank page after the last printed";

    // Pages past the end (the list shrank) stop the job the same way.
    FakePrinter second;
    request.pages = {2, 3};
    // A two-page source has no page 3, so only page 2 prints.
    const ListPrintResult past = printPages(second, NumberedPages(2), request);
    EXPECT_EQ(past.pagesPrinted, 1);
    EXPECT_EQ(second.recording.pageCount(), 1);
}

TEST(ListPrintJob, NothingToPrintStartsNoJobAndAFailedStartIsReported) {
    FakePrinter printer;
    EXPECT_EQ(printPages(printer, NumberedPages(0), ListPrintRequest{}).pagesPrinted, 0);
    EXPECT_EQ(printer.documentsBegun, 0);

    FakePrinter::Behaviour b;
    b.failsToBegin = true;
    FakePrinter broken(b);
    const ListPrintResult r =
        printPages(broken, NumberedPages(2), ListPrintRequest{QStringLiteral("x"), {1}, 1, {}});
    EXPECT_FALSE(r.printed);
    EXPECT_FALSE(r.error.isEmpty());

    // A first page that cannot be drawn withdraws the document.
    FakePrinter third;
    // Page 1 fails before anything printed, so the document is aborted instead of ended and
    // printed is false.
    const ListPrintResult none = printPages(third, NumberedPages(2, 1),
                                            ListPrintRequest{QStringLiteral("x"), {1, 2}, 1, {}});
    EXPECT_FALSE(none.printed);
    EXPECT_EQ(third.documentsAborted, 1);
    EXPECT_EQ(third.documentsEnded, 0);
}
