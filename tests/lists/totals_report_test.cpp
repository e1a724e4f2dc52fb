/*
 * Checks the guest totals report. countGuestTotals tallies a GuestList into a GuestTotals by
 * status, by friend code and by the gift and thank-you flags. TotalsPage then draws those totals
 * onto a RecordingCanvas, and the tests compare the texts and positions it records. The drawn
 * helper renders page 1 at the origin under a fixed heading, so a test can look for a phrase
 * without building a canvas itself.
 */
#include "lists/totals_report.h"
#include "platform/recording_canvas.h"

#include "list_fixtures.h"

#include <gtest/gtest.h>

namespace {
// Builds a one-guest record whose name count and event and reception attendance are set directly,
// for the advisory cases.
GuestRecord attending(int names, int event, int reception) {
    GuestRecord g = listGuest(QStringLiteral("Some Guest"));
    g.indv_count = names;
    g.attending_event = event;
    g.attending_reception = reception;
    return g;
}

// guestsOn defaults to true; passing false draws the mailing-list form of the page, titled Mail
// List Total: and without the FRIENDS OF heading.
QStringList drawn(const GuestTotals& totals, bool guestsOn = true) {
    RecordingCanvas c;
    TotalsPage(
        totals, guestsOn,
        ReportHeading{QStringLiteral("Wedding"), QStringLiteral("Us"), QStringLiteral("6/4/2026")})
        .drawPage(c, 1, QPoint());
    return c.texts();
}
} // namespace

TEST(TotalsReport, CountsByStatusAndFriendOverTheWholeList) {
    GuestList list;
    // The third argument is a friend code. Codes 0, 1 and 2 go into the three FriendCounts slots,
    // so A, then C and E, then B give {1, 2, 1}. D's -1 and F's 7 fall outside those slots and
    // count only in guests.
    list.records = {listGuest(QStringLiteral("A A"), GuestStatus::Invited, 0),
                    listGuest(QStringLiteral("B B"), GuestStatus::Invited, 2),
                    listGuest(QStringLiteral("C C"), GuestStatus::AnnouncementOnly, 1),
                    listGuest(QStringLiteral("D D"), GuestStatus::ReceptionOnly, -1),
                    listGuest(QStringLiteral("E E"), GuestStatus::UnderConsideration, 1),
                    listGuest(QStringLiteral("F F"), 9, 7)}; // damaged: counts only in the total
    list.records[0].gift_received = 1;
    list.records[1].gift_received = 2; // only 1 is set
    list.records[2].thank_you_sent = 1;
    const GuestTotals t = countGuestTotals(list);
    EXPECT_EQ(t.guests, 6);
    // The one 2 is Invited, the only status with two guests; the damaged F is in no status.
    EXPECT_EQ(t.byStatus, (std::array<int, 4>{1, 2, 1, 1}));
    EXPECT_EQ(t.friends, (FriendCounts{1, 2, 1}));
    // Each status tallies only its own guests: Invited holds A (0) and B (2), and ReceptionOnly
    // holds only D's uncounted -1.
    EXPECT_EQ(t.friendsByStatus[GuestStatus::Invited], (FriendCounts{1, 0, 1}));
    EXPECT_EQ(t.friendsByStatus[GuestStatus::ReceptionOnly], (FriendCounts{0, 0, 0}));
    EXPECT_EQ(t.friendsByStatus[GuestStatus::AnnouncementOnly], (FriendCounts{0, 1, 0}));
    EXPECT_EQ(t.giftsReceived, 1);
    EXPECT_EQ(t.thankYousSent, 1);
    // An empty list must produce a default-constructed GuestTotals.
    EXPECT_EQ(countGuestTotals(GuestList{}), GuestTotals{});
}

TEST(TotalsReport, TheNamesAdvisoryComesOnlyWhenNamesMatchNeitherAttendance) {
    struct Case {
        int names, event, reception;
        bool advisory;
    };
    const Case cases[] = {
        {40, 40, 38, false}, {40, 42, 38, true}, {40, 42, 40, false}, {0, 42, 38, false}};
    for (const Case& c : cases) {
        GuestList list;
        list.records = {attending(c.names, c.event, c.reception)};
        const GuestTotals t = countGuestTotals(list);
        EXPECT_EQ(t.namesAdvisory(), c.advisory) << c.names << " " << c.event;
        // The page must agree with namesAdvisory(), drawing ADVISORY . . . only when it returns
        // true.
        EXPECT_EQ(drawn(t).contains(QStringLiteral("ADVISORY . . .")), c.advisory);
    }
}

TEST(TotalsReport, RowsShowTheCountsWithTheirFriendColumns) {
    GuestList list;
    list.records = {listGuest(QStringLiteral("A A"), GuestStatus::Invited, 0),
                    listGuest(QStringLiteral("B B"), GuestStatus::Invited, 1),
                    listGuest(QStringLiteral("D D"), GuestStatus::Invited, -1)};
    RecordingCanvas c;
    TotalsPage(countGuestTotals(list), true, ReportHeading{}).drawPage(c, 1, QPoint());
    // Takes the y of the last text equal to label, then gathers every text drawn at that y as
    // text@x; a label that is never drawn leaves y at -1.
    const auto rowOf = [&](const QString& label) {
        QStringList row;
        int y = -1;
        for (const RecordingCanvas::Op& op : c.ops)
            if (op.text == label)
                y = op.at.y();
        for (const RecordingCanvas::Op& op : c.ops)
            if (op.kind == RecordingCanvas::Kind::Text && op.at.y() == y)
                row << QStringLiteral("%1@%2").arg(op.text).arg(op.at.x());
        return row;
    };
    // Columns sit at fixed x: the label at 1800, the count at 5040, then friend codes 0, 1 and 2
    // at 7344, 8496 and 9720. Friend codes 0, 1 and -1 give 1, 1 and 0 there, and each number is
    // drawn with a leading space.
    EXPECT_EQ(rowOf(QStringLiteral("Guest List Total:")),
              (QStringList{"Guest List Total:@1800", " 3@5040", " 1@7344", " 1@8496", " 0@9720"}));
    EXPECT_EQ(rowOf(QStringLiteral("Invited Guests:")),
              (QStringList{"Invited Guests:@1800", " 3@5040", " 1@7344", " 1@8496", " 0@9720"}));
    const QStringList mailing = drawn(countGuestTotals(list), false);
    EXPECT_TRUE(mailing.contains(QStringLiteral("Mail List Total:")));
    EXPECT_FALSE(mailing.contains(QStringLiteral("FRIENDS OF")));
}
