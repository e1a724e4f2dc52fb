// Envelopes and label sheets printed to a PDF: each guest's lines land where the drawing
// put them, read back from the file, the first guest on the first label.
#include "lists/envelope_pages.h"
#include "lists/label_pages.h"
#include "platform/pdf_printer.h"
#include "printed_text.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {
// Passes everything to the printer's canvas and keeps where each line was drawn.
class Spy : public Canvas {
public:
    explicit Spy(Canvas& below) : below_(below) {}
    std::vector<PlacedText> placed;

    void setFont(const FontSpec& f) override { below_.setFont(f); }
    FontSpec font() const override { return below_.font(); }
    int textWidth(const QString& t) override { return below_.textWidth(t); }
    int textHeight() override { return below_.textHeight(); }
    void drawText(QPoint at, const QString& text, int angle, TextAlign align) override {
        placed.push_back(PlacedText{text.section(u' ', 0, 0), at, angle, align, below_.font()});
        below_.drawText(at, text, angle, align);
    }
    void drawRect(const QRect& r, const PenSpec& p, std::optional<QColor> f) override {
        below_.drawRect(r, p, f);
    }
    void drawLine(QPoint a, QPoint b, const PenSpec& p) override { below_.drawLine(a, b, p); }
    void drawPath(const QPainterPath& p, std::optional<PenSpec> pen,
                  std::optional<QColor> f) override {
        below_.drawPath(p, pen, f);
    }
    void drawImage(const QImage& i, const QRect& b) override { below_.drawImage(i, b); }
    void setTextTransparent(bool t) override { below_.setTextTransparent(t); }
    void newPage() override { below_.newPage(); }

private:
    Canvas& below_;
};

const QStringList kNames{"Anna", "Bernard", "Clementine", "Dov"};

QStringList addressOf(int i) {
    return {kNames[i] + QStringLiteral(" Guest"), QStringLiteral("%1 Elm Street").arg(i + 10),
            QStringLiteral("Springfield, ST 02134")};
}

// Prints every page of the source as one document; what was drawn, page by page.
std::vector<std::vector<PlacedText>> printAll(PdfPrinter& printer, const PageSource& source,
                                              QPoint shift) {
    std::vector<std::vector<PlacedText>> pages;
    printer.setOrientation(source.orientation());
    EXPECT_TRUE(printer.beginDocument(QStringLiteral("Test")));
    for (int p = 1; p <= source.pageCount(); ++p) {
        if (p > 1)
            printer.newPage();
        Spy spy(*printer.canvas());
        EXPECT_TRUE(source.drawPage(spy, p, shift));
        pages.push_back(spy.placed);
    }
    EXPECT_TRUE(printer.endDocument());
    return pages;
}
} // namespace

TEST(EnvelopeLabelPdf, LinesLandWhereDrawnOnLabelsAndEnvelopes) {
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ORVELLA_KEEP_TEST_PDF"));
    if (!dir.autoRemove())
        std::printf("PDFs in %s\n", qPrintable(dir.path()));
    PdfPrinterOptions options;
    options.margins = PdfMargins{Twips(360), Twips(180), Twips(270), Twips(450)};
    const QPoint shift(-360, -180);
    const FontSpec font{QStringLiteral("Arial"), 12};

    LabelRun labels;
    labels.sheet.name = QStringLiteral("2 x 4 in, 10 per sheet");
    labels.sheet.rows = 5;
    labels.sheet.columns = 2;
    labels.sheet.labelWidth = 4;
    labels.sheet.labelHeight = 2;
    labels.sheet.gapX = 0.1875;
    labels.font = font;
    for (int i = 0; i < kNames.size(); ++i)
        labels.addressees.push_back(addressOf(i));
    labels.returnAddress = {QStringLiteral("Hosts"), QStringLiteral("1 Main Street")};

    EnvelopeSpec upright;
    upright.widthInches = 7.25;
    upright.heightInches = 5.25;
    upright.font = font;
    EnvelopeSpec wide = upright;
    wide.widthInches = 9.5;
    wide.heightInches = 4.125;
    std::vector<EnvelopeContent> contents;
    for (int i = 0; i < kNames.size(); ++i)
        contents.push_back(EnvelopeContent{addressOf(i), labels.returnAddress, {}});

    const LabelPages labelPages(labels);
    const EnvelopePages uprightPages(upright, contents, EnvelopePages::Placement::AsFed, 1);
    const EnvelopePages widePages(wide, contents, EnvelopePages::Placement::AsFed, 0);
    struct Case {
        const char* name;
        const PageSource* source;
        int pages;
    } cases[] = {
        {"labels", &labelPages, 1},
        {"envelopes", &uprightPages, 4},
        {"wide-envelopes", &widePages, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfPrinter printer(dir.filePath(QString::fromLatin1(c.name) + ".pdf"), options);
        const auto drawn = printAll(printer, *c.source, shift);
        const PdfText pdf = readPdfText(printer.filePath());
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        ASSERT_EQ(pdf.pageCount(), c.pages);
        for (int p = 0; p < c.pages; ++p)
            for (const PlacedText& t : drawn[p]) {
                const auto same =
                    std::count_if(drawn[p].begin(), drawn[p].end(),
                                  [&](const PlacedText& o) { return o.text == t.text; });
                if (same == 1) // a word that repeats on the page cannot be told apart
                    expectPrintedAt(pdf, p + 1, t, QPointF(360, 180));
            }
        // The first guest is on the first label, or on the first envelope.
        const auto first = pdf.find(QStringLiteral("Anna"), 1);
        ASSERT_EQ(first.size(), 1);
    }
    // On the label sheet the first guest is in the top-left label.
    PdfPrinter again(dir.filePath(QStringLiteral("first.pdf")), options);
    printAll(again, labelPages, shift);
    const auto anna = readPdfText(again.filePath()).word(QStringLiteral("Anna"));
    ASSERT_TRUE(anna);
    const QRect box = labelRect(labels.sheet, 0, 0);
    EXPECT_GT(anna->box.left(), pointsFromTwips(box.left()));
    EXPECT_LT(anna->box.right(), pointsFromTwips(box.left() + box.width()));
    EXPECT_GT(anna->box.top(), pointsFromTwips(box.top()));
    EXPECT_LT(anna->box.bottom(), pointsFromTwips(box.top() + box.height()));
}
