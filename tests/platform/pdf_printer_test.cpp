/*
 * Writes real PDF files through PdfPrinter and reads them back with readPdfText, pdfImages and
 * pdfPageCount to check sheet sizes, where text lands, page breaks and stored images. Drawing goes
 * through printer.canvas() between beginDocument and endDocument. newPage on either the canvas or
 * the printer starts the next sheet, and paper or orientation set inside a document take effect
 * from that next sheet. expectPrintedAt compares a PlacedText with the text found on a page,
 * shifted by the origin given: the left and top margins, or (0, 0).
 */
#include "pdf_text.h"
#include "platform/pdf_printer.h"
#include "printed_text.h"
#include "qstring_print.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {
// The PDF writer states a sheet in whole points (A4 as 595 x 842); drawing is measured
// from the top left corner and is not moved by it.
constexpr double kMediaBoxRounding = 0.5;

// One sheet setup: paper code, orientation, printer dpi, margins in twips, and the expected sheet
// size in points.
struct SheetCase {
    const char* name;
    int paper;
    PageOrientation orientation;
    int dpi;
    PdfMargins margins;
    QSizeF sheetPoints; // as oriented
};
} // namespace

TEST(PdfPrinter, TextLandsWhereDrawnOnEverySheet) {
    // in converts inches to Twips, so in(0.25) is 360 twips.
    const auto in = [](double inches) { return Twips::fromInches(inches); };
    const SheetCase sheets[] = {
        {"Letter portrait", PaperCode::Letter, PageOrientation::Portrait, 1200, {}, {612, 792}},
        {"A4 landscape with margins",
         PaperCode::A4,
         PageOrientation::Landscape,
         600,
         {in(0.25), in(0.5), in(0.3), in(0.2)},
         {841.89, 595.28}},
        {"Legal portrait, left margin only",
         PaperCode::Legal,
         PageOrientation::Portrait,
         300,
         {in(1), {}, {}, {}},
         {612, 1008}},
    };
    const PlacedText page1[] = {
        {QStringLiteral("Left"), {1440, 1440}, 0, TextAlign::Left},
        {QStringLiteral("Centred"), {5000, 2880}, 0, TextAlign::Center},
        {QStringLiteral("Righted"), {8000, 4000}, 0, TextAlign::Right},
        {QStringLiteral("Up"), {2000, 7000}, 90, TextAlign::Left},
        {QStringLiteral("UpCentred"), {3000, 7000}, 90, TextAlign::Center},
        {QStringLiteral("Upside"), {7000, 6000}, 180, TextAlign::Left},
        {QStringLiteral("Down"), {6000, 1000}, 270, TextAlign::Left},
        {QStringLiteral("DownRighted"), {7000, 5000}, 270, TextAlign::Right},
    };
    const PlacedText page2{QStringLiteral("Second"), {720, 360}, 0, TextAlign::Left};

    for (const SheetCase& s : sheets) {
        SCOPED_TRACE(s.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        PdfPrinter printer(path, {s.dpi, s.margins});
        printer.setPaperSize(s.paper);
        printer.setOrientation(s.orientation);

        // The printable page is the sheet less both margins on each axis. The physical offset is
        // the margin in device pixels, so the Legal case's 1440-twip left margin at 300 dpi gives
        // 300 pixels.
        const int l = s.margins.left.count(), t = s.margins.top.count();
        const int r = s.margins.right.count(), b = s.margins.bottom.count();
        // A point is 20 twips, so Letter's 612 points wide is 12240 twips.
        EXPECT_NEAR(printer.paperWidthTwips(), s.sheetPoints.width() * 20, 1);
        EXPECT_NEAR(printer.paperHeightTwips(), s.sheetPoints.height() * 20, 1);
        EXPECT_EQ(printer.pageWidthTwips(), printer.paperWidthTwips() - l - r);
        EXPECT_EQ(printer.pageHeightTwips(), printer.paperHeightTwips() - t - b);
        EXPECT_EQ(printer.dpiX(), s.dpi);
        EXPECT_EQ(printer.dpiY(), s.dpi);
        EXPECT_EQ(printer.physicalOffsetX(), l * s.dpi / 1440);
        EXPECT_EQ(printer.physicalOffsetY(), t * s.dpi / 1440);

        ASSERT_TRUE(printer.beginDocument(QStringLiteral("Sheets")))
            << qPrintable(printer.lastError());
        for (const PlacedText& p : page1)
            drawPlaced(*printer.canvas(), p);
        printer.canvas()->newPage(); // the canvas's new page is the printer's
        drawPlaced(*printer.canvas(), page2);
        // One break gives two sheets, counted before the document ends.
        EXPECT_EQ(printer.pagesPrinted(), 2);
        ASSERT_TRUE(printer.endDocument()) << qPrintable(printer.lastError());

        const PdfText pdf = readPdfText(path);
        ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
        ASSERT_EQ(pdf.pageCount(), 2);
        EXPECT_EQ(pdfPageCount(path), 2);
        for (const QSizeF& size : pdf.pageSizes) {
            EXPECT_NEAR(size.width(), s.sheetPoints.width(), kMediaBoxRounding);
            EXPECT_NEAR(size.height(), s.sheetPoints.height(), kMediaBoxRounding);
        }
        // Text was drawn in page coordinates, so on the sheet it must be found shifted by the left
        // and top margins.
        const QPointF origin(l, t);
        for (const PlacedText& p : page1)
            expectPrintedAt(pdf, 1, p, origin);
        expectPrintedAt(pdf, 2, page2, origin);
        // Page 1 must not hold the second page's text, which shows the break split them.
        EXPECT_TRUE(pdf.find(page2.text, 1).isEmpty());
    }
}

TEST(PdfPrinter, PaperAndOrientationChangedInADocumentApplyFromTheNextSheet) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed.pdf"));
    PdfPrinter printer(path);
    ASSERT_TRUE(printer.beginDocument(QStringLiteral("Mixed")));
    drawPlaced(*printer.canvas(), {QStringLiteral("Tall"), {1440, 1440}});
    printer.setOrientation(PageOrientation::Landscape);
    // The orientation set above applies only from this new sheet, which is 11 inches, 15840 twips,
    // wide.
    printer.newPage();
    EXPECT_EQ(printer.paperWidthTwips(), 15840);
    // Near the landscape sheet's far corner: off a portrait one.
    const PlacedText wide{QStringLiteral("Wide"), {14000, 10000}};
    drawPlaced(*printer.canvas(), wide);
    printer.setPaperSize(PaperCode::A4);
    printer.setOrientation(PageOrientation::Portrait);
    printer.newPage();
    printer.setPaperSize(PaperCode::Custom); // not a size it knows: stays on A4
    EXPECT_EQ(printer.paperSize(), PaperCode::A4);
    ASSERT_TRUE(printer.endDocument());

    const PdfText pdf = readPdfText(path);
    ASSERT_EQ(pdf.pageCount(), 3) << qPrintable(pdf.error);
    EXPECT_EQ(pdf.pageSizes[0], QSizeF(612, 792));
    EXPECT_EQ(pdf.pageSizes[1], QSizeF(792, 612));
    EXPECT_NEAR(pdf.pageSizes[2].width(), 595.28, kMediaBoxRounding);
    EXPECT_NEAR(pdf.pageSizes[2].height(), 841.89, kMediaBoxRounding);
    // Wide at x 14000 twips is past a portrait Letter width of 12240, so finding it on page 2
    // shows that sheet is landscape.
    expectPrintedAt(pdf, 2, wide, QPointF(0, 0));
}

