// Envelopes and label sheets printed to a PDF: each guest's lines land where the drawing
// put them, read back from the file, the first guest on the first label.
#include "lists/envelope_pages.h"
#include "lists/label_pages.h"
#include "platform/pdf_printer.h"
#include "platform/text_files.h"
#include "printed_text.h"

#include <gtest/gtest.h>
#include <map>
#include <QTemporaryDir>

namespace {
// Passes everything to the printer's canvas and keeps where each line was drawn.
class Spy : public Canvas {
public:
    // The spy keeps a reference to the printer's canvas, so that canvas must outlive it.
    explicit Spy(Canvas& below) : below_(below) {}
    // Holds one record per drawText call, in call order.
    std::vector<PlacedText> placed;

    void setFont(const FontSpec& f) override { below_.setFont(f); }
    FontSpec font() const override { return below_.font(); }
    int textWidth(const QString& t) override { return below_.textWidth(t); }
    int textHeight() override { return below_.textHeight(); }
    // Only the first word of each text is recorded, because the PDF check matches words rather
    // than whole lines. The font stored is the one the wrapped canvas reports after any forwarded
    // setFont.
    void drawText(QPoint at, const QString& text, int angle, TextAlign align) override {
        placed.push_back(PlacedText{text.section(u' ', 0, 0), at, angle, align, below_.font()});
        // The whole text is still passed on, so the PDF holds the full line.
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

// Four guests is fewer than one label sheet holds, and it gives one envelope each.
const QStringList kNames{"Anna", "Bernard", "Clementine", "Dov"};

// Each guest gets three lines. The street number is the index plus ten, so each guest's street
// differs; index 0 gives "10 Elm Street".
QStringList addressOf(int i) {
    return {kNames[i] + QStringLiteral(" Guest"), QStringLiteral("%1 Elm Street").arg(i + 10),
            QStringLiteral("Springfield, ST 02134")};
}

// Prints every page of the source as one document; what was drawn, page by page.
std::vector<std::vector<PlacedText>> printAll(PdfPrinter& printer, const PageSource& source,
                                              QPoint shift) {
    std::vector<std::vector<PlacedText>> pages;
    // The orientation must be set before beginDocument opens the file.
    printer.setOrientation(source.orientation());
    EXPECT_TRUE(printer.beginDocument(QStringLiteral("Test")));
    for (int p = 1; p <= source.pageCount(); ++p) {
        // beginDocument opens the first page, so newPage is called only between pages.
        if (p > 1)
            printer.newPage();
        // A fresh spy for each page keeps that page's records apart from the others. Pages are
        // numbered from 1.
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
    // When the keep-PDF environment variable is set, the directory is not removed and its path is
    // printed so the files can be inspected.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("ORVELLA_KEEP_TEST_PDF"));
    if (!dir.autoRemove())
        std::printf("PDFs in %s\n", qPrintable(dir.path()));
    PdfPrinterOptions options;
    options.margins = PdfMargins{Twips(360), Twips(180), Twips(270), Twips(450)};
    // The shift is the first two margin values negated, and the same two values are passed as the
    // offset to expectPrintedAt below.
    const QPoint shift(-360, -180);
    const FontSpec font{QStringLiteral("Arial"), 12};

    LabelRun labels;
    labels.sheet.name = QStringLiteral("2 x 4 in, 10 per sheet");
    labels.sheet.rows = 5;
    labels.sheet.columns = 2;
    // Five rows of two 4 by 2 inch labels make ten per sheet, so the four guests fit on one page.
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
    // The upright envelopes use feed 1 and the wide ones feed 0. Four contents give four pages for
    // each set.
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
        // The PDF must have exactly as many pages as the source drew.
        ASSERT_EQ(pdf.pageCount(), c.pages);
        for (int p = 0; p < c.pages; ++p)
            for (const PlacedText& t : drawn[p]) {
                // Matches are counted among this page's records only. Every address shares words
                // such as "Guest", "Elm" and "Springfield", so mostly first names and street
                // numbers get checked.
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
    // The label at row 0, column 0 is in twips while the word box is in points, so the label edges
    // are converted before comparing.
    const QRect box = labelRect(labels.sheet, 0, 0);
    EXPECT_GT(anna->box.left(), pointsFromTwips(box.left()));
    EXPECT_LT(anna->box.right(), pointsFromTwips(box.left() + box.width()));
    EXPECT_GT(anna->box.top(), pointsFromTwips(box.top()));
    EXPECT_LT(anna->box.bottom(), pointsFromTwips(box.top() + box.height()));
}

namespace {
std::vector<LabelTemplate> shippedSheets() {
    // Parses the label file found in the application directory. A missing file gives an empty
    // list, and any parse problems are discarded.
    const std::optional<QString> text = readTextFile(QStringLiteral(ORVELLA_APP_DIR "/labels.dat"));
    Diagnostics ignored;
    return text ? parseLabelTemplates(*text, QStringLiteral("labels.dat"), ignored).templates
                : std::vector<LabelTemplate>{};
}

// A word's label: the one whose box holds the word's centre; -1 for none.
int labelOf(const LabelTemplate& sheet, const PdfWord& word) {
    // Labels are numbered row by row, so with 3 columns, k = 4 is row 1, column 1.
    for (int k = 0; k < sheet.perSheet(); ++k) {
        const QRect r = labelRect(sheet, k / sheet.columns, k % sheet.columns);
        // The box is converted to points to compare with PDF word boxes. Only the word's centre
        // decides which label it belongs to.
        const QRectF box(pointsFromTwips(r.left()), pointsFromTwips(r.top()),
                         pointsFromTwips(r.width()), pointsFromTwips(r.height()));
        if (box.contains(word.box.center()))
            return k;
    }
    return -1;
}
} // namespace

TEST(EnvelopeLabelPdf, EveryShippedSheetKeepsEachLineInItsLabelAndClearOfTheNext) {
    QTemporaryDir dir;
    const std::vector<LabelTemplate> sheets = shippedSheets();
    // Fewer than eight sheets fails here, and that includes the case where the file could not be
    // read.
    ASSERT_GE(sheets.size(), 8u);
    // Four long lines that will not fit small labels at a readable size, set beside a three-line
    // short address that should fit on any sheet.
    const QStringList longAddress{
        QStringLiteral("Dr. and Mrs. Maximilian Featherstonehaugh-Worthington"),
        QStringLiteral("Apartment 1200, The Grand Harbour View Residences"),
        QStringLiteral("1234 North Westminster Boulevard Extension"),
        QStringLiteral("Springfield Heights, ST 02134-5678")};
    const QStringList shortAddress{QStringLiteral("Ada Lund"), QStringLiteral("1 Elm St"),
                                   QStringLiteral("Lund, ST 02134")};
    const AddressStyle styles[] = {AddressStyle::Block, AddressStyle::Centered,
                                   AddressStyle::Indented};
    for (const LabelTemplate& sheet : sheets) {
        SCOPED_TRACE(sheet.name.toStdString());
        // One document per sheet, reusing the same file name. Each style prints on its own page,
        // in the order of the styles array.
        PdfPrinter printer(dir.filePath(QStringLiteral("sheet.pdf")));
        ASSERT_TRUE(printer.beginDocument(QStringLiteral("Labels")));
        // Diagnostics are kept per style so each page's left-off reports can be matched to that
        // page.
        Diagnostics told[3];
        for (int s = 0; s < 3; ++s) {
            LabelRun run;
            run.sheet = sheet;
            run.style = styles[s];
            run.font = FontSpec{QStringLiteral("Times New Roman"), 12};
            run.addressees = {longAddress, shortAddress};
            if (s > 0)
                printer.newPage();
            // Page 1 of each run is drawn, and the two addressees fill only the first two labels.
            ASSERT_TRUE(LabelPages(run, &told[s]).drawPage(*printer.canvas(), 1, QPoint()));
        }
        ASSERT_TRUE(printer.endDocument());
        const PdfText pdf = readPdfText(printer.filePath());
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(int(styles[s]));
            // The short address always prints; the long one prints or is said to be left off.
            EXPECT_EQ(pdf.find(QStringLiteral("Ada"), s + 1).size(), 1);
            bool leftOff = false;
            for (const Diagnostic& d : told[s].items())
                leftOff |= d.title == QLatin1String(kLabelLeftBlankTitle);
            // EXPECT_NE on two booleans means exactly one holds. The long surname is printed once
            // when no left-blank diagnostic was given, and is absent when one was.
            EXPECT_NE(pdf.find(QStringLiteral("Featherstonehaugh-Worthington"), s + 1).size() == 1,
                      leftOff);
            // Per label, its lines by their top: inside the label, none into the next.
            std::map<int, std::map<int, QRectF>> lines; // label -> line top -> line box
            for (const PdfWord& w : pdf.words) {
                if (w.page != s + 1)
                    continue;
                const int k = labelOf(sheet, w);
                // Every word must fall in some label, so a word lying between labels fails here.
                ASSERT_GE(k, 0) << w.text.toStdString() << " lies outside every label";
                const QRect r = labelRect(sheet, k / sheet.columns, k % sheet.columns);
                // Half a point of slack allows glyph boxes that reach just past a label edge.
                const double tol = 0.5;
                EXPECT_GE(w.box.left(), pointsFromTwips(r.left()) - tol) << w.text.toStdString();
                EXPECT_LE(w.box.right(), pointsFromTwips(r.left() + r.width()) + tol)
                    << w.text.toStdString();
                EXPECT_GE(w.box.top(), pointsFromTwips(r.top()) - tol) << w.text.toStdString();
                EXPECT_LE(w.box.bottom(), pointsFromTwips(r.top() + r.height()) + tol)
                    << w.text.toStdString();
                // Words are grouped into lines by their top, rounded to a tenth of a point; tops
                // of 100.04 and 100.02 both key 1000. A line's box is the union of its words'
                // boxes.
                QRectF& line = lines[k][int(std::lround(w.box.top() * 10))];
                line = line.isNull() ? w.box : line.united(w.box);
            }
            // std::map keeps tops in ascending order, so each line is compared with the line just
            // above it, allowing 0.3 point of overlap.
            for (const auto& [k, byTop] : lines) {
                const QRectF* above = nullptr;
                for (const auto& [top, line] : byTop) {
                    if (above) {
                        EXPECT_LE(above->bottom(), line.top() + 0.3) << "label " << k;
                    }
                    above = &line;
                }
            }
        }
    }
}
