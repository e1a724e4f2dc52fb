/*
 * Checks how program pages are laid out, from inside pages fitted by font and spacing to the
 * cover's composed and sized text and the printed sheet's panels, trim guide and placement. Most
 * tests measure text with a RecordingCanvas through CanvasTextMeasure, so widths and line heights
 * follow the fixed metrics given below and every expected place can be worked by hand. Layout
 * records ProgramLine values holding an alignment code, x, y, point size and text.
 * placeProgramPage and placeProgramSheet then place those lines again with a device's widths, and
 * drawProgramSheet draws the result into a RecordingCanvas whose recorded operations the tests
 * inspect.
 */
#include "event/event_record.h"
#include "guests/guest_list.h"
#include "platform/recording_canvas.h"
#include "program/program_cover.h"
#include "program/program_layout.h"
#include "program/program_sheet.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

namespace {
// RecordingCanvas metrics: a character is half an em wide, a line 1.15 em high; at 10
// points a character is 100 twips.
struct Measured {
    RecordingCanvas canvas;
    // Declared after canvas on purpose: members are built in declaration order, so the canvas
    // exists before the measure is constructed from it.
    CanvasTextMeasure measure{canvas};
};

// Width, height and margin in twips, 4.5 by 7.5 inches with a 0.05-inch margin; the tests take
// 6480 - 2 × 72 as the room between the margins.
const ProgramPageGeometry kLetterPage{6480, 10800, 72};
// A smaller page, 4.125 by 6.25 inches, on which the fitting cases run out of room.
const ProgramPageGeometry kCutPage{5940, 9000, 72};

// Builds a page of count headings without items, named Head 0, Head 1 and so on, with no title and
// all three autospace flags set to the same value.
ProgramPage headings(int count, bool autospace) {
    ProgramPage p;
    p.autospaceHeadings = autospace;
    p.autospaceSubheads = autospace;
    p.autospaceItems = autospace;
    for (int i = 0; i < count; ++i)
        p.headings.push_back({QStringLiteral("Head %1").arg(i), false, {}});
    return p;
}

// Reports every width and line height as zero, so every size fits and a size search driven only by
// fit cannot stop by failing.
class ZeroMeasure : public TextMeasure {
public:
    Twips width(const FontSpec&, const QString&) override { return Twips(0); }
    Twips lineHeight(const FontSpec&) override { return Twips(0); }
};
} // namespace

TEST(ProgramPageLayout, HeadingWithThreeItemsSetsTheFirstBehindALeader) {
    Measured m;
    ProgramPage p;
    p.autoCenter = p.autospaceHeadings = false; // one line height apart, from the top
    p.headings = {{QStringLiteral("Vows"),
                   false,
                   {QStringLiteral("Ann"), QStringLiteral("Bo"), QStringLiteral("Cy")}}};
    const InsidePageLayout l = layoutInsidePage(p, kLetterPage, Qt::black, m.measure);
    ASSERT_EQ(l.lines.size(), 5u);
    // Free room 6480 - 144 - 400 - 300 = 5636: 52 dots between two blanks (5400 twips),
    // centred in it.
    const QString leader = QLatin1Char(' ') + QString(52, QLatin1Char('.')) + QLatin1Char(' ');
    // The leader gets (5636 - 5400) / 2 = 118 twips of space on each side, so its x is 72 + 400 +
    // 118 = 590. Each later item starts one line lower (72, 302, 532) and stays flush right, so Bo
    // and Cy, 200 wide, start at 6208.
    const std::vector<ProgramLine> expected{
        {ProgramAlign::Left, 72, 72, 10, QStringLiteral("Vows")},
        {ProgramAlign::Leader, 590, 72, 10, leader},
        {ProgramAlign::Right, 6108, 72, 10, QStringLiteral("Ann")},
        {ProgramAlign::Right, 6208, 302, 10, QStringLiteral("Bo")},
        {ProgramAlign::Right, 6208, 532, 10, QStringLiteral("Cy")},
    };
    EXPECT_EQ(l.lines, expected);
    // The five lines fit the page both in height and in width.
    EXPECT_FALSE(l.overflow);
    EXPECT_FALSE(l.lineTooWide);
}

