/*
 * Builds the two starter records a guest list begins with when it cannot be read or has been
 * cleared, and reads the individual names out of a record. Both starters fill every printed field
 * with a label of its own, so a fresh list shows where each field lands.
 */
#include "guests/guest_record.h"

#include <QStringList>

QStringList GuestRecord::individualNames() const {
    QStringList names;
    // The loop stops at whichever limit comes first, the count or the slot total. A count of 12
    // yields ten names, and a count of zero or below yields an empty list.
    for (int i = 0; i < indv_count && i < kIndvNameSlots; ++i)
        names << indv_names[i];
    return names;
}

void GuestRecord::trimIndividualNames() {
    for (auto& n : indv_names)
        n = n.trimmed();
}

GuestRecord placeholderGuest() {
    GuestRecord g;
    g.name_line = QStringLiteral("Mr. and Mrs. First M.");
    g.last_name = QStringLiteral("Last Name");
    g.address1 = QStringLiteral("Street or Apartment");
    g.address2 = QStringLiteral("Street");
    g.city_state_zip = QStringLiteral("City, State Zip");
    g.telephone = QStringLiteral("Telephone");
    g.inner_envelope = QStringLiteral("Mr. and Mrs. or First Names or Aunt Jane");
    g.status = GuestStatus::Invited;
    g.gift_description = QStringLiteral("Gift Description");
    // full_name is derived from name_line and last_name, so it has to be rebuilt after either of
    // them is set.
    g.rebuildFullName();
    return g;
}

GuestRecord clearedListGuest() {
    GuestRecord g = placeholderGuest();
    g.name_line = QStringLiteral("Mr. & Mrs. First M.");
    g.status = GuestStatus::UnderConsideration;
    g.rebuildFullName();
    return g;
}