TEST(PdfPrinter, TheCanvasKeepsItsSettingsFromBeforeADocument) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("font.pdf"));
    PdfPrinter printer(path);
    const FontSpec large{QStringLiteral("Times New Roman"), 30.0, true};
    // The font is set before beginDocument; the canvas must keep it and already measure as
    // QtCanvas::measureWidth does.
    printer.canvas()->setFont(large);
    EXPECT_EQ(printer.canvas()->textWidth(QStringLiteral("Large")),
              QtCanvas::measureWidth(large, QStringLiteral("Large")));
    ASSERT_TRUE(printer.beginDocument(QStringLiteral("Font")));
    printer.canvas()->drawText(QPoint(1440, 1440), QStringLiteral("Large"), 0, TextAlign::Left);
    ASSERT_TRUE(printer.endDocument());
    // The expected text carries the large font, so its position is judged by that font's measure.
    expectPrintedAt(readPdfText(path), 1,
                    {QStringLiteral("Large"), {1440, 1440}, 0, TextAlign::Left, large},
                    QPointF(0, 0));
}

// Text is drawn from shapes kept at one size and scaled: from the smallest label type to
// a monogram, in a stationery face and a plain one, level and turned, each word prints
// where its measure puts it.
TEST(PdfPrinter, TextOfEverySizePrintsWhereItsMeasurePutsIt) {
    // garamond is made italic after construction, and each case copies its font reference and sets
    // its own size.
    FontSpec garamond{QStringLiteral("EB Garamond 12"), 12.0};
    garamond.italic = true;
    const FontSpec sans{QStringLiteral("DejaVu Sans"), 12.0, true};
    struct Case {
        const char* word;
        double points;
        int angle;
        TextAlign align;
        const FontSpec& font;
    };
    const Case cases[] = {
        {"Linden", 6.0, 0, TextAlign::Left, garamond},
        {"Okafor", 13.3, 0, TextAlign::Center, garamond},
        {"Reception", 24.0, 0, TextAlign::Right, garamond},
        {"AB", 72.0, 0, TextAlign::Left, garamond},
        {"Turned", 18.0, 90, TextAlign::Center, garamond},
        {"Table", 40.0, 0, TextAlign::Center, sans},
        {"Seven", 9.8, 270, TextAlign::Right, sans},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sizes.pdf"));
    PdfPrinter printer(path);
    ASSERT_TRUE(printer.beginDocument(QStringLiteral("Sizes")));
    std::vector<PlacedText> placed;
    // Each word gets its own band, 1800 twips (1.25 inches) below the last, all at x 6000.
    int y = 1440;
    for (const Case& c : cases) {
        FontSpec font = c.font;
        font.points = c.points;
        placed.push_back({QString::fromLatin1(c.word), {6000, y}, c.angle, c.align, font});
        drawPlaced(*printer.canvas(), placed.back());
        y += 1800;
    }
    ASSERT_TRUE(printer.endDocument());
    const PdfText pdf = readPdfText(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);
    for (const PlacedText& p : placed) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 pt").arg(p.text).arg(p.font.points).toStdString());
        expectPrintedAt(pdf, 1, p, QPointF(0, 0));
    }
}

