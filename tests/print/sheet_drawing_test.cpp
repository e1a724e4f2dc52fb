/*
 * Tests drawSheet, which places a layout's cards on a sheet, turns the sheet for the feed, moves
 * it by the device offset, and draws each card's typeset wording, artwork, frames and test-print
 * footer onto a canvas. The tests typeset wording with the same measuring canvas they record on.
 * They then compare the recorded rectangles and text with positions worked out in twips, 1440 to
 * the inch. TransformCanvas is checked on its own for turned pictures and paths, and
 * checkSheetFitsPaper for sheets that would fall off the printer's page. The helper turned
 * restates the turn as a mapping of sheet points, so a turned draw can be checked against an
 * upright one.
 */
#include "platform/qt_canvas.h"
#include "platform/text_measure.h"
#include "print/transform_canvas.h"
#include "print_fixtures.h"
#include "typeset/typeset_fixtures.h"

#include <gtest/gtest.h>
#include <QPainter>

namespace {
using Kind = RecordingCanvas::Kind;

// Typesets lines for the layout's first text area, with its width and height converted from inches
// to twips; later areas are not read.
TypesetLayout typeset(const QStringList& lines, const Layout& layout, int item = 0,
                      int respondFootnote = 0) {
    const TextArea& a = layout.areas[0];
    TypesetInput in = wording(lines, Twips::fromInches(a.area_width).count(),
                              Twips::fromInches(a.area_height).count());
    in.item = item;
    in.respondFootnote = respondFootnote;
    // Measures on a throwaway RecordingCanvas, so line sizes agree with the recording canvases the
    // tests draw on.
    RecordingCanvas measureOn;
    CanvasTextMeasure measure(measureOn);
    return fitTypeset(in, measure);
}

std::vector<QRect> rectsOf(const RecordingCanvas& c, LineStyle style = LineStyle::Solid) {
    std::vector<QRect> out;
    for (const auto& op : c.ofKind(Kind::Rect))
        if (op.pen && op.pen->style == style)
            out.push_back(op.rect);
    return out;
}

// Where the sheet turn takes a sheet point, before the device offset.
QPoint turned(QPoint p, SheetTurn turn, int w, int h) {
    // Example with w = 14400 and h = 10080: the sheet's top left (0, 0) goes to (0, 14400) under
    // Turn90, to (14400, 10080) under Turn180 and to (10080, 0) under Turn270.
    switch (turn) {
    case SheetTurn::Turn90:
        return {p.y(), w - p.x()};
    case SheetTurn::Turn180:
        return {w - p.x(), h - p.y()};
    case SheetTurn::Turn270:
        return {h - p.y(), p.x()};
    default:
        return p;
    }
}
} // namespace

