#pragma once

#include "guests/guest_list.h"
#include "seating/seating_plan.h"

#include <QString>
#include <vector>

// How a guest entry stands to the plan.
enum class SeatingStanding {
    Seated,    // comes, and is seated (or to be seated)
    Unreplied, // has not replied; seated only when the plan includes the unreplied
    Declined,  // replied that nobody comes
    NotInvited // under consideration or announcement only: nobody to seat
};

// One guest entry as the plan seats it: the whole household at one table.
struct SeatingParty {
    int guest = 0;  // its number in the guest list, from 1
    QString key;    // what wishes and fixings name it by
    QString label;  // how explanations name it: "Ann Lee", "the Lee household"
    int people = 1; // the seats it needs
    int table = -1; // the index of its table in the plan; -1 unseated
    int fixed = -1; // the index of the table it is fixed to; -1 none
};

// Who the plan seats, from the guest list: the parties to seat, and the entries left
// out (declined, not invited, and the unreplied when the plan leaves them out).
struct SeatingRoster {
    std::vector<SeatingParty> parties;
    std::vector<int> unreplied;    // guest numbers, shown apart in the plan
    std::vector<int> declined;     // guest numbers
    std::vector<int> unknownTable; // seated guests whose table field names no table

    int partyOfGuest(int guest) const;
    int partyOfKey(const QString& key) const;
    int peopleAt(int table) const;
};

// The key a plan names a guest entry by: its full name with blanks tidied. Two entries
// with the same name share a key; wishes then bind the first of them.
QString seatingGuestKey(const GuestRecord& guest);

// The people a guest entry brings: the attending count once it replied (the reception
// count where the reception is counted apart), else the invited count: the individual
// names entered, or one.
int seatingPeople(const GuestRecord& guest, bool receptionApart);

SeatingStanding seatingStanding(const GuestRecord& guest, bool receptionApart);

SeatingRoster seatingRoster(const GuestList& guests, const SeatingPlan& plan, bool receptionApart);
