// Printing through the real QPrinter to the CUPS queue of the PDF printer driver: the
// path a user's printer takes. The queue comes from scripts/cups-pdf-queue.sh; without it
// these tests fail and say why.
#include "cups_pdf.h"
#include "pdf_text.h"
#include "printed_text.h"
#include "qstring_print.h"
#include "screens/common/qt_printer.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {
constexpr int kJobTimeoutMs = 60000;

// The queue's printer, or a failed test saying why it is not there.
void selectQueue(QtPrinter& printer) {
    const QString problem = cupsPdfQueueProblem();
    ASSERT_TRUE(problem.isEmpty()) << qPrintable(problem);
    ASSERT_TRUE(printer.selectPrinter(QString::fromLatin1(kCupsPdfQueue)))
        << "Qt does not list the queue " << kCupsPdfQueue;
}
} // namespace

TEST(CupsPrint, TextLandsWhereDrawnAfterThePrintableAreaOffset) {
    QtPrinter printer;
    ASSERT_NO_FATAL_FAILURE(selectQueue(printer));
    EXPECT_TRUE(printer.available());
    EXPECT_EQ(printer.name(), QString::fromLatin1(kCupsPdfQueue));
    EXPECT_TRUE(printer.deviceMakesCopies()) << "CUPS makes the copies";
    printer.setPaperSize(PaperCode::Letter);
    printer.setOrientation(PageOrientation::Portrait);
    ASSERT_EQ(printer.paperSize(), PaperCode::Letter);
    // The driver's sheet has no unprintable border; a wider one, as a home printer has,
    // moves the canvas's corner.
    printer.qprinter().setPageMargins(QMarginsF(18, 36, 27, 45), QPageLayout::Point);
    ASSERT_GT(printer.dpiX(), 0);
    ASSERT_GT(printer.dpiY(), 0);
    const QPointF origin(printer.physicalOffsetX() * 1440.0 / printer.dpiX(),
                         printer.physicalOffsetY() * 1440.0 / printer.dpiY());
    EXPECT_NEAR(origin.x(), 360, 1);
    EXPECT_NEAR(origin.y(), 720, 1);
    EXPECT_EQ(printer.paperWidthTwips(), 12240);
    EXPECT_EQ(printer.paperHeightTwips(), 15840);
    EXPECT_EQ(printer.pageWidthTwips(), 12240 - 360 - 540);
    EXPECT_EQ(printer.pageHeightTwips(), 15840 - 720 - 900);

    const PlacedText page1[] = {
        {QStringLiteral("Invitation"), {1440, 1440}},
        {QStringLiteral("Centred"), {5000, 2880}, 0, TextAlign::Center},
        {QStringLiteral("Righted"), {10000, 4320}, 0, TextAlign::Right},
        {QStringLiteral("Upward"), {1000, 9000}, 90},
        {QStringLiteral("Reversed"), {8000, 9000}, 180},
        {QStringLiteral("Downward"), {10000, 6000}, 270},
    };
    const PlacedText page2{QStringLiteral("Reply"),
                           {2880, 7200},
                           0,
                           TextAlign::Left,
                           FontSpec{QStringLiteral("Times New Roman"), 20.0, true}};
    const QString title = uniqueJobTitle(QStringLiteral("OrvellaPlaced"));
    ASSERT_TRUE(printer.beginDocument(title)) << qPrintable(printer.lastError());
    for (const PlacedText& p : page1)
        drawPlaced(*printer.canvas(), p);
    printer.newPage();
    drawPlaced(*printer.canvas(), page2);
    ASSERT_TRUE(printer.endDocument()) << qPrintable(printer.lastError());

    QString error;
    const QString path = waitForCupsPdf(title, kJobTimeoutMs, &error);
    ASSERT_FALSE(path.isEmpty()) << qPrintable(error);
    EXPECT_EQ(pdfPageCount(path, &error), 2) << qPrintable(error);
    const PdfText pdf = readPdfText(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_NEAR(pdf.pageSizes[0].width(), 612, 0.5);
    EXPECT_NEAR(pdf.pageSizes[0].height(), 792, 0.5);
    for (const PlacedText& p : page1)
        expectPrintedAt(pdf, 1, p, origin);
    expectPrintedAt(pdf, 2, page2, origin);
}

// Qt sends a CUPS job whole when the document ends; an aborted one must not go out.
TEST(CupsPrint, AnAbortedDocumentIsNotPrintedAndTheNextOneIs) {
    QtPrinter printer;
    ASSERT_NO_FATAL_FAILURE(selectQueue(printer));
    printer.setCopies(2);
    const QString aborted = uniqueJobTitle(QStringLiteral("OrvellaAborted"));
    ASSERT_TRUE(printer.beginDocument(aborted)) << qPrintable(printer.lastError());
    drawPlaced(*printer.canvas(), {QStringLiteral("Cancelled"), {1440, 1440}});
    printer.newPage();
    printer.abortDocument();
    EXPECT_FALSE(printer.inDocument());

    // The queue prints in order: once the next job is out, the aborted one would be too.
    const QString next = uniqueJobTitle(QStringLiteral("OrvellaAfter"));
    ASSERT_TRUE(printer.beginDocument(next)) << qPrintable(printer.lastError());
    drawPlaced(*printer.canvas(), {QStringLiteral("Printed"), {1440, 1440}});
    ASSERT_TRUE(printer.endDocument()) << qPrintable(printer.lastError());
    QString error;
    const QString path = waitForCupsPdf(next, kJobTimeoutMs, &error);
    ASSERT_FALSE(path.isEmpty()) << qPrintable(error);
    // Both copies, made by the queue: the abort left the job options as they were.
    const PdfText pdf = readPdfText(path);
    EXPECT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.word(QStringLiteral("Printed"), 1));
    EXPECT_TRUE(pdf.word(QStringLiteral("Printed"), 2));
    EXPECT_EQ(findCupsPdf(aborted), QString());
}

