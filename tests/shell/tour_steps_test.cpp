/*
 * Tests the guided-tour steps. parseTourSource reads a line-based text of step lines, indented
 * text and press lines. checkTourSteps checks a parsed source against each screen's controls and a
 * start screen, and tourStepsToJson and tourStepsFromJson carry steps in a JSON form.
 * balloonGeometry, balloonAnchor and placeBalloon put a balloon of a given shape next to a control
 * inside a window. Errors are matched by text, mostly by their line prefix.
 */
#include "shell/tour_steps.h"

#include <climits>
#include <gtest/gtest.h>

namespace {
// Two screens with one control each. The master screen is also passed to checkTourSteps as the
// screen where the tour must start and end.
const TourControls kControls{{QStringLiteral("master"), {QStringLiteral("btn_a")}},
                             {QStringLiteral("other"), {QStringLiteral("btn_b")}}};

// Parses text that is expected to be valid, prints the parse error if it is not, and falls back to
// an empty TourSource.
TourSource parsed(const char* text) {
    QString error;
    const auto s = parseTourSource(QString::fromUtf8(text), &error);
    EXPECT_TRUE(s.has_value()) << qPrintable(error);
    return s.value_or(TourSource{});
}
} // namespace

// Comment and blank lines are skipped, and indented lines are joined with one space. A line after
// one that ends in [P markers is joined with no space. The two numbers after the control are the
// offset.
TEST(TourSteps, SourceJoinsTextLinesAndKeepsPressAndOffset) {
    const TourSource s = parsed("# comment\n"
                                "step master WU btn_a 4 -3\n"
                                "    First line\n"
                                "    goes on.[P[P\n"
                                "    After a gap.\n"
                                "press btn_a\n"
                                "\n"
                                "step other ST\n"
                                "    Plain.\n");
    ASSERT_EQ(s.steps.size(), 2);
    EXPECT_EQ(s.steps[0].text, QStringLiteral("First line goes on.[P[PAfter a gap."));
    EXPECT_EQ(s.steps[0].offset, QPoint(4, -3));
    EXPECT_EQ(s.steps[0].press, QStringLiteral("btn_a"));
    EXPECT_EQ(s.steps[0].shape, BalloonShape::WU);
    // lines holds each step's 1-based source line: 2 for the first step, which follows the
    // comment, and 8 for the second.
    EXPECT_EQ(s.lines, (QVector<int>{2, 8}));
    // A step line with only a screen and a shape leaves the control empty.
    EXPECT_TRUE(s.steps[1].control.isEmpty());
}

// Each mistake names its 1-based line. The cases are an unknown shape code, an offset that is not
// two numbers or is past the bound (2147483647 and -4097 are refused), text before any step, a
// second press, text after a press, and a source with no steps at all.
TEST(TourSteps, SourceMistakesNameTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"step master XX btn_a\n    t\n", "line 1: unknown balloon shape XX"},
        {"step master WU btn_a 3\n    t\n", "line 1:"},
        {"step master WU btn_a x 3\n    t\n", "line 1: the offset must be two numbers"},
        {"step master WU btn_a 2147483647 0\n    t\n", "line 1: the offset is more than"},
        {"step master WU btn_a 0 -4097\n    t\n", "line 1: the offset is more than"},
        {"    text before any step\n", "line 1:"},
        {"step master ST\n    t\npress a\npress b\n", "line 4: a step presses one control"},
        {"step master ST\n    t\npress a\n    text after press\n", "line 4:"},
        {"# nothing\n", "no steps"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(parseTourSource(QString::fromUtf8(c.text), &error).has_value()) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << qPrintable(error);
    }
}

