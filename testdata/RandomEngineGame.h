#pragma once
// A random legal game on the engine's rules, the same for the same generator:
// each move is drawn among the legal ones in square order, a forced pass
// draws nothing.

#include <bit>
#include <random>
#include <vector>

#include "engine/Position.h"

namespace velk {

// Calls onMove(position, square) before each move; returns the final position.
template <class OnMove>
engine::Position JoueAuHasard(std::mt19937& rng, OnMove onMove) {
    engine::Position p = engine::Position::start();
    std::vector<int> squares;
    while (!engine::gameOver(p)) {
        engine::Bitboard moves = engine::legalMoves(p);
        if (!moves) {
            engine::play(p, engine::kPass);
            continue;
        }
        squares.clear();
        for (; moves; moves &= moves - 1) squares.push_back(std::countr_zero(moves));
        const int sq = squares[rng() % squares.size()];
        onMove(static_cast<const engine::Position&>(p), sq);
        engine::play(p, sq);
    }
    return p;
}

}  // namespace velk
