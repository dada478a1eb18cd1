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
    const std::vector<std::int16_t>& weights = eval::builtInWeights();
    if (weights.empty()) return fallbackEvaluation(player, opponent);
    const int empties = eval::countBits(~(player | opponent));
    const std::int16_t* w =
        weights.data() + static_cast<std::ptrdiff_t>(eval::phaseOfEmpties(empties)) * eval::kWeightsPerPhase;
    const int score = eval::weightedSum(w, player, opponent);
    return std::clamp(score, -kLimit, kLimit);
}

std::uint64_t evaluationWeightsChecksum() {
    if (eval::builtInWeights().empty()) return 0;
    const auto file = eval::embeddedWeightsFile();
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | file[24 + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace velk::engine
