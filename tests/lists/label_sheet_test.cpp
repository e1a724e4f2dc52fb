/*
 * Checks label sheets up to the point of printing. It covers fitting a font size to a width on a
 * grid of sizes, counting sheets, placing the label grid, giving guests to labels in order,
 * handling blanks and outlines, the single font size a sheet shares, addresses left off when they
 * cannot fit, indented line starts and finding the widest line. It also checks writing and reading
 * the label template file, refusing templates that cannot be printed, and how refusals are
 * reported. Drawing uses a recording canvas with fixed metrics, sizes are in twips, and the sheet
 * is 8.5 by 11 inches.
 */
#include "lists/label_sheet.h"
#include "lists/label_templates.h"
#include "lists/text_fit.h"
#include "platform/recording_canvas.h"
#include "platform/text_files.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {
using Kind = RecordingCanvas::Kind;

// Worked: three 2.625 inch labels and two 0.125 inch gaps span 8.125 inches, leaving 0.1875 inch
// on each side of an 8.5 inch sheet. Ten 1 inch rows leave 0.5 inch above and below on 11 inches.
LabelTemplate thirtyUp() {
    LabelTemplate t;
    t.name = QStringLiteral("1 x 2-5/8 in, 30 per sheet");
    t.rows = 10;
    t.columns = 3;
    t.labelWidth = 2.625;
    t.labelHeight = 1;
    t.gapX = 0.125;
    return t;
}

// Guest i gets the name "Guest i" and the street "i Elm Street", so names and streets are unique
// and in order.
std::vector<QStringList> guests(int n) {
    std::vector<QStringList> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({QStringLiteral("Guest %1").arg(i), QStringLiteral("%1 Elm Street").arg(i),
                       QStringLiteral("Springfield, ST 02134")});
    return out;
}

// The return address is drawn only where a test fills blank labels or asks for a return-address
// sheet.
LabelRun runOf(int n) {
    LabelRun run;
    run.sheet = thirtyUp();
    run.addressees = guests(n);
    run.returnAddress = {QStringLiteral("The Hosts"), QStringLiteral("1 Main Street"),
                         QStringLiteral("Mytown, ST 12345")};
    return run;
}

// A canvas whose font measures nothing: fitting must still end.
class UnmeasurableCanvas : public RecordingCanvas {
public:
    // Every text measures zero wide, so no size is ever too wide.
    int textWidth(const QString&) override { return 0; }
};
} // namespace

TEST(TextFit, BaseSizeIsFirstGridSizeWiderThanTheReference) {
    RecordingCanvas c; // 33 characters at half an em: 330 twips per point
    // Worked: 4608 / 330 is about 13.96, and 14.0 gives 4620, the first grid size that is wider.
    EXPECT_DOUBLE_EQ(*baseFontSize(c, FontSpec{}, 4608), 14.0);
    // 16.0 gives 5280, which is under 5328, and 16.2 gives 5346, which is over it.
    EXPECT_DOUBLE_EQ(*baseFontSize(c, FontSpec{}, 5328), 16.2);
    // A reference below the grid's first size gives 8.0, and one past its last size gives
    // kMaxFitPoints.
    EXPECT_DOUBLE_EQ(*baseFontSize(c, FontSpec{}, 100), 8.0);
    EXPECT_DOUBLE_EQ(*baseFontSize(c, FontSpec{}, 1000000), kMaxFitPoints);
    // A zero reference, or text that measures nothing, gives no size rather than a loop.
    EXPECT_FALSE(baseFontSize(c, FontSpec{}, 0));
    UnmeasurableCanvas none;
    EXPECT_FALSE(baseFontSize(none, FontSpec{}, 4608));
}

