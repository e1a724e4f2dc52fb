/*
 * Runs seatAutomatically against small plans with known best answers, plans that must fail with
 * worded conflicts, a keepSeated run, a cycle of wishes that cannot all hold, and generated plans
 * with a planted perfect answer. problem() and planted() both build a SeatingProblem whose
 * per-party vectors (size, labels, fixed, current) stay the same length. expectHardRulesHeld
 * judges any outcome from those inputs alone: each party sits at a real table, fixed parties stay
 * put, no table is over-full and every apart pair is split. Sit-together wishes are soft, so they
 * are checked only through the togetherMet count.
 */
#include "seating/seating_solver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// `fixed` is a zero-based table index, or -1 when the party is free. For example {"A", 3, 2} pins
// a party of three to the table labelled "Table 3".
struct Party {
    const char* label;
    int size;
    int fixed = -1;
};

// Tables are labelled "Table 1" onward from their zero-based position, and every party starts
// unseated (current -1). Together and apart pairs name parties by their index in `parties`.
SeatingProblem problem(std::vector<int> capacity, std::vector<Party> parties,
                       std::vector<std::pair<int, int>> together = {},
                       std::vector<std::pair<int, int>> apart = {}) {
    SeatingProblem p;
    p.capacity = capacity;
    for (std::size_t t = 0; t < capacity.size(); ++t)
        p.tableLabels.push_back(QStringLiteral("Table %1").arg(t + 1));
    for (const Party& party : parties) {
        p.size.push_back(party.size);
        p.partyLabels.push_back(QString::fromUtf8(party.label));
        p.fixed.push_back(party.fixed);
        p.current.push_back(-1);
    }
    p.together = together;
    p.apart = apart;
    return p;
}

// The hard rules, checked from the outcome alone.
void expectHardRulesHeld(const SeatingProblem& p, const SeatingOutcome& out) {
    // Failing here ends the helper at once and prints every conflict line, so a broken plan shows
    // its reason.
    ASSERT_TRUE(out.ok) << out.conflicts.join(QStringLiteral("\n")).toStdString();
    ASSERT_EQ(out.table.size(), p.size.size());
    std::vector<int> load(p.capacity.size(), 0);
    for (std::size_t i = 0; i < p.size.size(); ++i) {
        ASSERT_GE(out.table[i], 0);
        ASSERT_LT(out.table[i], int(p.capacity.size()));
        // The range checks above keep this index valid. load adds up the people placed at each
        // table for the capacity check that follows.
        load[std::size_t(out.table[i])] += p.size[i];
        if (p.fixed[i] >= 0) {
            EXPECT_EQ(out.table[i], p.fixed[i]) << "fixed party " << i << " moved";
        }
    }
    for (std::size_t t = 0; t < load.size(); ++t)
        EXPECT_LE(load[t], p.capacity[t]) << "table " << t << " over-full";
    for (const auto& [a, b] : p.apart)
        EXPECT_NE(out.table[std::size_t(a)], out.table[std::size_t(b)]) << a << " with " << b;
}

struct KnownCase {
    const char* name;
    SeatingProblem problem;
    int togetherMet; // every sit-together wish a perfect plan meets
};

// Each case is solved and its met wishes counted. In the last case A (2) is pinned to the second
// table and C (3) wants A, which fills its five seats, so B and D (3 + 2) fill the first table and
// the one wish holds.
TEST(SeatAutomatically, SmallPlansWithKnownAnswers) {
    const std::vector<KnownCase> cases{
        // Only 3+3 | 2+2+1+1 or 3+2+1 | 3+2+1 fill two tables of six.
        {"tight packing",
         problem({6, 6}, {{"A", 3}, {"B", 3}, {"C", 2}, {"D", 2}, {"E", 1}, {"F", 1}}), 0},
        {"household of six fills a table whole",
         problem({6, 4, 4}, {{"Lee", 6}, {"A", 2}, {"B", 2}, {"C", 2}, {"D", 2}}), 0},
        {"keep apart leaves one way",
         problem({4, 4}, {{"A", 2}, {"B", 2}, {"C", 2}, {"D", 2}}, {}, {{0, 1}, {0, 2}}), 0},
        {"fixed parties stay and the rest fit around them",
         problem({4, 4, 4}, {{"A", 3, 2}, {"B", 1, 2}, {"C", 4}, {"D", 2}, {"E", 2}}), 0},
        {"together wishes met across a full plan",
         problem({4, 4, 4}, {{"A", 2}, {"B", 2}, {"C", 1}, {"D", 3}, {"E", 2}, {"F", 2}},
                 {{0, 1}, {2, 3}, {4, 5}}),
         3},
        {"together with a fixed partner follows it",
         problem({5, 5}, {{"A", 2, 1}, {"B", 3}, {"C", 3}, {"D", 2}}, {{0, 2}}), 1},
    };
    for (const KnownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SeatingOutcome out = seatAutomatically(c.problem);
        expectHardRulesHeld(c.problem, out);
        EXPECT_EQ(out.togetherMet, c.togetherMet);
    }
}

