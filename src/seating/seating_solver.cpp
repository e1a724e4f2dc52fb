/*
 * Seats parties at tables automatically. After the conflict check, a greedy pass places free
 * parties and sit-together clusters, and simulated annealing then improves that start by moving,
 * swapping and exchanging parties. Search holds one assignment with per-table loads and per-group
 * table counts, so each move's cost change comes from the moved party's own links without a
 * rescan. Cost is a hard count (people over capacity plus keep-apart pairs sharing a table) times
 * a phase-dependent weight, plus soft penalties for split sit-together wishes and spread groups.
 * Up to three rounds run from different seeds, and the lowest true cost found wins.
 */
#include "seating/seating_solver.h"

#include "seating/seating_words.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace {

// A broken hard rule outweighs every wish together; a sit-together wish outweighs a
// group spread over one more table.
constexpr long kHard = 100000;
// Each sit-together wish seated apart costs 10, and each extra table a group spreads over costs 4,
// so a group over 3 tables costs 8.
constexpr long kTogether = 10;
constexpr long kGroup = 4;

using Rng = std::mt19937;

class Search {
public:
    // Builds per-party lists of keep-apart and sit-together partners in both directions, plus each
    // party's groups; movable_ takes each party whose fixed entry is negative. fixed_ is held by
    // reference, so the vector passed in must outlive the search.
    Search(const SeatingProblem& p, const std::vector<int>& fixed) : p_(p), fixed_(fixed) {
        const std::size_t n = p.size.size();
        apartOf_.resize(n);
        togetherOf_.resize(n);
        groupsOf_.resize(n);
        for (const auto& [a, b] : p.apart) {
            apartOf_[std::size_t(a)].push_back(b);
            apartOf_[std::size_t(b)].push_back(a);
        }
        for (const auto& [a, b] : p.together) {
            togetherOf_[std::size_t(a)].push_back(b);
            togetherOf_[std::size_t(b)].push_back(a);
        }
        for (std::size_t g = 0; g < p.groups.size(); ++g)
            for (int m : p.groups[g])
                groupsOf_[std::size_t(m)].push_back(int(g));
        for (std::size_t i = 0; i < n; ++i)
            if (fixed[i] < 0)
                movable_.push_back(int(i));
    }

    const std::vector<int>& at() const { return at_; }
    // The search's own cost: broken hard rules weigh as much as it says now.
    long cost() const { return hardWeight_ * hard_ + soft_; }
    // The plan's true standing: hard rules first, then the wishes.
    long trueCost() const { return kHard * hard_ + soft_; }
    void setHardWeight(long w) { hardWeight_ = w; }
    const std::vector<int>& movable() const { return movable_; }

    // Rebuilds loads, group counts and both cost parts from scratch. Every entry of start must be
    // a table index, since each one indexes load_.
    void place(const std::vector<int>& start) {
        at_ = start;
        load_.assign(p_.capacity.size(), 0);
        groupCount_.assign(p_.groups.size(), std::vector<int>(p_.capacity.size(), 0));
        for (std::size_t i = 0; i < at_.size(); ++i) {
            load_[std::size_t(at_[i])] += p_.size[i];
            for (int g : groupsOf_[i])
                ++groupCount_[std::size_t(g)][std::size_t(at_[i])];
        }
        fullCost();
    }

    struct Delta {
        long hard = 0;
        long soft = 0;
    };

    // The cost change of moving p to table to, without moving it. Overflow is measured before and
    // after at both tables: with 8 seats, load 9 and a party of 2 arriving, over goes from 1 to 3,
    // adding 2.
    Delta deltaOf(int p, int to) const {
        Delta d;
        const int from = at_[std::size_t(p)];
        if (from == to)
            return d;
        const int s = p_.size[std::size_t(p)];
        d.hard = over(from, load_[std::size_t(from)] - s) - over(from, load_[std::size_t(from)]) +
                 over(to, load_[std::size_t(to)] + s) - over(to, load_[std::size_t(to)]);
        for (int q : apartOf_[std::size_t(p)])
            d.hard += int(at_[std::size_t(q)] == to) - int(at_[std::size_t(q)] == from);
        for (int q : togetherOf_[std::size_t(p)])
            d.soft +=
                kTogether * (int(at_[std::size_t(q)] != to) - int(at_[std::size_t(q)] != from));
        for (int g : groupsOf_[std::size_t(p)]) {
            const std::vector<int>& count = groupCount_[std::size_t(g)];
            // Arriving where the group has no member opens a table (+4); leaving a table where p
            // was the group's only member closes one (-4).
            d.soft +=
                kGroup * (int(count[std::size_t(to)] == 0) - int(count[std::size_t(from)] == 1));
        }
        return d;
    }