TEST(TextFit, ShrinksOnTheGridUntilNarrowerAndStopsAtTheSmallestSize) {
    RecordingCanvas c;
    const QStringList lines{QStringLiteral("0123456789")}; // 100 twips per point
    struct Case {
        int limit;
        double expected;
    } cases[] = {
        {5000, 14.0},                             // already narrower
        {1400, 13.8},                             // exactly as wide is not narrower
        {1000, 9.8},          {0, kMinFitPoints}, // a label without width: bounded
        {-50, kMinFitPoints},
    };
    // Worked: for a limit of 1400, 14.0 measures 1400, which is not narrower, so the next grid
    // size down, 13.8, is chosen at 1380. For 1000, 10.0 measures exactly 1000, so 9.8 is chosen.
    // Zero and negative limits stop at kMinFitPoints.
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(shrinkToWidth(c, FontSpec{}, 14.0, lines, k.limit), k.expected) << k.limit;
}

TEST(LabelSheet, CountTextAndSheets) {
    struct Case {
        int guests;
        int sheets;
        QString text;
    } cases[] = {
        {45, 2, QStringLiteral("2 Sheets for 45 Labels")},
        {30, 1, QStringLiteral("1 Sheet for 30 Labels")},
        {10, 1, QStringLiteral("1 Sheet for 10 Labels")},
        {60, 2, QStringLiteral("2 Sheets for 60 Labels")},
        {0, 1, QString()},
    };
    // Each sheet holds 30 labels, so 45 guests need 2 sheets and 60 need exactly 2. Zero guests
    // still count as one sheet but give no text.
    for (const Case& k : cases) {
        const LabelRun run = runOf(k.guests);
        EXPECT_EQ(labelSheetCount(run), k.sheets) << k.guests;
        EXPECT_EQ(labelCountText(labelSheetCount(run), k.guests), k.text) << k.guests;
    }
}

TEST(LabelSheet, GridIsCentredOnTheSheet) {
    const LabelTemplate t = thirtyUp();
    const QRect first = labelRect(t, 0, 0);
    const QRect last = labelRect(t, t.rows - 1, t.columns - 1);
    // The margins are equal: the space left of the first label matches the space right of the last
    // one.
    EXPECT_EQ(first.left(), 8.5 * 1440 - (last.left() + last.width()));
    EXPECT_EQ(first.top(), 11 * 1440 - (last.top() + last.height()));
    EXPECT_EQ(first, QRect(270, 720, 3780, 1440)); // 0.1875 in from the side, 0.5 from the top
}

TEST(LabelSheet, FirstGuestOnFirstLabelAndEveryGuestOnce) {
    const LabelRun run = runOf(45);
    QStringList names;
    for (int sheet = 1; sheet <= 2; ++sheet) {
        RecordingCanvas c;
        Diagnostics d;
        // Each sheet is drawn on its own canvas, and names are gathered in drawing order across
        // both sheets.
        drawLabelSheet(c, run, sheet, d);
        for (const QString& t : c.texts())
            if (t.startsWith(QLatin1String("Guest ")))
                names << t;
    }
    ASSERT_EQ(names.size(), 45);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(names[i], QStringLiteral("Guest %1").arg(i + 1));
    // Sheet 2, label 0 takes zero-based guest 30, the 31st guest, following the first sheet's 30.
    EXPECT_EQ(labelGuestIndex(run.sheet, 2, 0), 30);
}

TEST(LabelSheet, BlankLabelsStayEmptyOrCarryTheReturnAddress) {
    // The second sheet holds guests 31 to 45 on its first 15 labels and leaves the other 15 blank.
    LabelRun run = runOf(45);
    run.outlines = true;
    struct Case {
        bool fill;
        bool returnOnly;
        int returnLabels;
        int outlines;
    } cases[] = {
        {false, false, 0, 15},
        {true, false, 15, 30},
        {false, true, 30, 30}, // a return-address sheet ignores the guests
    };
    // Worked: without filling, only the 15 used labels get outlines. Filling puts the return
    // address on the 15 blanks and outlines all 30. A return-address sheet has 30 return labels on
    // sheet 1.
    for (const Case& k : cases) {
        run.fillBlanks = k.fill;
        run.returnAddressOnly = k.returnOnly;
        RecordingCanvas c;
        Diagnostics d;
        drawLabelSheet(c, run, k.returnOnly ? 1 : 2, d);
        EXPECT_EQ(c.texts().count(QStringLiteral("The Hosts")), k.returnLabels);
        EXPECT_EQ(int(c.ofKind(Kind::Rect).size()), k.outlines);
    }
}

