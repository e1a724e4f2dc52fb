// How the chart and the escort list use their paper.
#include "platform/recording_canvas.h"
#include "seating/escort_list_pages.h"
#include "seating/seating_chart_pages.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Builds print data with `tables` tables of `perTable` names each. Titles count from 1 and each
// name carries its table number and its place, so chartOf(2, 3) gives "Table 1" with Guest 1-0 to
// 1-2 and "Table 2" with Guest 2-0 to 2-2.
SeatingPrintData chartOf(int tables, int perTable, ChartPaper paper = ChartPaper::Letter) {
    SeatingPrintData d;
    d.eventName = QStringLiteral("Ann and Bo");
    d.chartPaper = paper;
    for (int t = 1; t <= tables; ++t) {
        SeatingTableBlock b;
        b.title = QStringLiteral("Table %1").arg(t);
        for (int n = 0; n < perTable; ++n)
            b.names << QStringLiteral("Guest %1-%2").arg(t).arg(n);
        d.tables.push_back(b);
    }
    return d;
}

} // namespace

TEST(SeatingChartPages, ShortPlansFillOneSheetEvenlyLongOnesRunOn) {
    struct Case {
        const char* plan;
        SeatingPrintData data;
        int pages;
        // Compared with scale() > 1.0, so true means the chart grew to fill the sheet. The
        // hundred-table plan runs over several pages and must stay at or below its base size.
        bool larger; // set above its smallest size
    } cases[] = {
        {"four small tables", chartOf(4, 4), 1, true},
        {"nine tables of ten", chartOf(9, 10), 1, true},
        {"a hundred tables", chartOf(100, 10), 0, false},
        {"one table", chartOf(1, 8), 1, true},
        {"ten tables on a poster", chartOf(10, 10, ChartPaper::Poster18x24), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        const SeatingChartPages chart(c.data);
        // A pages value of 0 means only "more than one page" is required, since the exact count
        // for a long plan is left to the layout.
        if (c.pages > 0)
            EXPECT_EQ(chart.pageCount(), c.pages);
        else
            EXPECT_GT(chart.pageCount(), 1);
        EXPECT_EQ(chart.scale() > 1.0, c.larger) << chart.scale();
        // Every name once, in its table's order.
        std::map<int, int> next;
        // Holds the distinct (page, column) pairs the pieces use, so that a one-sheet chart can be
        // required to spread over at least two columns.
        std::set<std::pair<int, int>> columns;
        for (const SeatingChartPages::Piece& p : chart.pieces()) {
            // Pieces split a table's names into runs. Each run must start where the previous one
            // ended, so a table of 10 split 6 + 4 gives first 0 and then first 6, with no gap or
            // overlap.
            EXPECT_EQ(p.first, next[p.table]);
            next[p.table] += p.count;
            columns.insert({p.page, p.column});
        }
        // After every piece is seen, each table's running total must equal its name count. A table
        // with no pieces reads 0 from the map and fails unless it is empty.
        for (int t = 0; t < int(c.data.tables.size()); ++t)
            EXPECT_EQ(next[t], int(c.data.tables[std::size_t(t)].names.size()));
        // One sheet: more than one column for several tables, kept in the middle.
        if (chart.pageCount() == 1 && c.data.tables.size() >= 3) {
            EXPECT_GE(columns.size(), 2u);
        }
        // Everything drawn lies on the paper.
        RecordingCanvas canvas;
        const TwipSize size = chart.pageSize();
        // Every page goes onto one canvas at the origin, so the ops of all pages are checked
        // together against the single page size.
        for (int page = 1; page <= chart.pageCount(); ++page)
            ASSERT_TRUE(chart.drawPage(canvas, page, QPoint(0, 0)));
        // Starting leftmost at the page width and rightmost at 0 lets the first text op set both
        // bounds.
        int leftmost = size.width.count(), rightmost = 0;
        for (const RecordingCanvas::Op& op : canvas.ofKind(RecordingCanvas::Kind::Text)) {
            canvas.setFont(op.font);
            const int w = canvas.textWidth(op.text);
            // The op's x is treated as the centre of its text, so the string spans x - w/2 to x +
            // w/2.
            leftmost = std::min(leftmost, op.at.x() - w / 2);
            rightmost = std::max(rightmost, op.at.x() + w / 2);
            EXPECT_GE(op.at.x() - w / 2, 0) << op.text.toStdString();
            EXPECT_LE(op.at.x() + w / 2, size.width.count()) << op.text.toStdString();
            // The op's y is treated as the top of the line, so one line height below it must still
            // be on the page.
            EXPECT_LE(op.at.y() + canvas.textHeight(), size.height.count())
                << op.text.toStdString();
        }
        // A centred layout makes leftmost + rightmost equal the width. A tolerance of 1440 twips,
        // one inch, allows the midpoint to drift by half an inch.
        EXPECT_NEAR(leftmost + rightmost, size.width.count(), 1440) << "in the middle";
    }
}

// Fifteen names are zero-padded to two digits so "Guest 00" to "Guest 14" compare as plain
// strings. Split over two columns, the left takes eight (00-07) and the right starts at Guest 08.
TEST(EscortListPages, AShortListIsSharedBetweenTheColumns) {
    SeatingPrintData d;
    for (int i = 0; i < 15; ++i)
        d.escorts.push_back({QStringLiteral("Guest %1").arg(i, 2, 10, QLatin1Char('0')),
                             QStringLiteral("Table %1").arg(1 + i % 3)});
    const EscortListPages list(d);
    ASSERT_EQ(list.pageCount(), 1);
    RecordingCanvas canvas;
    ASSERT_TRUE(list.drawPage(canvas, 1, QPoint(0, 0)));
    // Keying by x puts the columns in left-to-right order in the map. The "Guest" filter leaves
    // out any other text drawn on the page.
    std::map<int, QStringList> byColumn; // left edge -> names, top to bottom
    for (const RecordingCanvas::Op& op : canvas.ofKind(RecordingCanvas::Kind::Text))
        if (op.text.startsWith(QStringLiteral("Guest")))
            byColumn[op.at.x()] << op.text;
    ASSERT_EQ(byColumn.size(), 2u);
    EXPECT_EQ(byColumn.begin()->second.size(), 8);
    EXPECT_EQ(byColumn.rbegin()->second.size(), 7);
    EXPECT_EQ(byColumn.begin()->second.front(), QStringLiteral("Guest 00"));
    EXPECT_EQ(byColumn.rbegin()->second.front(), QStringLiteral("Guest 08"));
}
