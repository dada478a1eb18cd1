// Speed of the pattern evaluation, in nanoseconds a call on one core, beside
// a baseline measured in the same run: the first evaluation of the engine
// (corners and the two mobilities). Once on positions of many games, once
// on the children of each, siblings in a row as the search meets them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <random>
#include <vector>

#include "engine/Evaluation.h"
#include "testdata/RandomEngineGame.h"

using namespace velk;

namespace {

using namespace velk::engine;

// Midgame positions (20 to 50 empties) of random games, the same each run.
const std::vector<Position>& positions() {
    static const std::vector<Position> all = [] {
        std::vector<Position> out;
        std::mt19937 rng(1);
        while (out.size() < 20000)
            JoueAuHasard(rng, [&out](const Position& p, int) {
                const int empties = countEmpties(p);
                if (empties >= 20 && empties <= 50) out.push_back(p);
            });
        return out;
    }();
    return all;
}

// The children of those positions, siblings one after the other, as the
// search evaluates them at its last ply.
const std::vector<Position>& siblings() {
    static const std::vector<Position> all = [] {
        std::vector<Position> out;
        for (const Position& p : positions()) {
            for (Bitboard moves = legalMoves(p); moves; moves &= moves - 1) {
                Position child = p;
                play(child, std::countr_zero(moves));
                out.push_back(child);
            }
        }
        return out;
    }();
    return all;
}

int firstEvaluation(Bitboard player, Bitboard opponent) {
    constexpr Bitboard kCorners = 0x8100000000000081ULL;
    const int corners = std::popcount(player & kCorners) - std::popcount(opponent & kCorners);
    const int mobility = std::popcount(legalMoves(player, opponent)) - std::popcount(legalMoves(opponent, player));
    return std::clamp((corners * 8 + mobility) * kEvalScale / 2, -63 * kEvalScale, 63 * kEvalScale);
}

template <int (*Eval)(Bitboard, Bitboard)>
double nanosecondsPerCall(const std::vector<Position>& ps) {
    double best = 1e9;
    for (int rep = 0; rep < 10; ++rep) {
        long sum = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (const Position& p : ps) sum += Eval(p.mover(), p.opponent());
        benchmark::DoNotOptimize(sum);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, s * 1e9 / static_cast<double>(ps.size()));
    }
    return best;
}

void BM_Evaluate(benchmark::State& state) {
    evaluate(0, 0);  // the built-in weights are decoded once, before timing
    double ns = 0, siblingNs = 0;
    for (auto _ : state) {
        ns = nanosecondsPerCall<evaluate>(positions());
        siblingNs = nanosecondsPerCall<evaluate>(siblings());
    }
    const double baseline = nanosecondsPerCall<firstEvaluation>(positions());
    const double siblingBaseline = nanosecondsPerCall<firstEvaluation>(siblings());
    state.counters["ns_per_call"] = ns;
    state.counters["baseline_ns_per_call"] = baseline;
    state.counters["ratio_to_baseline"] = ns / baseline;
    state.counters["siblings_ns_per_call"] = siblingNs;
    state.counters["siblings_ratio_to_baseline"] = siblingNs / siblingBaseline;
    state.counters["weights_loaded"] = evaluationWeightsChecksum() != 0 ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_Evaluate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
