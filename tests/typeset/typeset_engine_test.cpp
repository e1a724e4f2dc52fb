/*
 * Drives the typesetting entry points with a recording canvas whose text metrics are simple
 * multiples of the point size, and with a scripted UI that records message boxes instead of
 * showing them. Most tests call Show_WordingPRO_Pic, which calibrates a base size, searches a line
 * pitch, places wording lines, footnotes and any respond hint, and reports faults both in its
 * output and as a message. One test calls Set_WordingPRO_Pic at a fixed size to show that a Force
 * Fit result is the largest size that fits. Expected twips are traced from the metrics, with
 * 180-twip margins on each side.
 */
#include "typeset/typeset_engine.h"

#include "platform/recording_canvas.h"
#include "platform/scripted_ui.h"
#include "state/wording/typeset_show.h"
#include "typeset_fixtures.h"

#include <gtest/gtest.h>

// RecordingCanvas metrics: a character is points x 10 twips wide (x 1.1 bold), a line
// points x 23 high. The calibrated size of a regular face is therefore 11.4 points
// (33 characters x 11.4 x 10 = 3762 > 3744), and "M" at 11.4 points is 262 twips high.
TEST(Typeset, CalibratesOnTheFaceAlone) {
    RecordingCanvas c;
    // The requested 30 points plays no part; only the face decides the result.
    EXPECT_DOUBLE_EQ(*calibrateBaseSize(c, FontSpec{QStringLiteral("Garamond"), 30.0}), 11.4);
    FontSpec bold{QStringLiteral("Garamond"), 8.0, true};
    // Bold makes each character 1.1 times wider, so the calibrated size drops. 33 × 10.4 × 11 =
    // 3775.2 twips exceeds 3744, while 10.3 points gives only 3739.3.
    EXPECT_DOUBLE_EQ(*calibrateBaseSize(c, bold), 10.4);
}

TEST(Typeset, LargeAreaIsEnlargedByHalfAndStartsAt810) {
    RecordingCanvas c;
    ScriptedUi ui;
    const auto out = Show_WordingPRO_Pic(c, ui, wording({"one", "two", "three"}, 10080, 10080));
    // 10080 less two 180-twip margins is 9720 twips, which is more than 6 inches (8640) both ways.
    // So the size and the 540 pitch both grow by half, to 17.1 points and 810 twips; exactly 8640
    // in either direction does not qualify.
    EXPECT_DOUBLE_EQ(out.baseSize, 11.4 * 1.5);
    EXPECT_EQ(out.linePitch, 810);
    EXPECT_EQ(out.outY[1] - out.outY[0], 810);

    // Just at 6 inches inside the margins there is no enlargement.
    const auto small = Show_WordingPRO_Pic(c, ui, wording({"one"}, 9000, 10080));
    EXPECT_DOUBLE_EQ(small.baseSize, 11.4);
    // Wide enough but just 6 inches high inside the margins: none either.
    const auto shortArea = Show_WordingPRO_Pic(c, ui, wording({"one"}, 10080, 9000));
    EXPECT_DOUBLE_EQ(shortArea.baseSize, 11.4);
}

TEST(Typeset, FootnoteAddsSlotsAndTakesHeight) {
    RecordingCanvas c;
    ScriptedUi ui;
    TypesetInput in = wording({"a", "b", "c"}, 4320, 2880);
    // Three lines fit at the starting pitch of 540 twips.
    EXPECT_EQ(Show_WordingPRO_Pic(c, ui, in).linePitch, 540);
    // One footnote line: 3 + 1 + 1 slots in 2880 - 262 - 360 twips.
    in.leftFootnote = QStringList{QStringLiteral("RSVP")};
    const auto out = Show_WordingPRO_Pic(c, ui, in);
    // 2258 twips over five slots is about 451.6 per slot. The pitch falls 5% a step (540, 513,
    // 487, 463, 440), and 440 is the first step at or below 451.6.
    EXPECT_EQ(out.linePitch, 440);
    EXPECT_FALSE(out.tooManyLines);
    EXPECT_EQ(out.outCount, 4);
    EXPECT_EQ(out.outText.last(), QStringLiteral("RSVP"));
    EXPECT_EQ(out.outX.back(), 180);
    // The footnote sits on the foot line at the left margin, its top one M height (262) above the
    // 180-twip bottom margin.
    EXPECT_EQ(out.outY.back(), 2880 - 262 - 180);
}

