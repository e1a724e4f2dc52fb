#pragma once

#include "seating/seating_plan.h"
#include "seating/seating_roster.h"
#include "seating/seating_solver.h"

#include <QString>
#include <vector>

enum class SeatingIssueKind { OverFull, Apart, Fixed, Together, Group, Unseated };

// One thing wrong with the seating as it stands, for the plan screen to show at once.
struct SeatingIssue {
    SeatingIssueKind kind = SeatingIssueKind::OverFull;
    bool hard = true; // a rule (capacity, apart, fixed), not only a wish
    QString text;
    int table = -1; // the table it concerns, when one
};

// Checks the seating in the roster against the plan: over-full tables, keep-apart wishes
// broken, guests away from the table they are fixed to (rules); sit-together wishes
// and groups split, guests not seated (wishes). Rules come first.
std::vector<SeatingIssue> checkSeating(const SeatingPlan& plan, const SeatingRoster& roster);

// The roster and the plan as numbers for the automatic seating. Wishes that name no
// party of the roster (a guest removed or left out) are dropped.
SeatingProblem seatingProblem(const SeatingPlan& plan, const SeatingRoster& roster);
