#pragma once

#include <array>
#include <QString>

inline constexpr int kIndvNameSlots = 10;

// Invitation status of a guest.
namespace GuestStatus {
inline constexpr int UnderConsideration = 0;
inline constexpr int Invited = 1;
inline constexpr int AnnouncementOnly = 2;
inline constexpr int ReceptionOnly = 3;
} // namespace GuestStatus

// One guest (or one addressee of a mailing list), fields in file order. Flags hold the
// check box value; only 1 counts as set.
struct GuestRecord {
    QString name_line; // title and first names, printed before the last name
    QString last_name; // the sort key
    QString address1;
    QString address2;
    QString city_state_zip;
    QString telephone;
    QString inner_envelope; // a "/" splits the printed name into two lines
    int wedding_party = 0;
    int status = GuestStatus::UnderConsideration;
    int reserved = 0;
    int friend_of = 0; // -1 neither, 0 Bride, 1 Groom, 2 both
    int response_received = 0;
    int attending_event = 0;
    int attending_reception = 0;
    QString table_nr;
    int gift_received = 0;
    int thank_you_sent = 0;
    QString gift_description;
    int indv_count = 0; // individual names entered, 0 to 10
    std::array<QString, kIndvNameSlots> indv_names;

    // Derived: name line, one blank, last name. What searches and lists show.
    QString full_name = QStringLiteral(" ");

    void rebuildFullName() { full_name = name_line + QLatin1Char(' ') + last_name; }
    // The individual names entered, in slot order.
    QStringList individualNames() const;
    // Trims the ten individual names in place.
    void trimIndividualNames();
    bool isFriendOfBride() const { return friend_of == 0 || friend_of == 2; }
    bool isFriendOfGroom() const { return friend_of == 1 || friend_of == 2; }

    bool operator==(const GuestRecord&) const = default;
};

// The one record of a list that could not be read and had to be started afresh.
GuestRecord placeholderGuest();
// The one record of a list the user has cleared in the event selector.
GuestRecord clearedListGuest();
