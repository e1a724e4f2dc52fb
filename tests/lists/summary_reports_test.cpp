// The wordings summary printed to a PDF and read back: every box's title stays inside its
// box, however long the name of the paper it prints on.
#include "lists/summary_reports.h"
#include "platform/pdf_printer.h"

#include "pdf_text.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {
// Item i's box as drawn, in PDF points.
QRectF boxPoints(int item) {
    const QRect r = wordingBoxRect(item);
    return QRectF(pointsFromTwips(r.x()), pointsFromTwips(r.y()), pointsFromTwips(r.width() - 50),
                  pointsFromTwips(r.height() - 50));
}

// The words of the page that lie wholly inside the box, in reading order.
QString wordsInside(const PdfText& pdf, const QRectF& box) {
    QList<PdfWord> inside;
    for (const PdfWord& w : pdf.words)
        if (box.contains(w.box))
            inside.append(w);
    std::sort(inside.begin(), inside.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top()
                                                       : a.box.left() < b.box.left();
    });
    QStringList texts;
    for (const PdfWord& w : inside)
        texts.append(w.text);
    return texts.join(u' ');
}
} // namespace

TEST(WordingSummaryPdf, EveryBoxTitleStaysInsideItsBox) {
    struct Case {
        const char* name;
        QString layout;
        bool shortened; // too long even on two lines of the smallest type
    };
    const Case cases[] = {
        {"a short paper name", QStringLiteral("Flat Card 5 x 7"), false},
        {"the longest shipped paper name",
         QStringLiteral("Flat Card 4.25 x 5.5 (4 up) (feed reversed)"), false},
        {"a long custom paper name",
         QStringLiteral("Grandmother's Ivory Linen Cardstock 4.25 x 5.5 (4 up)"), false},
        {"a custom name too long for two lines",
         QStringLiteral("Extraordinarily Long Handmade Cotton Rag Paper From The Old Mill By "
                        "The River 4.25 x 5.5 (4 up)"),
         true},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordingSummary summary;
        summary.heading = ReportHeading{QStringLiteral("Wedding"), QStringLiteral("Anna and Ben"),
                                        QStringLiteral("5/4/2027")};
        summary.fontName = QStringLiteral("Times New Roman");
        for (int item = 0; item < kWordingSummaryBoxes; ++item) {
            summary.boxes[std::size_t(item)].title = wordingBoxTitle(item);
            summary.boxes[std::size_t(item)].layoutName = c.layout;
        }
        const WordingSummaryPage page(summary);
        PdfPrinter printer(dir.filePath(QStringLiteral("summary.pdf")));
        ASSERT_TRUE(printer.beginDocument(QStringLiteral("Test")));
        ASSERT_TRUE(page.drawPage(*printer.canvas(), 1, QPoint(0, 0)));
        ASSERT_TRUE(printer.endDocument());
        if (const QString shots = qEnvironmentVariable("ORVELLA_SCREENSHOT_DIR"); !shots.isEmpty())
            QFile::copy(printer.filePath(),
                        shots + QStringLiteral("/wordings-summary-%1.pdf").arg(&c - cases));
        const PdfText pdf = readPdfText(printer.filePath());
        ASSERT_TRUE(pdf.error.isEmpty()) << qPrintable(pdf.error);

        for (int item = 0; item < kWordingSummaryBoxes; ++item) {
            const QString title = wordingBoxTitle(item) + QStringLiteral(" using ");
            const QString read = wordsInside(pdf, boxPoints(item));
            if (c.shortened) {
                EXPECT_TRUE(read.startsWith(title)) << qPrintable(read);
                EXPECT_TRUE(read.endsWith(QStringLiteral("..."))) << qPrintable(read);
            } else {
                EXPECT_EQ(read.toStdString(), (title + c.layout).toStdString());
            }
        }
        // Nothing of a title lies outside the boxes: no word runs over into a neighbour.
        // Every title is set in one size.
        double lowest = 1e9, highest = 0;
        for (const PdfWord& w : pdf.words) {
            if (w.box.top() < pointsFromTwips(1440) || w.box.top() > pointsFromTwips(14400))
                continue; // the heading and the footer
            lowest = std::min(lowest, w.box.height());
            highest = std::max(highest, w.box.height());
            bool inBox = false;
            for (int item = 0; item < kWordingSummaryBoxes; ++item)
                inBox = inBox || boxPoints(item).contains(w.box);
            EXPECT_TRUE(inBox) << qPrintable(w.text);
        }
        EXPECT_LT(highest - lowest, 0.1);
    }
}
