/*
 * Prints a guest list or a mailing list as numbered pages. The constructor runs filteredGuests
 * once to choose the guest numbers. pageCount and drawPage cut those numbers into fixed groups per
 * page, and drawGuest writes each guest's block through a ReportWriter, whose newLine calls set
 * the block's height. The options decide the title, the page shape and whether event data such as
 * invitation status and responses appear at all.
 */
#include "lists/guest_list_report.h"

#include <array>

namespace {
QString yesNo(int flag) {
    // Only exactly 1 prints YES; any other value, such as 2 or -1, prints NO.
    return flag == 1 ? QStringLiteral("YES") : QStringLiteral("NO");
}

QString friendText(int friendOf) {
    switch (friendOf) {
    case 0:
        return QStringLiteral("Friend of Bride");
    case 1:
        return QStringLiteral("Friend of Groom");
    case 2:
        return QStringLiteral("Friend of Both");
    // Neither (-1), like any unknown value, prints nothing.
    default:
        return {};
    }
}
} // namespace

std::vector<int> filteredGuests(const GuestList& guests, GuestFilter filter) {
    std::vector<int> out;
    out.reserve(guests.records.size());
    // Guest numbers run from 1 to guest_count(), and these are the numbers printed beside each
    // name.
    for (int n = 1; n <= guests.guest_count(); ++n) {
        const GuestRecord& g = guests.guest(n);
        // A guest marked 2 (both) is listed under either friend filter.
        if (filter == GuestFilter::Full ||
            (filter == GuestFilter::FriendsOfBride && g.isFriendOfBride()) ||
            (filter == GuestFilter::FriendsOfGroom && g.isFriendOfGroom()))
            out.push_back(n);
    }
    return out;
}

int guestsPerPage(GuestListLayout layout) {
    return layout == GuestListLayout::NameAddrData ? 5 : 10;
}

int guestListPageCount(int listed, GuestListLayout layout) {
    const int per = guestsPerPage(layout);
    // The division rounds up: 23 guests give 3 pages at 10 per page and 5 pages at 5 per page. No
    // guests give 0 pages.
    return listed <= 0 ? 0 : (listed + per - 1) / per;
}

QString inviteText(int status) {
    static const std::array<const char*, 4> texts = {"MAYBE", "YES", "ANNOUNCE ONLY",
                                                     "RECEPTION ONLY"};
    // A status outside 0 to 3 prints as empty text rather than reading past the table.
    if (status < 0 || status >= int(texts.size()))
        return {};
    return QString::fromLatin1(texts[std::size_t(status)]);
}

QString guestListTitlePart(const GuestListOptions& options) {
    // Each title part starts with a blank, so it can follow the event type's name directly.
    if (!options.guestsOn)
        return QStringLiteral(" Mailing List");
    switch (options.filter) {
    case GuestFilter::FriendsOfBride:
        return QStringLiteral(" Bride's Guest List");
    case GuestFilter::FriendsOfGroom:
        return QStringLiteral(" Groom's Guest List");
    case GuestFilter::Full:
        break;
    }
    return QStringLiteral(" Guest List");
}

GuestListPages::GuestListPages(const GuestList& guests, GuestListOptions options)
    : guests_(guests), options_(std::move(options)) {
    // A mailing list has no friends to filter by.
    listed_ = filteredGuests(guests_, options_.guestsOn ? options_.filter : GuestFilter::Full);
}

int GuestListPages::pageCount() const {
    return guestListPageCount(int(listed_.size()), options_.layout);
}

TwipSize GuestListPages::pageSize() const {
    const Twips narrow = Twips::fromInches(8.5);
    const Twips wide = Twips::fromInches(11);
    // NameAddrData prints landscape, 11 by 8.5 inches; every other layout prints portrait, 8.5 by
    // 11 inches.
    return options_.layout == GuestListLayout::NameAddrData ? TwipSize{wide, narrow}
                                                            : TwipSize{narrow, wide};
}