// A and B each fit at either table, so only the hand placement in current stops the wish. With
// keepSeated the two stay where they were put.
TEST(SeatAutomatically, KeepsSeatedPartiesWhenCompleting) {
    SeatingProblem p = problem({4, 4}, {{"A", 2}, {"B", 2}, {"C", 2}, {"D", 2}}, {{0, 1}});
    p.current = {0, 1, -1, -1}; // A and B already apart by hand
    SeatOptions keep;
    keep.keepSeated = true;
    const SeatingOutcome kept = seatAutomatically(p, keep);
    expectHardRulesHeld(p, kept);
    EXPECT_EQ(kept.table[0], 0);
    EXPECT_EQ(kept.table[1], 1);
    EXPECT_EQ(kept.togetherMet, 0);
    // Seating afresh is free to bring them together.
    EXPECT_EQ(seatAutomatically(p).togetherMet, 1);
}

struct ConflictCase {
    const char* name;
    SeatingProblem problem;
    QString expected; // one of the conflicts, word for word
};

// Each case must fail and list the given sentence word for word. For example, "more people than
// seats" has 4 + 3 + 2 = 9 people for 4 + 4 = 8 seats. In the fixed case, 7 + 1 + 1 = 9 people are
// pinned to an 8-seat table, and their names are joined with ", " and " and ".
TEST(SeatAutomatically, ExplainsWhyNoPlanHolds) {
    const std::vector<ConflictCase> cases{
        {"more people than seats", problem({4, 4}, {{"A", 4}, {"B", 3}, {"C", 2}}),
         QStringLiteral("The tables have 8 seats for 9 people.")},
        {"household larger than any table",
         problem({8, 8, 8}, {{"the Lee household", 9}, {"A", 2}}),
         QStringLiteral("the Lee household is 9 people, more than the largest table's 8 seats.")},
        {"fixed guests overfill their table",
         problem({4, 8, 8},
                 {{"A", 1}, {"B", 1}, {"the Lee household", 7, 2}, {"Ann", 1, 2}, {"Bo", 1, 2}}),
         QStringLiteral("Table 3 has 8 seats but the Lee household, Ann and Bo, fixed to it, "
                        "need 9.")},
        {"apart but fixed together", problem({4, 4}, {{"Ann", 1, 0}, {"Bo", 1, 0}}, {}, {{0, 1}}),
         QStringLiteral("Ann and Bo should sit apart but are both fixed to Table 1.")},
        {"apart at a single table", problem({8}, {{"Ann", 1}, {"Bo", 1}}, {}, {{0, 1}}),
         QStringLiteral("There is one table, so Ann and Bo cannot sit apart.")},
    };
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SeatingOutcome out = seatAutomatically(c.problem);
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(out.conflicts.contains(c.expected))
            << out.conflicts.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST(SeatAutomatically, PackingThatCannotWorkNamesTheClosestMiss) {
    // Seven seats each, parties of four: never two to a table, so one is left over.
    const SeatingProblem p = problem({7, 7}, {{"A", 4}, {"B", 4}, {"C", 4}});
    const SeatingOutcome out = seatAutomatically(p);
    EXPECT_FALSE(out.ok);
    ASSERT_FALSE(out.conflicts.isEmpty());
    EXPECT_TRUE(out.conflicts.front().contains(QStringLiteral("8 people at Table")))
        << out.conflicts.front().toStdString();
}

TEST(SeatAutomatically, TogetherWishesThatCannotAllHoldAreExplained) {
    // Ann with Bo, Bo with Cy, and Cy apart from Ann: one sit-together wish must go.
    const SeatingProblem p =
        problem({4, 4}, {{"Ann", 1}, {"Bo", 1}, {"Cy", 1}, {"Di", 1}}, {{0, 1}, {1, 2}}, {{2, 0}});
    const SeatingOutcome out = seatAutomatically(p);
    expectHardRulesHeld(p, out);
    EXPECT_EQ(out.togetherMet, 1);
    EXPECT_TRUE(out.notes.contains(
                    QStringLiteral("Cy must sit with Bo, Bo with Ann, and Ann apart from Cy.")) ||
                out.notes.contains(
                    QStringLiteral("Ann must sit with Bo, Bo with Cy, and Cy apart from Ann.")))
        << out.notes.join(QStringLiteral(" | ")).toStdString();
}

// A plan with a planted perfect answer: tables filled exactly by parties of 1 to 4,
// sit-together wishes inside a table, keep-apart wishes across tables.
SeatingProblem planted(int tables, int seats, int wishes, std::uint32_t seed) {
    std::mt19937 rng(seed);
    SeatingProblem p;
    std::vector<int> home;
    for (int t = 0; t < tables; ++t) {
        p.capacity.push_back(seats);
        p.tableLabels.push_back(QStringLiteral("Table %1").arg(t + 1));
        int left = seats;
        while (left > 0) {
            // Each party has 1 to 4 people but never more than the seats left, so every table is
            // filled exactly. Eight seats with draws of 4, 3 and 3 give parties of 4, 3 and 1.
            const int size = std::min(left, 1 + int(rng() % 4));
            left -= size;
            // home lists each party's table in the planted answer, parallel to p.size.
            home.push_back(t);
            p.size.push_back(size);
        }
    }
    // Shuffle so that the answer is not the input's order.
    std::vector<int> order(p.size.size());
    std::iota(order.begin(), order.end(), 0);
    // order is a random permutation of party indices. Position i of the problem becomes old party
    // order[i], and `at` keeps its planted table.
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<int> size(order.size()), at(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        size[i] = p.size[std::size_t(order[i])];
        at[i] = home[std::size_t(order[i])];
    }
    p.size = size;
    // Labels P0, P1 and so on follow the shuffled positions. No party is fixed or already seated.
    for (std::size_t i = 0; i < size.size(); ++i) {
        p.partyLabels.push_back(QStringLiteral("P%1").arg(i));
        p.fixed.push_back(-1);
        p.current.push_back(-1);
    }
    const int n = int(size.size());
    // Half the wishes bind guests of one table, the other half keep guests of two apart.
    while (int(p.together.size() + p.apart.size()) < wishes) {
        const int a = int(rng() % n);
        int b = int(rng() % n);
        if (int(p.together.size()) < wishes / 2)
            for (int k = 0; k < n && at[std::size_t(b)] != at[std::size_t(a)]; ++k)
                b = (b + 1) % n;
        if (a != b)
            (at[std::size_t(a)] == at[std::size_t(b)] ? p.together : p.apart).push_back({a, b});
    }
    return p;
}

// The planted plan proves every sit-together wish can be met at once, so the solver must reach
// togetherWishes exactly. The largest case has 100 tables of ten seats.
TEST(SeatAutomatically, FindsPlantedPerfectPlans) {
    struct Case {
        int tables, seats, wishes;
        std::uint32_t seed;
    };
    for (const Case& c :
         {Case{4, 8, 12, 1}, Case{10, 10, 30, 2}, Case{30, 10, 40, 3}, Case{30, 10, 40, 4},
          Case{12, 6, 24, 5}, Case{20, 6, 80, 6}, Case{20, 6, 80, 7}, Case{20, 6, 80, 8},
          Case{15, 8, 90, 9}, Case{8, 12, 60, 10}, Case{100, 10, 40, 11}}) {
        // The trace shows size and seed, which is enough to rebuild the failing plan with
        // planted().
        SCOPED_TRACE(testing::Message() << c.tables << "x" << c.seats << " seed " << c.seed);
        const SeatingProblem p = planted(c.tables, c.seats, c.wishes, c.seed);
        const SeatingOutcome out = seatAutomatically(p);
        expectHardRulesHeld(p, out);
        EXPECT_EQ(out.togetherMet, out.togetherWishes);
    }
}

} // namespace
