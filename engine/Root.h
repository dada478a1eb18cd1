#pragma once
// The root of a search: its moves, one iteration over them with its
// aspiration window, and that iteration shared out among the engine's
// threads. Called by the iterative deepening (Deepening.cpp); calls the
// kernel through Searcher.

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Position.h"
#include "engine/Search.h"
#include "engine/TranspositionTable.h"

namespace velk::engine {

// A move of the root and what the iterations found for it.
struct RootMove {
    int move = kNoMove;
    Bitboard player = 0;  // the position after the move, its side to move first
    Bitboard opponent = 0;
    int score = -kInfinity;
    bool valid = false;  // score is exact for its depth, not a bound
    int noise = 0;
    Line line;
};

// The player's moves in their order for the first iteration: a move that
// takes every disc first, then fewest replies first. Scores left at -kInfinity.
std::vector<RootMove> rootMoves(Bitboard player, Bitboard opponent);

// Best first (noise included), equal moves keeping their order.
void sortRootMoves(std::vector<RootMove>& moves);

// The root's iterations on threads threads: the calling one, whose results
// count, and helpers that search the same root from copies of its moves,
// sharing the table, until the calling one is done with the iteration.
class RootSearch {
public:
    // player, opponent: the root position, the side to move first.
    RootSearch(Searcher& searcher, TranspositionTable& table, const std::atomic<bool>* stop,
               InstructionSet instructions, int threads, Bitboard player, Bitboard opponent);

    // Searches moves at depth (or exact) with an aspiration window around
    // guess when aspire, at a selectivity level (engine/ProbCut.h); the
    // `wanted` best get exact scores. False when stopped; proven: a move
    // found better than the others before the stop, or -1 (see Root.cpp).
    bool iterate(std::vector<RootMove>& moves, bool exact, int depth, int guess, bool aspire, int wanted,
                 int selectivity, int& proven);
    // Nodes of every thread so far.
    std::uint64_t nodes() const { return searcher_.nodes() + helperNodes_; }

private:
    Searcher& searcher_;
    TranspositionTable& table_;
    const std::atomic<bool>* stop_;
    InstructionSet instructions_;
    int threads_;
    Bitboard player_;
    Bitboard opponent_;
    std::uint64_t helperNodes_ = 0;
};

}  // namespace velk::engine
