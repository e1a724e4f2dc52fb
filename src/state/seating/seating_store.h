#pragma once

#include "seating/seating_plan.h"

#include <QString>

class DataModule;

// data/T + file key: the event's tables and wishes.
QString seatingPlanPath(const DataModule& dm);

// The event's seating plan. A missing file is a new, empty plan. A damaged one is kept
// beside itself as NAME.damaged, the user is told where, and a new plan is started.
SeatingPlan SeatingPlan_Read(DataModule& dm);

// Replaces the plan file atomically; false (and the user told) when it cannot be written.
bool SeatingPlan_Write(DataModule& dm, const SeatingPlan& plan);