TEST(SheetDrawing, UprightCardsLieOnTheGridPlusThePrinterShift) {
    struct Case {
        const char* name;
        Layout layout;
        std::vector<QPoint> origins; // sheet twips, row by row
    };
    // One row of two 4 by 5 inch cards, with a quarter-inch gap between the columns.
    Layout gapped = gridLayout(8.5, 11, 1, 2, 4, 5);
    gapped.column_gap = 0.25f;
    // In the 2 by 2 case, 4.25 inches is 6120 twips and 5.5 inches is 7920. In the gapped case,
    // two 4-inch cards leave (8.5 - 8) / 2 = 0.25 inch, or 360 twips, on each side, and the half
    // gap adds 180. The second card starts 5760 plus a 360 gap further on. The row sits (11 - 5) /
    // 2 = 3 inches, or 4320 twips, down.
    const Case cases[] = {
        {"2 by 2 quarter-fold cards fill the sheet",
         gridLayout(8.5, 11, 2, 2, 4.25, 5.5),
         {{0, 0}, {6120, 0}, {0, 7920}, {6120, 7920}}},
        // Centred by the cards alone: the grid starts half a gap further right.
        {"a column gap", gapped, {{360 + 180, 4320}, {360 + 180 + 5760 + 360, 4320}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetSpec sheetSpec;
        sheetSpec.layout = c.layout;
        sheetSpec.testPrint = true;
        sheetSpec.deviceOffset = QPoint(-360, -240);
        const TypesetLayout words = typeset({QStringLiteral("Hello")}, c.layout);
        RecordingCanvas device;
        // Every card gets the same typeset wording, one pointer per expected origin.
        drawSheet(device, sheetSpec, std::vector<const TypesetLayout*>(c.origins.size(), &words));
        const std::vector<QRect> solid = rectsOf(device);
        // Each card draws its outline and then its wording frame, so even entries are outlines and
        // odd entries are frames.
        ASSERT_EQ(solid.size(), 2 * c.origins.size()); // card outline and wording frame
        for (std::size_t k = 0; k < c.origins.size(); ++k) {
            EXPECT_EQ(solid[2 * k].topLeft(), c.origins[k] + QPoint(-360, -240));
            // The frame sits 360 twips inside the card on both axes, before the device offset
            // applies.
            EXPECT_EQ(solid[2 * k + 1].topLeft(), c.origins[k] + QPoint(360 - 360, 360 - 240));
        }
    }
}

TEST(SheetDrawing, QuarterTurnedSheetsPutTheirCardsWhereTheFeedTakesThem) {
    // A 10 by 7 inch sheet of two 5 by 7 cards goes in turned; without margins or shifts
    // the cards' corners as read land as the feed rules say.
    const Layout layout = gridLayout(10, 7, 1, 2, 5, 7);
    struct Case {
        SheetTurn turn;
        std::vector<QRect> outlines;
    };
    // Under Turn90 the left card goes to the lower half, 7200 to 14400 down; under Turn270 it
    // stays on top. Each outline is 7 inches wide (10080) by 5 tall (7200).
    const Case cases[] = {
        {SheetTurn::Turn90, {QRect(0, 7200, 10080, 7200), QRect(0, 0, 10080, 7200)}},
        {SheetTurn::Turn270, {QRect(0, 0, 10080, 7200), QRect(0, 7200, 10080, 7200)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.turn));
        SheetSpec sheetSpec;
        sheetSpec.layout = layout;
        sheetSpec.testPrint = true;
        sheetSpec.turn = c.turn;
        RecordingCanvas device;
        // No wording is given, yet each card still draws its outline and frame, four solid
        // rectangles in all, so the outlines are entries 0 and 2.
        drawSheet(device, sheetSpec, {nullptr, nullptr});
        const std::vector<QRect> solid = rectsOf(device);
        ASSERT_EQ(solid.size(), 4u);
        EXPECT_EQ(solid[0], c.outlines[0]);
        EXPECT_EQ(solid[2], c.outlines[1]);
    }
}

TEST(SheetDrawing, ATurnedSheetIsTheUprightSheetTurnedThenShiftedOnTheDevicesAxes) {
    // Unequal margins, gaps and printer shifts: every line and frame of the turned sheet
    // is the upright one turned about the sheet, then moved by the device's own shift.
    Layout layout = gridLayout(10, 7, 2, 2, 4.5, 3.25);
    layout.shift_x = 0.3f;
    layout.shift_y = -0.2f;
    layout.column_gap = 0.25f;
    layout.row_gap = 0.125f;
    const TypesetLayout words =
        typeset({QStringLiteral("Anna and Ben"), QStringLiteral("June the fifth")}, layout);
    const std::vector<const TypesetLayout*> cards(4, &words);
    // The upright sheet measures 10 by 7 inches, in twips, which is the w and h the turn mapping
    // needs.
    const int w = 14400, h = 10080;
    const QPoint shift(-360, -240);

    SheetSpec upright;
    upright.layout = layout;
    upright.testPrint = true;
    RecordingCanvas plain;
    // The upright reference keeps testPrint on; only its first eight texts are compared.
    drawSheet(plain, upright, cards);

    for (SheetTurn turn : {SheetTurn::Turn90, SheetTurn::Turn180, SheetTurn::Turn270}) {
        SCOPED_TRACE(int(turn));
        SheetSpec sheetSpec = upright;
        sheetSpec.turn = turn;
        sheetSpec.deviceOffset = shift;
        sheetSpec.testPrint = false; // the footer is placed for the feed, not turned
        RecordingCanvas device;
        drawSheet(device, sheetSpec, cards);
        const auto before = textOps(plain);
        const auto after = textOps(device);
        // Two lines on each of four cards, and no footer, since testPrint is off.
        ASSERT_EQ(after.size(), 2 * 4u);
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].at, turned(before[i].at, turn, w, h) + shift) << i;
            // Each text's angle equals the turn in degrees.
            EXPECT_EQ(after[i].angle, int(turn));
            EXPECT_EQ(after[i].text, before[i].text);
        }
    }
}

