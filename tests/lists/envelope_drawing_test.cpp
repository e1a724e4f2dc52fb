/*
 * Checks the envelope drawing functions against a recording canvas that measures text with fixed
 * metrics, so each test can recompute the expected positions itself. Helpers build a 7.25 by
 * 7.25-style spec (7.25 by 5.25 inches) and a fixed set of guest, return and inner-envelope lines.
 * Each test lays out or draws one envelope and checks one thing: which blocks a spec yields, where
 * lines land for each style, how a long line shrinks, how a bad size or font is reported, or where
 * an envelope sits on a fed page. Sizes are in twips, 1440 per inch, so this spec is 10440 by
 * 7560.
 */
#include "lists/envelope_drawing.h"
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

namespace {
using Kind = RecordingCanvas::Kind;

// By default this is an invitation with both the guest block and the return block on the front.
// Tests change the size, style or flags on the returned copy.
EnvelopeSpec a7(EnvelopeItem item = EnvelopeItem::Invitation,
                EnvelopeLayout layout = EnvelopeLayout::FrontWithReturn) {
    EnvelopeSpec e;
    e.widthInches = 7.25;
    e.heightInches = 5.25;
    e.item = item;
    e.layout = layout;
    return e;
}

EnvelopeContent content() {
    EnvelopeContent c;
    c.guestAddress = {QStringLiteral("Mr. and Mrs. Guest"), QStringLiteral("12 Elm Street"),
                      QStringLiteral("Springfield, ST 02134")};
    c.returnAddress = {QStringLiteral("The Hosts"), QStringLiteral("1 Main Street"),
                       QStringLiteral("Mytown, ST 12345")};
    c.innerName = {QStringLiteral("Mr. and Mrs. Guest"), QStringLiteral("Miss Guest")};
    return c;
}

// Returns the first placed line whose text matches exactly, or nullptr if none does. Tests look
// lines up by text because they do not check the order of the result.
const PlacedLine* find(const std::vector<PlacedLine>& lines, const QString& text) {
    for (const PlacedLine& l : lines)
        if (l.text == text)
            return &l;
    return nullptr;
}
} // namespace

TEST(AddressLines, CloseUpAndInnerEnvelopeSplit) {
    GuestRecord g;
    g.name_line = QStringLiteral("Mr. and Mrs. John");
    g.last_name = QStringLiteral("Guest");
    g.rebuildFullName();
    g.address1 = QStringLiteral("12 Elm Street");
    g.city_state_zip = QStringLiteral("Springfield, ST 02134");
    // The close-up address is the full name followed by the first address line and the city line,
    // with no blank lines between them.
    EXPECT_EQ(guestAddressLines(g), (QStringList{g.full_name, g.address1, g.city_state_zip}));
    struct Case {
        QString inner;
        QStringList lines;
    } cases[] = {
        {QStringLiteral(" Mr. and Mrs. Guest / Miss Guest "),
         {QStringLiteral("Mr. and Mrs. Guest"), QStringLiteral("Miss Guest")}},
        {QStringLiteral("Mr. and Mrs. Guest"), {QStringLiteral("Mr. and Mrs. Guest")}},
        {QStringLiteral("A/B/C"), {QStringLiteral("A"), QStringLiteral("B/C")}},
        {QString(), {}},
    };
    // Each inner-envelope string is trimmed and split at its first slash only. "A/B/C" gives "A"
    // and "B/C", and an empty string gives no lines at all.
    for (const Case& k : cases) {
        g.inner_envelope = k.inner;
        EXPECT_EQ(innerEnvelopeLines(g), k.lines) << k.inner.toStdString();
    }
}