TEST(ProgramPageLayout, SpacingsAndCentring) {
    Measured m;
    ProgramPage p;
    p.title = QStringLiteral("Order");
    p.autoCenter = true;
    p.autospaceHeadings = true;
    p.autospaceSubheads = true;
    p.autospaceItems = true;
    p.headings = {{QStringLiteral("A"), false, {QStringLiteral("x"), QStringLiteral("y")}},
                  {QStringLiteral("B"), true, {}},
                  {QStringLiteral("C"), false, {}}};
    // With autospacing, the gaps are the multiples of the 230-twip line height listed below rather
    // than one line each.
    const InsidePageLayout l = layoutInsidePage(p, kLetterPage, Qt::black, m.measure);
    const int h = 230;
    // Title, then 4H; the item below its head 1.5H; to the sub head 2H after the last item;
    // from the sub head to the next heading 3H.
    std::vector<int> tops;
    // Leaders share their heading's y, so skipping them leaves one top per text line: title, A, x,
    // y, B, C.
    for (const ProgramLine& line : l.lines)
        if (line.code != ProgramAlign::Leader)
            tops.push_back(line.y);
    const int first = tops[0];
    // Sub head B lies 2H below item y: first + 920 + 345 + 460.
    const int sub = first + 4 * h + 345 + 2 * h;
    const std::vector<int> expected{first, first + 4 * h, first + 4 * h, first + 4 * h + 345,
                                    sub,   sub + 3 * h};
    ASSERT_EQ(tops, expected);
    // Counting leaders, index 3 is item x and index 5 is sub head B, which is indented from the
    // left margin.
    EXPECT_EQ(l.lines[3].code, ProgramAlign::Right);
    EXPECT_EQ(l.lines[5].code, ProgramAlign::Indent);
    EXPECT_EQ(l.lines[5].x, 72 + kSubHeadIndent);
    // Centred: as much room above the content as below it, inside the margins.
    const int height = tops.back() + h - first;
    EXPECT_EQ(first, 72 + (10800 - 144 - height) / 2);
    // Bands start at the title and at each heading or sub head; items never start a band.
    EXPECT_EQ(l.bandTops, (std::vector<int>{first, first + 4 * h, sub, sub + 3 * h}));
}

TEST(ProgramPageLayout, FittingShrinksTheFontThenTheSpacing) {
    Measured m;
    // Sixty autospaced headings push both floors; without autospacing the same sixty reach only
    // the font floor, and forty still fit.
    const struct {
        int heads;
        bool autospace;
        PageFull full;
    } cases[] = {
        {60, true, PageFull::FontAndSpacingAtMinimum},
        {60, false, PageFull::FontAtMinimum},
        {40, false, PageFull::No},
        {20, true, PageFull::No},
        {5, true, PageFull::No},
    };
    for (const auto& c : cases) {
        const ProgramPage page = headings(c.heads, c.autospace);
        // The streamed heading count names the failing case in any message.
        const PageFit fit = fitInsidePage(page, kCutPage, Qt::black, m.measure);
        EXPECT_EQ(fit.full, c.full) << c.heads;
        // pageFullTitle gives an empty string only for a page that fits.
        EXPECT_EQ(pageFullTitle(fit.full).isEmpty(), c.full == PageFull::No);
        EXPECT_GE(fit.fontSize, kInsideMinimumSize);
        EXPECT_GE(fit.spacingFactor, kMinimumSpacingFactor);
        // A full page has no largest fitting step to check.
        if (c.full != PageFull::No)
            continue;
        // The largest step that fits: the one before it did not.
        EXPECT_FALSE(fit.layout.overflow) << c.heads;
        // Spacing shrinks in steps of 0.05 and the font in steps of 0.2 points, so one step back
        // from the chosen value must overflow.
        if (fit.spacingFactor < 1.0) {
            EXPECT_TRUE(insidePageOverflows(page, kCutPage, fit.fontSize, fit.spacingFactor + 0.05,
                                            m.measure));
        } else if (fit.fontSize < kProgramDefaultFontSize) {
            EXPECT_TRUE(insidePageOverflows(page, kCutPage, fit.fontSize + 0.2, 1.0, m.measure));
        }
    }
    EXPECT_EQ(pageFullTitle(PageFull::FontAndSpacingAtMinimum),
              QStringLiteral("FONT SIZE AND SPACING AT MINIMUM"));
    EXPECT_EQ(pageFullTitle(PageFull::FontAtMinimum), QStringLiteral("FONT SIZE AT MINIMUM"));
}

