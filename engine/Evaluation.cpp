#include "engine/Evaluation.h"

#include <algorithm>
#include <bit>

namespace velk::engine {

// First version: corners and mobility. The fitted pattern evaluation
// replaces this body; the interface stays.
int evaluate(Bitboard player, Bitboard opponent) {
    constexpr Bitboard kCorners = 0x8100000000000081ULL;
    const int corners = std::popcount(player & kCorners) - std::popcount(opponent & kCorners);
    const int mobility = std::popcount(legalMoves(player, opponent)) - std::popcount(legalMoves(opponent, player));
    const int score = (corners * 8 + mobility) * kEvalScale / 2;
    return std::clamp(score, -63 * kEvalScale, 63 * kEvalScale);
}

}  // namespace velk::engine