TEST(SheetDrawing, TentCardsCarryTheWordingUpsideDownOnTheirSecondFace) {
    // Two tent cards, one above the other, each 8.5 by 5.5 inches, carrying wording for item 6.
    const Layout layout = gridLayout(8.5, 11, 2, 1, 8.5, 5.5, true);
    const QStringList lines{"Anna", "Table 4", "June 2027", "Welcome"};
    const TypesetLayout words = typeset(lines, layout, 6);
    const TextArea& first = layout.areas[0];
    const TextArea& second = layout.areas[1];
    for (SheetTurn turn : {SheetTurn::Upright, SheetTurn::Turn270}) {
        SCOPED_TRACE(int(turn));
        SheetSpec sheetSpec;
        sheetSpec.layout = layout;
        sheetSpec.item = 6;
        sheetSpec.turn = turn;
        RecordingCanvas device;
        drawSheet(device, sheetSpec, {&words, &words});
        const auto texts = textOps(device);
        ASSERT_EQ(texts.size(), 2 * 8u) << "four lines on each face of each card";
        // Face two is turned half way round from face one, so Turn270 gives 270 and (270 + 180) %
        // 360 = 90.
        const int faceOne = int(turn), faceTwo = (int(turn) + 180) % 360;
        for (int i = 0; i < 4; ++i) {
            // The first four texts are card one's face one and the next four its face two, with
            // the same lines in the same order.
            EXPECT_EQ(texts[std::size_t(i)].angle, faceOne);
            EXPECT_EQ(texts[std::size_t(4 + i)].angle, faceTwo);
            EXPECT_EQ(texts[std::size_t(4 + i)].text, lines[i]);
        }
        if (turn != SheetTurn::Upright)
            continue;
        // Face two is face one turned about its own box in text area 2.
        const TwipPoint a = words.lines[0].anchor;
        const int left = Twips::fromInches(first.area_left).count();
        const int width = Twips::fromInches(first.area_width).count();
        const int top2 = Twips::fromInches(second.area_top).count();
        const int height2 = Twips::fromInches(second.area_height).count();
        // The anchor is mirrored in the box: its distance from area 1's left becomes its distance
        // from area 2's right, and likewise top becomes bottom. The test takes area 1's left and
        // width for area 2, so both areas must share them.
        EXPECT_EQ(texts[4].at, QPoint(left + width - a.x.count(), top2 + height2 - a.y.count()));
    }
}

TEST(SheetDrawing, TheRespondHintPrintsOnEveryPathReadingWithItsCard) {
    const Layout layout = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
    // Item 2 with respondFootnote 1 gives wording that carries a respond hint; the assert stops
    // the test if none was made.
    const TypesetLayout words = typeset({QStringLiteral("M ___ will attend")}, layout, 2, 1);
    ASSERT_TRUE(words.respondHint.has_value());
    for (SheetTurn turn : {SheetTurn::Upright, SheetTurn::Turn180}) {
        SheetSpec sheetSpec;
        sheetSpec.layout = layout;
        sheetSpec.item = 2;
        sheetSpec.turn = turn;
        RecordingCanvas device;
        drawSheet(device, sheetSpec, std::vector<const TypesetLayout*>(4, &words));
        int hints = 0;
        for (const auto& op : textOps(device))
            if (op.text == QStringLiteral("Please specify with a number")) {
                ++hints;
                EXPECT_EQ(op.angle, int(turn));
            }
        // One hint per card on the 2 by 2 sheet, each drawn at the card's angle.
        EXPECT_EQ(hints, 4);
    }
}

