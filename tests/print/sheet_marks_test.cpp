/*
 * Checks the trim and fold marks that sheetMarks computes for a layout, and how drawSheet draws
 * them. The first test loads every offered layout of the printable designs in the built catalogue
 * and checks rules on each one. Trims must be axis-aligned and inside the sheet, must never cross
 * a card, and may touch a card only on a cut it shares with another card. Every interior cut must
 * be marked, and fold marks must keep clear of all cards. The remaining tests compare exact twip
 * coordinates for small hand-built layouts, check the table that decides when marks are on by
 * default, and check that drawSheet emits the marks as lines shifted by the device offset, with
 * card outlines only for a test print.
 */
#include "paper/card_placement.h"
#include "paper/catalogue.h"
#include "print/sheet_marks.h"
#include "print_fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <QDir>

namespace {
using Kind = RecordingCanvas::Kind;

// One offered layout, with the name of the design it came from and its slot number; the test
// passes the slot number to item() to choose the item kind.
struct ShippedLayout {
    QString design;
    int number = 0;
    Layout layout;
};

// Every layout of every printable design in the built catalogue.
std::vector<ShippedLayout> shippedPlainPaperLayouts() {
    QString error;
    const auto bytes = readPaperFile(
        QDir(builtAppDir()).filePath(QString::fromLatin1(kCatalogueFileName)), &error);
    std::vector<ShippedLayout> out;
    // A missing or unreadable catalogue returns an empty list, which the first test's size
    // assertion then reports as a failure.
    if (!bytes)
        return out;
    const auto index = parseCatalogueIndex(*bytes, &error);
    if (!index)
        return out;
    for (const PaperSource& source : index->sources) {
        // Only sources whose code equals kPrintableCode contribute; other sources are skipped
        // before their designs are parsed.
        if (source.source_code != QLatin1String(kPrintableCode))
            continue;
        // A source whose design list fails to parse counts as having no designs through value_or,
        // so the loop moves on to the remaining sources.
        for (const SourceDesign& d :
             parseSourceDesigns(*bytes, source, &error).value_or(QVector<SourceDesign>{})) {
            PaperDesign design;
            // A design that fails to parse is skipped without any report.
            if (!parseDesignAt(*bytes, d.position, ArtworkBlocks::ByCode, design, &error))
                continue;
            // Slots run from 1 to kDesignSlotCount inclusive; empty slots and slots marked
            // notOffered are left out.
            for (int n = 1; n <= kDesignSlotCount; ++n)
                if (!design.layout(n).isEmpty() && !design.layout(n).notOffered())
                    out.push_back({d.design_name, n, design.layout(n)});
        }
    }
    return out;
}

// A card's edges with exclusive right and bottom values: a card at x 0 that is 6120 twips wide has
// right 6120, the same value as its neighbour's left.
struct Box {
    int left, top, right, bottom;
};

// Uses x plus width rather than QRect::right(), which is one less, so that two adjacent cards
// share the same edge value.
std::vector<Box> cardBoxes(const Layout& layout) {
    std::vector<Box> out;
    for (const QRect& c : placeCards(layout).cards)
        out.push_back({c.x(), c.y(), c.x() + c.width(), c.y() + c.height()});
    return out;
}

// Uses strict comparisons, so a segment counts only when it overlaps the open interior; a vertical
// line at x 6120 does not cross a box whose right is 6120.
bool crossesInterior(const QLine& m, const Box& c) {
    const int x0 = std::min(m.x1(), m.x2()), x1 = std::max(m.x1(), m.x2());
    const int y0 = std::min(m.y1(), m.y2()), y1 = std::max(m.y1(), m.y2());
    return x1 > c.left && x0 < c.right && y1 > c.top && y0 < c.bottom;
}

// The same test with inclusive bounds, so a segment that lies on an edge or ends at one counts; a
// mark ending at y 540 touches a box whose top is 540.
bool touches(const QLine& m, const Box& c) {
    const int x0 = std::min(m.x1(), m.x2()), x1 = std::max(m.x1(), m.x2());
    const int y0 = std::min(m.y1(), m.y2()), y1 = std::max(m.y1(), m.y2());
    return x1 >= c.left && x0 <= c.right && y1 >= c.top && y0 <= c.bottom;
}

// A vertical line at x (or horizontal at y) that is the edge between two cards.
bool onCutBetweenCards(const QLine& m, const std::vector<Box>& cards) {
    // Only the line's x (or y) is compared: a vertical mark passes when any card ends and any card
    // starts at that x, wherever the two cards sit vertically.
    for (const Box& a : cards)
        for (const Box& b : cards) {
            if (m.x1() == m.x2() && a.right == m.x1() && b.left == m.x1())
                return true;
            if (m.y1() == m.y2() && a.bottom == m.y1() && b.top == m.y1())
                return true;
        }
    return false;
}

// Layout numbers 5 and above map to item 6 and all others to item 0; for example, layout 6 gives 6
// and layout 4 gives 0.
int item(int layoutNumber) {
    return layoutNumber >= 5 ? 6 : 0; // the tents are place card layouts
}
} // namespace

