/*
 * Turns a seating problem into readable reasons why it cannot be met. seatingConflicts checks hard
 * limits: all seats against all people, each party against the largest table, each table against
 * the parties the fixed vector places there, and apart wishes against a shared fixed table.
 * togetherNotes joins parties linked by sit-together wishes into components with a union-find,
 * then reports apart wishes inside one component (described through a breadth-first path),
 * components fixed to two tables and components too big for any table. In fixed, each party's
 * entry is a table index, and a negative entry means the party has none.
 */
#include "seating/seating_solver.h"
#include "seating/seating_words.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace {

// With no tables this gives 0, so any party with people counts as larger than the largest table.
int largestTable(const SeatingProblem& p) {
    return p.capacity.empty() ? 0 : *std::max_element(p.capacity.begin(), p.capacity.end());
}

// Parties joined by sit-together wishes, as component numbers.
std::vector<int> togetherComponents(const SeatingProblem& p) {
    // Union-find with path halving: find points each node it passes at its grandparent. The last
    // pass leaves every entry holding its root, so two parties share a component exactly when
    // their entries are equal. Example: wishes (0,1) and (1,2) leave parent [1,2,2], and the last
    // pass gives [2,2,2].
    std::vector<int> parent(p.size.size());
    std::iota(parent.begin(), parent.end(), 0);
    const auto find = [&parent](int x) {
        while (parent[std::size_t(x)] != x)
            x = parent[std::size_t(x)] = parent[std::size_t(parent[std::size_t(x)])];
        return x;
    };
    for (const auto& [a, b] : p.together)
        parent[std::size_t(find(a))] = find(b);
    for (std::size_t i = 0; i < parent.size(); ++i)
        parent[i] = find(int(i));
    return parent;
}

// The parties on a path of sit-together wishes from one party to another.
std::vector<int> togetherPath(const SeatingProblem& p, int from, int to) {
    // Wishes are unordered, so each edge is stored in both directions.
    std::vector<std::vector<int>> next(p.size.size());
    for (const auto& [a, b] : p.together) {
        next[std::size_t(a)].push_back(b);
        next[std::size_t(b)].push_back(a);
    }
    // -2 marks an unvisited party and -1 the start, where the walk back stops. The breadth-first
    // search gives a path with the fewest wishes.
    std::vector<int> before(p.size.size(), -2);
    std::queue<int> open;
    open.push(from);
    before[std::size_t(from)] = -1;
    while (!open.empty()) {
        const int at = open.front();
        open.pop();
        if (at == to)
            break;
        for (int n : next[std::size_t(at)])
            if (before[std::size_t(n)] == -2) {
                before[std::size_t(n)] = at;
                open.push(n);
            }
    }
    std::vector<int> path;
    // Walks back from to through before until it reaches the start's -1. It inserts at the front,
    // so the path runs from → to.
    for (int at = to; at >= 0; at = before[std::size_t(at)])
        path.insert(path.begin(), at);
    return path;
}

// A two-party path means one pair is wished both together and apart. A longer path [a, x, b] reads
// "a must sit with x, x with b, and b apart from a".
QString cycleWords(const SeatingProblem& p, const std::vector<int>& path) {
    const auto name = [&p](int i) { return p.partyLabels[std::size_t(i)]; };
    if (path.size() == 2)
        return QStringLiteral("%1 and %2 are wished both together and apart")
            .arg(name(path[0]), name(path[1]));
    QString s = QStringLiteral("%1 must sit with %2").arg(name(path[0]), name(path[1]));
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        s += QStringLiteral(", %1 with %2").arg(name(path[i]), name(path[i + 1]));
    return s + QStringLiteral(", and %1 apart from %2").arg(name(path.back()), name(path[0]));
}

} // namespace

