/*
 * Tests the printout drawings by playing them onto a RecordingCanvas, which keeps each text and
 * rectangle op with its page. The tests can then check pagination and twip positions. The helper
 * textsOn picks out recorded text ops by content and, optionally, by page. catalogueOf builds
 * thumbnail input of identical designs whose picture callback can log the boxes it is handed. The
 * tests cover catalogue paging and geometry, the wide and tall paper-sample arrangements, and the
 * dimensions test sheet.
 */
#include "paper/custom_paper.h"
#include "platform/recording_canvas.h"
#include "print/paper_printouts.h"

#include "qstring_print.h"

#include <gtest/gtest.h>

namespace {
using Op = RecordingCanvas::Op;
using Kind = RecordingCanvas::Kind;

// A negative page means any page.
std::vector<Op> textsOn(const RecordingCanvas& c, const QString& text, int page = -1) {
    std::vector<Op> out;
    for (const Op& op : c.ofKind(Kind::Text))
        if (op.text == text && (page < 0 || op.page == page))
            out.push_back(op);
    return out;
}

ThumbnailCatalogueInput catalogueOf(int designs, std::vector<QRect>* painted = nullptr) {
    ThumbnailCatalogueInput in;
    in.sourceLine = QStringLiteral("Simple Elegance / 1 Garden Row / Springfield / 555-0100");
    for (int i = 0; i < designs; ++i) {
        ThumbnailEntry e;
        e.name = QStringLiteral("Design %1").arg(i + 1);
        e.description = QStringLiteral("Plain border");
        e.sample = QSizeF(5.5, 8.5);
        e.pictureBox = QRectF(0.5, 0.5, 4.5, 7.5);
        // The vector pointer is captured by value. When it is null the callback only reports
        // success, so the design still counts as having a picture.
        e.picture = [painted](Canvas&, const QRect& box) {
            if (painted)
                painted->push_back(box);
            return true;
        };
        in.designs.push_back(e);
    }
    return in;
}
} // namespace

TEST(ThumbnailCatalogue, SixteenToAPageAndTheDisclaimerFromTheSecondPage) {
    struct Row {
        int designs;
        int pages;
    };
    // The rows expect one page even for zero designs, and one more page for each further 16: 17
    // designs give 2 pages, 33 give 3.
    for (const Row r : {Row{0, 1}, Row{16, 1}, Row{17, 2}, Row{33, 3}}) {
        RecordingCanvas c;
        EXPECT_EQ(drawThumbnailCatalogue(c, catalogueOf(r.designs)), r.pages) << r.designs;
        EXPECT_EQ(c.pageCount(), r.pages) << r.designs;
        const QString disclaimer =
            QStringLiteral("(Illustration artwork and color do not represent Vendor's quality)");
        // The disclaimer must be absent from the first page and appear exactly once on each later
        // page, while the title appears once per page.
        EXPECT_TRUE(textsOn(c, disclaimer, 0).empty()) << r.designs;
        for (int page = 1; page < r.pages; ++page)
            EXPECT_EQ(textsOn(c, disclaimer, page).size(), 1u) << r.designs;
        EXPECT_EQ(int(textsOn(c, QStringLiteral("Ensemble Paper Thumbnails")).size()), r.pages);
    }
    // The 17th design must be the only one to spill onto the page at index 1.
    RecordingCanvas c;
    drawThumbnailCatalogue(c, catalogueOf(17));
    const auto last = textsOn(c, QStringLiteral("Design 17"));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].page, 1);
}

TEST(ThumbnailCatalogue, ThumbnailsSitCentredInTheirColumns) {
    std::vector<QRect> painted;
    RecordingCanvas c;
    drawThumbnailCatalogue(c, catalogueOf(6, &painted));
    // A 5.5 x 8.5 sample at 0.18: 0.99 x 1.53 inches, centred in a 1.875 inch column.
    const auto frames = c.ofKind(Kind::Rect);
    ASSERT_EQ(frames.size(), 6u);
    // 0.99 inch is 1425.6 twips, rounded to 1426, and 1.53 inch becomes 2203. The column is 2700
    // twips wide, so the inset is (2700 - 1426) / 2 = 637 after the 720 twip left margin, and the
    // top sits at 1 inch, which is 1440.
    EXPECT_EQ(frames[0].rect, QRect(720 + 637, 1440, 1426, 2203));
    // The sixth design: second row (top 1 + 2.3 inches), second column (0.5 + 1.875).
    EXPECT_EQ(frames[5].rect.topLeft(), QPoint(3420 + 637, 4752));
    ASSERT_EQ(painted.size(), 6u);
    // The picture box is scaled by 0.18 too. Its 0.5 inch origin gives 0.09 inch, about 130 twips,
    // inside the frame, and 4.5 x 7.5 gives 1166 x 1944.
    EXPECT_EQ(painted[0], QRect(1357 + 130, 1440 + 130, 1166, 1944));
}

