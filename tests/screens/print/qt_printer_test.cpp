/*
 * Checks QtPrinter against a real print queue that writes PDF files and against PDF files chosen
 * directly. It covers paper sizes and orientation in twips, copy handling, page margins and
 * offsets on a file, and how the print dialog's choices come back. The dialog tests schedule the
 * user's actions with whenDialogOpens before making the call that opens the modal dialog, because
 * that call does not return until the dialog closes. The last test runs in a child process so a
 * missing print server cannot affect the other tests.
 */
#include "cups_pdf.h"
#include "pdf_text.h"
#include "printed_text.h"
#include "qstring_print.h"
#include "screens/common/qt_printer.h"

#include <functional>
#include <gtest/gtest.h>
#include <QApplication>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {
void selectQueue(QtPrinter& printer) {
    const QString problem = cupsPdfQueueProblem();
    ASSERT_TRUE(problem.isEmpty()) << qPrintable(problem);
    // An ASSERT here only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    ASSERT_TRUE(printer.selectPrinter(QString::fromLatin1(kCupsPdfQueue)));
}

// Works the next modal dialog as a user would, then closes it.
void whenDialogOpens(std::function<void(QDialog&)> work) {
    // A zero-delay timer fires from the event loop that the modal dialog runs, so by the time it
    // fires the dialog is the active modal widget.
    QTimer::singleShot(0, [work] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no dialog opened";
        work(*dialog);
    });
}

template <typename T> T* child(QDialog& dialog, const char* name) {
    T* w = dialog.findChild<T*>(QString::fromLatin1(name));
    // EXPECT is used because gtest's ASSERT cannot be used in a function that returns a pointer; a
    // missing child comes back as nullptr.
    EXPECT_TRUE(w) << "the print dialog has no " << name;
    return w;
}
} // namespace

TEST(QtPrinter, PaperSizesAndOrientationOnTheQueue) {
    QtPrinter printer;
    ASSERT_NO_FATAL_FAILURE(selectQueue(printer));
    const struct {
        int code;
        // A twip is 1/1440 inch, so Letter's 8.5 by 11 inches becomes 12240 by 15840.
        int width, height; // portrait twips
    } sizes[] = {
        {PaperCode::Letter, 12240, 15840},
        {PaperCode::Legal, 12240, 20160},
        {PaperCode::A4, 11906, 16838},
        {PaperCode::Envelope10, 5940, 13680},
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.code);
        printer.setOrientation(PageOrientation::Portrait);
        printer.setPaperSize(s.code);
        EXPECT_EQ(printer.paperSize(), s.code);
        EXPECT_EQ(printer.paperWidthTwips(), s.width);
        EXPECT_EQ(printer.paperHeightTwips(), s.height);
        printer.setOrientation(PageOrientation::Landscape);
        EXPECT_EQ(printer.orientation(), PageOrientation::Landscape);
        // Landscape swaps the sides, so the paper's width becomes the portrait height.
        EXPECT_EQ(printer.paperWidthTwips(), s.height);
        // The printable page leaves out the unprintable border, so its height is at most the
        // paper's portrait width.
        EXPECT_EQ(printer.pageHeightTwips() <= s.width, true);
    }
    printer.setPaperSize(PaperCode::Custom); // no such paper: it stays
    // Envelope10 was the last size set in the loop, and an unsupported code leaves it in place.
    EXPECT_EQ(printer.paperSize(), PaperCode::Envelope10);
}