TEST(Typeset, OneLineIsCentredOnTheHeightOfM) {
    RecordingCanvas c;
    ScriptedUi ui;
    const auto out = Show_WordingPRO_Pic(c, ui, wording({"Thank you"}, 4320, 2880));
    // (2880 - 262 + 540 / 2) / 2 - 262 / 6
    EXPECT_EQ(out.outY[0], 1400);
    // "Thank you" is 9 characters of 114 twips (11.4 × 10), so its left end is (4320 - 1026) / 2 =
    // 1647. It is drawn from the area's centre, 2160, with centre alignment.
    EXPECT_EQ(out.outX[0], (4320 - 9 * 114) / 2);
    const auto texts = c.ofKind(RecordingCanvas::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].align, TextAlign::Center);
    EXPECT_EQ(texts[0].at, QPoint(2160, 1400));
}

TEST(Typeset, DoubleSizeLineAdvancesOnePointSevenPitches) {
    RecordingCanvas c;
    ScriptedUi ui;
    TypesetInput in = wording({"request the honour", "JANE", "and"}, 4320, 4320);
    in.lineScale[1] = QStringLiteral("2.0");
    in.lineWeight[1] = QStringLiteral("B");
    const auto out = Show_WordingPRO_Pic(c, ui, in);
    // The pitch is chosen by slots as if every line were normal; only the advance after the
    // doubled line grows.
    EXPECT_EQ(out.linePitch, 540);
    EXPECT_EQ(out.outY[1] - out.outY[0], 540);
    // The gap after the double-size line is 1.7 × 540 = 918 twips, while the gap before it stays
    // one pitch.
    EXPECT_EQ(out.outY[2] - out.outY[1], 918);
    // The line's scale multiplies the calibrated base: 2 × 11.4.
    EXPECT_DOUBLE_EQ(out.outSize[1], 22.8);
    EXPECT_TRUE(out.outBold[1]);
    EXPECT_FALSE(out.outBold[0]);
}

TEST(Typeset, PitchSearchStopsAtFivePercentBelowEightyFivePercentOfM) {
    RecordingCanvas c;
    ScriptedUi ui;
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("line %1").arg(i);
    const auto out = Show_WordingPRO_Pic(c, ui, wording(many, 4320, 2880));
    EXPECT_TRUE(out.tooManyLines);
    // Forty lines cannot fit, so the search stops at the first pitch at or below 0.85 of the M
    // height (222.7). The pitch therefore lies above 0.95 × 222.7, with half a twip allowed for
    // rounding.
    EXPECT_LE(out.linePitch, 0.85 * 262 + 0.5);
    EXPECT_GT(out.linePitch, 0.85 * 262 * 0.95);
    // In the normal mode the fault produces exactly one message, combining the report line with
    // the Force Fit advice.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("PROFESSIONAL TYPSETTING > OUT OF RANGE"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("TOO MANY LINES > You should edit the wording.\r\n"
                             "\r\nYou might try the FORCE FIT option!"));
    EXPECT_EQ(out.outCount, 40) << "the lines are still drawn at that pitch";
}

TEST(Typeset, DirectionCardsIgnoreTheEnsembleFont) {
    RecordingCanvas c;
    ScriptedUi ui;
    TypesetInput in = wording({"Turn left at the mill"}, 4320, 2880);
    // Every property of this font differs from the fixed direction-card font, so any leak of it
    // fails one of the four checks below.
    in.letteringFont = FontSpec{QStringLiteral("Fancy Script"), 12.0, true, true, Qt::red};
    in.item = kDirectionCardItem;
    Show_WordingPRO_Pic(c, ui, in);
    const auto texts = c.ofKind(RecordingCanvas::Kind::Text);
    ASSERT_FALSE(texts.empty());
    for (const auto& t : texts) {
        EXPECT_EQ(t.font.name, QStringLiteral("Arial"));
        EXPECT_FALSE(t.font.bold);
        EXPECT_FALSE(t.font.italic);
        EXPECT_EQ(t.font.color, QColor(Qt::black));
    }
}

TEST(Typeset, FootnoteExactlyAsWideAsTheAreaLessMarginsPasses) {
    RecordingCanvas c;
    ScriptedUi ui;
    // 20 characters at 11.4 points are 2280 twips wide.
    const QString twenty = QStringLiteral("RSVP by the fifteen.");
    // The area less its margins is exactly 2280 twips, so the footnote fills it with nothing to
    // spare and still counts as fitting.
    TypesetInput in = wording({"line"}, 2640, 2880);
    in.rightFootnote = QStringList{twenty};
    auto out = Show_WordingPRO_Pic(c, ui, in);
    EXPECT_FALSE(out.lineTooWide);
    // The right footnote is right-aligned at 2640 - 180 = 2460, so its left end lands at 2460 -
    // 2280 = 180.
    EXPECT_EQ(out.outX.back(), 180);
    // One twip narrower, and the footnote overflows by one twip.
    in.areaWidth = 2639;
    // Drops the first call's messages so the count below belongs to the second call alone.
    ui.clear();
    out = Show_WordingPRO_Pic(c, ui, in);
    EXPECT_TRUE(out.lineTooWide);
    // The report names the fault's kind and the whole footnote text, ending in CRLF.
    EXPECT_EQ(out.report, QStringLiteral("RIGHT FOOTNOTE > ") + twenty + QStringLiteral("\r\n"));
    ASSERT_EQ(ui.messages.size(), 1u);
}

