/*
 * Tests the place card guest list: how a guest's extra names are set into a three-column grid, how
 * many lines each guest takes, where pages start, and what a drawn page holds. placeCardNameGrid,
 * placeCardGuestLines and placeCardPageStarts are called directly. PlaceCardListPages is drawn
 * page by page onto a RecordingCanvas, and the recorded texts, positions and font flags are read
 * back. Guests with no names are left off the list.
 */
#include "lists/place_card_list.h"
#include "platform/recording_canvas.h"

#include "list_fixtures.h"

#include <gtest/gtest.h>
#include <set>

namespace {
// Builds the names "1" up to count, so the expected grid rows below can be written as numbers; a
// count of 0 gives an empty list.
QStringList namesOf(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QString::number(i);
    return names;
}

ReportHeading heading() {
    return ReportHeading{QStringLiteral("Wedding"), QStringLiteral("Anna and Ben"),
                         QStringLiteral("6/4/2026")};
}
} // namespace

TEST(PlaceCardList, NamesFillThreeColumnsAndAnEmptySlotEndsItsRow) {
    using Row = PlaceCardNameRow;
    struct Case {
        QStringList names;
        std::vector<Row> rows;
    };
    // In every case the first row leaves its left slot empty, so 7 names give "",1,2 / 3,4,5 /
    // 6,7,"". An empty or blank name closes the row it falls in. Leading blank names and an
    // all-blank list give no rows.
    const Case cases[] = {
        {namesOf(1), {Row{"", "1", ""}}},
        {namesOf(2), {Row{"", "1", "2"}}},
        {namesOf(7), {Row{"", "1", "2"}, Row{"3", "4", "5"}, Row{"6", "7", ""}}},
        {namesOf(10),
         {Row{"", "1", "2"}, Row{"3", "4", "5"}, Row{"6", "7", "8"}, Row{"9", "10", ""}}},
        {{"Ada", "", "Bram"}, {Row{"", "Ada", ""}, Row{"Bram", "", ""}}},
        {{"", "  ", "Cleo"}, {Row{"", "Cleo", ""}}},
        {{"", ""}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeCardNameGrid(c.names), c.rows) << qPrintable(c.names.join(QLatin1Char(',')));
}

TEST(PlaceCardList, PaginationIsExactAndEveryListedGuestPrintsOnce) {
    // Guests with ten names take six lines: a page fills after seven of them.
    GuestList list;
    // Every fourth guest (4, 8, 12, 16, 20) gets no names and so is not listed, which leaves 15 of
    // the 20 to print.
    for (int i = 1; i <= 20; ++i) {
        const bool named = i % 4 != 0;
        list.records.push_back(listGuest(QStringLiteral("Guest G%1").arg(i), 1, 0,
                                         named ? namesOf(10) : QStringList{}));
    }
    // Ten names make four grid rows; with the guest's own line and one blank line after, the guest
    // takes 6 lines, as the drawing test below shows. A guest without names takes 0.
    EXPECT_EQ(placeCardGuestLines(list.guest(1)), 6);
    EXPECT_EQ(placeCardGuestLines(list.guest(4)), 0);
    const std::vector<int> starts = placeCardPageStarts(list);
    // Guests 1 to 9 hold seven named guests, 7 times 6 is 42 lines, and guests 4 and 8 add none.
    // Guests 10 to 18 hold seven more, and 19 to 20 hold the last one.
    EXPECT_EQ(starts, (std::vector<int>{1, 10, 19}));

    const PlaceCardListPages pages(list, heading());
    ASSERT_EQ(pages.pageCount(), 3);
    std::multiset<QString> printed;
    for (int page = 1; page <= pages.pageCount(); ++page) {
        RecordingCanvas c;
        // Each page must draw and carry its own "Page n" text.
        ASSERT_TRUE(pages.drawPage(c, page, QPoint()));
        EXPECT_TRUE(c.texts().contains(QStringLiteral("Page %1").arg(page)));
        int guestsOnPage = 0;
        for (const QString& t : c.texts())
            if (t.startsWith(QStringLiteral("Guest G"))) {
                printed.insert(t);
                ++guestsOnPage;
            }
        EXPECT_GT(guestsOnPage, 0) << "no blank page " << page;
    }
    // Fifteen texts, all of them distinct, mean each named guest printed exactly once across the
    // pages.
    EXPECT_EQ(printed.size(), 15u);
    EXPECT_EQ(std::set<QString>(printed.begin(), printed.end()).size(), 15u);
    EXPECT_FALSE(printed.contains(QStringLiteral("Guest G4")));
    RecordingCanvas past;
    // Asking for a page past the last one returns false rather than drawing an empty page.
    EXPECT_FALSE(pages.drawPage(past, 4, QPoint()));
}

TEST(PlaceCardList, NoNamedGuestMeansNothingToPrint) {
    GuestList list;
    list.records.push_back(listGuest(QStringLiteral("Plain Guest")));
    // A list with no named guest has no page starts and zero pages, the same as an empty list.
    EXPECT_TRUE(placeCardPageStarts(list).empty());
    EXPECT_EQ(PlaceCardListPages(list, heading()).pageCount(), 0);
    EXPECT_EQ(PlaceCardListPages(GuestList{}, heading()).pageCount(), 0);
}

TEST(PlaceCardList, GuestsNotInvitedAreItalicAndNamesSitInTheGrid) {
    GuestList list;
    list.records.push_back(
        listGuest(QStringLiteral("Ada Abbot"), GuestStatus::Invited, 0,
                  {QStringLiteral("Ada"), QStringLiteral("Tom"), QStringLiteral("Lia")}));
    list.records.push_back(listGuest(QStringLiteral("Bram Birch"), GuestStatus::UnderConsideration,
                                     0, {QStringLiteral("Bram")}));
    const PlaceCardListPages pages(list, heading());
    // No printer shift: the list stands where it is drawn from the printable corner.
    EXPECT_FALSE(pages.followsPrinterShift());
    RecordingCanvas c;
    ASSERT_TRUE(pages.drawPage(c, 1, QPoint()));
    // Rows step down by the canvas's measured height of a 10 point Arial line.
    const int line = RecordingCanvas::measureHeight(FontSpec{QStringLiteral("Arial"), 10});
    struct Expect {
        const char* text;
        int x, y;
        bool italic;
        bool bold;
    };
    // The guest number is at x 1000, the bold guest name at 1150, and the grid columns at 1150,
    // 4500 and 8064. Ada's three names fill two rows under her name and one blank line follows, so
    // Bram's name sits four lines down. Bram is under consideration rather than invited, so both
    // his name and his grid are italic.
    const Expect expected[] = {
        {"Page 1", 10000, 1080, false, false},
        {"1", 1000, 1440, false, false},
        {"Ada Abbot", 1150, 1440, false, true},
        {"Ada", 4500, 1440 + line, false, false},
        {"Tom", 8064, 1440 + line, false, false},
        {"Lia", 1150, 1440 + 2 * line, false, false},
        {"Bram Birch", 1150, 1440 + 4 * line, true, true},
        {"Bram", 4500, 1440 + 5 * line, true, false},
    };
    for (const Expect& e : expected) {
        // Each text is matched to its first draw; all the expected texts here are distinct.
        const auto it =
            std::find_if(c.ops.begin(), c.ops.end(), [&](const RecordingCanvas::Op& op) {
                return op.text == QString::fromLatin1(e.text);
            });
        ASSERT_NE(it, c.ops.end()) << e.text;
        EXPECT_EQ(it->at, QPoint(e.x, e.y)) << e.text;
        EXPECT_EQ(it->font.italic, e.italic) << e.text;
        EXPECT_EQ(it->font.bold, e.bold) << e.text;
    }
}
