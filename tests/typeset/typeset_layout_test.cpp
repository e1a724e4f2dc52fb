/*
 * Tests the layout stage apart from drawing. layoutTypeset places lines at a given calibrated
 * size, and fitTypeset calibrates and, in Force Fit, also searches sizes; neither touches the
 * canvas. drawTypesetLayout then paints a finished layout at any origin, and typesetReport,
 * printsOutsideArea and linesLeavingArea read faults back from it. Expected twips follow the
 * RecordingCanvas metrics through CanvasTextMeasure, with 180-twip margins and 540 as the first
 * pitch at 11.4 points.
 */
#include "typeset/typeset_layout.h"

#include "platform/recording_canvas.h"
#include "platform/scripted_ui.h"
#include "platform/text_measure.h"
#include "state/wording/typeset_show.h"
#include "typeset/typeset_engine.h"
#include "typeset_fixtures.h"

#include <gtest/gtest.h>

// Layouts computed without drawing, on RecordingCanvas metrics: a character is points x 10
// twips wide (x 1.1 bold), a line points x 23 high; "M" at the calibrated 11.4 points is
// 262 twips high.
namespace {
// Left and top are where the text begins. anchorX differs from left for centred lines (the area's
// centre) and right-aligned ones (the right margin).
struct ExpectedLine {
    const char* text;
    int left, top; // printer-metric left end and top
    int anchorX;   // where it is drawn from, with its alignment
    TextAlign align;
    double points;
    bool bold;
};

// The line holds the offending text, empty for a fault that names no line.
struct ExpectedFault {
    TypesetDiagnostic::Kind kind;
    const char* line;
};

using Kind = TypesetDiagnostic::Kind;
} // namespace