TEST(Typeset, RespondHintIsDrawnButNeverAnOutputLine) {
    RecordingCanvas c;
    ScriptedUi ui;
    TypesetInput in = wording({"M ______", "will attend"}, 5040, 3600);
    in.item = kRespondCardItem;
    in.respondFootnote = 1;
    const auto out = Show_WordingPRO_Pic(c, ui, in);
    // Option 1's hint reaches the canvas but not the output lines the print job reads, so outCount
    // stays at the two wording lines.
    EXPECT_TRUE(c.texts().contains(QStringLiteral("Please specify with a number")));
    EXPECT_FALSE(out.outText.contains(QStringLiteral("Please specify with a number")));
    EXPECT_EQ(out.outCount, 2);
    // The hint is the last text drawn.
    const auto hint = c.ofKind(RecordingCanvas::Kind::Text).back();
    EXPECT_DOUBLE_EQ(hint.font.points, 10.0);
    // A 10-point line is 230 twips high (10 × 23), and it rests on the 180-twip bottom margin.
    EXPECT_EQ(hint.at.y(), 3600 - 230 - 180);
}

TEST(Typeset, ForceFitConvergesToTheLargestSizeThatFits) {
    RecordingCanvas c;
    ScriptedUi ui;
    QStringList lines;
    for (int i = 0; i < 24; ++i)
        lines << QStringLiteral("request the pleasure of your company %1").arg(i);
    // Twenty-four lines and a footnote cannot fit 5040 twips high at the calibrated size, so Force
    // Fit has to shrink the lettering.
    TypesetInput in = wording(lines, 7200, 5040);
    in.mode = TypesetMode::ForceFit;
    in.leftFootnote = QStringList{QStringLiteral("Reception to follow")};
    const auto out = Show_WordingPRO_Pic(c, ui, in);
    EXPECT_FALSE(out.tooManyLines);
    EXPECT_FALSE(out.lineTooWide);
    EXPECT_LT(out.baseSize, out.calibratedSize);
    EXPECT_TRUE(ui.messages.empty()) << "Force Fit never shows the report";
    // Half a point above the chosen size must fail, which shows the search kept the largest
    // passing size on its 0.5-point steps.
    const auto bigger = Set_WordingPRO_Pic(c, ui, in, out.baseSize + 0.5, false);
    EXPECT_TRUE(bigger.tooManyLines || bigger.lineTooWide);

    // A large area converges the same way.
    in.areaWidth = 10800;
    in.areaHeight = 10080;
    // This area is over 6 inches both ways inside its margins, the case that enlarges the size by
    // half; the fit must still end without faults.
    const auto large = Show_WordingPRO_Pic(c, ui, in);
    EXPECT_FALSE(large.tooManyLines || large.lineTooWide);
}

TEST(Typeset, ForceFitStopsAtItsLowerLimit) {
    RecordingCanvas c;
    ScriptedUi ui;
    // 300 W's are 34200 twips wide at 11.4 points and still 13200 at 4.4, far beyond the 2520-twip
    // inner width. The search runs to its floor and still reports the line too wide.
    TypesetInput in = wording({QString(300, u'W')}, 2880, 2880);
    in.mode = TypesetMode::ForceFit;
    const auto out = Show_WordingPRO_Pic(c, ui, in);
    EXPECT_TRUE(out.lineTooWide);
    EXPECT_GE(out.baseSize, kForceFitMinimumPoints);
    // The final size lies within one 0.5-point step of the floor.
    EXPECT_LT(out.baseSize, kForceFitMinimumPoints + 0.5);
}

