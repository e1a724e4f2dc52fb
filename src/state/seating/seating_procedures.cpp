/*
 * Applies the seating rules to the shared guest list: the roster built from it, table numbers
 * written into each guest's table_nr, table removal, automatic seating, and saving of the plan and
 * the list. Guests are numbered from 1, and tables are addressed by index into plan.tables.
 */
#include "state/seating/seating_procedures.h"

#include "seating/seating_rules.h"
#include "state/data_module.h"
#include "state/guests/guest_list_file.h"
#include "state/seating/seating_store.h"

SeatingRoster Seating_Roster(const DataModule& dm, const SeatingPlan& plan) {
    // Whether the reception is counted apart comes from the event type.
    return seatingRoster(dm.guests, plan, dm.eventType.countsReceptionApart());
}

void Seating_SetTable(DataModule& dm, const SeatingPlan& plan, int guest, int tableIndex) {
    if (guest < 1 || guest > dm.guests.guest_count())
        return;
    // An index outside the plan, such as -1, clears the guest's table.
    dm.guests.guest(guest).table_nr =
        tableIndex >= 0 && tableIndex < int(plan.tables.size())
            ? QString::number(plan.tables[std::size_t(tableIndex)].number)
            : QString();
}

void Seating_RemoveTable(DataModule& dm, SeatingPlan& plan, int number) {
    const int index = plan.tableIndex(number);
    if (index < 0)
        return;
    // Guests are cleared before the table is removed, while index still names it.
    for (GuestRecord& g : dm.guests.records)
        if (plan.tableIndexOf(g.table_nr) == index)
            g.table_nr.clear();
    plan.removeTable(number);
}

SeatingOutcome Seating_SeatAutomatically(DataModule& dm, const SeatingPlan& plan, bool keepSeated) {
    const SeatingRoster roster = Seating_Roster(dm, plan);
    SeatOptions options;
    options.keepSeated = keepSeated;
    const SeatingOutcome out = seatAutomatically(seatingProblem(plan, roster), options);
    if (out.ok)
        for (std::size_t i = 0; i < roster.parties.size(); ++i)
            Seating_SetTable(dm, plan, roster.parties[i].guest, out.table[i]);
    return out;
}

bool Seating_Save(DataModule& dm, const SeatingPlan& plan) {
    const bool planSaved = SeatingPlan_Write(dm, plan);
    // The plan is written first into planSaved, so the guest list is written even when the plan
    // fails; the result is true only when both succeed.
    return GuestList_Write(dm) && planSaved;
}