TEST(Envelope, BlocksByItemAndLayout) {
    struct Case {
        EnvelopeItem item;
        EnvelopeLayout layout;
        std::vector<EnvelopeBlock::Content> contents;
    } cases[] = {
        {EnvelopeItem::Invitation,
         EnvelopeLayout::FrontWithReturn,
         {EnvelopeBlock::GuestAddress, EnvelopeBlock::ReturnAddress}},
        {EnvelopeItem::Announcement,
         EnvelopeLayout::FrontAddresseeOnly,
         {EnvelopeBlock::GuestAddress}},
        {EnvelopeItem::Invitation,
         EnvelopeLayout::FlapReturnAddress,
         {EnvelopeBlock::ReturnAddress}},
        {EnvelopeItem::Invitation, EnvelopeLayout::InnerEnvelope, {EnvelopeBlock::InnerName}},
        {EnvelopeItem::Respond, EnvelopeLayout::InnerEnvelope, {EnvelopeBlock::ReturnAddress}},
        // Only invitations and announcements choose a layout.
        {EnvelopeItem::ThankYou,
         EnvelopeLayout::FlapReturnAddress,
         {EnvelopeBlock::GuestAddress, EnvelopeBlock::ReturnAddress}},
    };
    // Only the content kind of each block is compared, in order. The item and layout numbers
    // streamed after the check name the failing case.
    for (const Case& k : cases) {
        std::vector<EnvelopeBlock::Content> got;
        for (const EnvelopeBlock& b : envelopeBlocks(a7(k.item, k.layout)))
            got.push_back(b.content);
        EXPECT_EQ(got, k.contents) << int(k.item) << " " << int(k.layout);
    }
}

TEST(Envelope, FrontWithReturnPlacesBothBlocks) {
    RecordingCanvas c;
    Diagnostics d;
    const auto lines = layoutEnvelope(c, a7(), content(), d);
    // There are three guest lines and three return-address lines.
    ASSERT_EQ(lines.size(), 6u);
    // The guest's block is centred across at half the height; Block style aligns left.
    const PlacedLine* name = find(lines, QStringLiteral("Mr. and Mrs. Guest"));
    const PlacedLine* city = find(lines, QStringLiteral("Springfield, ST 02134"));
    const int longest = RecordingCanvas::measureWidth(FontSpec{{}, name->points}, city->text);
    // Worked: the spec is 10440 twips wide, so the block starts at 5220 minus half the city line's
    // width, since that is the longest line at this size. The first line sits at 3780, which is
    // half of 7560.
    EXPECT_EQ(name->at, QPoint(7.25 * 1440 / 2 - longest / 2, 5.25 * 1440 / 2));
    EXPECT_EQ(city->at.x(), name->at.x());
    // The return address starts 432 twips, 0.3 inch, in from both the left and the top edges.
    EXPECT_EQ(find(lines, QStringLiteral("The Hosts"))->at, QPoint(432, 432));
    EXPECT_TRUE(d.empty());
}

TEST(Envelope, StylesPlaceLinesAcross) {
    for (AddressStyle style :
         {AddressStyle::Block, AddressStyle::Centered, AddressStyle::Indented}) {
        EnvelopeSpec e = a7(EnvelopeItem::Invitation, EnvelopeLayout::FrontAddresseeOnly);
        e.style = style;
        RecordingCanvas c;
        Diagnostics d;
        const auto lines = layoutEnvelope(c, e, content(), d);
        ASSERT_EQ(lines.size(), 3u);
        // All three lines share one size, so the third line, the city line, is the longest and
        // sets the block's left edge.
        const int mid = e.sizeTwips().width() / 2;
        const FontSpec f{{}, lines[0].points};
        const int longest = RecordingCanvas::measureWidth(f, lines[2].text);
        const int left = mid - longest / 2;
        for (int i = 0; i < 3; ++i) {
            const int w = RecordingCanvas::measureWidth(f, lines[i].text);
            // Block keeps every line at the left edge, and Centered centres each line on its own
            // width. Indented adds 115.2 twips per line, rounded, starting with the first line.
            const int expected = style == AddressStyle::Block ? left
                                 : style == AddressStyle::Centered
                                     ? mid - w / 2
                                     : left + int(115.2 * (i + 1) + 0.5);
            EXPECT_NEAR(lines[i].at.x(), expected, 1) << int(style) << " line " << i;
        }
        // Centred vertically: as much room above as below.
        const int h = RecordingCanvas::measureHeight(f);
        // Worked: three lines of height h leave 7560 - 3h of free space, so the first line's top
        // is half of that.
        EXPECT_NEAR(lines[0].at.y(), (e.sizeTwips().height() - 3 * h) / 2, 1);
    }
}

