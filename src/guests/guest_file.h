#pragma once

#include "guests/guest_record.h"

#include <QString>
#include <vector>

// The guest list file: "V5", the number of guests, then four lines per guest (names
// and address, inner-envelope name, status items, individual names). The older "V3"
// lacks the inner-envelope line.

struct GuestFileContent {
    bool ok = false;
    bool olderVersion = false; // "V3": no inner-envelope names, upgraded on reading
    // Any other version line: read in the "V3" layout, but not upgraded.
    bool unknownVersion = false;
    std::vector<GuestRecord> records;
    QString error; // what went wrong and on which line, when not ok
};

// Reads the whole text; any malformed item, a count that is negative or above the
// list's room, or fewer guests than counted make the file unusable (ok false). Full
// names are built; the inner envelope of an older file is left empty.
GuestFileContent parseGuestFile(const QString& text);

// The file text of the records in the given order, as "V5", with the count given.
QString formatGuestFile(const std::vector<GuestRecord>& records);

// What the sorted save writes: a first name without a last name becomes the last
// name; guests without any name are dropped; the rest ordered by last name and name
// line run together, without regard to case in the user's collation order. When the
// event type does not count the reception apart, its count follows the event count.
// Individual names are trimmed.
std::vector<GuestRecord> sortedForSave(std::vector<GuestRecord> records,
                                       bool receptionCountedApart);