TEST(QtPrinter, CopiesFollowTheDeviceAndTheDefaultPrinterComesBack) {
    QtPrinter printer;
    ASSERT_NO_FATAL_FAILURE(selectQueue(printer));
    EXPECT_FALSE(printer.selectPrinter(QStringLiteral("NoSuchQueue")));
    // A failed selection keeps the queue that was already chosen.
    EXPECT_EQ(printer.name(), QString::fromLatin1(kCupsPdfQueue));

    printer.setCopies(3);
    EXPECT_TRUE(printer.deviceMakesCopies());
    EXPECT_EQ(printer.qprinter().copyCount(), 3);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    printer.printToFile(file);
    EXPECT_EQ(printer.name(), file);
    EXPECT_FALSE(printer.deviceMakesCopies()) << "a PDF file holds each page once";
    // copies() still records the 3 requested while the file device is told 1, so repeating pages
    // is left to the caller.
    EXPECT_EQ(printer.copies(), 3);
    EXPECT_EQ(printer.qprinter().copyCount(), 1);

    // The scripts make the queue the system's default printer.
    printer.useDefaultPrinter();
    // Returning to the queue restores the device-made copies and the count of 3.
    EXPECT_EQ(printer.name(), QString::fromLatin1(kCupsPdfQueue));
    EXPECT_TRUE(printer.deviceMakesCopies());
    EXPECT_EQ(printer.qprinter().copyCount(), 3);
}

// A PDF file chosen in the print dialog has no unprintable border of its own; one set on
// the page moves the canvas's corner by the offsets the printer reports.
TEST(QtPrinter, PrintToFileLandsWhereDrawn) {
    QTemporaryDir dir;
    QtPrinter printer;
    const QString unwritable = dir.filePath(QStringLiteral("no such folder/file.pdf"));
    printer.printToFile(unwritable);
    // The folder does not exist, so the document cannot start and lastError names the path.
    EXPECT_FALSE(printer.beginDocument(QStringLiteral("Lost")));
    EXPECT_EQ(printer.lastError(), QStringLiteral("Cannot write ") + unwritable);

    const QString file = dir.filePath(QStringLiteral("file.pdf"));
    printer.printToFile(file);
    printer.setPaperSize(PaperCode::A4);
    printer.setOrientation(PageOrientation::Landscape);
    printer.qprinter().setPageMargins(QMarginsF(36, 18, 36, 18), QPageLayout::Point);
    // Margins given in points convert to device pixels at dpi / 72; for example, 36 points at 1200
    // dpi would be 600.
    EXPECT_EQ(printer.physicalOffsetX(), 36 * printer.dpiX() / 72);
    EXPECT_EQ(printer.physicalOffsetY(), 18 * printer.dpiY() / 72);
    // A4 landscape is 16838 twips wide; 36 points is 720 twips, and it is taken off both sides.
    EXPECT_EQ(printer.pageWidthTwips(), 16838 - 2 * 720);

    const PlacedText texts[] = {
        {QStringLiteral("Across"), {2000, 1000}},
        {QStringLiteral("Along"), {14000, 2000}, 270, TextAlign::Center},
    };
    ASSERT_TRUE(printer.beginDocument(QStringLiteral("File"))) << qPrintable(printer.lastError());
    for (const PlacedText& p : texts)
        drawPlaced(*printer.canvas(), p);
    ASSERT_TRUE(printer.endDocument()) << qPrintable(printer.lastError());

    const PdfText pdf = readPdfText(file);
    ASSERT_EQ(pdf.pageCount(), 1) << qPrintable(pdf.error);
    // 841.89 points is A4's long side, which shows the landscape setting reached the file.
    EXPECT_NEAR(pdf.pageSizes[0].width(), 841.89, 0.5);
    for (const PlacedText& p : texts)
        expectPrintedAt(pdf, 1, p, QPointF(720, 360));
}

