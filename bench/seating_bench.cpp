// Automatic seating at wedding sizes: 300 guests at 30 tables and 1000 at 100, each with
// 40 wishes, every table exactly full in the planted answer (the hardest packing).
#include "seating/seating_solver.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>

namespace {

SeatingProblem plantedPlan(int people, int wishes) {
    std::mt19937 rng(7);
    SeatingProblem p;
    std::vector<int> home;
    const int tables = people / 10;
    for (int t = 0; t < tables; ++t) {
        p.capacity.push_back(10);
        p.tableLabels.push_back(QStringLiteral("Table %1").arg(t + 1));
        for (int left = 10; left > 0;) {
            const int size = std::min(left, 1 + int(rng() % 3));
            left -= size;
            home.push_back(t);
            p.size.push_back(size);
        }
    }
    const int n = int(p.size.size());
    for (int i = 0; i < n; ++i) {
        p.partyLabels.push_back(QStringLiteral("Guest %1").arg(i));
        p.fixed.push_back(-1);
        p.current.push_back(-1);
    }
    while (int(p.together.size() + p.apart.size()) < wishes) {
        const int a = int(rng() % n);
        // Half the wishes bind guests of one table, half keep guests of two apart.
        int b = int(rng() % n);
        if (p.together.size() < std::size_t(wishes / 2))
            for (int k = 0; k < n && home[std::size_t(b)] != home[std::size_t(a)]; ++k)
                b = (b + 1) % n;
        if (a == b)
            continue;
        (home[std::size_t(a)] == home[std::size_t(b)] ? p.together : p.apart).push_back({a, b});
    }
    return p;
}

void BM_SeatAutomatically(benchmark::State& state) {
    const SeatingProblem p = plantedPlan(int(state.range(0)), 40);
    SeatingOutcome out;
    for (auto _ : state) {
        out = seatAutomatically(p);
        benchmark::DoNotOptimize(out.table.data());
    }
    if (!out.ok)
        state.SkipWithError("no plan held every rule");
    state.counters["together met"] = out.togetherMet;
    state.counters["together wishes"] = out.togetherWishes;
}
BENCHMARK(BM_SeatAutomatically)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