TEST(Envelope, LongNameShrinksWithinSevenTenthsOfTheWidth) {
    EnvelopeContent c = content();
    c.guestAddress[0] =
        QStringLiteral("The Honorable Mr. and Mrs. Alexander Bartholomew Guest III");
    RecordingCanvas canvas;
    Diagnostics d;
    const auto lines = layoutEnvelope(canvas, a7(), c, d);
    const PlacedLine* name = find(lines, c.guestAddress[0]);
    ASSERT_TRUE(name);
    // The guest block would otherwise use 14 points, the size the return address keeps. The long
    // name forces a smaller size.
    EXPECT_LT(name->points, 14.0);
    // 0.7 of 10440 twips is 7308, and the shrunk name must stay under that width.
    EXPECT_LT(RecordingCanvas::measureWidth(FontSpec{{}, name->points}, name->text),
              0.7 * 7.25 * 1440);
    // The return address keeps its own size.
    EXPECT_DOUBLE_EQ(find(lines, QStringLiteral("The Hosts"))->points, 14.0);
}

TEST(Envelope, InnerEnvelopeIsAlwaysCentred) {
    EnvelopeSpec e = a7(EnvelopeItem::Invitation, EnvelopeLayout::InnerEnvelope);
    // Indented is set so the test shows that the inner envelope ignores the style.
    e.style = AddressStyle::Indented;
    RecordingCanvas c;
    Diagnostics d;
    const auto lines = layoutEnvelope(c, e, content(), d);
    ASSERT_EQ(lines.size(), 2u);
    const FontSpec f{{}, lines[0].points};
    // Each line's centre, its start plus half its width, must fall within one twip of 5220.
    for (const PlacedLine& l : lines)
        EXPECT_NEAR(l.at.x() + RecordingCanvas::measureWidth(f, l.text) / 2,
                    e.sizeTwips().width() / 2, 1);
}

TEST(Envelope, NoSizeOrUnmeasurableFontIsReportedNotLooped) {
    EnvelopeSpec e = a7();
    // A zero width must give an empty result and exactly one diagnostic instead of a layout.
    e.widthInches = 0;
    RecordingCanvas c;
    Diagnostics d;
    EXPECT_TRUE(layoutEnvelope(c, e, content(), d).empty());
    EXPECT_EQ(d.size(), 1u);

    // A canvas whose text always measures zero wide could never push a line under a limit. The
    // layout must stop with a single error instead of shrinking forever.
    struct Zero : RecordingCanvas {
        int textWidth(const QString&) override { return 0; }
    } zero;
    Diagnostics d2;
    EXPECT_TRUE(layoutEnvelope(zero, a7(), content(), d2).empty());
    ASSERT_EQ(d2.size(), 1u);
    EXPECT_EQ(d2.items()[0].level, DiagnosticLevel::Error);
}

