/*
 * Counts a guest list into GuestTotals and lays the counts out as the one-page totals report.
 * countGuestTotals makes a single pass over the records. TotalsPage::drawPage writes at fixed twip
 * positions through ReportWriter. guestsOn_ chooses either the guest layout with friend columns or
 * the shorter mail list layout. Both are followed by the gift rows, an advisory when namesAdvisory
 * holds, and a footer.
 */
#include "lists/totals_report.h"

#include "platform/num_text.h"

namespace {
constexpr int kNumberX = 5040;
// One x per FriendCounts entry, in its order (bride, groom, both), under the headings drawn at
// 7200, 8280 and 9576.
constexpr std::array<int, kFriendColumns> kFriendX = {7344, 8496, 9720};

// Puts the label at x, the count at kNumberX and the friend counts only when given. newLine(2)
// leaves a blank line after the row; the last row of a group passes false so the group ends
// without one.
void row(ReportWriter& w, int x, const QString& label, int count,
         const FriendCounts* friends = nullptr, bool emptyLineAfter = true) {
    w.text(x, label);
    w.text(kNumberX, numText(qint64(count)));
    if (friends) {
        for (std::size_t c = 0; c < kFriendX.size(); ++c)
            w.text(kFriendX[c], numText(qint64((*friends)[c])));
    }
    w.newLine(emptyLineAfter ? 2 : 1);
}
} // namespace

GuestTotals countGuestTotals(const GuestList& guests) {
    GuestTotals t;
    for (const GuestRecord& g : guests.records) {
        ++t.guests;
        // A guest whose status is outside the table still counts by friend and in the flag and sum
        // fields, but in neither status table.
        const bool knownStatus = g.status >= 0 && g.status < int(t.byStatus.size());
        const bool knownFriend = g.friend_of >= 0 && g.friend_of < kFriendColumns;
        if (knownStatus)
            ++t.byStatus[std::size_t(g.status)];
        if (knownFriend) {
            ++t.friends[std::size_t(g.friend_of)];
            if (knownStatus)
                ++t.friendsByStatus[std::size_t(g.status)][std::size_t(g.friend_of)];
        }
        // Only the value 1 counts as yes. The attendance and name fields are added as they stand,
        // so a 2 adds 2.
        t.giftsReceived += g.gift_received == 1 ? 1 : 0;
        t.thankYousSent += g.thank_you_sent == 1 ? 1 : 0;
        t.attendingEvent += g.attending_event;
        t.attendingReception += g.attending_reception;
        t.individualNames += g.indv_count;
    }
    return t;
}

TwipSize TotalsPage::pageSize() const {
    return TwipSize{Twips::fromInches(8.5), Twips::fromInches(11)};
}

bool TotalsPage::drawPage(Canvas& canvas, int page, QPoint origin) const {
    if (page != 1)
        return false;
    const int width = pageSize().width.count();
    ReportWriter w(canvas, origin);
    w.setFont(QStringLiteral("Arial"), 14);
    // Heights are twips from the top. The title is at 720 (half an inch) and the body at 2160. The
    // footer is at 14544, 1296 twips above the bottom of an 11-inch page (15840).
    w.moveTo(720);
    w.textCentred(0, width,
                  heading_.eventTypeName + QStringLiteral(" Totals for ") + heading_.eventName);
    w.newLine();
    w.setFont(QStringLiteral("Arial"), 10);
    w.textCentred(0, width, QStringLiteral("as of ") + heading_.today);

    const GuestTotals& t = totals_;
    w.setFont(QStringLiteral("Arial"), 12);
    w.moveTo(2160);
    using S = std::size_t;
    if (guestsOn_) {
        w.text(1440, QStringLiteral("SUMMARY"));
        w.text(7992, QStringLiteral("FRIENDS OF"));
        w.newLine();
        w.text(7200, QStringLiteral("BRIDE"));
        w.text(8280, QStringLiteral("GROOM"));
        w.text(9576, QStringLiteral("BOTH"));
        w.newLine();
        row(w, 1800, QStringLiteral("Guest List Total:"), t.guests, &t.friends);
        row(w, 1800, QStringLiteral("Invited Guests:"), t.byStatus[S(GuestStatus::Invited)],
            &t.friendsByStatus[S(GuestStatus::Invited)]);
        row(w, 1800, QStringLiteral("Guests under Consideration:"),
            t.byStatus[S(GuestStatus::UnderConsideration)],
            &t.friendsByStatus[S(GuestStatus::UnderConsideration)]);
        row(w, 2160, QStringLiteral("Announcements Only:"),
            t.byStatus[S(GuestStatus::AnnouncementOnly)],
            &t.friendsByStatus[S(GuestStatus::AnnouncementOnly)]);
        row(w, 2160, QStringLiteral("Reception Only:"), t.byStatus[S(GuestStatus::ReceptionOnly)],
            &t.friendsByStatus[S(GuestStatus::ReceptionOnly)]);
        row(w, 2160, QStringLiteral("Individual Names Total:"), t.individualNames);
        row(w, 2160, QStringLiteral("Attending Event:"), t.attendingEvent);
        row(w, 2160, QStringLiteral("Attending Reception:"), t.attendingReception, nullptr, false);
    } else {
        w.text(1440, QStringLiteral("SUMMARY"));
        w.newLine(2);
        row(w, 1800, QStringLiteral("Mail List Total:"), t.guests);
        row(w, 1800, QStringLiteral("Under Consideration:"),
            t.byStatus[S(GuestStatus::UnderConsideration)]);
        row(w, 1800, QStringLiteral("Send Announcements:"),
            t.byStatus[S(GuestStatus::AnnouncementOnly)], nullptr, false);
    }
    // Runs after either layout, whose last row left no blank line.
    w.newLine();
    row(w, 1800, QStringLiteral("Gifts Received:"), t.giftsReceived);
    row(w, 2160, QStringLiteral("Thank You Sent:"), t.thankYousSent, nullptr, false);
    w.newLine(2);

    // With 10 individual names, 8 attending the event and 12 the reception, the advisory prints;
    // with no names it never does.
    if (t.namesAdvisory()) {
        w.setFont(QStringLiteral("Arial"), 10);
        w.newLine();
        w.text(1440, QStringLiteral("ADVISORY . . ."));
        w.newLine();
        const char* const lines[] = {
            "Your Individual Names Total should be the same as the Attending Event Count",
            "or the Attending Reception Count if you intend to use Individual Names on the",
            "Place Cards. If you do not want Individual Names on each Place Card, then you",
            "can print either generic (M ___) Place Cards or Place Cards written with the",
            "same name as on the Guest List (example: Mr. and Mrs. Jones). In addition,",
            "you can select each name for printing as needed using the PRINT ONE SHEET option."};
        for (const char* line : lines) {
            w.text(2160, QString::fromLatin1(line));
            w.newLine();
        }
    }
    w.setFont(QStringLiteral("Arial"), 10);
    w.moveTo(14544);
    w.textCentred(0, width, QStringLiteral("(Use this sheet to verify your counts!)"));
    return true;
}