TEST(LabelSheet, OutlinesOnlyOnPreviewsAndTestPrints) {
    LabelRun run = runOf(2);
    // Previews outline in grey, test prints in black, and ordinary prints not at all. An invalid
    // QColor() marks the case with no outlines.
    for (auto [outlines, testPrint, colour] :
         {std::tuple{false, false, QColor()}, std::tuple{true, false, QColor(192, 192, 192)},
          std::tuple{false, true, QColor(Qt::black)}}) {
        run.outlines = outlines;
        run.testPrint = testPrint;
        RecordingCanvas c;
        Diagnostics d;
        drawLabelSheet(c, run, 1, d);
        const auto rects = c.ofKind(Kind::Rect);
        // Two guests give two outlined labels.
        ASSERT_EQ(rects.size(), colour.isValid() ? 2u : 0u);
        for (const auto& r : rects)
            EXPECT_EQ(r.pen->color, colour);
    }
}

// Where each drawn line lies (its glyph box at the recording canvas's metrics).
QRect drawnBox(const RecordingCanvas::Op& op) {
    // QRect(top-left, size) makes right() and bottom() end one twip inside the measured width and
    // height.
    return QRect(op.at, QSize(RecordingCanvas::measureWidth(op.font, op.text),
                              RecordingCanvas::measureHeight(op.font)));
}

TEST(LabelSheet, OneSizeForTheWholeSheetFitsItsLongestLineWithTheIndent) {
    for (AddressStyle style :
         {AddressStyle::Block, AddressStyle::Centered, AddressStyle::Indented}) {
        LabelRun run = runOf(3);
        run.style = style;
        // The second guest's street line is made long enough to set the size for the whole sheet.
        run.addressees[1][1] = QStringLiteral("The Very Long Apartment Building Name, Suite 1200");
        RecordingCanvas c;
        Diagnostics d;
        drawLabelSheet(c, run, 1, d);
        const auto texts = c.ofKind(Kind::Text);
        // Three guests of three lines each make nine texts.
        ASSERT_EQ(texts.size(), 9u);
        for (const auto& op : texts)
            EXPECT_EQ(op.font.points, texts.front().font.points) << op.text.toStdString();
        // The long line sets the sheet below the readable size: its guest is named, once.
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d.items()[0].subject, QStringLiteral("Guest 2"));
        // Every line lies inside its label, and the lines of a label do not overlap.
        for (int col = 0; col < 3; ++col) {
            const QRect label = labelRect(run.sheet, 0, col);
            int lines = 0;
            int lastBottom = label.top();
            for (const auto& op : texts) {
                const QRect box = drawnBox(op);
                // Lines belonging to other labels are skipped. Any line touching this label must
                // lie fully inside it.
                if (!label.intersects(box))
                    continue;
                ++lines;
                EXPECT_TRUE(label.contains(box)) << op.text.toStdString() << int(style);
                // One twip of slack is allowed because QRect::bottom() is one less than top plus
                // height.
                EXPECT_GE(box.top(), lastBottom - 1) << op.text.toStdString();
                lastBottom = box.bottom();
            }
            EXPECT_EQ(lines, 3) << col;
        }
    }
}

TEST(LabelSheet, AnAddressThatCannotFitIsLeftOffAndDoesNotShrinkTheOthers) {
    LabelRun run = runOf(3);
    run.sheet.labelHeight = 0.5; // six lines need more than half an inch at any readable size
    run.sheet.labelWidth = 1.75;
    // The address has six one-letter lines, and the diagnostic names it by its first line, "A".
    run.addressees[0] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                         QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
    // A one-line address that does fit.
    run.addressees[1] = {QStringLiteral("Guest 2")};
    RecordingCanvas c;
    Diagnostics d;
    drawLabelSheet(c, run, 1, d);
    EXPECT_FALSE(c.texts().contains(QStringLiteral("A")));
    EXPECT_TRUE(c.texts().contains(QStringLiteral("Guest 2")));
    bool leftOff = false;
    for (const Diagnostic& item : d.items())
        leftOff |= item.title == QLatin1String(kLabelLeftBlankTitle) && item.subject == "A";
    EXPECT_TRUE(leftOff);
    // Leaving the tall address off keeps every drawn line at or above kSmallestLabelPoints.
    for (const auto& op : c.ofKind(Kind::Text))
        EXPECT_GE(op.font.points, kSmallestLabelPoints);
}