TEST(Envelope, FeedPlacesTheEnvelopeAcrossThePage) {
    // This is a Letter page in twips, 8.5 by 11 inches.
    const QSize letter(12240, 15840);
    EnvelopeSpec upright = a7();
    EnvelopeSpec wide = a7();
    wide.widthInches = 9.5;
    wide.heightInches = 4.125;
    struct Case {
        const EnvelopeSpec* e;
        int feed;
        QRect rect;
    } cases[] = {
        {&upright, 0, QRect(0, 0, 10440, 7560)},    {&upright, 1, QRect(900, 0, 10440, 7560)},
        {&upright, 2, QRect(1800, 0, 10440, 7560)}, {&wide, 0, QRect(0, 0, 5940, 13680)},
        {&wide, 1, QRect(3150, 0, 5940, 13680)},    {&wide, 2, QRect(6300, 0, 5940, 13680)},
    };
    // Worked: feed 0 puts the envelope at the left, feed 1 centres it at (12240 - 10440) / 2 =
    // 900, and feed 2 puts it at the right, 1800. The 9.5 by 4.125 inch envelope is turned, so it
    // is 5940 wide and 13680 tall, and its offsets are 0, 3150 and 6300.
    for (const Case& k : cases)
        EXPECT_EQ(envelopeOnPage(*k.e, k.feed, letter), k.rect) << k.feed;
}

TEST(Envelope, WideEnvelopeIsTurnedPlainAndFirstLineNotIndented) {
    EnvelopeSpec e = a7();
    e.widthInches = 9.5;
    e.heightInches = 4.125;
    e.style = AddressStyle::Indented;
    // Bold and test print are set so the test can show two things: turned text is drawn without
    // bold, and the test print adds one outline rectangle.
    e.font.bold = true;
    e.testPrint = true;
    // 9.5 by 4.125 inches counts as wide, so the envelope is drawn turned on the page.
    ASSERT_TRUE(e.wide());
    RecordingCanvas c;
    Diagnostics d;
    // The shift moves the whole drawing, so the expected rectangle is translated by the same
    // amount.
    const QPoint shift(-90, -60);
    drawEnvelopeOnPage(c, e, content(), 1, QSize(12240, 15840), shift, d);
    const QRect place = envelopeOnPage(e, 1, QSize(12240, 15840)).translated(shift);
    const auto texts = c.ofKind(Kind::Text);
    // The three guest lines are drawn first and the return address after them, so texts[3] is the
    // return address's first line.
    ASSERT_EQ(texts.size(), 6u);
    for (const auto& op : texts) {
        EXPECT_EQ(op.angle, 90) << op.text.toStdString();
        EXPECT_FALSE(op.font.bold);
        EXPECT_TRUE(place.contains(op.at)) << op.text.toStdString();
    }
    // The return address in the corner: near the top edge (left) and the left end (bottom).
    const auto& hosts = texts[3];
    EXPECT_EQ(hosts.text, QStringLiteral("The Hosts"));
    // Worked: the 432 twips are measured inward from the rectangle's left side and from its
    // bottom, which is top plus height.
    EXPECT_EQ(hosts.at, QPoint(place.left() + 432, place.top() + place.height() - 432));
    // The first guest line starts where the block does; the second is indented.
    EXPECT_EQ(texts[1].at.y(), texts[0].at.y() - 115);
    // The single rectangle is the test print's outline, and it has the size of the turned
    // envelope.
    ASSERT_EQ(c.ofKind(Kind::Rect).size(), 1u);
    EXPECT_EQ(c.ofKind(Kind::Rect)[0].rect.size(), place.size());
}

TEST(Envelope, FlapOutlineOnlyOnPreviewsOfTheFlapLayout) {
    // Each case gives the layout, whether guides are on, and how many outline lines are expected.
    for (auto [layout, guides, lines] : {std::tuple{EnvelopeLayout::FlapReturnAddress, true, 2u},
                                         std::tuple{EnvelopeLayout::FlapReturnAddress, false, 0u},
                                         std::tuple{EnvelopeLayout::FrontWithReturn, true, 0u}}) {
        EnvelopeSpec e = a7(EnvelopeItem::Invitation, layout);
        e.guides = guides;
        RecordingCanvas c;
        Diagnostics d;
        drawEnvelope(c, e, content(), QPoint(0, 0), d);
        // Only the flap layout with guides on draws outline lines, and it draws two of them here.
        EXPECT_EQ(c.ofKind(Kind::Line).size(), lines);
    }
}
