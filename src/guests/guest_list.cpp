/*
 * Totals, status counts, removal and name search over a GuestList's records, each done as a single
 * walk over the vector, with guests numbered from 1.
 */
#include "guests/guest_list.h"

GuestCounts GuestList::counts() const {
    GuestCounts c;
    for (const GuestRecord& g : records) {
        // Statuses outside byStatus's range are skipped, not counted.
        if (g.status >= 0 && g.status < int(c.byStatus.size()))
            ++c.byStatus[g.status];
        c.friendsOfBride += g.isFriendOfBride() ? 1 : 0;
        c.friendsOfGroom += g.isFriendOfGroom() ? 1 : 0;
        // Marks count only when exactly 1, so any other value read from a file is not counted.
        c.weddingParty += g.wedding_party == 1 ? 1 : 0;
        c.responsesReceived += g.response_received == 1 ? 1 : 0;
        c.giftsReceived += g.gift_received == 1 ? 1 : 0;
        c.thankYousSent += g.thank_you_sent == 1 ? 1 : 0;
        c.attendingEvent += g.attending_event;
        c.attendingReception += g.attending_reception;
    }
    return c;
}

int GuestList::countWithStatus(int status) const {
    int n = 0;
    for (const GuestRecord& g : records)
        n += g.status == status ? 1 : 0;
    return n;
}

void GuestList::removeGuest(int n) {
    // Numbers out of range are ignored, leaving the list unchanged.
    if (n < 1 || n > guest_count())
        return;
    records.erase(records.begin() + (n - 1));
}

int GuestList_Find(const GuestList& list, const QString& text) {
    for (int n = 1; n <= list.guest_count(); ++n) {
        if (list.guest(n).full_name.contains(text, Qt::CaseSensitive))
            return n;
    }
    return 0;
}
