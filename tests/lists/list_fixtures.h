#pragma once

#include "guests/guest_list.h"

#include <QStringList>

// A guest built in one line for the list tests.
inline GuestRecord listGuest(const QString& name, int status = GuestStatus::Invited,
                             int friendOf = 0, QStringList names = {}) {
    GuestRecord g;
    g.name_line = name.section(QLatin1Char(' '), 0, -2);
    g.last_name = name.section(QLatin1Char(' '), -1);
    g.rebuildFullName();
    g.status = status;
    g.friend_of = friendOf;
    g.address1 = QStringLiteral("12 Linden Row");
    g.city_state_zip = QStringLiteral("Harbourton, ST 01234");
    g.indv_count = int(names.size());
    for (int i = 0; i < names.size() && i < kIndvNameSlots; ++i)
        g.indv_names[std::size_t(i)] = names[i];
    return g;
}

// The 30-guest wedding of the end-to-end tests: statuses and friends in turn, the
// first twenty answered with two attending, every guest with two individual names.
inline GuestList thirtyGuestWedding() {
    static const char* const first[] = {"Ada", "Bram", "Cleo", "Dario", "Edda", "Fenn"};
    static const char* const last[] = {"Abbot", "Birch", "Corran", "Dunmore", "Ellery"};
    GuestList list;
    for (int i = 0; i < 30; ++i) {
        const QString name =
            QStringLiteral("%1 %2%3")
                .arg(QString::fromLatin1(first[i % 6]), QString::fromLatin1(last[i % 5]))
                .arg(i + 1);
        GuestRecord g = listGuest(
            name, i % 4, i % 3 - (i % 7 == 0 ? 1 : 0),
            {QStringLiteral("Guest%1a").arg(i + 1), QStringLiteral("Guest%1b").arg(i + 1)});
        g.friend_of = std::max(-1, g.friend_of);
        if (i < 20) {
            g.response_received = 1;
            g.attending_event = 2;
            g.attending_reception = 2;
            g.table_nr = QString::number(i / 5 + 1);
        }
        g.gift_received = i % 2;
        list.records.push_back(g);
    }
    return list;
}
