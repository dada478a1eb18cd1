#pragma once
// A search that a test scripts in place of the engine: it reports the
// iterations given, waits for the stop flag when asked to (a few seconds
// at most: then it fails the test, naming what did not come), and answers
// the legal moves of the position in square order, each with the first
// legal reply as its line, the first with `score`, the next one disc less
// each.

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/Engine.h"
#include "shell/Analysis.h"

namespace velk {

class ScriptedSearch {
public:
    std::vector<velk::engine::Progress> iterations;
    bool waitForStop = false;
    int score = 6;
    bool exact = false;

    Analysis::Cherche Searcher();
    // Waits until a search has reported its iterations and waits for the
    // stop flag; fails the test when none does within a few seconds.
    void WaitUntilThinking() const;
    // The requests seen so far (read them once the search has ended).
    std::vector<velk::engine::SearchRequest> Requests() const;

private:
    velk::engine::SearchResult Search(const velk::engine::SearchRequest& r);
    std::atomic<bool> thinking_{false};
    mutable std::mutex mutex_;
    std::vector<velk::engine::SearchRequest> requests_;
};

}  // namespace velk
