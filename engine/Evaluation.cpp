/*
 * Scores a position with a weighted sum whose weights depend on the number of empty squares. Two
 * tables of pointers, one for the search and one for ordering endgame moves, are built together on
 * first use, stay fixed afterwards and point into the built-in weights without copying them. A
 * phase with a null pointer falls back to counting corners and mobility, and either way the result
 * is clamped to the same range.
 */
#include "engine/Evaluation.h"

#include <algorithm>
#include <array>
#include <bit>

#include "engine/eval/Patterns.h"
#include "engine/eval/Weights.h"

namespace velk::engine {

namespace {

// 64 * 128 - 1 = 8191, one step inside a 64-disc result, which keeps the range strict at both
// ends.
constexpr int kLimit = 64 * kEvalScale - 1;

// Only when the built-in weights are unreadable: corners and mobility.
int fallbackEvaluation(Bitboard player, Bitboard opponent) {
    constexpr Bitboard kCorners = 0x8100000000000081ULL;
    const int corners = std::popcount(player & kCorners) - std::popcount(opponent & kCorners);
    const int mobility = std::popcount(legalMoves(player, opponent)) - std::popcount(legalMoves(opponent, player));
    // A corner counts as four discs and an extra move as half a disc: one corner and three moves
    // ahead gives (8 + 3) * 128 / 2 = 704, or 5.5 discs.
    return std::clamp((corners * 8 + mobility) * kEvalScale / 2, -kLimit, kLimit);
}

using PhaseTable = std::array<const std::int16_t*, eval::kPhaseCount>;

// Each phase's weights, for the search and for the endgame's order; null
// when the built-in weights are unreadable.
struct PhaseTables {
    PhaseTable search{};
    PhaseTable order{};
};

const PhaseTables& phaseTables() {
    // A function-local static is initialised once even when several threads arrive together, so
    // searching threads can share it without a lock.
    static const PhaseTables tables = [] {
        PhaseTables t;
        const auto& all = eval::builtInWeights();
        // Returning here leaves every pointer null, which is what evaluateWith tests before it
        // uses the fallback.
        if (all.empty()) return t;
        for (int ph = 0; ph < eval::kPhaseCount; ++ph)
            t.search[static_cast<std::size_t>(ph)] =
                all.data() + static_cast<std::ptrdiff_t>(ph) * eval::kWeightsPerPhase;
        // Start from the search's pointers, so that phases the loop below doesn't replace share
        // the search's weights.
        t.order = t.search;
        const eval::PhaseWeights& own = eval::builtInOrderWeights();
        for (int k = 0; k < own.phases; ++k)
            t.order[static_cast<std::size_t>(own.firstPhase + k)] =
                own.weights.data() + static_cast<std::ptrdiff_t>(k) * eval::kWeightsPerPhase;
        return t;
    }();
    return tables;
}

int evaluateWith(const PhaseTable& phases, Bitboard player, Bitboard opponent) {
    const int empties = eval::countBits(~(player | opponent));
    const std::int16_t* w = phases[static_cast<std::size_t>(eval::phaseOfEmpties(empties))];
    if (!w) return fallbackEvaluation(player, opponent);
    return std::clamp(eval::weightedSum(w, player, opponent), -kLimit, kLimit);
}

}  // namespace

int evaluate(Bitboard player, Bitboard opponent) {
    // Looked up once: the evaluation runs at every leaf of the search.
    static const PhaseTable& phases = phaseTables().search;
    return evaluateWith(phases, player, opponent);
}

int evaluateForEndgameOrder(Bitboard player, Bitboard opponent) {
    static const PhaseTable& phases = phaseTables().order;
    return evaluateWith(phases, player, opponent);
}

std::uint64_t evaluationWeightsChecksum() {
    if (eval::builtInWeights().empty()) return 0;
    const auto file = eval::embeddedWeightsFile();
    std::uint64_t v = 0;
    // Bytes 24 to 31 hold the value with its lowest byte first, so reading starts from the last
    // one.
    for (int i = 7; i >= 0; --i) v = (v << 8) | file[24 + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace velk::engine
