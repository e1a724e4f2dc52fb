/*
 * Decides which guests an envelope or label print item goes to, and words the counts shown with
 * it. The item table pairs each item with its captions and a number. selectGuests applies the
 * chosen option, and secondOptionCaption names the second option.
 */
#include "lists/list_kinds.h"

#include "platform/num_text.h"

const std::array<EnvelopeLabelItem, kEnvelopeLabelItemCount>& envelopeLabelItems() {
    // The table is built once, on the first call, and kept for the rest of the program's run.
    static const std::array<EnvelopeLabelItem, kEnvelopeLabelItemCount> items = {{
        {"Invitation Envelope", "No Invitations", 0, "Invited Guests Only"},
        {"Announcement Envelope", "No Announcements", 1, "Announcements Only"},
        {"Respond Envelope", "No Responds", 2, "Invited Guests Only"},
        {"Reception Envelope", "No Receptions", 3, "Reception Guests Only"},
        {"Thank You Note Envelope", "No Thank You Notes", 7, "Invite/Announce Only"},
        {"Informal Note Envelope", "No Informal Notes", 8, "Invite/Announce Only"},
        {"At Home Envelope", "No At Home Cards", 9, "Invite/Announce Only"},
        {"Addressee Labels", "Addressee Labels", -1, "Invite and Announce"},
        {"Return Address Labels", "Return Address Labels", -1, "Invite and Announce"},
    }};
    return items;
}

namespace {
bool anyReceptionOnly(const GuestList& guests) {
    return guests.countWithStatus(GuestStatus::ReceptionOnly) > 0;
}

bool firstOptionTakes(int printItem, int status) {
    switch (printItem) {
    case 0:
    case kRespondEnvelope:
        return status == GuestStatus::Invited;
    case 1:
        return status == GuestStatus::AnnouncementOnly;
    case 3:
        return status == GuestStatus::ReceptionOnly;
    // Any other item, -1 included, takes invited and announcement-only guests.
    default:
        return status == GuestStatus::Invited || status == GuestStatus::AnnouncementOnly;
    }
}
} // namespace

QString secondOptionCaption(const GuestList& guests, int printItem) {
    return printItem == kRespondEnvelope && anyReceptionOnly(guests)
               ? QStringLiteral("Reception Only Guests")
               : QStringLiteral("All Guests");
}

std::vector<int> selectGuests(const GuestList& guests, int printItem, int option) {
    std::vector<int> out;
    // The second option means reception-only guests only for the respond envelope, and only when
    // such guests exist; the caption above follows the same test.
    const bool receptionOnly =
        option == 1 && printItem == kRespondEnvelope && anyReceptionOnly(guests);
    for (int n = 1; n <= guests.guest_count(); ++n) {
        const int status = guests.guest(n).status;
        // Any option other than 0 takes every guest unless that case applies; guest numbers run
        // from 1 to the guest count.
        const bool take = option == 0     ? firstOptionTakes(printItem, status)
                          : receptionOnly ? status == GuestStatus::ReceptionOnly
                                          : true;
        if (take)
            out.push_back(n);
    }
    return out;
}

QString selectionCountText(int selected) {
    // Zero and negative counts both read as none.
    if (selected <= 0)
        return QStringLiteral("No Guests");
    if (selected == 1)
        return QStringLiteral("1 Guest");
    return numText(qint64(selected)) + QStringLiteral(" Guests");
}

QString pageCountText(int pages) {
    if (pages <= 0)
        return QStringLiteral("Nothing to print");
    // As with the guest count, a single page drops the plural.
    return numText(qint64(pages)) +
           (pages == 1 ? QStringLiteral(" Page") : QStringLiteral(" Pages"));
}