    long delta(int p, int to) const {
        const Delta d = deltaOf(p, to);
        return hardWeight_ * d.hard + d.soft;
    }

    // Applies the move and adds the same delta to hard_ and soft_. It returns the weighted change
    // so callers can sum it, and moving back reverses it exactly.
    long move(int p, int to) {
        const Delta d = deltaOf(p, to);
        const int from = at_[std::size_t(p)];
        if (from == to)
            return 0;
        load_[std::size_t(from)] -= p_.size[std::size_t(p)];
        load_[std::size_t(to)] += p_.size[std::size_t(p)];
        for (int g : groupsOf_[std::size_t(p)]) {
            --groupCount_[std::size_t(g)][std::size_t(from)];
            ++groupCount_[std::size_t(g)][std::size_t(to)];
        }
        at_[std::size_t(p)] = to;
        hard_ += d.hard;
        soft_ += d.soft;
        return hardWeight_ * d.hard + d.soft;
    }

    // The party and its sit-together partners at the same table that can move.
    std::vector<int> cluster(int p) const {
        // Walks the sit-together links breadth-first, taking only movable partners at p's current
        // table; indexing out by position keeps the walk valid while it grows.
        std::vector<int> out{p};
        for (std::size_t i = 0; i < out.size(); ++i)
            for (int q : togetherOf_[std::size_t(out[i])])
                if (fixed_[std::size_t(q)] < 0 && at_[std::size_t(q)] == at_[std::size_t(p)] &&
                    std::find(out.begin(), out.end(), q) == out.end())
                    out.push_back(q);
        return out;
    }

    // A table worth trying for the party: a partner's or group mate's, or any.
    int target(int p, Rng& rng) const {
        std::uniform_int_distribution<int> anyTable(0, int(p_.capacity.size()) - 1);
        const auto& partners = togetherOf_[std::size_t(p)];
        // When the party has sit-together partners, half the time it takes a random partner's
        // table; otherwise it takes a random group mate's table half the time, and else a uniform
        // table.
        if (!partners.empty() && rng() % 2 == 0)
            return at_[std::size_t(partners[rng() % partners.size()])];
        const auto& groups = groupsOf_[std::size_t(p)];
        if (!groups.empty() && rng() % 2 == 0) {
            const auto& members = p_.groups[std::size_t(groups[rng() % groups.size()])];
            return at_[std::size_t(members[rng() % members.size()])];
        }
        return anyTable(rng);
    }

    // Counts over-full tables, not overflowing people as hard_ does, plus keep-apart pairs sharing
    // a table; zero means a lawful plan.
    int hardBroken() const {
        int n = 0;
        for (std::size_t t = 0; t < load_.size(); ++t)
            n += over(int(t), load_[t]) > 0 ? 1 : 0;
        for (const auto& [a, b] : p_.apart)
            n += at_[std::size_t(a)] == at_[std::size_t(b)] ? 1 : 0;
        return n;
    }
    int load(int t) const { return load_[std::size_t(t)]; }

private:
    long over(int t, int load) const { return std::max(0, load - p_.capacity[std::size_t(t)]); }

    void fullCost() {
        hard_ = soft_ = 0;
        for (std::size_t t = 0; t < load_.size(); ++t)
            hard_ += over(int(t), load_[t]);
        for (const auto& [a, b] : p_.apart)
            hard_ += at_[std::size_t(a)] == at_[std::size_t(b)] ? 1 : 0;
        for (const auto& [a, b] : p_.together)
            soft_ += at_[std::size_t(a)] != at_[std::size_t(b)] ? kTogether : 0;
        for (const std::vector<int>& count : groupCount_) {
            const long used = std::count_if(count.begin(), count.end(), [](int n) { return n; });
            soft_ += kGroup * std::max(0L, used - 1);
        }
    }

    const SeatingProblem& p_;
    const std::vector<int>& fixed_;
    std::vector<std::vector<int>> apartOf_, togetherOf_, groupsOf_;
    std::vector<int> movable_;
    std::vector<int> at_, load_;
    std::vector<std::vector<int>> groupCount_;
    long hard_ = 0; // people over capacity and keep-apart wishes broken
    long soft_ = 0;
    long hardWeight_ = kHard;
};

