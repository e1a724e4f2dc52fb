/*
 * Turns the guest list into the parties a plan seats. Each invited entry with a non-empty name is
 * sorted by standing into declined, unreplied or seated parties. Each party gets its seat count, a
 * label, the index of the table its table field names and the index of the table it is fixed to.
 */
#include "seating/seating_roster.h"

#include <QHash>

QString seatingGuestKey(const GuestRecord& guest) {
    return (guest.name_line + QLatin1Char(' ') + guest.last_name).simplified();
}

namespace {

int attending(const GuestRecord& g, bool receptionApart) {
    return receptionApart ? g.attending_reception : g.attending_event;
}

// lastNames counts entries bringing more than one person, keyed by lowercased last name. The
// household form needs that count to be exactly 1, so two Lee couples both show by full name.
QString partyLabel(const GuestRecord& g, int people, const QHash<QString, int>& lastNames) {
    const QString last = g.last_name.simplified();
    // "the Lee household" reads best, unless two entries share the last name.
    if (people > 1 && !last.isEmpty() && lastNames.value(last.toLower()) == 1)
        return QStringLiteral("the %1 household").arg(last);
    return seatingGuestKey(g);
}

} // namespace

int seatingPeople(const GuestRecord& guest, bool receptionApart) {
    // A reply whose attending count is negative counts as zero people.
    if (guest.response_received == 1)
        return std::max(0, attending(guest, receptionApart));
    return guest.indv_count > 0 ? guest.indv_count : 1;
}

SeatingStanding seatingStanding(const GuestRecord& guest, bool receptionApart) {
    if (guest.status != GuestStatus::Invited && guest.status != GuestStatus::ReceptionOnly)
        return SeatingStanding::NotInvited;
    if (guest.response_received != 1)
        return SeatingStanding::Unreplied;
    return attending(guest, receptionApart) > 0 ? SeatingStanding::Seated
                                                : SeatingStanding::Declined;
}

int SeatingRoster::partyOfGuest(int guest) const {
    for (std::size_t i = 0; i < parties.size(); ++i)
        if (parties[i].guest == guest)
            return int(i);
    return -1;
}

int SeatingRoster::partyOfKey(const QString& key) const {
    for (std::size_t i = 0; i < parties.size(); ++i)
        if (parties[i].key == key)
            return int(i);
    return -1;
}

int SeatingRoster::peopleAt(int table) const {
    int n = 0;
    for (const SeatingParty& p : parties)
        if (p.table == table)
            n += p.people;
    return n;
}

SeatingRoster seatingRoster(const GuestList& guests, const SeatingPlan& plan, bool receptionApart) {
    QHash<QString, int> lastNames;
    for (const GuestRecord& g : guests.records)
        if (seatingPeople(g, receptionApart) > 1)
            lastNames[g.last_name.simplified().toLower()] += 1;
    SeatingRoster r;
    // Guest numbers run from 1 to guest_count, matching SeatingParty::guest.
    for (int n = 1; n <= guests.guest_count(); ++n) {
        const GuestRecord& g = guests.guest(n);
        const SeatingStanding standing = seatingStanding(g, receptionApart);
        // An entry whose name line and last name are both blank has an empty key and lands in no
        // list at all.
        if (standing == SeatingStanding::NotInvited || seatingGuestKey(g).isEmpty())
            continue;
        if (standing == SeatingStanding::Declined) {
            r.declined.push_back(n);
            continue;
        }
        // Unreplied entries are always listed here, and they also become parties unless the plan
        // leaves them out.
        if (standing == SeatingStanding::Unreplied) {
            r.unreplied.push_back(n);
            if (!plan.includeUnreplied)
                continue;
        }
        SeatingParty p;
        p.guest = n;
        p.key = seatingGuestKey(g);
        p.people = seatingPeople(g, receptionApart);
        p.label = partyLabel(g, p.people, lastNames);
        p.table = plan.tableIndexOf(g.table_nr);
        if (p.table < 0 && !g.table_nr.trimmed().isEmpty())
            r.unknownTable.push_back(n);
        // fixedTableOf gives a table number (0 when none), and tableIndex turns it into an index,
        // or -1 when no table has that number.
        p.fixed = plan.tableIndex(plan.fixedTableOf(p.key));
        r.parties.push_back(p);
    }
    return r;
}