TEST(SheetDrawing, ATestPrintHasOneFooterPerSheetAndCardsWithoutWordingKeepTheirFrames) {
    Layout layout = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
    layout.artwork_file = QStringLiteral("rose.wmf");
    layout.artwork_left = 0.5f;
    layout.artwork_top = 0.75f;
    SheetSpec sheetSpec;
    sheetSpec.layout = layout;
    sheetSpec.testPrint = true;
    sheetSpec.itemName = QStringLiteral("Invitation");
    sheetSpec.designDescription = QStringLiteral("Ivory with a gold rule");
    int artwork = 0;
    // Counts artwork draws instead of drawing a real picture.
    sheetSpec.drawArtwork = [&artwork](Canvas&, QPoint) { ++artwork; };
    const TypesetLayout words = typeset({QStringLiteral("Hello")}, layout);
    RecordingCanvas device;
    // Card 1 has nothing chosen; card 3 is past the end of the run and not drawn.
    drawSheet(device, sheetSpec, {&words, nullptr, &words});
    // Cards 0, 1 and 2 each draw artwork, so a card with no wording still gets its picture; the
    // fourth slot has no entry and gets nothing.
    EXPECT_EQ(artwork, 3);
    // Three drawn cards give three outlines, three wording frames and three dashed frames, while
    // only cards 0 and 2 print "Hello".
    EXPECT_EQ(rectsOf(device).size(), 3 * 2u);
    EXPECT_EQ(rectsOf(device, LineStyle::Dash).size(), 3u);
    const QStringList texts = device.texts();
    EXPECT_EQ(texts.count(QStringLiteral("Hello")), 2);
    EXPECT_EQ(texts.filter(QStringLiteral("PAPER STOCK: ")),
              QStringList{"PAPER STOCK: Test layout Invitation > Ivory with a gold rule"});
    ASSERT_FALSE(texts.isEmpty());
    // The footer's closing sentence is the last text drawn, after all cards.
    EXPECT_EQ(texts.last(),
              QStringLiteral("you press the regular Print button. A TestPrint is a guide!)"));
}

TEST(SheetDrawing, TurnedPicturesTurnWithTheCard) {
    // A picture that is red on its left half: turned a quarter counter-clockwise, the red
    // half is at the bottom.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The picture's left 20 pixels are red and the right 20 white.
    QPainter(&picture).fillRect(0, 0, 20, 20, Qt::red);
    QImage page(20, 40, QImage::Format_RGB32);
    page.fill(Qt::black);
    {
        QPainter painter(&page);
        QtCanvas device(&painter, 1440, 1440); // one twip per pixel
        // Turns 90 degrees about an origin 40 pixels down, so the 40 by 20 picture fills the 20 by
        // 40 page with its left half at the bottom.
        TransformCanvas turnedCanvas(device, 90, QPoint(0, 40));
        turnedCanvas.drawImage(picture, QRect(0, 0, 40, 20));
    }
    // (10, 35) lies in the page's bottom half and (10, 5) in its top half.
    EXPECT_EQ(page.pixelColor(10, 35), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(10, 5), QColor(Qt::white));
}

TEST(SheetDrawing, TurnedPathsLandWhereTheSameBoxAsARectangleLands) {
    // Vector artwork reaches the page as paths; its frames must turn and move with the card.
    const QRect box(300, 500, 2000, 900);
    const QRect target(1440, 2880, 4000, 6000);
    for (int degrees : {0, 90, 180, 270}) {
        SCOPED_TRACE(degrees);
        RecordingCanvas device;
        // Draws through a canvas turned by degrees into target; the rectangle and the same
        // rectangle as a path must land on the same box.
        TransformCanvas turned = TransformCanvas::turnedInto(device, degrees, target);
        turned.drawRect(box, PenSpec{});
        QPainterPath path;
        path.addRect(QRectF(box));
        turned.drawPath(path, PenSpec{}, std::nullopt);
        const std::vector<RecordingCanvas::Op> rects = device.ofKind(Kind::Rect);
        ASSERT_EQ(rects.size(), 1u);
        ASSERT_EQ(device.paths.size(), 1u);
        // At each turn the path's bounding box must match the rectangle exactly, and the rectangle
        // must lie inside target.
        EXPECT_EQ(device.paths[0].boundingRect().toRect(), rects[0].rect);
        EXPECT_TRUE(target.contains(rects[0].rect));
    }
}

