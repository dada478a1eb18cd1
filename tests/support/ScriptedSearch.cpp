/*
 * Plays the part of the engine for an Analysis: each call records its request, replays the
 * scripted iterations, may spin until the stop flag is set, then builds an answer from the
 * position's legal moves. The test and the search may be on different threads, hence the mutex
 * around the requests and the atomic flag.
 */
#include "ScriptedSearch.h"

#include <thread>

namespace velk {

namespace eng = velk::engine;

Analysis::Searcher ScriptedSearch::Searcher() {
    // The function keeps a bare pointer to this object, which must therefore outlive it.
    return [this](const eng::SearchRequest& r) { return Search(r); };
}

std::vector<eng::SearchRequest> ScriptedSearch::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void ScriptedSearch::WaitUntilThinking() const {
    while (!thinking_) std::this_thread::yield();
}

eng::SearchResult ScriptedSearch::Search(const eng::SearchRequest& r) {
    {
        // Released before the wait below, so Requests() does not block while a search is thinking.
        const std::lock_guard lock(mutex_);
        requests_.push_back(r);
    }
    for (const eng::Progress& p : iterations)
        if (r.onProgress) r.onProgress(p);
    // Thinks until told to stop, as an unlimited search does.
    thinking_ = waitForStop;
    while (waitForStop && !(r.stop && r.stop->load())) std::this_thread::yield();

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
        // `rang` counts legal moves only: with `score` 6 they get 6, 5, 4 and so on.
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
        // Cuts the list only; the best move was set above even when `bestMoves` is 0.
        if (rang < r.bestMoves) result.best.push_back(m);
        ++rang;
    }
    return result;
}

}  // namespace velk
