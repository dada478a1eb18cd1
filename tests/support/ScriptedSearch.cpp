#include "ScriptedSearch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace velk {

namespace eng = velk::engine;

namespace {

// Far beyond what a wired command takes, even under the sanitizers, and
// well inside the tests' time limit: a wait that runs out fails the test
// with what did not happen, and lets it end.
constexpr std::chrono::seconds kLongestWait{5};

// Yields until `happened`; false once kLongestWait has passed.
template <typename Condition>
bool WaitFor(Condition happened) {
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (!happened()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace

Analysis::Cherche ScriptedSearch::Searcher() {
    return [this](const eng::SearchRequest& r) { return Search(r); };
}

std::vector<eng::SearchRequest> ScriptedSearch::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void ScriptedSearch::WaitUntilThinking() const {
    if (!WaitFor([this] { return thinking_.load(); }))
        ADD_FAILURE() << "the scripted search never began to think: no search was started, or it was not asked to "
                         "wait for the stop flag (waited "
                      << kLongestWait.count() << " s)";
}

eng::SearchResult ScriptedSearch::Search(const eng::SearchRequest& r) {
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(r);
    }
    for (const eng::Progress& p : iterations)
        if (r.onProgress) r.onProgress(p);
    // Thinks until told to stop, as an unlimited search does; a stop that
    // never comes fails the test, and the search answers all the same.
    thinking_ = waitForStop;
    if (waitForStop && !r.stop)
        ADD_FAILURE() << "the scripted search was given no stop flag to wait for";
    else if (waitForStop && !WaitFor([&r] { return r.stop->load(); }))
        ADD_FAILURE() << "the stop flag was never raised: the scripted search thought " << kLongestWait.count()
                      << " s without being told to stop";

    thinking_ = false;
    eng::SearchResult result;
    const eng::Bitboard moves = eng::legalMoves(r.position);
    if (!moves) {
        result.move = eng::gameOver(r.position) ? eng::kNoMove : eng::kPass;
        return result;
    }
    int rang = 0;
    for (int sq = 0; sq < 64; ++sq) {
        if (!(moves & eng::bit(sq))) continue;
        eng::Position after = r.position;
        eng::play(after, sq);
        eng::MoveLine m{sq, score - rang, exact, {sq}};
        const eng::Bitboard replies = eng::legalMoves(after);
        for (int q = 0; q < 64; ++q)
            if (replies & eng::bit(q)) {
                m.line.push_back(q);
                break;
            }
        if (rang == 0) {
            result.move = sq;
            result.score = m.score;
            result.exact = exact;
            result.line = m.line;
            result.nodes = 1234;
        }
        if (rang < r.bestMoves) result.best.push_back(m);
        ++rang;
    }
    return result;
}

}  // namespace velk
