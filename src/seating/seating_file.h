#pragma once

#include "seating/seating_plan.h"

#include <QString>

// The event's seating plan file: a version line "SEATING1", then items in order: the
// unreplied switch and the chart's paper, the tables (name, number, shape, seats, head), the wishes
// (kind and two guest keys), the fixed seats (guest key, table number) and the groups (name, member
// count, members), each list after its count.

struct SeatingFileContent {
    bool ok = false;
    SeatingPlan plan;
    QString error; // what is wrong and on which line, when not ok
};

// Reads the whole text. A count out of range, a malformed item, a table number used
// twice or seats outside 2 to 30 make the file unusable.
SeatingFileContent parseSeatingFile(const QString& text);

QString formatSeatingFile(const SeatingPlan& plan);
