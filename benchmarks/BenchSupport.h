#pragma once
// What the benchmarks share: where the real tournament archive lies when it
// is beside the project (../shared/data/archive; benchmarks that use it skip
// when it is absent), and the baseline of the store benchmarks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "database/GameStore.h"
#include "testdata/SyntheticArchive.h"

namespace velk {

inline std::filesystem::path DossierArchiveReelle() {
    return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "shared" / "data" / "archive";
}

// Reserves the whole store and fills it with the same synthetic games in
// every benchmark, so their figures compare.
inline void RemplitSynthetique(GameStore& store) {
    store.Reserve();
    SyntheticArchive a(20240601);
    while (!store.Full()) store.RangePartie(a.Partie(2000), store.Count());
}

// The baseline: one plain pass that copies every record of the store out
// once, as the views read them; the best of 50 runs, in seconds.
inline double PlainPass(const GameStore& s) {
    using Clock = std::chrono::steady_clock;
    double best = 1e9;
    for (int rep = 0; rep < 50; ++rep) {
        const auto t0 = Clock::now();
        unsigned sum = 0;
        GameRecord r;
        for (int i = 0; i < s.Count(); ++i) {
            s.LitPartie(i, r);
            sum += r.Coups[static_cast<std::size_t>(i % kCoupsRecord)] + r.Noir;
        }
        benchmark::DoNotOptimize(sum);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

}  // namespace velk