TEST(SheetMarks, EveryShippedPlainPaperLayoutIsMarkedOnlyOutsideItsCards) {
    const std::vector<ShippedLayout> layouts = shippedPlainPaperLayouts();
    // Guards against a catalogue that parsed to almost nothing, which would leave the checks below
    // with nothing to check.
    ASSERT_GT(layouts.size(), 20u) << "the built catalogue's printable designs";
    for (const ShippedLayout& s : layouts) {
        SCOPED_TRACE((s.design + QStringLiteral(" ") + s.layout.layout_name).toStdString());
        const std::vector<Box> cards = cardBoxes(s.layout);
        // The rectangle is one twip wider and taller than the paper so that QRect::contains
        // accepts points on the far edge; 8.5 by 11 inches gives 12241 by 15841.
        const QRect sheet(0, 0, Twips::fromInches(s.layout.sheet_width).count() + 1,
                          Twips::fromInches(s.layout.sheet_height).count() + 1);
        const SheetMarks marks = sheetMarks(item(s.number), s.layout);
        for (const QLine& m : marks.trim) {
            EXPECT_TRUE(m.x1() == m.x2() || m.y1() == m.y2());
            EXPECT_TRUE(sheet.contains(m.p1()) && sheet.contains(m.p2()));
            for (const Box& c : cards) {
                EXPECT_FALSE(crossesInterior(m, c));
                // A trim may meet a card's edge only where that edge is a cut shared with another
                // card; a mark touching an outer edge fails.
                if (touches(m, c)) {
                    EXPECT_TRUE(onCutBetweenCards(m, cards)) << "a mark on a card's outer edge";
                }
            }
        }
        // Fold marks use the inclusive test, so they may not even end on a card's edge.
        for (const QLine& m : marks.fold)
            for (const Box& c : cards)
                EXPECT_FALSE(touches(m, c)) << "fold marks stay off the cards";
        // Every cut inside the sheet is marked somewhere along its line.
        for (const Box& c : cards) {
            // w and h remove the extra twip again; cuts at 0 or at the paper's far edge need no
            // mark, so only interior values are checked.
            const int w = sheet.width() - 1, h = sheet.height() - 1;
            for (int x : {c.left, c.right})
                if (x > 0 && x < w) {
                    // Any trim that is vertical at exactly this x passes, wherever it lies along
                    // the line.
                    EXPECT_TRUE(
                        std::any_of(marks.trim.begin(), marks.trim.end(),
                                    [x](const QLine& m) { return m.x1() == x && m.x2() == x; }))
                        << "no mark for the cut at x " << x;
                }
            for (int y : {c.top, c.bottom})
                if (y > 0 && y < h) {
                    EXPECT_TRUE(
                        std::any_of(marks.trim.begin(), marks.trim.end(),
                                    [y](const QLine& m) { return m.y1() == y && m.y2() == y; }))
                        << "no mark for the cut at y " << y;
                }
        }
    }
}

