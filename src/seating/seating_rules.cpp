/*
 * Checks a roster's seating against its plan and turns both into the solver's numeric problem.
 * Both halves resolve wish and group names through partyIndex, so a key binds the first party
 * carrying it and keys absent from the roster are ignored. checkSeating runs the table, fixed and
 * wish checks in that order, appends an unseated summary, then moves hard issues ahead.
 */
#include "seating/seating_rules.h"

#include "seating/seating_words.h"

#include <algorithm>
#include <QHash>

namespace {

// Keeps the first index per key; later parties with the same key are never reached by wishes or
// groups.
QHash<QString, int> partyIndex(const SeatingRoster& roster) {
    QHash<QString, int> out;
    for (std::size_t i = 0; i < roster.parties.size(); ++i)
        if (!out.contains(roster.parties[i].key))
            out.insert(roster.parties[i].key, int(i));
    return out;
}

void checkTables(const SeatingPlan& plan, const SeatingRoster& r, std::vector<SeatingIssue>& out) {
    for (std::size_t t = 0; t < plan.tables.size(); ++t) {
        const int people = r.peopleAt(int(t));
        // One hard issue per table over its seats: a table with 8 seats holding 10 people yields
        // one OverFull issue.
        if (people > plan.tables[t].seats)
            out.push_back({SeatingIssueKind::OverFull, true,
                           QStringLiteral("%1 has %2 seats and %3.")
                               .arg(plan.tables[t].title())
                               .arg(plan.tables[t].seats)
                               .arg(peopleText(people)),
                           int(t)});
    }
}

void checkFixed(const SeatingPlan& plan, const SeatingRoster& r, std::vector<SeatingIssue>& out) {
    for (const SeatingParty& p : r.parties) {
        // Skips parties fixed nowhere or sitting where they are fixed. An unseated fixed party
        // gets the "not seated" text, and the issue points at the fixed table.
        if (p.fixed < 0 || p.table == p.fixed)
            continue;
        const QString fixedTo = plan.tables[std::size_t(p.fixed)].title();
        out.push_back(
            {SeatingIssueKind::Fixed, true,
             p.table < 0 ? QStringLiteral("%1 is fixed to %2 but not seated.").arg(p.label, fixedTo)
                         : QStringLiteral("%1 is fixed to %2 but sits at %3.")
                               .arg(p.label, fixedTo, plan.tables[std::size_t(p.table)].title()),
             p.fixed});
    }
}

void checkWishes(const SeatingPlan& plan, const SeatingRoster& r, std::vector<SeatingIssue>& out) {
    const QHash<QString, int> index = partyIndex(r);
    for (const SeatingWish& w : plan.wishes) {
        const int a = index.value(w.first, -1), b = index.value(w.second, -1);
        if (a < 0 || b < 0)
            continue;
        const SeatingParty& pa = r.parties[std::size_t(a)];
        const SeatingParty& pb = r.parties[std::size_t(b)];
        // A keep-apart wish is broken only when both sit at the same table. A sit-together wish is
        // broken only when both are seated at different tables, so an unseated partner raises
        // nothing here.
        if (w.kind == WishKind::Apart && pa.table >= 0 && pa.table == pb.table)
            out.push_back({SeatingIssueKind::Apart, true,
                           QStringLiteral("%1 and %2 should sit apart but both sit at %3.")
                               .arg(pa.label, pb.label, plan.tables[std::size_t(pa.table)].title()),
                           pa.table});
        if (w.kind == WishKind::Together && pa.table >= 0 && pb.table >= 0 && pa.table != pb.table)
            out.push_back({SeatingIssueKind::Together, false,
                           QStringLiteral("%1 and %2 should sit together.").arg(pa.label, pb.label),
                           -1});
    }
    for (const SeatingGroup& g : plan.groups) {
        std::vector<int> tables;
        for (const QString& m : g.members) {
            const int i = index.value(m, -1);
            if (i >= 0 && r.parties[std::size_t(i)].table >= 0)
                tables.push_back(r.parties[std::size_t(i)].table);
        }
        std::sort(tables.begin(), tables.end());
        // Counts the distinct tables of seated members only. Members at tables 0, 2 and 2 give
        // used 2 and one Group issue.
        const int used = int(std::unique(tables.begin(), tables.end()) - tables.begin());
        if (used > 1)
            out.push_back({SeatingIssueKind::Group, false,
                           QStringLiteral("%1 sit at %2 tables.").arg(g.name).arg(used), -1});
    }
}

} // namespace

std::vector<SeatingIssue> checkSeating(const SeatingPlan& plan, const SeatingRoster& roster) {
    std::vector<SeatingIssue> out;
    checkTables(plan, roster, out);
    checkFixed(plan, roster, out);
    checkWishes(plan, roster, out);
    int unseated = 0, people = 0;
    for (const SeatingParty& p : roster.parties)
        if (p.table < 0) {
            ++unseated;
            people += p.people;
        }
    // One summary covers all unseated parties, for example 3 entries bringing 7 people, with the
    // people phrased by peopleText.
    if (unseated > 0)
        out.push_back({SeatingIssueKind::Unseated, false,
                       QStringLiteral("%1 %2 (%3) not seated yet.")
                           .arg(unseated)
                           .arg(unseated == 1 ? QStringLiteral("guest entry is")
                                              : QStringLiteral("guest entries are"),
                                peopleText(people)),
                       -1});
    // Sorting stably on hard, descending, puts every rule before every wish and keeps each side's
    // order from the checks above.
    std::stable_sort(out.begin(), out.end(),
                     [](const SeatingIssue& a, const SeatingIssue& b) { return a.hard > b.hard; });
    return out;
}

SeatingProblem seatingProblem(const SeatingPlan& plan, const SeatingRoster& roster) {
    SeatingProblem p;
    // Table i of the problem is table i of the plan, and party i is roster party i, so indices
    // carry over in both directions.
    for (const SeatingTable& t : plan.tables) {
        p.capacity.push_back(t.seats);
        p.tableLabels.push_back(t.title());
    }
    for (const SeatingParty& party : roster.parties) {
        p.size.push_back(party.people);
        p.partyLabels.push_back(party.label);
        p.fixed.push_back(party.fixed);
        p.current.push_back(party.table);
    }
    const QHash<QString, int> index = partyIndex(roster);
    for (const SeatingWish& w : plan.wishes) {
        const int a = index.value(w.first, -1), b = index.value(w.second, -1);
        // Also drops a wish whose two keys resolve to the same party.
        if (a < 0 || b < 0 || a == b)
            continue;
        (w.kind == WishKind::Apart ? p.apart : p.together).push_back({a, b});
    }
    for (const SeatingGroup& g : plan.groups) {
        std::vector<int> members;
        for (const QString& m : g.members)
            if (const int i = index.value(m, -1); i >= 0)
                members.push_back(i);
        // A group with fewer than two parties in the roster has nothing to keep together, so it is
        // left out.
        if (members.size() > 1)
            p.groups.push_back(members);
    }
    return p;
}
