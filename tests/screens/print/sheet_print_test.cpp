// A test sheet and a personalised place-card sheet printed through the real printer to
// the CUPS queue of the PDF printer driver, read back from the file it writes: each card's
// wording lies where the sheet drawing computed it.
#include "cups_pdf.h"
#include "layout_fixtures.h"
#include "paper/paper_design.h"
#include "platform/qt_canvas.h"
#include "print/print_job.h"
#include "print/print_state.h"
#include "screens/common/qt_printer.h"
#include "sheet_expectations.h"
#include "typeset/typeset_fixtures.h"

#include <gtest/gtest.h>

namespace {
// Allows 60 seconds for the CUPS PDF driver to write its file, since the queue finishes after
// runPrintJob returns.
constexpr int kJobTimeoutMs = 60000;

// Two cards across and two down, so each sheet holds four cards: 4 Welcome texts on one page, and
// 5 guests over two pages.
Layout quarterFold() {
    return cardLayout(QStringLiteral("Quarter fold 2 by 2"), {8.5, 11}, 2, 2, {3.5, 4.75},
                      {0.25, 1.0, 3.0, 2.5}, {0.5, 0.5});
}

// setUp must run first, wrapped in ASSERT_NO_FATAL_FAILURE, because its ASSERTs only leave setUp
// itself.
struct Job {
    QtPrinter printer;
    QPoint shift;
    QPointF origin;
    PrintJobRequest request;
    QString title;

    void setUp() {
        const QString problem = cupsPdfQueueProblem();
        ASSERT_TRUE(problem.isEmpty()) << qPrintable(problem);
        ASSERT_TRUE(printer.selectPrinter(QString::fromLatin1(kCupsPdfQueue)));
        printer.setPaperSize(PaperCode::Letter);
        printer.setOrientation(PageOrientation::Portrait);
        // A home printer's unprintable border moves the canvas's corner.
        printer.qprinter().setPageMargins(QMarginsF(18, 27, 18, 36), QPageLayout::Point);
        const auto measured = printerShiftOf(printer.physicalOffsetX(), printer.physicalOffsetY(),
                                             printer.dpiX(), printer.dpiY());
        ASSERT_TRUE(measured);
        // Rounded to whole device pixels for the request; origin keeps the unrounded, negated
        // shift for placing the computed positions on the PDF page.
        shift = QPoint(int(std::lround(measured->x)), int(std::lround(measured->y)));
        origin = QPointF(-measured->x, -measured->y);
        request.sheet.layout = quarterFold();
        request.printerShift = shift;
        request.sheet.deviceOffset = shift;
    }

    PdfText print(PrintList& list, QtTextMeasure& measure, int pages) {
        // A unique title lets waitForCupsPdf pick this job's file rather than one left by an
        // earlier run.
        title = uniqueJobTitle(QStringLiteral("OrvellaSheet"));
        request.documentTitle = title;
        const PrintJobResult result = runPrintJob(printer, request, list, measure);
        EXPECT_TRUE(result.printed) << qPrintable(result.error);
        QString error;
        const QString path = waitForCupsPdf(title, kJobTimeoutMs, &error);
        // EXPECTs so that the caller still gets readPdfText's result and its error.
        EXPECT_FALSE(path.isEmpty()) << qPrintable(error);
        EXPECT_EQ(pdfPageCount(path, &error), pages) << qPrintable(error);
        return readPdfText(path);
    }
};
} // namespace

TEST(SheetPrint, ATestSheetPrintsItsCardsAndFooterWhereComputed) {
    Job job;
    ASSERT_NO_FATAL_FAILURE(job.setUp());
    QtTextMeasure measure;
    TypesetInput in = wording({"Welcome", "friends"}, 4320, 3600);
    in.letteringFont.name = QStringLiteral("Arial");
    const TypesetLayout words = fitTypeset(in, measure);
    // A test print adds a footer, checked below as one STOCK: text per sheet.
    job.request.sheet.testPrint = true;
    job.request.sheet.itemName = QStringLiteral("Invitation");
    job.request.sheet.designDescription = QStringLiteral("Ivory");
    job.request.shown = &words;
    PrintList none;
    const PdfText pdf = job.print(none, measure, 1);
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    const QList<PlacedText> placed =
        placedTextsOf(job.request.sheet, {&words, &words, &words, &words});
    QList<PlacedText> cards;
    for (const PlacedText& p : placed)
        if (p.text == QStringLiteral("Welcome"))
            cards.push_back(p);
    ASSERT_EQ(cards.size(), 4);
    expectSheetPrinted(pdf, 1, cards, job.origin);
    EXPECT_EQ(pdf.find(QStringLiteral("STOCK:"), 1).size(), 1) << "one footer per sheet";
}

TEST(SheetPrint, APersonalisedPlaceCardRunPrintsEachGuestWhereComputed) {
    Job job;
    ASSERT_NO_FATAL_FAILURE(job.setUp());
    QtTextMeasure measure;
    PersonalWording p;
    p.input = wording({}, 4320, 3600);
    p.input.letteringFont.name = QStringLiteral("Arial");
    p.input.item = 6;
    p.lines = {WordingLine{QStringLiteral("[GIN]")}, WordingLine{QStringLiteral("welcome")}};
    job.request.sheet.item = 6;
    job.request.personal = p;
    PrintList list;
    list.names = QStringList{"Anna", "Ben", "Cara", "Dan", "Eva"};
    // Five entries on a four-card sheet: Anna to Dan on page 1, Eva alone on page 2.
    list.guests = {1, 1, 2, 2, 3};
    const PdfText pdf = job.print(list, measure, 2);
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);

    // The cards are rebuilt with personaliseCard from position 1, so the expected positions come
    // from the same wording the run produced.
    PrintList again = list;
    again.position = 1;
    const double calibrated = *calibrateBaseSize(measure, typesetFace(p.input));
    std::vector<TypesetLayout> words;
    for (int entry = 1; entry <= 5; ++entry) {
        Diagnostics d;
        words.push_back(personaliseCard(p, again, entry, calibrated, measure, d));
    }
    const QList<PlacedText> sheet1 =
        placedTextsOf(job.request.sheet, {&words[0], &words[1], &words[2], &words[3]});
    const QList<PlacedText> sheet2 = placedTextsOf(job.request.sheet, {&words[4]});
    expectSheetPrinted(pdf, 1, sheet1, job.origin);
    expectSheetPrinted(pdf, 2, sheet2, job.origin);
    // The fifth guest must not spill onto the first sheet.
    EXPECT_TRUE(pdf.find(QStringLiteral("Eva"), 1).isEmpty());
}