// Where a party or a cluster of sit-together partners goes first: every hard rule the
// tables placed so far allow, then most group mates, then the fullest table that holds it.
class GreedyStart {
public:
    // Fixed parties keep their tables and count toward the loads; every other entry starts at -1.
    GreedyStart(const SeatingProblem& p, const std::vector<int>& fixed)
        : p_(p), at_(fixed), load_(p.capacity.size(), 0) {
        for (std::size_t i = 0; i < at_.size(); ++i)
            if (at_[i] >= 0)
                load_[std::size_t(at_[i])] += p.size[i];
    }

    // Clusters go largest first by people, so big households and linked parties claim roomy tables
    // before small ones fill them. A cluster goes whole to the best lawful table; when there is
    // none, each member is placed alone at its own best table, lawful or not.
    std::vector<int> run() {
        std::vector<std::vector<int>> clusters = freeClusters();
        std::stable_sort(clusters.begin(), clusters.end(),
                         [this](const auto& a, const auto& b) { return people(a) > people(b); });
        for (const std::vector<int>& c : clusters) {
            const int whole = bestTable(c, true);
            for (int party : c)
                put(party, whole >= 0 ? whole : bestTable({party}, false));
        }
        return at_;
    }

private:
    int people(const std::vector<int>& c) const {
        int n = 0;
        for (int i : c)
            n += p_.size[std::size_t(i)];
        return n;
    }

    // Connected components of the sit-together links among unplaced parties; a fixed party is
    // neither a member nor a bridge between components.
    std::vector<std::vector<int>> freeClusters() const {
        std::vector<int> comp(at_.size(), -1);
        std::vector<std::vector<int>> out;
        std::vector<std::vector<int>> next(at_.size());
        for (const auto& [a, b] : p_.together) {
            next[std::size_t(a)].push_back(b);
            next[std::size_t(b)].push_back(a);
        }
        for (std::size_t i = 0; i < at_.size(); ++i) {
            if (at_[i] >= 0 || comp[i] >= 0)
                continue;
            out.push_back({int(i)});
            comp[i] = int(out.size()) - 1;
            for (std::size_t k = 0; k < out.back().size(); ++k)
                for (int q : next[std::size_t(out.back()[k])])
                    if (at_[std::size_t(q)] < 0 && comp[std::size_t(q)] < 0) {
                        comp[std::size_t(q)] = comp[i];
                        out.back().push_back(q);
                    }
        }
        return out;
    }

    // The best table for the parties; with whole, -1 when none holds them all lawfully.
    int bestTable(const std::vector<int>& c, bool whole) const {
        const int need = people(c);
        int best = -1;
        long bestScore = 0;
        for (int t = 0; t < int(p_.capacity.size()); ++t) {
            // free is the room the table would have left after taking the cluster; when it is
            // negative, the overflow counts as hard.
            const int free = p_.capacity[std::size_t(t)] - load_[std::size_t(t)] - need;
            long hard = std::max(0, -free);
            long gain = 0;
            for (int party : c) {
                // With whole set, the third clause counts a keep-apart pair inside the cluster
                // whatever the table, so such a cluster never goes whole and falls back to
                // member-by-member placement.
                for (const auto& [a, b] : p_.apart)
                    if ((a == party && at_[std::size_t(b)] == t) ||
                        (b == party && at_[std::size_t(a)] == t) ||
                        (whole && a != b && std::count(c.begin(), c.end(), a) &&
                         std::count(c.begin(), c.end(), b)))
                        ++hard;
                for (const auto& [a, b] : p_.together)
                    gain += (a == party && at_[std::size_t(b)] == t) ||
                            (b == party && at_[std::size_t(a)] == t);
                for (const std::vector<int>& g : p_.groups)
                    if (std::count(g.begin(), g.end(), party))
                        for (int m : g)
                            gain += at_[std::size_t(m)] == t ? 1 : 0;
            }
            if (whole && hard > 0)
                continue;
            // Lower is better: hard rules dominate, then each partner or group mate already there
            // is worth kTogether, then the least leftover room. For example, 3 people at an 8-seat
            // table holding 4, with two group mates there, score -20 + 1 = -19.
            const long score = hard * kHard - gain * kTogether + std::max(0, free);
            // Without whole, the first table is always taken to start the comparison, so -1 comes
            // back only when there are no tables.
            if (best < 0 || score < bestScore) {
                best = t;
                bestScore = score;
            }
        }
        return best;
    }

