#include "engine/Evaluation.h"

#include <algorithm>
#include <bit>

#include "engine/eval/Patterns.h"
#include "engine/eval/Weights.h"

namespace velk::engine {

namespace {

constexpr int kLimit = 64 * kEvalScale - 1;

// Only when the built-in weights are unreadable: corners and mobility.
int fallbackEvaluation(Bitboard player, Bitboard opponent) {
    constexpr Bitboard kCorners = 0x8100000000000081ULL;
    const int corners = std::popcount(player & kCorners) - std::popcount(opponent & kCorners);
    const int mobility = std::popcount(legalMoves(player, opponent)) - std::popcount(legalMoves(opponent, player));
    return std::clamp((corners * 8 + mobility) * kEvalScale / 2, -kLimit, kLimit);
}

}  // namespace

int evaluate(Bitboard player, Bitboard opponent) {
    // Looked up once: the evaluation runs at every leaf of the search.
    static const std::int16_t* const weights = eval::builtInWeights().empty() ? nullptr : eval::builtInWeights().data();
    if (!weights) return fallbackEvaluation(player, opponent);
    const int empties = eval::countBits(~(player | opponent));
    const std::int16_t* w =
        weights + static_cast<std::ptrdiff_t>(eval::phaseOfEmpties(empties)) * eval::kWeightsPerPhase;
    return std::clamp(eval::weightedSum(w, player, opponent), -kLimit, kLimit);
}

std::uint64_t evaluationWeightsChecksum() {
    if (eval::builtInWeights().empty()) return 0;
    const auto file = eval::embeddedWeightsFile();
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | file[24 + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace velk::engine