// Problems come back as a list of strings, and an empty list means the source passes the check.
TEST(TourSteps, CheckFindsUnknownControlsTextsTooLongAndABadEnd) {
    const QString longText =
        QStringLiteral("A rather long sentence about the wedding. ").repeated(20);
    const struct {
        const char* what;
        QString source;
        const char* problem; // empty: no problem
    } cases[] = {
        {"good",
         QStringLiteral("step master WU btn_a\n    Hi.\npress btn_a\nstep other NC btn_b\n"
                        "    There.\npress btn_b\nstep master ST\n    Bye.\n"),
         ""},
        {"unknown screen",
         QStringLiteral("step master ST\n    a\nstep nowhere ST\n    b\n"
                        "step master ST\n    c\n"),
         "line 3: unknown screen nowhere"},
        {"control of another screen", QStringLiteral("step master WU btn_b\n    a\n"),
         "line 1: master has no control btn_b"},
        {"pressed control unknown",
         QStringLiteral("step master ST\n    a\npress btn_x\n"
                        "step master ST\n    b\n"),
         "line 1: master has no control btn_x"},
        {"plain box with control", QStringLiteral("step master ST btn_a\n    a\n"),
         "a plain box points at nothing"},
        {"pointer without control", QStringLiteral("step master NC\n    a\n"), "needs a control"},
        {"text too long", QStringLiteral("step master EU btn_a\n    ") + longText + u'\n',
         "line 1: the text does not fit its EU balloon"},
        {"word too wide", QStringLiteral("step master EU btn_a\n    ") + QString(60, u'W') + u'\n',
         "does not fit"},
        {"ends elsewhere",
         QStringLiteral("step master ST\n    a\npress btn_a\nstep other ST\n    b\n"),
         "must end on master"},
        {"starts elsewhere", QStringLiteral("step other ST\n    a\nstep master ST\n    b\n"),
         "must start on master"},
    };
    for (const auto& c : cases) {
        QString error;
        const auto source = parseTourSource(c.source, &error);
        ASSERT_TRUE(source.has_value()) << c.what << ": " << qPrintable(error);
        const QStringList problems = checkTourSteps(*source, kControls, QStringLiteral("master"));
        // An empty problem string marks a case that is expected to pass.
        if (!*c.problem) {
            EXPECT_TRUE(problems.isEmpty()) << c.what << ": " << qPrintable(problems.join(u'\n'));
            continue;
        }
        EXPECT_TRUE(problems.join(u'\n').contains(QString::fromUtf8(c.problem)))
            << c.what << ": " << qPrintable(problems.join(u'\n'));
    }
}

// Each [P marker becomes a newline. Three markers give two empty lines between One and Two, so the
// split gives four parts.
TEST(TourSteps, ThreeBreakMarkersMakeTwoEmptyLines) {
    EXPECT_EQ(tourFormatText(QStringLiteral("One[P[P[PTwo")), QStringLiteral("One\n\n\nTwo"));
    EXPECT_EQ(tourFormatText(QStringLiteral("One[P[P[PTwo")).split(u'\n').size(), 4);
}

// For every shape the body lies inside the widget and the text inside the body. For pointing
// shapes the tip lies outside the body. With the tip on the control's anchor, the body stays on
// the side named by the code's first letter: N below the control, S above, E to the left, W to the
// right.
TEST(TourSteps, EachBalloonLiesOnTheSideItsPointerNames) {
    // The balloon placed with its tip on the control's anchor must not cover the control.
    const QRect control(300, 200, 80, 24);
    // Walks each shape value from 0 through ST and checks that its code maps back to the same
    // shape.
    for (int i = 0; i <= int(BalloonShape::ST); ++i) {
        const auto shape = BalloonShape(i);
        const QString code = balloonShapeCode(shape);
        EXPECT_EQ(balloonShapeFromCode(code), shape);
        const BalloonGeometry g = balloonGeometry(shape);
        EXPECT_TRUE(QRect(QPoint(0, 0), g.size).contains(g.body)) << qPrintable(code);
        EXPECT_TRUE(g.body.contains(g.text)) << qPrintable(code);
        if (shape == BalloonShape::ST)
            continue;
        // The tip is on the widget's edge, outside the body.
        EXPECT_FALSE(g.body.contains(g.tip)) << qPrintable(code);
        const QPoint anchor = balloonAnchor(shape, control);
        // Translating by anchor minus tip puts the tip exactly on the anchor.
        const QRect body = g.body.translated(anchor - g.tip);
        EXPECT_FALSE(body.intersects(control)) << qPrintable(code);
        const QChar side = code[0];
        if (side == u'N') {
            EXPECT_GT(body.top(), control.bottom()) << qPrintable(code);
        }
        if (side == u'S') {
            EXPECT_LT(body.bottom(), control.top()) << qPrintable(code);
        }
        if (side == u'E') {
            EXPECT_LT(body.right(), control.left()) << qPrintable(code);
        }
        if (side == u'W') {
            EXPECT_GT(body.left(), control.right()) << qPrintable(code);
        }
    }
}

// The JSON form keeps the shape, offset, press and text, and a step written with no shape reads
// back as ST. An empty step list is refused, and so is a pointing shape with no control, whose
// error says it points at nothing.
TEST(TourSteps, InstallationFormKeepsEveryField) {
    TourStep a;
    a.screen = QStringLiteral("master");
    a.shape = BalloonShape::SW;
    a.control = QStringLiteral("btn_a");
    a.offset = QPoint(-5, 7);
    a.text = QStringLiteral("Text[Pmore");
    a.press = QStringLiteral("btn_a");
    TourStep b;
    b.screen = QStringLiteral("other");
    b.text = QStringLiteral("Plain");
    QString error;
    const auto back = tourStepsFromJson(tourStepsToJson({a, b}), &error);
    ASSERT_TRUE(back.has_value()) << qPrintable(error);
    ASSERT_EQ(back->size(), 2);
    EXPECT_EQ((*back)[0].shape, BalloonShape::SW);
    EXPECT_EQ((*back)[0].offset, QPoint(-5, 7));
    EXPECT_EQ((*back)[0].press, a.press);
    EXPECT_EQ((*back)[0].text, a.text);
    EXPECT_EQ((*back)[1].shape, BalloonShape::ST);
    EXPECT_FALSE(tourStepsFromJson("{\"steps\": []}", &error).has_value());
    EXPECT_FALSE(tourStepsFromJson("{\"steps\": [{\"screen\": \"m\", \"shape\": \"NC\"}]}", &error)
                     .has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("points at nothing")));
}