TEST(SheetMarks, MarksContinueTheCutsAndFoldsWhereThereIsPaperForThem) {
    // Used after the table of cases: a tent layout with an eighth-inch gap between cards in both
    // directions.
    Layout tent = gridLayout(11, 8.5, 2, 3, 3.5, 4, true);
    tent.column_gap = tent.row_gap = 0.125f;
    Layout gapped = gridLayout(8.5, 11, 2, 1, 7, 5);
    gapped.row_gap = 0.5f;
    gapped.shift_y = 0.5f;
    Layout folded = gridLayout(8.5, 7, 1, 1, 7, 5);
    folded.areas[0].area_left = 3.75f;
    folded.areas[0].area_width = 3.0f;
    struct Case {
        const char* name;
        Layout layout;
        int item;
        std::vector<QLine> trim; // all of them, in any order; empty: none expected
        std::vector<QLine> fold;
    };
    // In the quarter-card case, 6120 is half of 12240 twips (8.5 inches) and 7920 is half of 15840
    // (11 inches). The folded card spans x 1080 to 11160 and y 1440 to 8640, its corner marks
    // start 90 twips off the card, and its fold dashes sit at the card's middle x of 6120.
    const Case cases[] = {
        {"a card as large as its sheet has nothing to cut",
         gridLayout(5, 7, 1, 1, 5, 7),
         0,
         {},
         {}},
        // Cards fill the sheet: the two cuts are marked on themselves from each edge in.
        {"quarter cards filling a Letter sheet",
         gridLayout(8.5, 11, 2, 2, 4.25, 5.5),
         0,
         {QLine(6120, 0, 6120, 540), QLine(6120, 15840, 6120, 15300), QLine(0, 7920, 540, 7920),
          QLine(12240, 7920, 11700, 7920)},
         {}},
        // A folded card on a larger sheet: its fold runs down the middle, beyond its edges.
        {"a folded card with margins",
         folded,
         0,
         {QLine(990, 1440, 450, 1440), QLine(1080, 1350, 1080, 810),
          QLine(11250, 1440, 11790, 1440), QLine(11160, 1350, 11160, 810),
          QLine(990, 8640, 450, 8640), QLine(1080, 8730, 1080, 9270),
          QLine(11250, 8640, 11790, 8640), QLine(11160, 8730, 11160, 9270)},
         {QLine(6120, 1350, 6120, 810), QLine(6120, 8730, 6120, 9270)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetMarks marks = sheetMarks(c.item, c.layout);
        // The trim count must match and every expected line must be present, so trims may come in
        // any order but extras fail; fold marks are compared as an ordered vector.
        EXPECT_EQ(marks.trim.size(), c.trim.size());
        for (const QLine& want : c.trim)
            EXPECT_NE(std::find(marks.trim.begin(), marks.trim.end(), want), marks.trim.end())
                << want.x1() << "," << want.y1() << " - " << want.x2() << "," << want.y2();
        EXPECT_EQ(marks.fold, c.fold);
    }

    // Tent cards fold across their middle; the dashes sit in the margins and in gaps wide
    // enough for them, never across a neighbour.
    const SheetMarks tentMarks = sheetMarks(6, tent);
    const std::vector<Box> cards = cardBoxes(tent);
    ASSERT_FALSE(tentMarks.fold.empty());
    for (const QLine& m : tentMarks.fold) {
        EXPECT_EQ(m.y1(), m.y2());
        // Each fold dash must be horizontal at the vertical middle of some card, found by integer
        // halving of top plus bottom.
        EXPECT_TRUE(std::any_of(cards.begin(), cards.end(),
                                [&m](const Box& b) { return m.y1() == (b.top + b.bottom) / 2; }));
    }
    // The same layout with item 0 gives no fold marks, so folds depend on the item and not on the
    // layout alone.
    EXPECT_TRUE(sheetMarks(0, tent).fold.empty()) << "the same layout for another item is flat";
}

TEST(SheetMarks, OnByDefaultOnlyForAPrintableDesignsOwnLayouts) {
    struct Case {
        const char* source;
        int layout;
        bool on;
    };
    // The cases bracket the accepted values: PYO with layouts 1 and 6 is on, while PYO with 0 or 7
    // and the sources VEN and CUS are off.
    const Case cases[] = {{"PYO", 1, true},  {"PYO", 6, true},  {"PYO", 7, false},
                          {"VEN", 1, false}, {"CUS", 3, false}, {"PYO", 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(sheetMarksByDefault(QString::fromLatin1(c.source), c.layout), c.on)
            << c.source << " " << c.layout;
}

TEST(SheetMarks, TheSheetDrawsThemWhenAskedAndATestPrintKeepsItsOutlines) {
    const Layout layout = gridLayout(8.5, 11, 2, 2, 4.25, 5.5);
    const std::size_t trims = sheetMarks(0, layout).trim.size();
    for (bool testPrint : {false, true})
        for (bool marks : {false, true}) {
            // The trace value 0 to 3 encodes both flags; for example, 3 is a test print with
            // marks.
            SCOPED_TRACE(testPrint * 2 + marks);
            SheetSpec sheetSpec;
            sheetSpec.layout = layout;
            sheetSpec.testPrint = testPrint;
            sheetSpec.marks = marks;
            // The first recorded line is expected at the mark's start point plus this offset.
            sheetSpec.deviceOffset = QPoint(-300, -200);
            RecordingCanvas device;
            // Four null typeset layouts give four cards without text, so every recorded line must
            // be a mark; that is why the line count is either the trim count or zero.
            drawSheet(device, sheetSpec, std::vector<const TypesetLayout*>(4, nullptr));
            const auto lines = device.ofKind(Kind::Line);
            EXPECT_EQ(lines.size(), marks ? trims : 0u);
            if (marks) {
                EXPECT_EQ(lines[0].at, sheetMarks(0, layout).trim[0].p1() + QPoint(-300, -200))
                    << "on the sheet, where the printer puts it";
            }
            std::size_t outlines = 0;
            for (const auto& r : device.ofKind(Kind::Rect))
                outlines += r.rect.size() == QSize(6120, 7920);
            EXPECT_EQ(outlines, testPrint ? 4u : 0u);
        }
}