TEST(LabelSheet, IndentedLinesStayInsideANarrowLabel) {
    // Widths as a 30-up label's text: the last line the widest.
    const std::vector<int> widths{3000, 3100, 3500};
    // 3780 is the width of a 30-up label in twips.
    const std::vector<int> starts = labelLineStarts(AddressStyle::Indented, widths, 3780);
    // Each start plus its width stays within 3780, so the indent cannot push the widest line, the
    // last one, past the edge.
    for (std::size_t i = 0; i < widths.size(); ++i)
        EXPECT_LE(starts[i] + widths[i], 3780) << i;
    EXPECT_EQ(starts[1] - starts[0], 115); // the indent itself is kept
}

TEST(LabelSheet, WidestAddressLineNamesItsGuest) {
    std::vector<QStringList> list = guests(4);
    list[2][1] = QStringLiteral("A much longer street line than any other");
    RecordingCanvas c;
    CanvasTextMeasure measure(c);
    // The canvas is used through a measuring adapter. The result names the guest by zero-based
    // index and gives the line itself.
    const WidestAddressLine w = widestAddressLine(measure, FontSpec{}, list);
    EXPECT_EQ(w.guestIndex, 2);
    EXPECT_EQ(w.line, list[2][1]);
}

TEST(LabelTemplates, FileRoundTripsAndDamageKeepsWhatWasRead) {
    std::vector<LabelTemplate> two{thirtyUp(), thirtyUp()};
    two[1].name = QStringLiteral("Second");
    Diagnostics d;
    // Writing and then reading must keep every template field that is checked here.
    const auto read =
        parseLabelTemplates(formatLabelTemplates(two), QStringLiteral("labels.dat"), d);
    EXPECT_TRUE(read.complete);
    EXPECT_TRUE(d.empty());
    ASSERT_EQ(read.templates.size(), 2u);
    EXPECT_EQ(read.templates[1].name, QStringLiteral("Second"));
    EXPECT_EQ(read.templates[0].rows, 10);
    EXPECT_DOUBLE_EQ(read.templates[0].labelWidth, 2.625);

    QString cut = formatLabelTemplates(two);
    // Cutting 20 characters off the end damages the second template. The first is kept, and the
    // result reports that the file was not read whole.
    cut.chop(20);
    Diagnostics d2;
    const auto partial = parseLabelTemplates(cut, QStringLiteral("labels.dat"), d2);
    EXPECT_FALSE(partial.complete);
    EXPECT_EQ(partial.templates.size(), 1u);
    ASSERT_EQ(d2.size(), 1u);
    EXPECT_EQ(d2.items()[0].what, QStringLiteral("Error Reading Label File"));
}

