#pragma once

#include <QStringList>

class DataModule;

// What seating from the command line did: a one-line summary, or the conflicts.
struct SeatCommandResult {
    bool ok = false;
    QString summary;
    QStringList conflicts; // when not ok: the wishes that cannot all hold, in words
    QStringList notes;     // when ok: why some sit-together wishes were left unmet
};

// Seats the current event's guests automatically and saves the plan and the guest
// list. Without afresh, guests seated now keep their tables and the rest are added;
// afresh seats everyone again except those fixed to a table. Nothing is written when
// no plan holds. The guest list must be read before.
SeatCommandResult Seating_Command(DataModule& dm, bool afresh);