TEST(ProgramPageLayout, OneHundredHeadingsOfFifteenItemsAreAllLaidOut) {
    Measured m;
    // No title; every heading carries kProgramMaxItems items, which the line count below takes as
    // 15.
    ProgramPage p = headings(100, true);
    for (ProgramHeading& h : p.headings)
        for (int i = 0; i < kProgramMaxItems; ++i)
            h.items << QStringLiteral("Item %1").arg(i);
    const PageFit fit = fitInsidePage(p, kCutPage, Qt::black, m.measure);
    EXPECT_EQ(fit.full, PageFull::FontAndSpacingAtMinimum);
    // Every head, leader and item is recorded: nothing is cut at a fixed count.
    EXPECT_EQ(fit.layout.lines.size(), 100u * (1 + 1 + 15));
}

TEST(ProgramCover, TitleOnlyRecordsThreeCentredLines) {
    Measured m;
    CoverText text;
    text.title = {QStringLiteral("Our"), QStringLiteral("Wedding"), QStringLiteral("Ceremony")};
    // FontSpec{} leaves the face to the layout; the widths below measure Times New Roman, the face
    // the cover lines are expected to use.
    const CoverLayout cover = layoutCover(text, kLetterPage, FontSpec{}, m.measure);
    // "Nineteen Hundred and Ninety-eight" (33 characters) passes 3744 twips at 11.4 points.
    EXPECT_DOUBLE_EQ(cover.baseSize, 11.4);
    // The title size here is twice the 11.4-point base.
    EXPECT_DOUBLE_EQ(cover.titleSize, 22.8);
    ASSERT_EQ(cover.lines.size(), 3u);
    for (const ProgramLine& line : cover.lines) {
        EXPECT_EQ(line.code, ProgramAlign::Center);
        // Centred across the whole page width, margins not counted: Wedding is 7 characters of 228
        // twips at 22.8 points, so x = (6480 - 1596) / 2 = 2442.
        EXPECT_EQ(line.x,
                  (6480 - RecordingCanvas::measureWidth(
                              FontSpec{QStringLiteral("Times New Roman"), 22.8}, line.text)) /
                      2);
    }
    EXPECT_LT(cover.lines[0].y, cover.lines[1].y);
    // Centred on the page.
    const int h = RecordingCanvas::measureHeight(FontSpec{QStringLiteral("Times New Roman"), 22.8});
    // Each line takes lineFactor line heights, and the block of three is centred vertically on the
    // whole page, to within a twip of rounding.
    const int total = int(cover.lineFactor * 3 * h);
    EXPECT_NEAR(cover.lines[0].y, (10800 - total) / 2, 1);
}

TEST(ProgramCover, TheSizeSearchesEndWhenNothingMeasures) {
    ZeroMeasure zero;
    CoverText text;
    text.title = {QStringLiteral("The"), QStringLiteral("Marriage"), QStringLiteral("of")};
    // Since every size fits, the base size rises to kCoverBaseLimit and the search stops there.
    const CoverLayout cover = layoutCover(text, kLetterPage, FontSpec{}, zero);
    EXPECT_DOUBLE_EQ(cover.baseSize, kCoverBaseLimit);
    // A page too narrow for any title: the title search stops at its floor.
    Measured m;
    // Forty characters on a page 1000 twips wide cannot fit, so the search must end at its floor
    // and flag the line as too wide.
    text.title = {QString(40, QLatin1Char('W'))};
    const CoverLayout narrow =
        layoutCover(text, ProgramPageGeometry{1000, 2000, 72}, FontSpec{}, m.measure);
    EXPECT_DOUBLE_EQ(narrow.titleSize, kCoverTitleMinimum);
    EXPECT_TRUE(narrow.lineTooWide);
}

