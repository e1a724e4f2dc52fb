/*
 * Checks the guest list report: how many guests a page holds in each layout, which guests each
 * friends filter keeps, and what each guest row prints and where. It also checks how the
 * mailing-list mode and the title follow the options, and which orientation each layout uses.
 * Guests come from listGuest in the shared fixtures. Pages are drawn on a recording canvas, and
 * their texts are read back as a whole, by exact text, or by the top of a line.
 */
#include "lists/guest_list_report.h"
#include "platform/recording_canvas.h"

#include "list_fixtures.h"

#include <gtest/gtest.h>

namespace {
// Guests 1 to 5 get friend values -1, 0, 1, 2 and 0. The filter test below shows 0 counting for
// the bride, 1 for the groom and 2 for both.
GuestList guestsWithFriends() {
    GuestList list;
    for (const int f : {-1, 0, 1, 2, 0})
        list.records.push_back(listGuest(QStringLiteral("Guest Friend%1").arg(f), 1, f));
    return list;
}

// The heading's first part, the event name, is what begins the title.
GuestListOptions options(GuestListLayout layout, bool guestsOn = true) {
    GuestListOptions o;
    o.layout = layout;
    o.guestsOn = guestsOn;
    o.heading = ReportHeading{QStringLiteral("Wedding"), QStringLiteral("Anna and Ben"),
                              QStringLiteral("6/4/2026")};
    return o;
}

// Names run from "Guest Number1", and a count of 0 gives an empty list.
GuestList numbered(int count) {
    GuestList list;
    for (int i = 1; i <= count; ++i)
        list.records.push_back(listGuest(QStringLiteral("Guest Number%1").arg(i)));
    return list;
}

// The texts drawn on one line (the same top), left to right.
QStringList lineAt(const RecordingCanvas& c, int y) {
    QStringList out;
    for (const RecordingCanvas::Op& op : c.ofKind(RecordingCanvas::Kind::Text))
        if (op.at.y() == y)
            out << op.text;
    return out;
}

// Returns the first text op with exactly this text, or nullptr if there is none.
const RecordingCanvas::Op* opWithText(const RecordingCanvas& c, const QString& text) {
    for (const RecordingCanvas::Op& op : c.ops)
        if (op.kind == RecordingCanvas::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}
} // namespace

TEST(GuestListReport, PagesHoldFiveOrTenGuestsAndNoneForAnEmptyList) {
    struct Case {
        int listed;
        GuestListLayout layout;
        int pages;
    };
    // Worked: NameAddrData holds 5 guests a page, so 11 need 3 pages and 6 need 2.
    // NamesAndAddresses holds 10, so 11 need 2. An empty list has no pages, not one blank page.
    const Case cases[] = {
        {11, GuestListLayout::NameAddrData, 3},      {11, GuestListLayout::NamesAndAddresses, 2},
        {10, GuestListLayout::NamesAndAddresses, 1}, {5, GuestListLayout::NameAddrData, 1},
        {6, GuestListLayout::NameAddrData, 2},       {0, GuestListLayout::NameAddrData, 0},
        {0, GuestListLayout::NamesAndAddresses, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(guestListPageCount(c.listed, c.layout), c.pages) << c.listed;
        const GuestList list = numbered(c.listed);
        // The page source must agree with the count function for the same list.
        EXPECT_EQ(GuestListPages(list, options(c.layout)).pageCount(), c.pages) << c.listed;
    }
}

TEST(GuestListReport, FriendsFiltersCountFriendsOfBothForEachSide) {
    const GuestList list = guestsWithFriends();
    // filteredGuests returns 1-based positions. The bride's filter keeps friend values 0 and 2, at
    // positions 2, 4 and 5. The groom's keeps 1 and 2, at positions 3 and 4.
    EXPECT_EQ(filteredGuests(list, GuestFilter::Full), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(filteredGuests(list, GuestFilter::FriendsOfBride), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(filteredGuests(list, GuestFilter::FriendsOfGroom), (std::vector<int>{3, 4}));
}

TEST(GuestListReport, TheLastPageListsOnlyTheGuestsLeftAndNothingPastIt) {
    const GuestList list = numbered(11);
    const GuestListPages pages(list, options(GuestListLayout::NameAddrData));
    RecordingCanvas c;
    // With 11 NameAddrData guests, page 3 holds only guest 11.
    ASSERT_TRUE(pages.drawPage(c, 3, QPoint()));
    const QStringList texts = c.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Page 3 of 3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Guest Number11")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Guest Number10")));
    // The inner envelope label appears once per guest row, so a count of one shows a single row
    // was drawn.
    EXPECT_EQ(texts.count(QStringLiteral("Inner Envelope: ")), 1);

    RecordingCanvas past;
    // Pages past the count and page 0 both return false and draw nothing.
    EXPECT_FALSE(pages.drawPage(past, 4, QPoint()));
    EXPECT_FALSE(pages.drawPage(past, 0, QPoint()));
    EXPECT_TRUE(past.ops.empty());
}

TEST(GuestListReport, GuestRowsPlaceEachFieldInItsColumn) {
    GuestList list;
    GuestRecord answered = listGuest(QStringLiteral("Clara Dunmore"), 3, -1);
    answered.response_received = 1;
    answered.attending_event = 2;
    answered.attending_reception = 1;
    answered.table_nr = QStringLiteral("7");
    answered.wedding_party = 1;
    list.records.push_back(answered);
    list.records.push_back(listGuest(QStringLiteral("Otto Brand"), 1, 2));
    const GuestListPages pages(list, options(GuestListLayout::NameAddrData));
    RecordingCanvas c;
    // The shift is added to every position, so the name column at 1200 appears at 1110.
    ASSERT_TRUE(pages.drawPage(c, 1, QPoint(-90, -60)));

    const RecordingCanvas::Op* name = opWithText(c, QStringLiteral("Clara Dunmore"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->at.x(), 1200 - 90);
    EXPECT_TRUE(name->font.bold);
    // The name's top marks the guest row's first line. Each following line is one Arial 10 line
    // height further down.
    const int row = name->at.y();
    EXPECT_EQ(lineAt(c, row), (QStringList{QStringLiteral("1"), QStringLiteral("Clara Dunmore"),
                                           QStringLiteral("Member Event Party: YES"),
                                           QStringLiteral("Invite: RECEPTION ONLY"),
                                           QStringLiteral("Responded: YES")}));
    const int line = RecordingCanvas::measureHeight(FontSpec{QStringLiteral("Arial"), 10});
    EXPECT_EQ(lineAt(c, row + line),
              (QStringList{QStringLiteral("12 Linden Row"), QStringLiteral("Attending Event:  2"),
                           QStringLiteral("Reception:  1"), QStringLiteral("Table: 7")}));
    // Friend of neither: no friend text on the third line.
    EXPECT_EQ(lineAt(c, row + 2 * line).size(), 2);

    // The second guest has not answered, and is a friend of both.
    const RecordingCanvas::Op* otto = opWithText(c, QStringLiteral("Otto Brand"));
    ASSERT_NE(otto, nullptr);
    // A guest who has not answered gets blanks in place of the attendance numbers.
    EXPECT_TRUE(lineAt(c, otto->at.y() + line).contains(QStringLiteral("Attending Event: ___")));
    EXPECT_TRUE(lineAt(c, otto->at.y() + 2 * line).contains(QStringLiteral("Friend of Both")));
    const RecordingCanvas::Op* invite = opWithText(c, QStringLiteral("Invite: RECEPTION ONLY"));
    // The invite column is at 10200 before the shift. Found by text, this is the first guest's
    // invite.
    EXPECT_EQ(invite->at.x(), 10200 - 90);
}

TEST(GuestListReport, AStatusOutsideTheTablePrintsNoInviteWord) {
    // Statuses outside the known ones, whether negative or too large, give no word.
    for (const int status : {-1, 4, 99})
        EXPECT_TRUE(inviteText(status).isEmpty()) << status;
    GuestList list;
    list.records.push_back(listGuest(QStringLiteral("Odd Status"), 12));
    RecordingCanvas c;
    GuestListPages(list, options(GuestListLayout::NameAddrData)).drawPage(c, 1, QPoint());
    // The label is still printed, with nothing after it.
    EXPECT_TRUE(c.texts().contains(QStringLiteral("Invite: ")));
}

TEST(GuestListReport, AMailingListShowsNoGuestDataAndListsEveryone) {
    const GuestList list = guestsWithFriends();
    GuestListOptions o = options(GuestListLayout::NameAddrData, false);
    o.filter = GuestFilter::FriendsOfGroom; // a mailing list has no friends to filter by
    const GuestListPages pages(list, o);
    // All five guests are listed, although the groom's filter on its own would keep only two.
    EXPECT_EQ(pages.listed().size(), 5u);
    RecordingCanvas c;
    pages.drawPage(c, 1, QPoint());
    const QString all = c.texts().join(QLatin1Char('|'));
    // With guests off, the title part becomes " Mailing List", placed after the event name and
    // before "as of".
    EXPECT_TRUE(all.contains(QStringLiteral("Wedding Mailing List as of 6/4/2026")));
    for (const char* absent :
         {"Invite:", "Responded:", "Attending Event:", "Friend of", "Member Event Party"})
        EXPECT_FALSE(all.contains(QString::fromLatin1(absent))) << absent;
}

TEST(GuestListReport, TitlePartFollowsTheFilter) {
    struct Case {
        GuestFilter filter;
        bool guestsOn;
        const char* part;
    };
    const Case cases[] = {{GuestFilter::Full, true, " Guest List"},
                          {GuestFilter::FriendsOfBride, true, " Bride's Guest List"},
                          {GuestFilter::FriendsOfGroom, true, " Groom's Guest List"},
                          {GuestFilter::FriendsOfBride, false, " Mailing List"}};
    // These options carry no heading; only the filter and the guests-on flag are set.
    for (const Case& c : cases) {
        GuestListOptions o;
        o.filter = c.filter;
        o.guestsOn = c.guestsOn;
        EXPECT_EQ(guestListTitlePart(o), QString::fromLatin1(c.part));
    }
}

TEST(GuestListReport, NamesAndAddressesIsAPortraitPageOfTenGuests) {
    const GuestList list = numbered(12);
    const GuestListPages pages(list, options(GuestListLayout::NamesAndAddresses));
    // NamesAndAddresses prints in portrait and NameAddrData in landscape.
    EXPECT_EQ(pages.orientation(), PageOrientation::Portrait);
    EXPECT_EQ(GuestListPages(list, options(GuestListLayout::NameAddrData)).orientation(),
              PageOrientation::Landscape);
    RecordingCanvas c;
    pages.drawPage(c, 1, QPoint());
    // With 12 guests at 10 a page, page 1 ends at guest 10.
    EXPECT_TRUE(c.texts().contains(QStringLiteral("Guest Number10")));
    EXPECT_FALSE(c.texts().contains(QStringLiteral("Guest Number11")));
    // Everything fits on the page.
    for (const RecordingCanvas::Op& op : c.ops)
        EXPECT_LT(op.at.y(), pages.pageSize().height.count() - 720) << qPrintable(op.text);
}