TEST(Typeset, NoWordingLineOverlapsTheRespondHint) {
    const QStringList meals{"M ______________________",
                            "___ will attend",
                            "___ will not attend",
                            "Please choose your dinner",
                            "___ Beef Tenderloin",
                            "___ Chicken Piccata",
                            "___ Vegetarian"};
    struct Case {
        const char* name;
        QStringList lines;
        int option;
        int width, height;
        const char* doubleLine; // a line set at 2 x Size, if any
    };
    const Case cases[] = {
        {"meal choices, numeric entry", meals, 2, 5040, 3240, nullptr},
        {"meal choices on a small card", meals, 1, 4320, 2880, nullptr},
        {"reply by a date",
         {"The favour of a reply", "is requested by", "May 21, 2027"},
         1,
         4320,
         2160,
         nullptr},
        {"a large line",
         {"Kindly Reply", "M ____________", "___ will attend"},
         2,
         4320,
         2880,
         "Kindly Reply"},
        {"one line", {"M ___ will attend"}, 2, 4320, 1440, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        ScriptedUi ui;
        TypesetInput in = wording(c.lines, c.width, c.height);
        in.item = kRespondCardItem;
        in.respondFootnote = c.option;
        if (c.doubleLine)
            in.lineScale[int(c.lines.indexOf(QString::fromLatin1(c.doubleLine)))] = "2.0";
        const auto out = Show_WordingPRO_Pic(canvas, ui, in);
        ASSERT_FALSE(out.tooManyLines || out.lineTooWide) << out.report.toStdString();
        EXPECT_TRUE(ui.messages.empty());
        const auto hint = canvas.ofKind(RecordingCanvas::Kind::Text).back();
        ASSERT_DOUBLE_EQ(hint.font.points, 10.0);
        EXPECT_EQ(hint.at.y(), c.height - 230 - 180) << "the hint itself stays in its place";
        for (int i = 0; i < out.outCount; ++i) {
            // A line's bottom is its top plus the height at its own size, so a doubled line is
            // checked at its full height.
            const int bottom = out.outY[std::size_t(i)] +
                               RecordingCanvas::measureHeight(
                                   FontSpec{in.letteringFont.name, out.outSize[std::size_t(i)]});
            // Every wording line must end at or above the hint's top, which stays fixed at height
            // - 230 - 180.
            EXPECT_LE(bottom, hint.at.y()) << out.outText[i].toStdString();
        }
    }
}

TEST(Typeset, TheRespondHintKeepsRoomOnlyOnRespondCards) {
    RecordingCanvas c;
    ScriptedUi ui;
    QStringList lines;
    for (int i = 0; i < 7; ++i)
        lines << QStringLiteral("___ choice %1").arg(i);
    TypesetInput in = wording(lines, 4320, 2880);
    in.respondFootnote = 2;
    // Option 2 is set, but the item is not a respond card, so no room should be kept.
    in.item = 0; // invitations
    const auto elsewhere = Show_WordingPRO_Pic(c, ui, in);
    in.respondFootnote = 0;
    in.item = kRespondCardItem;
    const auto without = Show_WordingPRO_Pic(c, ui, in);
    // Identical placements show the option has no effect off a respond card.
    EXPECT_EQ(elsewhere.outY, without.outY);
    in.respondFootnote = 2;
    const auto with = Show_WordingPRO_Pic(c, ui, in);
    // Keeping room for the hint tightens the pitch and lifts the last line.
    EXPECT_LT(with.linePitch, without.linePitch);
    ASSERT_FALSE(with.outY.empty());
    ASSERT_FALSE(without.outY.empty());
    EXPECT_LT(with.outY.back(), without.outY.back());
}

TEST(Typeset, ForceFitBelowALegibleSizeSaysSoOnce) {
    struct Case {
        const char* name;
        int characters; // one line of that many characters, 4320 twips wide
        double size;
        const char* text; // empty: nothing is said
    };
    // The expected sizes match Force Fit stepping down from 11.4 by 0.5 points. Forty W's need
    // 3960 / 40 = 99 twips each, exactly 9.9 points. Sixty need 66 each; 6.9 points gives 4140
    // twips, too wide, so the size ends at 6.4 (3840 twips). 4.4 is fourteen steps down.
    const Case cases[] = {
        {"fits as calibrated", 20, 11.4, ""},
        {"shrinks, still legible", 40, 9.9, ""}, // exactly as wide as the area allows
        {"shrinks below 8 points", 60, 6.4,
         "FORCE FIT had to reduce the lettering to 6.4 points.\r\n"
         "Lettering below 8 points is hard to read in print.\r\n\r\n"
         "You should edit the wording, or choose a paper stock\r\nwith a larger wording area."},
        {"does not fit even at the smallest size", 300, 4.4,
         "FORCE FIT cannot fit the wording even at 4.4 points.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        ScriptedUi ui;
        const QString line(c.characters, u'W');
        TypesetInput in = wording({line}, 4320, 2880);
        in.mode = TypesetMode::ForceFit;
        const auto out = Show_WordingPRO_Pic(canvas, ui, in);
        EXPECT_DOUBLE_EQ(out.baseSize, c.size);
        const QString text = QString::fromLatin1(c.text);
        // An empty expected text means no message at all.
        if (text.isEmpty()) {
            EXPECT_TRUE(ui.messages.empty());
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, QStringLiteral("FORCE FIT > LETTERING TOO SMALL"));
        // When the line still overflows, the message opens with the report of that line before the
        // Force Fit text.
        if (out.lineTooWide) {
            EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("WORDING LINE > ") + line +
                                                       QStringLiteral("\r\n") + text));
        } else {
            EXPECT_EQ(ui.messages[0].text, text);
        }
    }
}