// The writer keys each image by QImage::cacheKey(): the same image (or a copy sharing its
// pixels) drawn on many sheets is stored once, while an image with equal pixels but its
// own data is stored again.
TEST(PdfPrinter, AnImageDrawnOnManySheetsIsStoredOnce) {
    QImage art(60, 40, QImage::Format_RGB32);
    art.fill(Qt::white);
    {
        QPainter p(&art);
        p.fillRect(10, 10, 30, 15, Qt::darkRed);
    }
    const QImage shared = art;          // same data, same cache key
    const QImage separate = art.copy(); // equal pixels, new data

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("images.pdf"));
    PdfPrinter printer(path);
    ASSERT_TRUE(printer.beginDocument(QStringLiteral("Images")));
    // Three sheets with two draws each, the second at half size, give six placements of art.
    for (int sheet = 0; sheet < 3; ++sheet) {
        printer.canvas()->drawImage(art, QRect(1440, 1440, 2880, 1920));
        printer.canvas()->drawImage(art, QRect(1440, 5000, 1440, 960)); // scaled down
        printer.newPage();
    }
    printer.canvas()->drawImage(shared, QRect(1440, 1440, 2880, 1920));
    printer.newPage();
    printer.canvas()->drawImage(separate, QRect(1440, 1440, 2880, 1920));
    ASSERT_TRUE(printer.endDocument());

    QString error;
    const QList<PdfImage> images = pdfImages(path, &error);
    // Eight placements in all: six of art, one of shared and one of separate. The first seven must
    // share one PDF object.
    ASSERT_EQ(images.size(), 8) << qPrintable(error);
    QSet<int> objects;
    for (const PdfImage& image : images.mid(0, 7)) {
        EXPECT_EQ(image.width, 60);
        objects.insert(image.object);
    }
    EXPECT_EQ(objects.size(), 1) << "the same image is stored once";
    // shared lands on page 4 after the loop's three breaks, and separate on page 5 after one more.
    EXPECT_EQ(images[6].page, 4);
    EXPECT_EQ(images[7].page, 5);
    EXPECT_FALSE(objects.contains(images[7].object));
    EXPECT_EQ(pdfPageCount(path), 5);
}

TEST(PdfPrinter, AFileThatCannotBeWrittenOrAnAbortedDocumentLeavesNoFile) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no such folder/out.pdf"));
    PdfPrinter printer(missing);
    // The folder does not exist, so beginDocument fails, lastError names the path and the printer
    // stays out of a document. Drawing then goes nowhere, and endDocument fails too.
    EXPECT_FALSE(printer.beginDocument(QStringLiteral("Lost")));
    EXPECT_TRUE(printer.lastError().contains(missing)) << qPrintable(printer.lastError());
    EXPECT_FALSE(printer.inDocument());
    printer.canvas()->drawText(QPoint(0, 0), QStringLiteral("nowhere"), 0, TextAlign::Left);
    EXPECT_FALSE(printer.endDocument());

    // The same printer goes on to another file.
    const QString path = dir.filePath(QStringLiteral("aborted.pdf"));
    printer.setFilePath(path);
    ASSERT_TRUE(printer.beginDocument(QStringLiteral("Aborted")))
        << qPrintable(printer.lastError());
    // A second beginDocument while one is open is refused.
    EXPECT_FALSE(printer.beginDocument(QStringLiteral("Twice")));
    printer.canvas()->drawText(QPoint(0, 0), QStringLiteral("half"), 0, TextAlign::Left);
    printer.abortDocument();
    EXPECT_FALSE(printer.inDocument());
    // abortDocument leaves no file at the path.
    EXPECT_FALSE(QFile::exists(path));

    {
        // Destroying a printer whose document was begun but never ended leaves no file either.
        PdfPrinter leftOpen(path);
        ASSERT_TRUE(leftOpen.beginDocument(QStringLiteral("Never ended")));
    }
    EXPECT_FALSE(QFile::exists(path)) << "a document never ended is not kept";
}