TEST(TypesetLayout, PlacesEveryLineInExactTwips) {
    struct Case {
        const char* name;
        TypesetInput in;
        double baseSize;
        int pitch;
        std::vector<ExpectedLine> lines;
        std::vector<ExpectedFault> faults;
        int hintTop; // 0: no respond hint
    };
    // In the first case "Together with their parents" is 27 × 114 = 3078 twips, so its left end is
    // (5040 - 3078) / 2 = 981, and each later line is 540 lower.
    const Case cases[] = {
        {"plain fit: four lines at the first pitch, centred in the area",
         wording({"Together with their parents", "Anne Marie Lane", "and", "Daniel James Marsh"},
                 5040, 3600),
         11.4,
         540,
         {{"Together with their parents", 981, 811, 2520, TextAlign::Center, 11.4, false},
          {"Anne Marie Lane", 1665, 1351, 2520, TextAlign::Center, 11.4, false},
          {"and", 2349, 1891, 2520, TextAlign::Center, 11.4, false},
          {"Daniel James Marsh", 1494, 2431, 2520, TextAlign::Center, 11.4, false}},
         {},
         0},
        {"an area over 6 by 6 inches inside its margins: 1.5 times the size, pitch 810",
         [] {
             // "Anne" at 17.1 points is 4 × 171 = 684 twips, so it starts at (10080 - 684) / 2 =
             // 4698. The bold doubled line is 34.2 × 11 = 376.2 twips a character, 2257 for six,
             // so it starts at 3911. Being last, it needs no 1.7-pitch advance after it.
             TypesetInput in = wording({"Anne", "and", "Daniel"}, 10080, 10080);
             in.lineScale[2] = QStringLiteral("2.0");
             in.lineWeight[2] = QStringLiteral("B");
             return in;
         }(),
         17.1,
         810,
         {{"Anne", 4698, 3679, 5040, TextAlign::Center, 17.1, false},
          {"and", 4783, 4489, 5040, TextAlign::Center, 17.1, false},
          {"Daniel", 3911, 5299, 5040, TextAlign::Center, 34.2, true}},
         {},
         0},
        {"footnotes: the longer side sets the foot block; lines close in to make room",
         [] {
             // Two left lines make a two-line foot block spaced one M height (262) apart, the last
             // at 2880 - 180 - 262 = 2438. The single right footnote shares that line,
             // right-aligned at 4140, so "RSVP" (456 twips) starts at 3684. The wording closes in
             // to pitch 397.
             TypesetInput in = wording({"Reception", "at seven"}, 4320, 2880);
             in.leftFootnote = QStringList{"Dancing", "to follow"};
             in.rightFootnote = QStringList{"RSVP"};
             return in;
         }(),
         11.4,
         397,
         {{"Reception", 1647, 837, 2160, TextAlign::Center, 11.4, false},
          {"at seven", 1704, 1234, 2160, TextAlign::Center, 11.4, false},
          {"Dancing", 180, 2176, 180, TextAlign::Left, 11.4, false},
          {"to follow", 180, 2438, 180, TextAlign::Left, 11.4, false},
          {"RSVP", 3684, 2438, 4140, TextAlign::Right, 11.4, false}},
         {},
         0},
        {"respond hint: kept free like a one-line footnote, never a line of its own",
         [] {
             // The 10-point hint is 230 twips high and sits on the bottom margin, at 1750. Keeping
             // it free drops the pitch to 377, and each line's bottom (top + 262) stays above it.
             TypesetInput in = wording({"M ____", "will attend"}, 4320, 2160);
             in.item = kRespondCardItem;
             in.respondFootnote = 1;
             return in;
         }(),
         11.4,
         377,
         {{"M ____", 1818, 639, 2160, TextAlign::Center, 11.4, false},
          {"will attend", 1533, 1016, 2160, TextAlign::Center, 11.4, false}},
         {},
         2160 - 230 - 180},
        {"the same wording on another item keeps no room for a hint",
         [] {
             // Without the respond card item, option 1 keeps nothing free: the pitch stays 540 and
             // the layout has no hint.
             TypesetInput in = wording({"M ____", "will attend"}, 4320, 2160);
             in.respondFootnote = 1;
             return in;
         }(),
         11.4,
         540,
         {{"M ____", 1818, 631, 2160, TextAlign::Center, 11.4, false},
          {"will attend", 1533, 1171, 2160, TextAlign::Center, 11.4, false}},
         {},
         0},
        {"too many lines: the pitch stops at the first step at or below 0.85 M",
         [] {
             // Two lines left after substitution dropped ten empty tag lines.
             TypesetInput in = wording({"a", "b"}, 4320, 2160);
             // The pitch is searched over 12 slots though only two lines are placed. 2160 twips
             // cannot hold them, so the search ends below 0.85 × 262 = 222.7, at 214, and reports
             // a fault that names no line.
             in.lineSlots = 12;
             return in;
         }(),
         11.4,
         214,
         {{"a", 2103, 875, 2160, TextAlign::Center, 11.4, false},
          {"b", 2103, 1090, 2160, TextAlign::Center, 11.4, false}},
         {{Kind::TooManyLines, ""}},
         0},
        {"lines too wide: a wording line left of the margin, a footnote wider than the frame",
         [] {
             // The long line is 38 × 114 = 4332 twips, wider than the whole 4320, so its centred
             // left end is -6. The right footnote, 39 × 114 = 4446 twips, right-aligned at 4140,
             // starts at -306. "Black tie" fits; faults are listed wording line first, then
             // footnote.
             TypesetInput in = wording({"request the honour of your presence at", "x"}, 4320, 2880);
             in.leftFootnote = QStringList{"Black tie"};
             in.rightFootnote = QStringList{"Kindly reply by the first of May please"};
             return in;
         }(),
         11.4,
         540,
         {{"request the honour of your presence at", -6, 860, 2160, TextAlign::Center, 11.4, false},
          {"x", 2103, 1400, 2160, TextAlign::Center, 11.4, false},
          {"Black tie", 180, 2438, 180, TextAlign::Left, 11.4, false},
          {"Kindly reply by the first of May please", -306, 2438, 4140, TextAlign::Right, 11.4,
           false}},
         {{Kind::WordingLineTooWide, "request the honour of your presence at"},
          {Kind::RightFootnoteTooWide, "Kindly reply by the first of May please"}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        CanvasTextMeasure measure(canvas);
        // Lays out directly at 11.4, so no size search or calibration takes part in these cases.
        const TypesetLayout layout = layoutTypeset(c.in, 11.4, measure);
        EXPECT_TRUE(canvas.ops.empty()) << "laying out draws nothing";
        EXPECT_EQ(layout.area, (TwipSize{Twips(c.in.areaWidth), Twips(c.in.areaHeight)}));
        EXPECT_DOUBLE_EQ(layout.passSize, 11.4);
        EXPECT_DOUBLE_EQ(layout.baseSize, c.baseSize);
        EXPECT_EQ(layout.linePitch, Twips(c.pitch));
        ASSERT_EQ(layout.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const ExpectedLine& want = c.lines[i];
            const TypesetLine& got = layout.lines[i];
            SCOPED_TRACE(want.text);
            EXPECT_EQ(got.text, QString::fromLatin1(want.text));
            EXPECT_EQ(got.topLeft, (TwipPoint{Twips(want.left), Twips(want.top)}));
            EXPECT_EQ(got.anchor, (TwipPoint{Twips(want.anchorX), Twips(want.top)}));
            EXPECT_EQ(got.align, want.align);
            EXPECT_DOUBLE_EQ(got.font.points, want.points);
            EXPECT_EQ(got.font.bold, want.bold);
            EXPECT_EQ(got.font.name, QStringLiteral("Garamond"));
        }
        ASSERT_EQ(layout.diagnostics.size(), c.faults.size());
        for (std::size_t i = 0; i < c.faults.size(); ++i) {
            EXPECT_EQ(layout.diagnostics[i].kind, c.faults[i].kind);
            EXPECT_EQ(layout.diagnostics[i].line, QString::fromLatin1(c.faults[i].line));
        }
        // When present, TooManyLines is listed first and every later fault concerns width, so both
        // flags can be read from that order.
        EXPECT_EQ(layout.tooManyLines, !c.faults.empty() && c.faults[0].kind == Kind::TooManyLines);
        EXPECT_EQ(layout.lineTooWide,
                  !c.faults.empty() && c.faults.back().kind != Kind::TooManyLines);
        EXPECT_FALSE(layout.failed());
        ASSERT_EQ(layout.respondHint.has_value(), c.hintTop != 0);
        if (layout.respondHint) {
            EXPECT_EQ(layout.respondHint->topCentre, (TwipPoint{Twips(2160), Twips(c.hintTop)}));
            EXPECT_DOUBLE_EQ(layout.respondHint->font.points, 10.0);
            for (const TypesetLine& line : layout.lines)
                EXPECT_LE(line.topLeft.y + Twips(262), layout.respondHint->topCentre.y);
        }
    }
}

TEST(TypesetLayout, ReportNamesEveryFaultInOrder) {
    // 60 W's (6840 twips) and 50 V's (5700) exceed the 3960 inner width, but "ok" does not. The 40
    // L's (4560) and the right side's 45 R's overflow while "short" fits, and nine slots cannot
    // fit 1440 twips high.
    TypesetInput in = wording({QString(60, u'W'), "ok", QString(50, u'V')}, 4320, 1440);
    in.lineSlots = 9;
    in.leftFootnote = QStringList{QString(40, u'L')};
    in.rightFootnote = QStringList{"short", QString(45, u'R')};
    RecordingCanvas canvas;
    CanvasTextMeasure measure(canvas);
    const TypesetLayout layout = layoutTypeset(in, 11.4, measure);
    // The report opens with too many lines, then gives wording lines in order, then the left and
    // right footnotes, naming only faulty texts.
    EXPECT_EQ(typesetReport(layout),
              QStringLiteral("TOO MANY LINES > You should edit the wording.\r\n") +
                  "WORDING LINE > " + QString(60, u'W') + "\r\n" + "WORDING LINE > " +
                  QString(50, u'V') + "\r\n" + "LEFT FOOTNOTE > " + QString(40, u'L') + "\r\n" +
                  "RIGHT FOOTNOTE > " + QString(45, u'R') + "\r\n");
}

TEST(TypesetLayout, FitsWithoutMessagesAndDrawsAtAnyOrigin) {
    QStringList lines;
    for (int i = 0; i < 24; ++i)
        lines << QStringLiteral("request the pleasure of your company %1").arg(i);
    TypesetInput in = wording(lines, 7200, 5040);
    in.mode = TypesetMode::ForceFit;
    RecordingCanvas measuring;
    CanvasTextMeasure measure(measuring);
    // Force Fit through fitTypeset measures only, leaving the canvas untouched.
    const TypesetLayout layout = fitTypeset(in, measure);
    EXPECT_TRUE(measuring.ops.empty());
    EXPECT_TRUE(layout.fits());
    EXPECT_DOUBLE_EQ(layout.calibratedSize, 11.4);
    EXPECT_LT(layout.baseSize, layout.calibratedSize);
    // Half a point above the pass size no longer fits, so the search kept the largest size on its
    // steps.
    EXPECT_FALSE(layoutTypeset(in, layout.passSize + 0.5, measure).fits());

    // A card on a sheet: every line lands at the card's corner plus its own place.
    RecordingCanvas sheet;
    const TwipPoint card{Twips(1080), Twips(8640)};
    // Every position is offset by the card's corner on the sheet.
    drawTypesetLayout(sheet, layout, card);
    const auto texts = sheet.ofKind(RecordingCanvas::Kind::Text);
    ASSERT_EQ(texts.size(), layout.lines.size());
    // A drawn layout yields one text operation per line and nothing else.
    EXPECT_EQ(sheet.ops.size(), texts.size()) << "no paper, frame or hint on a printout";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].at, (card + layout.lines[i].anchor).toQPoint());
        EXPECT_EQ(texts[i].align, TextAlign::Center);
        EXPECT_EQ(texts[i].font, layout.lines[i].font);
    }
}

