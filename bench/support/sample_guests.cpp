/*
 * Makes made-up guest records and a wedding event type for the benchmarks. Each record's fields
 * follow from its index alone, so a given count always gives the same list. The optional reversal
 * changes only the order of the last names.
 */
#include "sample_guests.h"

#include <QStringList>

// With reversed, n counts down from count-1. For a count of 3 the last names come out as
// Lindqvist2, de Vries1, Okafor0.
std::vector<GuestRecord> sampleGuests(int count, bool reversed) {
    const QStringList lastNames = {"Okafor",  "de Vries", "Lindqvist", "Moreau",   "Tanaka",
                                   "Brennan", "Abara",    "Novak",     "Castillo", "Haddad"};
    std::vector<GuestRecord> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const int n = reversed ? count - 1 - i : i;
        GuestRecord g;
        g.last_name = lastNames[n % lastNames.size()] + QString::number(n);
        g.name_line = QStringLiteral("Mr. and Mrs. Jean-Luc");
        // Addresses use i, not n, so they stay in forward order even when the names are reversed.
        g.address1 = QStringLiteral("%1 Linden Avenue, Apt. 3").arg(i);
        g.city_state_zip = QStringLiteral("Springfield, IL 62704");
        g.telephone = QStringLiteral("(555) 013-2244");
        g.inner_envelope = QStringLiteral("Mr. and Mrs. Moreau");
        // Statuses cycle through 0 to 3, sides through 0 to 2 and tables through 0 to 39, while
        // guests 0, 7, 14 and so on join the wedding party.
        g.status = i % 4;
        g.friend_of = i % 3;
        g.wedding_party = i % 7 == 0 ? 1 : 0;
        g.attending_event = 2;
        g.attending_reception = 2;
        g.table_nr = QString::number(i % 40);
        g.gift_description = QStringLiteral("Crystal vase, hand-blown");
        g.indv_count = 2;
        g.indv_names[0] = QStringLiteral("Jean-Luc");
        g.indv_names[1] = QStringLiteral("Zoë");
        g.rebuildFullName();
        out.push_back(g);
    }
    return out;
}

EventType weddingEventType() {
    EventType t;
    t.code = QStringLiteral("01");
    t.name = QStringLiteral("Wedding");
    // Every switch, the item switches included, gets the same value of -1.
    t.ItemSwitches.fill(-1);
    t.GuestsSwitch = -1;
    t.WeddingPapersSwitch = -1;
    t.ReceptionCountSwitch = -1;
    t.BrideGroomSwitch = -1;
    return t;
}
