#pragma once

#include "seating/seating_plan.h"
#include "seating/seating_roster.h"
#include "seating/seating_solver.h"

class DataModule;

// Who the plan seats, from the shared guest list as it is now: a table typed in the
// guest list manager shows here at once.
SeatingRoster Seating_Roster(const DataModule& dm, const SeatingPlan& plan);

// Seats a guest entry at the table with that index, or unseats it (-1): its table field
// in the shared guest list, which place cards print, takes the table's number.
void Seating_SetTable(DataModule& dm, const SeatingPlan& plan, int guest, int tableIndex);

// Deletes a table; the guests at it become unseated, never removed.
void Seating_RemoveTable(DataModule& dm, SeatingPlan& plan, int number);

// Seats automatically; when every hard rule holds, writes each party's table number
// into the shared guest list. keepSeated keeps those seated now where they are.
SeatingOutcome Seating_SeatAutomatically(DataModule& dm, const SeatingPlan& plan, bool keepSeated);

// Saves the plan and the guest list (in its order); false when either failed (the
// user was told).
bool Seating_Save(DataModule& dm, const SeatingPlan& plan);