TEST(TypesetLayout, AFontThatMeasuresNothingFailsWithoutAHang) {
    class Blind : public TextMeasure {
    public:
        // Every width and height is zero, so no size can ever reach a target width or fill a line.
        // Both entry points must still end with a single failure diagnostic.
        Twips width(const FontSpec&, const QString&) override { return Twips(); }
        Twips lineHeight(const FontSpec&) override { return Twips(); }
    } blind;
    const TypesetInput in = wording({"one"}, 4320, 2880);
    const TypesetLayout calibrating = fitTypeset(in, blind);
    ASSERT_EQ(calibrating.diagnostics.size(), 1u);
    EXPECT_EQ(calibrating.diagnostics[0].kind, Kind::CalibrationFailed);
    EXPECT_TRUE(calibrating.failed());
    // Given a size, layoutTypeset skips calibration, fails at measuring and places no lines.
    const TypesetLayout setting = layoutTypeset(in, 11.4, blind);
    ASSERT_EQ(setting.diagnostics.size(), 1u);
    EXPECT_EQ(setting.diagnostics[0].kind, Kind::MeasureFailed);
    EXPECT_TRUE(setting.lines.empty());
}

TEST(TypesetLayout, TheWordingIsArtworkLinesAndHintDrawnOnce) {
    QStringList lines;
    for (int i = 0; i < 9; ++i)
        lines << QStringLiteral("___ choice number %1").arg(i);
    TypesetInput in = wording(lines, 4320, 2880);
    in.item = kRespondCardItem;
    in.respondFootnote = 2;
    in.mode = TypesetMode::ForceFit;
    in.leftFootnote = QStringList{QStringLiteral("RSVP")};
    // The artwork is drawn first, at its own offset, before any line.
    in.artworkAt = QPoint(-360, -720);
    in.drawArtwork = [](Canvas& canvas, QPoint at) {
        canvas.drawLine(at, at + QPoint(100, 0), PenSpec{});
    };
    RecordingCanvas preview;
    ScriptedUi ui;
    const TypesetOutput out = Show_WordingPRO_Pic(preview, ui, in);
    ASSERT_LT(out.baseSize, out.calibratedSize) << "Force Fit had to try several sizes";
    // Only what prints: the preview's paper and frame are the screen's to add.
    ASSERT_EQ(preview.ops.size(), 1 + out.layout.lines.size() + 1);
    EXPECT_EQ(preview.ops[0].kind, RecordingCanvas::Kind::Line);
    EXPECT_EQ(preview.ops[0].at, QPoint(-360, -720));
    for (std::size_t i = 0; i < out.layout.lines.size(); ++i) {
        const auto& op = preview.ops[1 + i];
        EXPECT_EQ(op.text, out.layout.lines[i].text);
        EXPECT_EQ(op.at, out.layout.lines[i].anchor.toQPoint());
        EXPECT_DOUBLE_EQ(op.font.points, out.layout.lines[i].font.points);
    }
    const auto& hint = preview.ops.back();
    // Option 2 draws this numeric-entry hint, where option 1 draws "Please specify with a number".
    EXPECT_EQ(hint.text, QStringLiteral("Please indicate your choice using a numeric entry"));
    EXPECT_EQ(hint.at, QPoint(2160, 2880 - 230 - 180));
    EXPECT_EQ(hint.align, TextAlign::Center);
    // The print job's form of the same fit, read from the layout.
    ASSERT_EQ(out.outCount, int(out.layout.lines.size()));
    EXPECT_EQ(out.outText.last(), QStringLiteral("RSVP"));
    EXPECT_EQ(out.outX.back(), 180);
    EXPECT_EQ(out.outY.back(), out.layout.lines.back().topLeft.y.count());
}

