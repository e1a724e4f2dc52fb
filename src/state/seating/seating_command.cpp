/*
 * Runs automatic seating for the command line and turns the outcome into a summary or a list of
 * conflicts. On failure the guest list is put back. When guests kept their tables, a second,
 * afresh try tells whether keeping them is what blocked. On success the plan and list are saved
 * and the roster is counted.
 */
#include "state/seating/seating_command.h"

#include "seating/seating_words.h"
#include "state/data_module.h"
#include "state/seating/seating_procedures.h"
#include "state/seating/seating_store.h"

SeatCommandResult Seating_Command(DataModule& dm, bool afresh) {
    SeatCommandResult r;
    const SeatingPlan plan = SeatingPlan_Read(dm);
    const GuestList before = dm.guests;
    const SeatingOutcome out = Seating_SeatAutomatically(dm, plan, !afresh);
    if (!out.ok) {
        // Puts dm.guests back to the snapshot taken before seating.
        dm.guests = before;
        r.conflicts = out.conflicts;
        if (!afresh) {
            // Keeping everyone where they sit may be what blocks; say whether it is.
            const SeatingOutcome fresh = Seating_SeatAutomatically(dm, plan, false);
            // A successful fresh try wrote new tables into dm.guests, so the snapshot is restored
            // again.
            dm.guests = before;
            if (fresh.ok)
                r.conflicts << QStringLiteral("Seating everyone afresh would hold every rule: "
                                              "orvella --seat --afresh");
        }
        return r;
    }
    if (!Seating_Save(dm, plan)) {
        r.conflicts << QStringLiteral("The seating could not be saved.");
        return r;
    }
    const SeatingRoster roster = Seating_Roster(dm, plan);
    // people sums the persons across entries, while parties.size() counts list entries: two
    // entries of 2 and 3 persons give 2 guest entries and 5 people.
    int people = 0;
    for (const SeatingParty& p : roster.parties)
        people += p.people;
    r.ok = true;
    r.summary = QStringLiteral("seated %1 guest entries (%2) at %3 tables")
                    .arg(roster.parties.size())
                    .arg(peopleText(people))
                    .arg(plan.tables.size());
    // The wish tally is added only when there were sit-together wishes.
    if (out.togetherWishes > 0)
        r.summary += QStringLiteral("; %1 of %2 sit-together wishes met")
                         .arg(out.togetherMet)
                         .arg(out.togetherWishes);
    r.notes = out.notes;
    return r;
}
