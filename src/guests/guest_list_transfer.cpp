/*
 * Lets the event selector look at another event's guest file, copy its guests and start a list
 * afresh. The glance reads the whole text with parseGuestFile. The copy keeps each guest's
 * identity but clears that event's status, attendance, table, gift and thank-you.
 */
#include "guests/guest_list_transfer.h"

GuestListGlance glanceGuestFile(const std::optional<QString>& text, bool present) {
    GuestListGlance glance;
    if (!present)
        return glance;
    // State becomes Unreadable before the text is checked, so a present file with no text, or one
    // the parser refuses, stays Unreadable.
    glance.state = GuestListGlance::State::Unreadable;
    if (!text)
        return glance;
    const GuestFileContent content = parseGuestFile(*text);
    if (!content.ok)
        return glance;
    glance.state = GuestListGlance::State::Read;
    glance.count = int(content.records.size());
    glance.onlySample =
        content.records.empty() || (glance.count == 1 && isSampleGuest(content.records.front()));
    return glance;
}

bool isSampleGuest(const GuestRecord& guest) {
    // Either sample: the one a cleared list starts with, or the one of a rebuilt list.
    return guest == clearedListGuest() || guest == placeholderGuest();
}

std::vector<GuestRecord> guestsForCopy(const GuestFileContent& source) {
    std::vector<GuestRecord> guests = source.records;
    for (GuestRecord& g : guests) {
        if (source.olderVersion)
            g.inner_envelope = g.full_name;
        g.status = GuestStatus::UnderConsideration;
        g.reserved = 0;
        g.attending_event = 0;
        g.attending_reception = 0;
        g.table_nr.clear();
        g.gift_received = 0;
        g.thank_you_sent = 0;
        g.gift_description.clear();
    }
    return guests;
}

std::vector<GuestRecord> clearedGuestList() {
    return {clearedListGuest()};
}