bool GuestListPages::drawPage(Canvas& canvas, int page, QPoint origin) const {
    const int pages = pageCount();
    if (page < 1 || page > pages)
        return false;
    const bool landscape = options_.layout == GuestListLayout::NameAddrData;
    ReportWriter w(canvas, origin);
    w.setFont(QStringLiteral("Arial"), 14);
    // The heading starts 936 twips (0.65 inch) down the page.
    w.moveTo(936);
    w.textCentred(0, pageSize().width.count(), options_.heading.eventName);
    w.newLine();
    w.text(1200, options_.heading.eventTypeName + guestListTitlePart(options_) +
                     QStringLiteral(" as of ") + options_.heading.today);
    // The page number sits further right on a landscape page.
    w.text(landscape ? 13500 : 10000, QStringLiteral("Page %1 of %2").arg(page).arg(pages));
    w.newLine(2);
    w.setFont(QStringLiteral("Arial"), 10);
    const int per = guestsPerPage(options_.layout);
    // For example, page 3 at 5 per page lists entries 10 to 14 of listed_, and the last page may
    // hold fewer.
    const std::size_t first = std::size_t(page - 1) * std::size_t(per);
    for (std::size_t i = first; i < listed_.size() && i < first + std::size_t(per); ++i)
        drawGuest(w, listed_[i]);
    return true;
}

void GuestListPages::drawGuest(ReportWriter& w, int number) const {
    const GuestRecord& g = guests_.guest(number);
    const bool guestsOn = options_.guestsOn;
    // Bride-and-groom fields appear only on a guest list; a mailing list hides them even when
    // brideGroomOn is set.
    const bool couple = guestsOn && options_.brideGroomOn;
    w.textRight(900, QString::number(number));
    w.setBold(true);
    w.text(1200, g.full_name.trimmed());
    w.setBold(false);
    // This layout prints only the name, inner envelope name, address and telephone, and returns
    // before any event data.
    if (options_.layout == GuestListLayout::NamesAndAddresses) {
        w.text(6000, g.inner_envelope);
        w.newLine();
        w.text(1200, g.address1);
        w.newLine();
        w.text(1200, g.address2);
        w.newLine();
        w.text(1200, g.city_state_zip);
        w.text(6000, g.telephone);
        w.newLine(3); // the empty fifth line and the line between guests
        return;
    }
    if (guestsOn) {
        if (couple)
            w.text(6400, QStringLiteral("Member Event Party: ") + yesNo(g.wedding_party));
        w.text(10200, QStringLiteral("Invite: ") + inviteText(g.status));
        w.text(13500, QStringLiteral("Responded: ") + yesNo(g.response_received));
    }
    w.newLine();
    w.text(1200, g.address1);
    if (guestsOn) {
        // Attendance counts and the table print as "___" blanks until a response is recorded. Once
        // answered, a count of 0 prints as " 0".
        const bool answered = g.response_received == 1;
        const auto count = [answered](int n) {
            return answered ? QStringLiteral(" %1").arg(n) : QStringLiteral("___");
        };
        w.text(6400, QStringLiteral("Attending Event: ") + count(g.attending_event));
        w.text(10200, QStringLiteral("Reception: ") + count(g.attending_reception));
        w.text(13500, QStringLiteral("Table: ") + (answered ? g.table_nr : QStringLiteral("___")));
    }
    w.newLine();
    w.text(1200, g.address2);
    // The gift and thank-you columns print whether or not guestsOn is set.
    w.text(6400, QStringLiteral("Gift Received: ") + yesNo(g.gift_received));
    w.text(10200, QStringLiteral("Thank You Sent: ") + yesNo(g.thank_you_sent));
    if (couple)
        w.text(13500, friendText(g.friend_of));
    w.newLine();
    w.text(1200, g.city_state_zip);
    w.text(6400, QStringLiteral("Gift Description: ") + g.gift_description);
    w.newLine();
    w.text(6400, QStringLiteral("Inner Envelope: ") + g.inner_envelope);
    w.newLine();
    w.text(1200, g.telephone);
    w.text(6400, QStringLiteral("Notes: ______________________________________________________"));
    // The two line moves end the block with a blank line before the next guest.
    w.newLine(2);
}
