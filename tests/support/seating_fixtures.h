#pragma once

#include "guests/guest_record.h"

#include <QString>

// A household for the seating tests: invited, with the people it brings (the attending
// count once replied) and an optional table already written in the guest list.
inline GuestRecord guest(const char* first, const char* last, int people, const char* table = "",
                         int replied = 1) {
    GuestRecord g;
    g.name_line = QString::fromUtf8(first);
    g.last_name = QString::fromUtf8(last);
    g.rebuildFullName();
    g.status = GuestStatus::Invited;
    g.response_received = replied;
    g.attending_event = g.attending_reception = people;
    g.table_nr = QString::fromUtf8(table);
    return g;
}
