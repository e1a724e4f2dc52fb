#pragma once

#include <cstdint>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The seating as numbers: parties (households, never split) of a size, tables of a
// capacity, and the wishes between parties. Labels name them in explanations.
struct SeatingProblem {
    std::vector<int> capacity; // per table
    std::vector<QString> tableLabels;
    std::vector<int> size; // per party
    std::vector<QString> partyLabels;
    std::vector<int> fixed;   // per party: its table, or -1
    std::vector<int> current; // per party: where it sits now, or -1
    std::vector<std::pair<int, int>> together;
    std::vector<std::pair<int, int>> apart;
    std::vector<std::vector<int>> groups; // parties that should share tables
};

struct SeatOptions {
    bool keepSeated = false; // parties seated now stay where they are
    std::uint32_t seed = 20261213;
    int effort = 1500; // search steps per party
};

struct SeatingOutcome {
    // Every hard rule held: capacity, fixed tables, keep apart, households whole.
    bool ok = false;
    std::vector<int> table; // per party; meaningful when ok
    int togetherMet = 0;
    int togetherWishes = 0;
    int groupsTogether = 0; // groups seated on as few tables as they can be
    // When not ok: the few wishes that cannot all hold, in words.
    QStringList conflicts;
    // When ok: why a sit-together or group wish was left unmet, where it is plain.
    QStringList notes;
};

// Fills every party into a table so that every hard rule holds, then meets as many
// sit-together and group wishes as it can. Parties fixed to a table (and, with
// keepSeated, those already seated) stay; the search is deterministic for a seed.
SeatingOutcome seatAutomatically(const SeatingProblem& problem, const SeatOptions& options = {});

// The hard rules a problem cannot meet whatever the seating, in words; empty when none
// is plain from the numbers alone.
QStringList seatingConflicts(const SeatingProblem& problem, const std::vector<int>& fixed);

// Why some sit-together wishes cannot all hold together with the rest, in words.
QStringList togetherNotes(const SeatingProblem& problem, const std::vector<int>& fixed);

// The fewest tables a group can share: its people over the largest table, rounded up.
int fewestTablesFor(const SeatingProblem& problem, const std::vector<int>& group);