TEST(LabelTemplates, UnprintableTemplatesAreLeftOut) {
    struct Case {
        // Each case spoils one field of a good template, using a capture-less lambda passed as a
        // plain function pointer.
        void (*spoil)(LabelTemplate&);
    } cases[] = {
        {[](LabelTemplate& t) { t.labelWidth = 0; }},
        {[](LabelTemplate& t) { t.labelHeight = -1; }},
        {[](LabelTemplate& t) { t.rows = 0; }},
        {[](LabelTemplate& t) { t.columns = 4; }}, // four columns overrun the sheet
        {[](LabelTemplate& t) { t.gapY = 0.2; }},  // ten rows with gaps overrun it
        {[](LabelTemplate& t) { t.sheetWidth = 0; }},
        // Sizes past any sheet once overflowed the label positions.
        {[](LabelTemplate& t) {
            t.sheetWidth = 1e12;
            t.labelWidth = 3e11;
        }},
        {[](LabelTemplate& t) { // one label larger than Letter
            t.sheetWidth = t.labelWidth = 9;
            t.sheetHeight = t.labelHeight = 12;
            t.rows = t.columns = 1;
        }},
    };
    // Worked overruns: four columns take 4 × 2.625 + 3 × 0.125 = 10.875 inches on an 8.5 inch
    // sheet. Ten rows with 0.2 inch gaps take 10 + 9 × 0.2 = 11.8 inches on 11.
    for (const Case& k : cases) {
        LabelTemplate bad = thirtyUp();
        k.spoil(bad);
        EXPECT_FALSE(labelTemplateProblem(bad).isEmpty());
        Diagnostics d;
        // A bad template is followed by a good one. The bad one is left out with one diagnostic,
        // and the file still counts as complete.
        const auto read = parseLabelTemplates(formatLabelTemplates({bad, thirtyUp()}),
                                              QStringLiteral("labels.dat"), d);
        EXPECT_TRUE(read.complete);
        EXPECT_EQ(read.templates.size(), 1u);
        EXPECT_EQ(d.size(), 1u);
        // Drawing a bad template draws nothing rather than looping or overlapping.
        LabelRun run = runOf(3);
        run.sheet = bad;
        RecordingCanvas c;
        // The parse's diagnostics are reused here; only the canvas is checked.
        drawLabelSheet(c, run, 1, d);
        EXPECT_TRUE(c.ops.empty());
    }
}

TEST(LabelTemplates, ShippedSheetsAreAllPrintable) {
    // labels.dat is read from the application directory named at build time.
    const auto text = readTextFile(QStringLiteral(ORVELLA_APP_DIR "/labels.dat"));
    ASSERT_TRUE(text);
    Diagnostics d;
    const auto file = parseLabelTemplates(*text, QStringLiteral("labels.dat"), d);
    EXPECT_TRUE(file.complete);
    EXPECT_TRUE(d.empty());
    EXPECT_GE(file.templates.size(), 8u);
    for (const LabelTemplate& t : file.templates) {
        EXPECT_TRUE(labelTemplateProblem(t).isEmpty()) << t.name.toStdString();
        // Every shipped sheet is 8.5 inches wide.
        EXPECT_DOUBLE_EQ(t.sheetWidth, 8.5);
    }
}

// A file with many sheets that cannot be printed says so once, naming the first few.
TEST(LabelTemplates, RefusedSheetsAreToldInOneMessagePerFile) {
    std::vector<LabelTemplate> sheets;
    // Only every hundredth sheet keeps its width (i = 0, 100, …, 900), giving 10 good sheets and
    // 990 with a zero-width label.
    for (int i = 0; i < 1000; ++i) {
        LabelTemplate t = thirtyUp();
        t.name = QStringLiteral("Sheet %1").arg(i + 1);
        if (i % 100 != 0)
            t.labelWidth = 0;
        sheets.push_back(t);
    }
    Diagnostics d;
    const auto read =
        parseLabelTemplates(formatLabelTemplates(sheets), QStringLiteral("labels.dat"), d);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.templates.size(), 10u);
    ASSERT_EQ(d.size(), 1u);
    const Diagnostic& said = d.items()[0];
    // The message counts all 990 refused sheets and names the first five, Sheet 2 to Sheet 6, with
    // a reason at least for the first. It then counts the rest: 990 - 5 = 985.
    EXPECT_TRUE(said.what.startsWith(QStringLiteral("990 label sheets cannot be printed")))
        << said.what.toStdString();
    EXPECT_TRUE(said.what.contains(QStringLiteral("\"Sheet 2\" (the label has no size)")));
    EXPECT_TRUE(said.what.contains(QStringLiteral("\"Sheet 6\"")));
    EXPECT_FALSE(said.what.contains(QStringLiteral("\"Sheet 7\"")));
    EXPECT_TRUE(said.what.endsWith(QStringLiteral("and 985 more.")));
    EXPECT_EQ(said.line, 3); // where the first refused sheet is
}