TEST(ProgramCover, LocationKeepsOnlyTheLinesThatHaveText) {
    // WL1 is left empty between two location lines that have text.
    EventRecord event;
    event[EventField::BGN] = QStringLiteral("Eleanor");
    event[EventField::GGN] = QStringLiteral("Samuel");
    event[EventField::WL0] = QStringLiteral("Harbourview Chapel");
    event[EventField::WL2] = QStringLiteral("Port Amberley");
    TagSources sources;
    sources.event = &event;
    Program p;
    // Title choice 7 gives the three title lines asserted below.
    p.coverTitle = 7;
    p.withNames = true;
    p.withLocation = true;
    // One Diagnostics is reused for every compose call below.
    Diagnostics diagnostics;
    const CoverText text = composeCover(p, sources, diagnostics);
    EXPECT_EQ(text.title, (QStringList{QStringLiteral("The"), QStringLiteral("Marriage"),
                                       QStringLiteral("of")}));
    EXPECT_EQ(text.names, (QStringList{QStringLiteral("Eleanor"), QStringLiteral("and"),
                                       QStringLiteral("Samuel")}));
    // The empty WL1 is dropped rather than kept as a blank line.
    EXPECT_EQ(text.locations,
              (QStringList{QStringLiteral("Harbourview Chapel"), QStringLiteral("Port Amberley")}));
    // withDate is still false, so there are no date lines.
    EXPECT_TRUE(text.dates.isEmpty());

    event[EventField::WDT] = QStringLiteral("June 4, 2026");
    event[EventField::WDY] = QStringLiteral("Saturday");
    event[EventField::WDN] = QStringLiteral("fourth");
    event[EventField::WMN] = QStringLiteral("June");
    event[EventField::WYR] = QStringLiteral("two thousand and twenty-six");
    event[EventField::WTM] = QStringLiteral("at half past seven");
    event[EventField::WTP] = QStringLiteral(" in the evening");
    event[EventField::EventTime] = QStringLiteral("7:30     PM");
    p.withDate = true;
    // Form 0 builds words: WDY, the WDN of WMN; then WYR; then WTM joined directly to WTP, whose
    // leading blank gives the space.
    EXPECT_EQ(composeCover(p, sources, diagnostics).dates,
              (QStringList{QStringLiteral("Saturday, the fourth of June"),
                           QStringLiteral("two thousand and twenty-six"),
                           QStringLiteral("at half past seven in the evening")}));
    p.dateForm = 1;
    // Form 1 uses WDT and EventTime, with the run of blanks in the time squeezed to one.
    EXPECT_EQ(composeCover(p, sources, diagnostics).dates,
              (QStringList{QStringLiteral("June 4, 2026"), QStringLiteral("7:30 PM")}));
    // An event without a date yet shows no date lines rather than the bare words.
    event[EventField::WDT].clear();
    EXPECT_TRUE(composeCover(p, sources, diagnostics).dates.isEmpty());
    p.dateForm = 0;
    // WDT gates form 0 as well, although its lines use none of WDT's text.
    EXPECT_TRUE(composeCover(p, sources, diagnostics).dates.isEmpty());
}

TEST(ProgramSheet, SetupsByOptionAndSide) {
    const PaperDesign none;
    Diagnostics d;
    const auto back = programSheet(ProgramPaper::Letter, kProgramBack, none, d);
    ASSERT_TRUE(back);
    // A Letter sheet across is 15840 by 12240 twips (11 by 8.5 inches); the back splits it into
    // two half-sheet cards.
    EXPECT_EQ(sheetCards(back->layout),
              (std::vector<QRect>{QRect(0, 0, 7920, 12240), QRect(7920, 0, 7920, 12240)}));
    // The back's two panels carry inside pages 1 and 2.
    EXPECT_EQ(back->panelPages, (std::vector<int>{1, 2}));
    const auto front = programSheet(ProgramPaper::CutLetter, kProgramFront, none, d);
    ASSERT_TRUE(front);
    // The trim line: 0.375 inch from the left, 0.625 inch from the top.
    EXPECT_EQ(sheetCards(front->layout), (std::vector<QRect>{QRect(540, 900, 14760, 10440)}));
    EXPECT_TRUE(front->trimGuide);
    EXPECT_EQ(front->panelPages, (std::vector<int>{0}));
    EXPECT_EQ(front->instruction, QStringLiteral("Print first side"));
    // Neither setup raises a diagnostic.
    EXPECT_TRUE(d.empty());
}

