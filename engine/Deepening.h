#pragma once
// The iterative deepening behind Engine::search, for a position with a
// legal move: the level's limits, the midgame iterations, when the
// selective and the exact solves take over, noise, the time limit and
// the result. Calls the root (Root.cpp) for each iteration.

#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/TranspositionTable.h"

namespace velk::engine {

// started: the clock's reading when the search began. The result's
// milliseconds are left to the caller.
SearchResult deepen(const SearchRequest& request, TranspositionTable& table, InstructionSet instructions, int threads,
                    const std::function<double()>& clock, double started);

// How the deepening spends a move's time, apart from the search so that it
// can be tried on made-up iterations. The move's seconds are the hard
// limit: the searcher's deadline cuts an iteration short there, and a
// midgame iteration starts only when it is expected to end before it.
// Below it lies a soft budget, past which no iteration starts: the whole
// time while the best move keeps changing, half of it once one move has
// stayed best for a few iterations.
class IterationClock {
public:
    // seconds: the move's time; 0 or less, no limit.
    explicit IterationClock(double seconds) : seconds_(seconds) {}

    // A midgame iteration (the next depth) took `took` seconds and put
    // `bestMove` first.
    void midgameDone(double took, int bestMove);
    // A selective or exact solve put `bestMove` first; its time tells
    // nothing of the midgame's growth.
    void solveDone(int bestMove);

    // Seconds into the search after which no iteration starts.
    double budget() const;
    // Seconds the next midgame iteration is expected to take: the last
    // one's time times the growth of the last iterations of the same
    // parity (odd depths grow faster than even ones), bounded.
    double nextMidgameSeconds() const;
    // Whether the next midgame iteration starts, `elapsed` seconds into the search.
    bool startsMidgame(double elapsed) const;
    // Whether a solve starts: it takes over from the midgame for good, and
    // cut short it may still prove a move better, so only the budget holds
    // it back. When it comes is decided apart, from the solve's own
    // estimate (Deepening.cpp).
    bool startsSolve(double elapsed) const;

private:
    double seconds_;
    std::vector<double> midgameSeconds_;  // by depth, from 1
    std::vector<int> bestMoves_;          // of every finished iteration
};

}  // namespace velk::engine
