// Speed of the rules: perft from the initial position at depths 10 and 11,
// in leaves per second, beside a baseline measured in the same run (the cost
// of copying a board and scanning its 64 squares once per leaf).
#include <benchmark/benchmark.h>

#include <chrono>

#include "testdata/CorePerft.h"
#include "core/Board.h"

using namespace velk;

namespace {

// Seconds per leaf of the baseline: a board copy and a scan of its squares.
double BaselineSecondsPerLeaf() {
    Board b;
    PosDepart(b);
    constexpr int kRounds = 2'000'000;
    long sum = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        Board copy = b;
        benchmark::DoNotOptimize(copy);
        for (int s = 11; s <= 88; ++s) sum += copy[s];
    }
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kRounds;
}

void BM_Perft(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const std::uint64_t expected = depth == 10 ? 24571056ULL : 212258216ULL;
    Board b;
    PosDepart(b);
    std::uint64_t leaves = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        leaves = CorePerft(b, kNoir, depth);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (leaves != expected) state.SkipWithError("wrong perft count");
    const double perLeaf = seconds / static_cast<double>(state.iterations()) / static_cast<double>(leaves);
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["leaves_per_s"] = 1.0 / perLeaf;
    state.counters["ratio_to_baseline"] = perLeaf / BaselineSecondsPerLeaf();
}

}  // namespace

BENCHMARK(BM_Perft)->Arg(10)->Arg(11)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