TEST(ProgramSheet, InvitationStockThatCannotCarryTheProgram) {
    PaperDesign design; // every slot empty: a stale choice of invitation stock
    Diagnostics d;
    // With no usable invitation layout, the option falls back to Letter and one PROGRAM PAPER
    // diagnostic says so.
    EXPECT_EQ(usableProgramOption(ProgramPaper::InvitationStock, design, d), ProgramPaper::Letter);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d.items()[0].title, QStringLiteral("PROGRAM PAPER"));
    const ProgramPageGeometry page = programPageGeometry(ProgramPaper::Letter, 1, design);
    // The Letter geometry does not depend on the design.
    EXPECT_TRUE(page.usable());

    // An invitation four cards across: column 3 would ask for a fourth page.
    Layout wide;
    wide.layout_name = QStringLiteral("Tiny Folded Notes");
    // 31 inches wide, holding four 7.5-inch cards across.
    wide.sheet_width = 31;
    wide.sheet_height = 8.5;
    wide.rows = 1;
    wide.columns = 4;
    wide.card_width = 7.5;
    wide.card_height = 5;
    TextArea a;
    a.area_width = 2;
    a.area_height = 3;
    wide.areas = {a};
    *design.slot(1) = wide;
    d.clear();
    // The stock itself is accepted here; the failure shows only when the sheet is built, as an
    // empty result with one Error.
    EXPECT_EQ(usableProgramOption(ProgramPaper::InvitationStock, design, d),
              ProgramPaper::InvitationStock);
    EXPECT_FALSE(programSheet(ProgramPaper::InvitationStock, kProgramFront, design, d));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d.items()[0].level, DiagnosticLevel::Error);
    // Three across is the most the three pages fill.
    design.slot(1)->columns = 3;
    EXPECT_EQ(programPageGeometry(ProgramPaper::InvitationStock, 1, design),
              (ProgramPageGeometry{3960, 5760, 72}));
    d.clear();
    const auto three = programSheet(ProgramPaper::InvitationStock, kProgramFront, design, d);
    ASSERT_TRUE(three);
    // Three columns give one panel each to the cover and the two inside pages.
    EXPECT_EQ(three->panelPages, (std::vector<int>{0, 1, 2}));
    // A card too small to fold into readable pages counts as none.
    design.slot(1)->card_width = 5;
    // Cleared before each check so the count covers only that call.
    d.clear();
    EXPECT_EQ(usableProgramOption(ProgramPaper::InvitationStock, design, d), ProgramPaper::Letter);
    EXPECT_EQ(d.size(), 1u);
}