TEST(SheetDrawing, ASheetThatWouldNotFitThePrintersPageIsCaughtBeforePrinting) {
    // An 8.5 by 11 inch page, 12240 by 15840 twips, whose top left is the same device offset the
    // sheet is shifted by.
    const QRect letter(-360, -240, 12240, 15840);
    struct Case {
        const char* name;
        Layout layout;
        SheetTurn turn;
        int outside;
    };
    const Case cases[] = {
        {"Letter cards", gridLayout(8.5, 11, 2, 2, 4.25, 5.5), SheetTurn::Upright, 0},
        {"a legal sheet's bottom cards", gridLayout(8.5, 14, 2, 1, 8.5, 7), SheetTurn::Upright, 1},
        {"a wide sheet fed turned", gridLayout(10, 7, 1, 2, 5, 7), SheetTurn::Turn90, 0},
        {"a wide sheet fed flat", gridLayout(10, 7, 1, 2, 5, 7), SheetTurn::Upright, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetSpec sheetSpec;
        sheetSpec.layout = c.layout;
        sheetSpec.turn = c.turn;
        sheetSpec.deviceOffset = letter.topLeft();
        Diagnostics d;
        checkSheetFitsPaper(sheetSpec, letter, d);
        ASSERT_EQ(d.size(), c.outside ? 1u : 0u);
        if (c.outside) {
            // The first diagnostic starts with the number of cards found outside.
            EXPECT_TRUE(d.items()[0].what.startsWith(QStringLiteral("%1 of the").arg(c.outside)));
        }
    }
}

TEST(SheetDrawing, PreviewFramesOutlineTheArtworkAndEachLineWithoutChangingThePrint) {
    Layout layout = gridLayout(8.5, 11, 2, 1, 8.5, 5.5, true);
    layout.artwork_file = QStringLiteral("rose.wmf");
    layout.artwork_left = 0.5f;
    layout.artwork_top = 0.75f;
    layout.artwork_width = 2.0f;
    layout.artwork_height = 1.25f;
    const QStringList lines{"Anna", "Table 4"};
    const TypesetLayout words = typeset(lines, layout, 6);
    ASSERT_EQ(words.lines.size(), 2u);
    // The grey the preview uses for each line's box.
    const QColor grey(192, 192, 192);
    struct Case {
        const char* name;
        bool frames;
        bool testPrint;
        std::size_t greyBoxes; // per sheet: two lines on both faces of two cards
        std::size_t artworkBoxes;
        std::size_t redFrames, dashedFrames; // inside each face's wording frame
    };
    // Frames give a grey box per line on each face of each card, 2 × 2 × 2 = 8, plus a black
    // artwork box per card and a red frame per face. A test print instead gives one dashed frame
    // per face, 4 in all.
    const Case cases[] = {
        {"the preview with frames", true, false, 8, 2, 4, 0},
        {"the preview without frames", false, false, 0, 0, 0, 0},
        {"a test print", false, true, 0, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetSpec sheetSpec;
        sheetSpec.layout = layout;
        sheetSpec.item = 6;
        sheetSpec.frames = c.frames;
        sheetSpec.testPrint = c.testPrint;
        RecordingCanvas device;
        drawSheet(device, sheetSpec, {&words, &words});
        std::vector<QRect> greyBoxes;
        std::size_t artworkBoxes = 0;
        for (const auto& op : device.ofKind(Kind::Rect)) {
            if (op.pen && op.pen->color == grey)
                greyBoxes.push_back(op.rect);
            // The artwork's box on each card, in black.
            if (op.pen && op.pen->color == QColor(Qt::black) &&
                (op.rect == QRect(720, 1080, 2880, 1800) ||
                 op.rect == QRect(720, 7920 + 1080, 2880, 1800)))
                ++artworkBoxes;
        }
        ASSERT_EQ(greyBoxes.size(), c.greyBoxes);
        EXPECT_EQ(artworkBoxes, c.artworkBoxes);
        EXPECT_EQ(rectsOf(device, LineStyle::Dash).size(), c.dashedFrames);
        const auto rects = device.ofKind(Kind::Rect);
        EXPECT_EQ(std::count_if(rects.begin(), rects.end(),
                                [](const auto& op) { return op.pen && op.pen->color == Qt::red; }),
                  std::ptrdiff_t(c.redFrames));
        // Text is the same whatever the flags: the preview shows what prints.
        EXPECT_EQ(device.texts().count(QStringLiteral("Anna")), 4);
        EXPECT_EQ(device.texts().count(QStringLiteral("Table 4")), 4);
        if (!c.frames)
            continue;
        // Card 1, face one: the line's box from its left end, as high as its font's line.
        const TextArea& a = layout.areas[0];
        // Card 1 is the second tent card, 7920 twips down; its face-one boxes are grey boxes 4 and
        // 5, after card 0's two faces.
        const QPoint area(Twips::fromInches(a.area_left).count(),
                          7920 + Twips::fromInches(a.area_top).count());
        for (std::size_t i = 0; i < 2; ++i) {
            const TypesetLine& line = words.lines[i];
            // Each box starts at the line's top left within the area, is as wide as the line, and
            // is as tall as its font measures on the recording canvas.
            EXPECT_EQ(greyBoxes[4 + i],
                      QRect(area + line.topLeft.toQPoint(),
                            QSize(line.width.count(), RecordingCanvas::measureHeight(line.font))));
        }
    }
}