QStringList seatingConflicts(const SeatingProblem& p, const std::vector<int>& fixed) {
    QStringList out;
    // Summed over every party and every table.
    const int people = std::accumulate(p.size.begin(), p.size.end(), 0);
    const int seats = std::accumulate(p.capacity.begin(), p.capacity.end(), 0);
    if (people > seats)
        out << QStringLiteral("The tables have %1 seats for %2.")
                   .arg(seats)
                   .arg(peopleText(people));
    const int largest = largestTable(p);
    for (std::size_t i = 0; i < p.size.size(); ++i)
        if (p.size[i] > largest)
            out << QStringLiteral("%1 is %2, more than the largest table's %3 seats.")
                       .arg(p.partyLabels[i], peopleText(p.size[i]))
                       .arg(largest);
    // Each table is checked against all parties placed at it. onlyFixed stays true only while
    // every one of them is also fixed there in p.fixed, which picks "fixed to" over "kept at".
    // Example: 8 seats with parties of 5 and 4 gives need 9, and the table is reported.
    for (std::size_t t = 0; t < p.capacity.size(); ++t) {
        QStringList names;
        int need = 0;
        bool onlyFixed = true;
        for (std::size_t i = 0; i < p.size.size(); ++i)
            if (fixed[i] == int(t)) {
                names << p.partyLabels[i];
                need += p.size[i];
                onlyFixed = onlyFixed && p.fixed[i] == int(t);
            }
        if (need > p.capacity[t])
            out << QStringLiteral("%1 has %2 seats but %3, %4 it, need %5.")
                       .arg(p.tableLabels[t])
                       .arg(p.capacity[t])
                       .arg(joinNames(names),
                            onlyFixed ? QStringLiteral("fixed to") : QStringLiteral("kept at"))
                       .arg(need);
    }
    // The >= 0 check keeps two parties that are both unfixed (both negative) from being reported.
    for (const auto& [a, b] : p.apart)
        if (fixed[std::size_t(a)] >= 0 && fixed[std::size_t(a)] == fixed[std::size_t(b)])
            out << QStringLiteral("%1 and %2 should sit apart but are both fixed to %3.")
                       .arg(p.partyLabels[std::size_t(a)], p.partyLabels[std::size_t(b)],
                            p.tableLabels[std::size_t(fixed[std::size_t(a)])]);
    // With one table, every apart wish is impossible. Only the first is named.
    if (p.capacity.size() == 1 && !p.apart.empty())
        out << QStringLiteral("There is one table, so %1 and %2 cannot sit apart.")
                   .arg(p.partyLabels[std::size_t(p.apart[0].first)],
                        p.partyLabels[std::size_t(p.apart[0].second)]);
    return out;
}

QStringList togetherNotes(const SeatingProblem& p, const std::vector<int>& fixed) {
    QStringList out;
    const std::vector<int> comp = togetherComponents(p);
    // An apart pair inside one together component cannot be met, since the wishes chain them to
    // one table.
    for (const auto& [a, b] : p.apart)
        if (comp[std::size_t(a)] == comp[std::size_t(b)])
            out << cycleWords(p, togetherPath(p, a, b)) + QLatin1Char('.');
    const int largest = largestTable(p);
    // These arrays are indexed by component root. fixedAt and fixedParty hold the table and the
    // party of the last fixed party seen in that component.
    std::vector<int> people(p.size.size(), 0), fixedAt(p.size.size(), -1),
        fixedParty(p.size.size(), -1);
    std::vector<QStringList> names(p.size.size());
    std::vector<bool> split(p.size.size(), false);
    for (std::size_t i = 0; i < p.size.size(); ++i) {
        const std::size_t c = std::size_t(comp[i]);
        people[c] += p.size[i];
        names[c] << p.partyLabels[i];
        if (fixed[i] < 0)
            continue;
        // split limits each component to one report, for the first pair of fixed tables that
        // differ.
        if (fixedAt[c] >= 0 && fixedAt[c] != fixed[i] && !split[c]) {
            split[c] = true;
            const std::size_t other = std::size_t(fixedParty[c]);
            out << QStringLiteral("%1 should sit with %2, but one is fixed to %3 and the other "
                                  "to %4.")
                       .arg(p.partyLabels[other], p.partyLabels[i],
                            p.tableLabels[std::size_t(fixedAt[c])],
                            p.tableLabels[std::size_t(fixed[i])]);
        }
        fixedAt[c] = fixed[i];
        fixedParty[c] = int(i);
    }
    // A lone party is skipped. seatingConflicts already reports a single party larger than the
    // largest table.
    for (std::size_t c = 0; c < people.size(); ++c)
        if (names[c].size() > 1 && people[c] > largest)
            out << QStringLiteral("%1 should sit together: %2, more than the largest table's "
                                  "%3 seats.")
                       .arg(joinNames(names[c]), peopleText(people[c]))
                       .arg(largest);
    return out;
}

// Gives a lower bound on tables by ceiling division, e.g. 13 people with a largest table of 6
// gives (13+5)/6 = 3. max(1, …) avoids dividing by zero when there are no tables and keeps the
// result at least 1, even for an empty group.
int fewestTablesFor(const SeatingProblem& p, const std::vector<int>& group) {
    int people = 0;
    for (int i : group)
        people += p.size[std::size_t(i)];
    const int largest = std::max(1, largestTable(p));
    return std::max(1, (people + largest - 1) / largest);
}
