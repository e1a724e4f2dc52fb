#include "pdf_text.h"
#include "platform/pdf_printer.h"
#include "qstring_print.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {
const FontSpec kFont{QStringLiteral("Arial"), 12.0};
// The PDF writer states a sheet in whole points (A4 as 595 x 842); drawing is measured
// from the top left corner and is not moved by it.
constexpr double kMediaBoxRounding = 0.5;

struct Placed {
    QString text;
    QPoint at; // twips on the canvas
    int angle;
    TextAlign align;
};

// Where the glyph box of a text should land, in twips on the canvas: the text runs in
// its direction from where its alignment starts it, with its top edge through the point.
QRectF expectedBox(const Placed& p) {
    const double w = QtCanvas::measureWidth(kFont, p.text);
    const double h = QtCanvas::measureHeight(kFont);
    const double start = p.align == TextAlign::Left     ? 0
                         : p.align == TextAlign::Center ? -w / 2
                                                        : -w;
    const double x = p.at.x(), y = p.at.y();
    switch (p.angle) {
    case 90: // runs up, its top facing left
        return QRectF(x, y - start - w, h, w);
    case 180: // runs left, upside down
        return QRectF(x - start - w, y - h, w, h);
    case 270: // runs down, its top facing right
        return QRectF(x - h, y + start, h, w);
    default:
        return QRectF(x + start, y, w, h);
    }
}

// Each edge of the word's box within 0.01 inch of where it should be; origin is the
// printable area's corner on the sheet, in twips.
void expectPlaced(const PdfText& pdf, int page, const Placed& p, QPointF origin) {
    const auto word = pdf.word(p.text, page);
    ASSERT_TRUE(word) << "\"" << p.text.toStdString() << "\" once on page " << page;
    const QRectF want = expectedBox(p).translated(origin);
    const double tol = kPdfPositionTolerancePoints;
    SCOPED_TRACE(p.text.toStdString() + " at angle " + std::to_string(p.angle));
    EXPECT_NEAR(word->box.left(), pointsFromTwips(want.left()), tol);
    EXPECT_NEAR(word->box.top(), pointsFromTwips(want.top()), tol);
    EXPECT_NEAR(word->box.right(), pointsFromTwips(want.right()), tol);
    EXPECT_NEAR(word->box.bottom(), pointsFromTwips(want.bottom()), tol);
}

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
    const Placed page1[] = {
        {QStringLiteral("Left"), {1440, 1440}, 0, TextAlign::Left},
        {QStringLiteral("Centred"), {5000, 2880}, 0, TextAlign::Center},
        {QStringLiteral("Righted"), {8000, 4000}, 0, TextAlign::Right},
        {QStringLiteral("Up"), {2000, 7000}, 90, TextAlign::Left},
        {QStringLiteral("UpCentred"), {3000, 7000}, 90, TextAlign::Center},
        {QStringLiteral("Upside"), {7000, 6000}, 180, TextAlign::Left},
        {QStringLiteral("Down"), {6000, 1000}, 270, TextAlign::Left},
        {QStringLiteral("DownRighted"), {7000, 5000}, 270, TextAlign::Right},
    };
    const Placed page2{QStringLiteral("Second"), {720, 360}, 0, TextAlign::Left};

    for (const SheetCase& s : sheets) {
        SCOPED_TRACE(s.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
        PdfPrinter printer(path, {s.dpi, s.margins});
        printer.setPaperSize(s.paper);
        printer.setOrientation(s.orientation);
        // Set before the document: the canvas keeps it into the document.
        printer.canvas()->setFont(kFont);

        const int l = s.margins.left.count(), t = s.margins.top.count();
        const int r = s.margins.right.count(), b = s.margins.bottom.count();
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
        for (const Placed& p : page1)
            printer.canvas()->drawText(p.at, p.text, p.angle, p.align);
        printer.canvas()->newPage(); // the canvas's new page is the printer's
        printer.canvas()->drawText(page2.at, page2.text, page2.angle, page2.align);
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
        const QPointF origin(l, t);
        for (const Placed& p : page1)
            expectPlaced(pdf, 1, p, origin);
        expectPlaced(pdf, 2, page2, origin);
        EXPECT_TRUE(pdf.find(page2.text, 1).isEmpty());
    }
}

TEST(PdfPrinter, PaperAndOrientationChangedInADocumentApplyFromTheNextSheet) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mixed.pdf"));
    PdfPrinter printer(path);
    printer.canvas()->setFont(kFont);
    ASSERT_TRUE(printer.beginDocument(QStringLiteral("Mixed")));
    printer.canvas()->drawText(QPoint(1440, 1440), QStringLiteral("Tall"), 0, TextAlign::Left);
    printer.setOrientation(PageOrientation::Landscape);
    printer.newPage();
    EXPECT_EQ(printer.paperWidthTwips(), 15840);
    // Near the landscape sheet's far corner: off a portrait one.
    const Placed wide{QStringLiteral("Wide"), {14000, 10000}, 0, TextAlign::Left};
    printer.canvas()->drawText(wide.at, wide.text, 0, TextAlign::Left);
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
    expectPlaced(pdf, 2, wide, QPointF(0, 0));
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
    ASSERT_EQ(images.size(), 8) << qPrintable(error);
    QSet<int> objects;
    for (const PdfImage& image : images.mid(0, 7)) {
        EXPECT_EQ(image.width, 60);
        objects.insert(image.object);
    }
    EXPECT_EQ(objects.size(), 1) << "the same image is stored once";
    EXPECT_EQ(images[6].page, 4);
    EXPECT_EQ(images[7].page, 5);
    EXPECT_FALSE(objects.contains(images[7].object));
    EXPECT_EQ(pdfPageCount(path), 5);
}

TEST(PdfPrinter, AFileThatCannotBeWrittenOrAnAbortedDocumentLeavesNoFile) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no such folder/out.pdf"));
    PdfPrinter printer(missing);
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
    EXPECT_FALSE(printer.beginDocument(QStringLiteral("Twice")));
    printer.canvas()->drawText(QPoint(0, 0), QStringLiteral("half"), 0, TextAlign::Left);
    printer.abortDocument();
    EXPECT_FALSE(printer.inDocument());
    EXPECT_FALSE(QFile::exists(path));

    {
        PdfPrinter leftOpen(path);
        ASSERT_TRUE(leftOpen.beginDocument(QStringLiteral("Never ended")));
    }
    EXPECT_FALSE(QFile::exists(path)) << "a document never ended is not kept";
}
