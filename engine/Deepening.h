#pragma once
// The iterative deepening behind Engine::search, for a position with a
// legal move: the level's limits, the midgame iterations, when the
// selective and the exact solves take over, noise, the time limit and
// the result. Calls the root (Root.cpp) for each iteration.

#include <array>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/TranspositionTable.h"

namespace velk::engine {

// What a level searches: the midgame's depth and selectivity, when the
// solves take over, its noise. The time is the request's own
// (Limits::seconds), at every level; the request may also ask fewer plies
// or another exactFrom.
struct LevelSchedule {
    Level level;
    int midgameDepth;        // plies of the deepest midgame iteration
    int midgameSelectivity;  // the ProbCut level (ProbCut.h) of iterations deeper than kProbCutMidgameFrom
    // The exact solve takes over from exactFrom empties once the midgame
    // reaches exactLead plies from the end; on a clock only when it may
    // finish in the time left, else the midgame goes on up to
    // exactLeadShort plies from the end.
    int exactFrom;
    int exactLead;
    int exactLeadShort;
    // From selectiveFrom empties a selective solve comes first: far
    // cheaper, it leaves the exact solve its moves deep in the tree and a
    // close window at the root. On a clock, where the exact solve may not
    // finish, one at each of clockSolves in turn, the last surer: its move
    // is played when time runs out. Without a clock one at kPreparingSolve.
    int selectiveFrom;
    std::array<int, 2> clockSolves;
    int noiseDiscs;  // each root move's score moves by up to this, either way
};

// In the order of Level; README.md prints the same table.
inline constexpr std::array<LevelSchedule, 3> kLevelSchedules = {{
    {Level::Expert, 60, 4, 64, 14, 10, 20, {5, 2}, 0},
    {Level::Confirmed, 4, 0, 12, 14, 10, 20, {5, 2}, 0},
    {Level::Beginner, 2, 0, 8, 14, 10, 20, {5, 2}, 3},
}};

// The level's row; Expert's for a value outside Level.
const LevelSchedule& levelSchedule(Level level);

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