TEST(QtPrinter, ThePrintDialogsChoicesReachTheJob) {
    QtPrinter printer;
    ASSERT_NO_FATAL_FAILURE(selectQueue(printer));
    const struct {
        const char* name;
        std::function<void(QDialog&)> user;
        bool accepted;
        PrintDialogResult result;
    } runs[] = {
        {"pages 2 to 4, three copies",
         [](QDialog& d) {
             child<QRadioButton>(d, "printRange")->setChecked(true);
             child<QSpinBox>(d, "to")->setValue(4);
             child<QSpinBox>(d, "from")->setValue(2);
             child<QSpinBox>(d, "copies")->setValue(3);
             d.accept();
         },
         true,
         {PrintDialogResult::Range::Pages, 2, 4, 3}},
        {"the selection",
         [](QDialog& d) {
             child<QRadioButton>(d, "printSelection")->setChecked(true);
             child<QSpinBox>(d, "copies")->setValue(1);
             d.accept();
         },
         true,
         {PrintDialogResult::Range::Selection, 0, 0, 1}},
        {"cancelled after changes",
         [](QDialog& d) {
             child<QSpinBox>(d, "copies")->setValue(7);
             // Rejecting leaves the earlier result and copy count in place, which is why the
             // expected values repeat those of the selection run.
             d.reject();
         },
         false,
         {PrintDialogResult::Range::Selection, 0, 0, 1}},
    };
    PrintDialogOffer offer;
    offer.title = QStringLiteral("Wedding List Printer Options");
    offer.lastPage = 6;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        whenDialogOpens(run.user);
        EXPECT_EQ(printer.offerPrintDialog(offer), run.accepted);
        // copies() is expected to match the dialog's copy count in every run, including the
        // cancelled one.
        EXPECT_EQ(printer.dialogResult(), run.result);
        EXPECT_EQ(printer.copies(), run.result.copies);
    }
}

TEST(QtPrinter, OnlyAPagedPrintoutsDialogOffersARangeOrTheSelection) {
    QtPrinter printer;
    ASSERT_NO_FATAL_FAILURE(selectQueue(printer));
    PrintDialogOffer paged;
    paged.lastPage = 6;
    PrintDialogOffer onePage = paged;
    onePage.ranges = false;
    const struct {
        const char* name;
        std::optional<PrintDialogOffer> offer;
        bool ranges;
    } dialogs[] = {
        {"ensemble papers and the program: every sheet they need", std::nullopt, false},
        {"a list of six pages", paged, true},
        {"a printout of one page", onePage, false},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        // Both flags start as offered, so if the dialog never runs, the false expectations fail.
        bool rangeOffered = true;
        bool selectionOffered = true;
        whenDialogOpens([&](QDialog& dialog) {
            const auto offered = [&](const char* name) {
                // The dialog may keep its options folded away: what counts is whether
                // the button and its group are hidden or disabled.
                const QRadioButton* b = child<QRadioButton>(dialog, name);
                return b && b->isEnabled() && !b->isHidden() && !b->parentWidget()->isHidden();
            };
            rangeOffered = offered("printRange");
            selectionOffered = offered("printSelection");
            dialog.accept();
        });
        // printDialog() with no offer is the plain dialog, which is expected to offer neither a
        // range nor the selection.
        ASSERT_TRUE(d.offer ? printer.offerPrintDialog(*d.offer) : printer.printDialog());
        EXPECT_EQ(rangeOffered, d.ranges);
        EXPECT_EQ(selectionOffered, d.ranges);
        // Accepting without touching the options leaves the range at All in each case.
        EXPECT_EQ(printer.dialogResult().range, PrintDialogResult::Range::All);
    }
}

// A machine without printers: the scheduler is pointed nowhere in a fresh process (the
// print library keeps the first server it finds for the life of the process).
TEST(QtPrinterDeathTest, WithoutAPrinterNothingIsAvailableAndNothingPrints) {
    // The threadsafe style re-runs the test binary for the death test, so the child process starts
    // without any print server already found.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with code 0 only if no printer is available, the name is empty, and
    // beginDocument refuses with the no-printer message.
    EXPECT_EXIT(
        {
            qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
            QtPrinter printer;
            const bool none = !printer.available() && printer.name().isEmpty();
            const bool refused = !printer.beginDocument(QStringLiteral("Nowhere")) &&
                                 printer.lastError() == QStringLiteral("No printer is installed");
            std::exit(none && refused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
