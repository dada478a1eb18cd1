#pragma once
// The static evaluation of a midgame position, for the player to move.

#include <cstdint>

#include "engine/Position.h"

namespace velk::engine {

// evaluate() answers in 1/kEvalScale of a disc.
constexpr int kEvalScale = 128;

// Expected final disc difference for the player to move, in 1/kEvalScale
// discs; always strictly between -64 * kEvalScale and 64 * kEvalScale.
int evaluate(Bitboard player, Bitboard opponent);

// The evaluation the exact solver orders its moves with (its shallow sort
// searches, its selective cuts, and the midgame iterations before a solve
// expected to finish): the phases of the built-in endgame order's file keep
// weights of their own, which gave a smaller exact tree than the search's;
// every other phase is evaluate()'s.
int evaluateForEndgameOrder(Bitboard player, Bitboard opponent);

// The checksum of the fitted weights built into the library (as the fitting
// tool printed it), 0 when they could not be read and the evaluation falls
// back to corners and mobility.
std::uint64_t evaluationWeightsChecksum();

}  // namespace velk::engine