    void put(int party, int t) {
        at_[std::size_t(party)] = t;
        load_[std::size_t(t)] += p_.size[std::size_t(party)];
    }

    const SeatingProblem& p_;
    std::vector<int> at_;
    std::vector<int> load_;
};

// Moves a party with its sit-together partners at its table to another table, and as
// many of that table's other parties as it takes to make room back the other way.
template <typename Accept>
void exchange(Search& s, const SeatingProblem& p, int a, int to, Rng& rng, Accept accept) {
    const int from = s.at()[std::size_t(a)];
    if (from == to)
        return;
    const std::vector<int> group = s.cluster(a);
    // Each step records where the party came from, so a rejection can replay the moves backwards
    // and restore the earlier state exactly.
    std::vector<std::pair<int, int>> done; // party, the table it came from
    long d = 0;
    for (int q : group) {
        done.push_back({q, from});
        d += s.move(q, to);
    }
    std::vector<int> there;
    for (int q : s.movable())
        if (s.at()[std::size_t(q)] == to && std::find(group.begin(), group.end(), q) == group.end())
            there.push_back(q);
    // The random order decides which of the destination's movable parties go back. Eviction stops
    // as soon as the table's load fits its capacity, possibly with none moved.
    std::shuffle(there.begin(), there.end(), rng);
    for (int q : there) {
        if (s.load(to) <= p.capacity[std::size_t(to)])
            break;
        done.push_back({q, to});
        d += s.move(q, from);
    }
    // accept sees the whole exchange's cost change, so a move that crowds a table can pass when
    // the evictions pay for it.
    if (!accept(d))
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            s.move(it->first, it->second);
}

// Simulated annealing over moves, swaps and moves of sit-together clusters. A broken
// hard rule starts cheap, so that the search can pass through a crowded table on its way
// to a better packing, and grows dear phase by phase until nothing but lawful plans pay.
void anneal(Search& s, const SeatingProblem& p, int steps, Rng& rng, std::vector<int>& best,
            long& bestCost) {
    const std::vector<int>& movable = s.movable();
    // There is nothing to improve without a movable party or a second table.
    if (movable.empty() || p.capacity.size() < 2)
        return;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int kPhases = 6;
    const double t0 = 30.0, t1 = 0.5;
    for (int phase = 0; phase < kPhases && bestCost > 0; ++phase) {
        // The hard weights per phase are 8, 32, 128, 512 and 2048, then the full kHard in the
        // sixth phase.
        s.setHardWeight(phase + 1 == kPhases ? kHard : 8L << (2 * phase));
        const int phaseSteps = steps / kPhases;
        for (int step = 0; step < phaseSteps && bestCost > 0; ++step) {
            // The temperature falls geometrically from 30 to 0.5 within each phase and restarts at
            // 30 in the next. At 30, a change of +30 is accepted with chance exp(-1), about 0.37.
            const double temp = t0 * std::pow(t1 / t0, double(step) / phaseSteps);
            const auto accept = [&](long d) { return d <= 0 || unit(rng) < std::exp(-d / temp); };
            const int a = movable[rng() % movable.size()];
            // Out of ten draws, 4 are single moves, 3 are swaps and 3 are cluster exchanges.
            const int kind = int(rng() % 10);
            if (kind < 4) {
                const int to = s.target(a, rng);
                if (accept(s.delta(a, to)))
                    s.move(a, to);
            } else if (kind < 7) {
                const int b = movable[rng() % movable.size()];
                const int ta = s.at()[std::size_t(a)], tb = s.at()[std::size_t(b)];
                if (ta == tb)
                    continue;
                // The swap is applied first and, if rejected, undone in reverse order, which
                // restores loads and costs exactly.
                const long d = s.move(a, tb) + s.move(b, ta);
                if (!accept(d)) {
                    s.move(b, tb);
                    s.move(a, ta);
                }
            } else {
                exchange(s, p, a, s.target(a, rng), rng, accept);
            }
            // The best plan is judged by true cost, not the phase's weighted cost, so a crowded
            // plan that looks cheap never replaces a lawful one.
            if (s.trueCost() < bestCost) {
                bestCost = s.trueCost();
                best = s.at();
            }
        }
    }
    s.setHardWeight(kHard);
}