TEST(ThumbnailCatalogue, ADesignWithoutAPictureShowsNoOtherPicture) {
    ThumbnailCatalogueInput in = catalogueOf(3);
    in.designs[1].picture = nullptr; // no sample, or a sample that could not be read
    RecordingCanvas c;
    drawThumbnailCatalogue(c, in);
    // Only the two designs with a picture get a frame rectangle.
    EXPECT_EQ(c.ofKind(Kind::Rect).size(), 2u) << "no frame for the design without picture";
    const auto name = textsOn(c, QStringLiteral("Design 2"));
    ASSERT_EQ(name.size(), 1u);
    // The name of the design without a picture must sit at this fixed height in its cell, with the
    // "not available" text placed below it.
    EXPECT_EQ(name[0].at.y(), 1440 + 778 + 72);
    const auto missing = textsOn(c, QStringLiteral("Picture not Available"));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_GT(missing[0].at.y(), name[0].at.y());
}

TEST(PaperSample, WideAndTallSamplesTakeTheirArrangement) {
    struct Row {
        bool wide;
        QRect large, small;
        QSizeF largeNatural; // empty: the picture fills its box
        QRect largeArt;      // inside the large figure
    };
    // The large box is drawn at half scale: 4.5 inch becomes 2.25 inch, which is 3240 twips, and
    // the 0.25 / 0.35 inch origin becomes 180 / 252.
    const QRect square(180, 252, 3240, 3240);
    // A tall picture in the square box keeps its shape, centred across the box.
    const QRect tall(180 + 540, 252, 2160, 3240);
    // A wide sample puts the small figure below the large one, a tall sample puts it to the right,
    // and the third row only adds a natural size to the tall case.
    for (const Row& r :
         {Row{true, {1008, 1440, 6120, 3960}, {1008, 6048, 3960, 3060}, {}, square},
          Row{false, {1440, 2160, 3960, 6120}, {6840, 2160, 3960, 3060}, {}, square},
          Row{false, {1440, 2160, 3960, 6120}, {6840, 2160, 3960, 3060}, {1000, 1500}, tall}}) {
        PaperSampleInput in;
        in.designText = QStringLiteral("Fine Rule A simple ruled border");
        in.wide = r.wide;
        std::vector<QRect> art;
        in.largeArtwork = [&art](Canvas&, const QRect& box) {
            art.push_back(box);
            return true;
        };
        in.largeBox = QRectF(0.25, 0.35, 4.5, 4.5);
        in.largeNatural = r.largeNatural;
        // A box measured on a folded 10 x 7 sheet is shrunk into the small figure.
        in.smallArtwork = in.largeArtwork;
        in.smallBox = QRectF(5.5, 0.5, 4, 6);
        RecordingCanvas c;
        drawPaperSample(c, in);
        std::vector<QRect> outlines;
        for (const Op& op : c.ofKind(Kind::Rect))
            if (op.pen && op.pen->widthTwips == 6 && !op.fill)
                outlines.push_back(op.rect);
        // The two card figures, then the four diagram sheets.
        ASSERT_GE(outlines.size(), 2u);
        EXPECT_EQ(outlines[0], r.large);
        EXPECT_EQ(outlines[1], r.small);
        ASSERT_EQ(art.size(), 2u);
        // The expected art box is given relative to the large figure and moved by its top-left
        // corner.
        EXPECT_EQ(art[0], r.largeArt.translated(r.large.topLeft()));
        EXPECT_TRUE(r.small.contains(art[1])) << "the folded sheet's art stays on its card";
        // The small art must keep the 4 x 6 shape of smallBox to within 1 percent.
        EXPECT_NEAR(double(art[1].width()) / art[1].height(), 4.0 / 6.0, 0.01);
        EXPECT_EQ(textsOn(c, QStringLiteral("Use Long Grain Stock")).size(), 1u);
    }
}

TEST(DimensionsTest, EveryCardShowsItsMeasurementsInTheUnit) {
    DimensionsTestInput in;
    in.layout = standardCustomSet().slot(1);
    in.paperLine = QStringLiteral("PAPER: CUSTOM / Custom Paper Stock");
    in.slotName = QStringLiteral("Invitation Primary");
    in.format = [](double inches) { return formatLength(inches, LengthUnit::Fractions, 0.125); };
    in.printableCorner = QPoint(360, 240);
    RecordingCanvas c;
    const auto cards = drawDimensionsTest(c, in);
    ASSERT_EQ(cards.size(), 1u);
    // The one card is expected at the origin, 5 x 7 inches (7200 x 10080 twips).
    EXPECT_EQ(cards[0], QRect(0, 0, 7200, 10080));
    const auto title = textsOn(c, QStringLiteral("WORDING AREA"));
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].at.y(), 720 + 180);
    EXPECT_EQ(textsOn(c, QStringLiteral("7-2/8")).size(), 1u) << "the envelope width";
    const auto paper = textsOn(c, in.paperLine);
    ASSERT_EQ(paper.size(), 1u);
    // The paper line is drawn exactly at the printable corner passed in.
    EXPECT_EQ(paper[0].at, QPoint(360, 240));
    // The input sets no artwork, so no artwork label is expected.
    EXPECT_TRUE(textsOn(c, QStringLiteral("Artwork: ")).empty()) << "no artwork lines";
}
