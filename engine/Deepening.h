#pragma once
// The iterative deepening behind Engine::search, for a position with a
// legal move: the level's limits, the midgame iterations, when the
// selective and the exact solves take over, noise, the time limit and
// the result. Calls the root (Root.cpp) for each iteration.

#include <functional>

#include "engine/Engine.h"
#include "engine/TranspositionTable.h"

namespace velk::engine {

// started: the clock's reading when the search began. The result's
// milliseconds are left to the caller.
SearchResult deepen(const SearchRequest& request, TranspositionTable& table, InstructionSet instructions, int threads,
                    const std::function<double()>& clock, double started);

}  // namespace velk::engine