// A calibration profile for the queue and its feed moves what a printout draws, through
// the real printer's canvas; a print to file is never moved.
TEST(CupsPrint, CalibrationProfileOfTheQueueMovesThePrintout) {
    QtPrinter printer;
    ASSERT_NO_FATAL_FAILURE(selectQueue(printer));
    printer.setPaperSize(PaperCode::Letter);
    printer.setOrientation(PageOrientation::Portrait);
    printer.qprinter().setPageMargins(QMarginsF(18, 36, 27, 45), QPageLayout::Point);
    const PrinterCalibration profile{{0.1, 1.01}, {-0.05, 0.99}};
    QString askedFor;
    printer.setCalibrationSource([&](const Printer& p) -> std::optional<PrinterCalibration> {
        askedFor = p.name() + QLatin1Char('/') + p.feed();
        return profile;
    });
    const QPointF origin(printer.physicalOffsetX() * 1440.0 / printer.dpiX(),
                         printer.physicalOffsetY() * 1440.0 / printer.dpiY());
    const QString title = uniqueJobTitle(QStringLiteral("OrvellaCalibrated"));
    ASSERT_TRUE(printer.beginDocument(title)) << qPrintable(printer.lastError());
    // Meant for 2 in from the left and 3 in from the top of the paper.
    const PlacedText meant{QStringLiteral("Calibrated"),
                           QPoint(2880 - int(origin.x()), 4320 - int(origin.y()))};
    drawPlaced(*printer.canvas(), meant);
    ASSERT_TRUE(printer.endDocument()) << qPrintable(printer.lastError());
    EXPECT_EQ(askedFor, QString::fromLatin1(kCupsPdfQueue) + QStringLiteral("/Automatic"));

    QString error;
    const QString path = waitForCupsPdf(title, kJobTimeoutMs, &error);
    ASSERT_FALSE(path.isEmpty()) << qPrintable(error);
    const PdfText pdf = readPdfText(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    // Drawn where the mechanism, being off so, puts it at 2 in and 3 in.
    PlacedText moved = meant;
    moved.at = QPoint(qRound(profile.x.drawAt(2.0) * 1440 - origin.x()),
                      qRound(profile.y.drawAt(3.0) * 1440 - origin.y()));
    expectPrintedAt(pdf, 1, moved, origin);

    printer.printToFile(QDir::temp().filePath(QStringLiteral("orvella-unused.pdf")));
    EXPECT_FALSE(printer.activeCalibration());
}