// placeBalloon mirrors a shape that would leave the window. A control near the bottom turns N into
// S, one near the right turns W into E, and one near both flips both. Near the bottom an upper
// variant becomes the lower one. When neither above nor below has room, the balloon goes beside
// the control.
TEST(TourSteps, ABalloonThatWouldLeaveTheWindowComesFromTheOtherSide) {
    const QSize window(640, 480);
    const struct {
        const char* what;
        BalloonShape shape;
        QRect control;
        BalloonShape expected;
    } cases[] = {
        {"room below", BalloonShape::NC, QRect(300, 40, 80, 24), BalloonShape::NC},
        {"control at the bottom", BalloonShape::NC, QRect(300, 440, 80, 24), BalloonShape::SC},
        {"control at the right", BalloonShape::WU, QRect(560, 100, 70, 24), BalloonShape::EU},
        {"bottom right corner", BalloonShape::NW, QRect(560, 440, 70, 24), BalloonShape::SE},
        {"upper becomes lower", BalloonShape::EU, QRect(400, 400, 70, 24), BalloonShape::EL},
        {"plain box", BalloonShape::ST, QRect(), BalloonShape::ST},
        // Neither above nor below has room: the balloon goes beside the control instead.
        {"control as tall as the window", BalloonShape::NC, QRect(0, 0, 300, 480),
         BalloonShape::WL},
    };
    for (const auto& c : cases) {
        // In every case the placed widget fits in the window.
        const BalloonPlacement p = placeBalloon(c.shape, c.control, QPoint(), window);
        EXPECT_EQ(balloonShapeCode(p.shape), balloonShapeCode(c.expected)) << c.what;
        const BalloonGeometry g = balloonGeometry(p.shape);
        EXPECT_TRUE(QRect(QPoint(0, 0), window).contains(QRect(p.topLeft, g.size))) << c.what;
        if (c.shape != BalloonShape::ST) {
            // For pointing shapes the tip lands on the anchor of the chosen shape and the body
            // misses the control. A plain box is checked for being centred in the window instead.
            EXPECT_EQ(p.topLeft + g.tip, balloonAnchor(p.shape, c.control)) << c.what;
            EXPECT_FALSE(g.body.translated(p.topLeft).intersects(c.control)) << c.what;
        } else
            EXPECT_EQ(QRect(p.topLeft, g.size).center(), QRect(QPoint(0, 0), window).center())
                << c.what;
    }
    // Mirroring twice gives the shape back.
    for (int i = 0; i <= int(BalloonShape::ST); ++i)
        for (const auto& [v, h] :
             {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}})
            EXPECT_EQ(mirroredShape(mirroredShape(BalloonShape(i), v, h), v, h), BalloonShape(i));
}

// Offsets near the largest integer once overflowed the placement's sums.
TEST(TourSteps, OffsetsAreBoundedByTheFileAndTheWindow) {
    // Offsets past the allowed bound in JSON are refused as moved too far, including one at the
    // int maximum and one of -1e300.
    QString error;
    for (const char* offset : {"[2147483647, 0]", "[0, -1e300]", "[4097, 0]"}) {
        const QByteArray json = QByteArray("{\"steps\": [{\"screen\": \"m\", \"shape\": \"NC\", "
                                           "\"control\": \"b\", \"offset\": ") +
                                offset + "}]}";
        EXPECT_FALSE(tourStepsFromJson(json, &error).has_value()) << offset;
        EXPECT_TRUE(error.contains(QStringLiteral("moved too far"))) << qPrintable(error);
    }
    const QSize window(640, 480);
    // Extreme offsets passed straight to placeBalloon still give a widget inside the window.
    for (const QPoint offset : {QPoint(INT_MAX, INT_MAX), QPoint(INT_MIN, INT_MIN)}) {
        const BalloonPlacement p =
            placeBalloon(BalloonShape::NC, QRect(300, 40, 80, 24), offset, window);
        EXPECT_TRUE(
            QRect(QPoint(0, 0), window).contains(QRect(p.topLeft, balloonGeometry(p.shape).size)));
    }
}