// The wording screen calls a line too wide once it reaches the inner margin; a card of a
// run is reported only when something really prints outside its wording area.
TEST(TypesetLayout, OnlyWhatCrossesTheAreasEdgePrintsOutsideIt) {
    // 3600 twips across, 3240 inside the margins; a character is 114 twips at 11.4 points.
    struct Case {
        const char* name;
        TypesetInput in;
        bool screenTooWide; // the typesetter's own rule
        bool outside;
        QStringList leaving;
    };
    const QString inMargin(30, QLatin1Char('n'));     // 3420: into the margin, inside the area
    const QString pastEdge(32, QLatin1Char('w'));     // 3648: past the area's edge
    const QString noteInMargin(29, QLatin1Char('f')); // 180 + 3306: into the right margin
    const QString notePastEdge(31, QLatin1Char('g')); // 180 + 3534: past the right edge
    // fitTypeset keeps the calibrated 11.4 points here, where a character is 114 twips.
    const Case cases[] = {
        {"a name into the margin", wording({inMargin, "Table 4"}, 3600, 2520), true, false, {}},
        {"a name past the edge",
         wording({pastEdge, "Table 4"}, 3600, 2520),
         true,
         true,
         {pastEdge}},
        {"a footnote into the margin",
         [&] {
             TypesetInput in = wording({"Anna"}, 3600, 2520);
             in.leftFootnote = {noteInMargin};
             return in;
         }(),
         true,
         false,
         {}},
        {"a footnote past the edge",
         [&] {
             TypesetInput in = wording({"Anna"}, 3600, 2520);
             in.rightFootnote = {notePastEdge};
             return in;
         }(),
         true,
         true,
         {notePastEdge}},
        {"more lines than the area holds",
         wording({"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 3600, 1440),
         false,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        CanvasTextMeasure measure(canvas);
        const TypesetLayout layout = fitTypeset(c.in, measure);
        // The screen flags anything past the inner margin, 3240 wide. printsOutsideArea flags only
        // text crossing the 3600-twip edge, or lines that overflow the height. In the nine-line
        // case linesLeavingArea names no line.
        EXPECT_EQ(layout.lineTooWide, c.screenTooWide);
        EXPECT_EQ(printsOutsideArea(layout), c.outside);
        QStringList leaving;
        for (const TypesetLine* line : linesLeavingArea(layout))
            leaving << line->text;
        EXPECT_EQ(leaving, c.leaving);
    }
}