TEST(ProgramSheet, PrintingCentresTheLeaderWithTheDevicesWidths) {
    Measured m;
    // Inside text at 10 points in black.
    const FontSpec face = insidePageFont(10, Qt::black);
    for (const bool sub : {false, true}) {
        // Recorded with other widths: only the codes and the vertical places count.
        const std::vector<ProgramLine> lines{
            {sub ? ProgramAlign::Indent : ProgramAlign::Left, 1, 500, 10, QStringLiteral("Vows")},
            {ProgramAlign::Leader, 3, 500, 10, QStringLiteral(" .. ")},
            {ProgramAlign::Right, 5, 500, 10, QStringLiteral("Ann")}};
        // Width 6480 and margin 72, as on the letter page.
        const TypesetLayout placed = placeProgramPage(lines, face, 6480, 72, m.measure);
        ASSERT_EQ(placed.lines.size(), 3u);
        const TypesetLine& head = placed.lines[0];
        const TypesetLine& leader = placed.lines[1];
        const TypesetLine& item = placed.lines[2];
        // Heads start at the left margin and sub heads kSubHeadIndent further in; the item ends at
        // the right margin, so its x is 6480 - 72 - 300.
        EXPECT_EQ(head.topLeft.x.count(), 72 + (sub ? kSubHeadIndent : 0));
        EXPECT_EQ(item.topLeft.x.count(), 6480 - 72 - 300);
        // The leader's gaps on both sides match to within a twip, and the leader grows so that the
        // gap after it stays under 300 twips.
        const int before = leader.topLeft.x.count() - (head.topLeft.x + head.width).count();
        const int after = item.topLeft.x.count() - (leader.topLeft.x + leader.width).count();
        EXPECT_GE(before, 0);
        EXPECT_LE(std::abs(before - after), 1) << sub;
        EXPECT_LT(after, 2 * 100 + 100) << "the leader fills its gap";
        // The recorded y is kept as it was.
        EXPECT_EQ(leader.topLeft.y.count(), 500);
    }
}

TEST(ProgramSheet, DrawsEachPageInItsPanelAndTheTrimGuide) {
    Measured m;
    const PaperDesign none;
    Diagnostics d;
    ProgramPages pages;
    // Pages 1 and 2 go to the back's two panels; page 0 is not on this side.
    pages[1] = {{ProgramAlign::Left, 72, 100, 10, QStringLiteral("Service")}};
    pages[2] = {{ProgramAlign::Left, 72, 100, 10, QStringLiteral("Party")}};
    const auto back = programSheet(ProgramPaper::Letter, kProgramBack, none, d);
    RecordingCanvas device;
    drawProgramSheet(device, *back, placeProgramSheet(*back, pages, FontSpec{}, m.measure),
                     ProgramSheetOptions{false, false, QPoint(-100, -50)});
    QStringList texts;
    for (const auto& op : device.ofKind(RecordingCanvas::Kind::Text))
        texts << QStringLiteral("%1@%2,%3").arg(op.text).arg(op.at.x()).arg(op.at.y());
    // Panel + half-inch text area + the page margin, moved by the printer's shift.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Service@692,770"), QStringLiteral("Party@8612,770")}));

    // The cover line's recorded x of 0 is replaced by centring in the cover's text area.
    pages[0] = {{ProgramAlign::Center, 0, 2000, 20, QStringLiteral("Our")}};
    const auto cut = programSheet(ProgramPaper::CutLetter, kProgramFront, none, d);
    RecordingCanvas front;
    drawProgramSheet(front, *cut, placeProgramSheet(*cut, pages, FontSpec{}, m.measure), {});
    const auto rects = front.ofKind(RecordingCanvas::Kind::Rect);
    // The dotted trim guide around the card is the only rectangle drawn.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, QRect(540, 900, 14760, 10440));
    EXPECT_EQ(rects[0].pen->style, LineStyle::Dot);
    const auto words = front.ofKind(RecordingCanvas::Kind::Text);
    ASSERT_EQ(words.size(), 2u);
    // Centred in the text area 5.6875 inches in, 4.125 inches wide: 600 twips wide at 20 points.
    EXPECT_EQ(words[0].at, QPoint(540 + 8190 + (5940 - 600) / 2, 900 + 720 + 2000));
    EXPECT_TRUE(words[1].text.startsWith(QStringLiteral("Flip paper over.")));
    // The instruction starts at the trim guide's left edge, one and a half of its own line heights
    // above the guide's top.
    EXPECT_EQ(words[1].at,
              QPoint(540, 900 - 3 * RecordingCanvas::measureHeight(words[1].font) / 2));
}

TEST(ProgramSheet, CopyCountAddsOnlyPositiveAttendance) {
    GuestList guests;
    for (int attending : {3, -2, 0, 5, 1})
        guests.records.push_back(GuestRecord{}), guests.records.back().attending_event = attending;
    EXPECT_EQ(programCopyCount(guests), 9);
}