// Explains a failed search from the placed best plan: one line per over-full table, one per
// keep-apart pair still sharing a table, then a closing advice line.
QStringList closestMiss(const SeatingProblem& p, Search& s) {
    QStringList out;
    for (std::size_t t = 0; t < p.capacity.size(); ++t)
        if (s.load(int(t)) > p.capacity[t])
            out << QStringLiteral("The closest plan found still puts %1 at %2, which has %3 "
                                  "seats.")
                       .arg(peopleText(s.load(int(t))), p.tableLabels[t])
                       .arg(p.capacity[t]);
    for (const auto& [a, b] : p.apart)
        if (s.at()[std::size_t(a)] == s.at()[std::size_t(b)])
            out << QStringLiteral("The closest plan found still seats %1 with %2, who should "
                                  "sit apart.")
                       .arg(p.partyLabels[std::size_t(a)], p.partyLabels[std::size_t(b)]);
    out << QStringLiteral("Add a table or seats, or relax a keep-apart wish or a fixed table.");
    return out;
}

void countWishes(const SeatingProblem& p, SeatingOutcome& out) {
    out.togetherWishes = int(p.together.size());
    out.togetherMet = int(std::count_if(p.together.begin(), p.together.end(), [&](auto w) {
        return out.table[std::size_t(w.first)] == out.table[std::size_t(w.second)];
    }));
    for (const std::vector<int>& g : p.groups) {
        std::vector<int> tables;
        for (int m : g)
            tables.push_back(out.table[std::size_t(m)]);
        std::sort(tables.begin(), tables.end());
        const int used = int(std::unique(tables.begin(), tables.end()) - tables.begin());
        // A group counts as together when it uses no more tables than fewestTablesFor gives for
        // it.
        out.groupsTogether += used <= fewestTablesFor(p, g) ? 1 : 0;
    }
}

} // namespace

SeatingOutcome seatAutomatically(const SeatingProblem& p, const SeatOptions& options) {
    SeatingOutcome out;
    // Parties past the end of p.fixed are free. With keepSeated, each free party already at a
    // table is pinned there, while one at -1 stays free.
    std::vector<int> fixed = p.fixed;
    fixed.resize(p.size.size(), -1);
    if (options.keepSeated)
        for (std::size_t i = 0; i < fixed.size() && i < p.current.size(); ++i)
            if (fixed[i] < 0)
                fixed[i] = p.current[i];
    // With no tables, the result is ok only when there is also nobody to seat.
    if (p.capacity.empty()) {
        if (!p.size.empty())
            out.conflicts << QStringLiteral("The plan has no tables yet.");
        out.ok = p.size.empty();
        return out;
    }
    // Any conflict that seatingConflicts reports ends the call before the search, with no table
    // assignment.
    out.conflicts = seatingConflicts(p, fixed);
    if (!out.conflicts.isEmpty())
        return out;
    Search s(p, fixed);
    const int steps = std::max(50000, options.effort * int(s.movable().size()));
    std::vector<int> best;
    long bestCost = 0;
    for (int round = 0; round < 3; ++round) {
        // Rounds are seeded 7919 apart. The greedy start uses no randomness and is the same every
        // round, so rounds differ only in the annealing.
        Rng rng(options.seed + std::uint32_t(round) * 7919u);
        const std::vector<int> start = GreedyStart(p, fixed).run();
        s.place(start);
        // best carries across rounds, so a later round replaces it only with a lower true cost.
        if (round == 0 || s.trueCost() < bestCost) {
            best = start;
            bestCost = s.trueCost();
        }
        anneal(s, p, steps, rng, best, bestCost);
        // Placing best recomputes the loads, so hardBroken checks the best plan rather than where
        // the annealing stopped; a lawful best ends the rounds.
        s.place(best);
        if (s.hardBroken() == 0)
            break;
    }
    out.table = best;
    // The best plan is returned even when it breaks a rule, with the closest-miss explanation in
    // place of ok.
    if (s.hardBroken() > 0) {
        out.conflicts = closestMiss(p, s);
        return out;
    }
    out.ok = true;
    countWishes(p, out);
    if (out.togetherMet < out.togetherWishes)
        out.notes = togetherNotes(p, fixed);
    return out;
}
