#include "engine/Root.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "engine/Evaluation.h"
#include "engine/Rules.h"

namespace velk::engine {

namespace {

// Shallower midgame iterations are over too soon to share out.
constexpr int kParallelFromDepth = 6;

// The window's lower end for a move after the first `wanted`: the wanted-th
// best score of the moves done, or alpha.
int thresholdAfter(const std::vector<RootMove>& moves, const std::vector<std::size_t>& done, int wanted, int alpha) {
    std::vector<int> scores;
    for (const std::size_t j : done) scores.push_back(moves[j].score);
    std::nth_element(scores.begin(), scores.begin() + (wanted - 1), scores.end(), std::greater<int>());
    return std::max(alpha, scores[static_cast<std::size_t>(wanted - 1)]);
}

// Move i of the pass has its score, found on the window (threshold, beta),
// and its line.
void finishRootMove(std::vector<RootMove>& moves, std::size_t i, int score, int threshold, int beta, const Line& child,
                    std::vector<std::size_t>& done) {
    RootMove& m = moves[i];
    m.score = score;
    m.valid = score > threshold && score < beta;
    m.line.set(m.move, child);
    done.push_back(i);
}

// The root's moves from `first` on (those before it are done), as the
// loop of searchRootMoves below leaves them, but shared out among the
// threads: all of them on a null window at the threshold at once; the
// first (in the moves' order) found above it gets its whole window and
// raises the threshold, and the moves left unfinished go again, still in
// their order.
bool shareRootMoves(Searcher& searcher, Bitboard player, Bitboard opponent, std::vector<RootMove>& moves,
                    std::size_t first, bool exact, int depth, int alpha, int beta, int wanted,
                    std::vector<std::size_t>& done, int& proven) {
    std::vector<std::size_t> left;
    for (std::size_t i = first; i < moves.size(); ++i) left.push_back(i);
    while (!left.empty()) {
        const int threshold = thresholdAfter(moves, done, wanted, alpha);
        int squares[64];
        int scores[64];
        const int n = static_cast<int>(left.size());
        for (int k = 0; k < n; ++k) squares[k] = moves[left[static_cast<std::size_t>(k)]].move;
        const bool finished = searcher.splitRoot(player, opponent, threshold, depth, exact, squares, n, scores);
        std::vector<std::size_t> again;
        int above = -1;  // the first move found above the threshold
        for (int k = 0; k < n; ++k) {
            const std::size_t i = left[static_cast<std::size_t>(k)];
            const int score = scores[k];
            if (score == SplitPoint::kUnfinished) {
                again.push_back(i);
            } else if (score > threshold && above < 0) {
                above = k;
            } else if (score > threshold) {
                again.push_back(i);  // above too, but the threshold is about to rise
            } else {
                finishRootMove(moves, i, score, threshold, beta, Line{}, done);
            }
        }
        if (above >= 0 && wanted == 1 && proven >= 0) proven = static_cast<int>(left[static_cast<std::size_t>(above)]);
        if (!finished) return false;
        if (above >= 0) {
            const std::size_t i = left[static_cast<std::size_t>(above)];
            RootMove& m = moves[i];
            int score = scores[above];
            Line child;
            if (score < beta)
                score = exact ? -searcher.endgame(m.player, m.opponent, -beta, -threshold, &child)
                              : -searcher.midgame(m.player, m.opponent, depth - 1, -beta, -threshold, &child);
            if (searcher.aborted()) return false;
            finishRootMove(moves, i, score, threshold, beta, child, done);
        }
        left = std::move(again);
    }
    return true;
}

// One pass over the root moves at a depth (or exact). The first `wanted`
// moves get the whole window; each later one a null window at the
// wanted-th best score so far, and a full search only when it beats it, so
// the wanted best moves end with exact scores. False when stopped.
// proven: the move found best so far in this pass, by finished searches
// only (-1 before the first move is done), for a pass cut short.
bool searchRootMoves(Searcher& searcher, Bitboard player, Bitboard opponent, std::vector<RootMove>& moves, bool exact,
                     int depth, int alpha, int beta, int wanted, int& proven) {
    proven = -1;
    std::vector<std::size_t> done;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        RootMove& m = moves[i];
        const bool full = static_cast<int>(done.size()) < wanted;
        // With threads, the moves after the first searched at once.
        if (!full && searcher.sharesMoves() && moves.size() - i >= 2)
            return shareRootMoves(searcher, player, opponent, moves, i, exact, depth, alpha, beta, wanted, done,
                                  proven);
        const int threshold = full ? alpha : thresholdAfter(moves, done, wanted, alpha);
        auto run = [&](int a, int b, Line* pv) {
            return exact ? -searcher.endgame(m.player, m.opponent, -b, -a, pv)
                         : -searcher.midgame(m.player, m.opponent, depth - 1, -b, -a, pv);
        };
        Line child;
        int score;
        if (full) {
            score = run(threshold, beta, &child);
            if (!searcher.aborted() && i == 0) proven = 0;
        } else {
            score = run(threshold, threshold + 1, nullptr);
            // Above every move before it: the best so far, even if the
            // search for its score is then cut short.
            if (!searcher.aborted() && score > threshold && wanted == 1 && proven >= 0) proven = static_cast<int>(i);
            if (score > threshold && score < beta) score = run(threshold, beta, &child);
        }
        if (searcher.aborted()) return false;
        finishRootMove(moves, i, score, threshold, beta, child, done);
    }
    return true;
}

// Searches the root at one depth with an aspiration window around the last
// score, widened when the score falls outside. False when stopped.
bool searchIteration(Searcher& searcher, Bitboard player, Bitboard opponent, std::vector<RootMove>& moves, bool exact,
                     int depth, int guess, bool aspire, int wanted, int& proven) {
    const int full = exact ? 65 : kInfinity - 1;
    int window = exact ? 4 : kEvalScale * 2;
    int alpha = aspire ? std::max(guess - window, -full) : -full;
    int beta = aspire ? std::min(guess + window, full) : full;
    for (;;) {
        if (!searchRootMoves(searcher, player, opponent, moves, exact, depth, alpha, beta, wanted, proven))
            return false;
        int best = -kInfinity;
        for (const RootMove& m : moves) best = std::max(best, m.score);
        if (best <= alpha && alpha > -full) {
            window *= 4;
            alpha = std::max(best - window, -full);
        } else if (best >= beta && beta < full) {
            window *= 4;
            beta = std::min(best + window, full);
        } else {
            return true;
        }
    }
}

}  // namespace

std::vector<RootMove> rootMoves(Bitboard player, Bitboard opponent) {
    std::vector<RootMove> moves;
    for (Bitboard m = rules::legalMoves(player, opponent); m; m &= m - 1) {
        const int sq = std::countr_zero(m);
        const Bitboard f = rules::flipsOn(player, opponent, sq);
        RootMove rm;
        rm.move = sq;
        rm.player = opponent ^ f;
        rm.opponent = player | f | bit(sq);
        // Before the first iteration: a move that takes every disc, then
        // fewest replies first.
        rm.score = rm.player ? -rules::popCount(rules::legalMoves(rm.player, rm.opponent)) : 1;
        rm.line.length = 1;
        rm.line.moves[0] = static_cast<std::uint8_t>(sq);
        moves.push_back(rm);
    }
    sortRootMoves(moves);
    for (RootMove& rm : moves) rm.score = -kInfinity;
    return moves;
}

// An insertion sort: the list is short, and std::stable_sort's buffer is
// deprecated under some compilers.
void sortRootMoves(std::vector<RootMove>& moves) {
    const auto before = [](const RootMove& a, const RootMove& b) {
        const int sa = a.score + a.noise;
        const int sb = b.score + b.noise;
        if (sa != sb) return sa > sb;
        return a.valid && !b.valid;
    };
    for (std::size_t i = 1; i < moves.size(); ++i)
        for (std::size_t j = i; j > 0 && before(moves[j], moves[j - 1]); --j) std::swap(moves[j], moves[j - 1]);
}

RootSearch::RootSearch(Searcher& searcher, TranspositionTable& table, const std::atomic<bool>* stop,
                       InstructionSet instructions, int threads, Bitboard player, Bitboard opponent)
    : searcher_(searcher),
      table_(table),
      stop_(stop),
      instructions_(instructions),
      threads_(threads),
      player_(player),
      opponent_(opponent) {}

bool RootSearch::iterate(std::vector<RootMove>& moves, bool exact, int depth, int guess, bool aspire, int wanted,
                         int selectivity, int& proven) {
    searcher_.setSelectivity(selectivity, exact);
    if (threads_ <= 1 || (!exact && depth < kParallelFromDepth))
        return searchIteration(searcher_, player_, opponent_, moves, exact, depth, guess, aspire, wanted, proven);
    // The helpers read no clock (the caller's may not be shared between
    // threads): they stop on the caller's flag, or when this thread is done.
    std::atomic<bool> halt{false};
    // This thread searches the root; the helpers take the moves of the
    // split points it and they open.
    SplitPool pool;
    searcher_.splitIn(&pool);
    std::vector<std::unique_ptr<Searcher>> helpers;
    std::vector<std::thread> running;
    for (int t = 1; t < threads_; ++t) {
        helpers.push_back(std::make_unique<Searcher>(table_, stop_, std::function<double()>{},
                                                     std::numeric_limits<double>::infinity(), instructions_));
        Searcher& helper = *helpers.back();
        helper.haltOn(&halt);
        helper.setSelectivity(selectivity, exact);
        helper.setEndgameOrderLeaves(searcher_.endgameOrderLeaves());
        helper.splitIn(&pool);
        running.emplace_back([&helper, &pool, &halt] {
            std::uint64_t seen = 0;
            while (!halt.load(std::memory_order_relaxed)) {
                pool.waiting(1);
                SplitPoint* sp = nullptr;
                Backoff backoff;
                while (!halt.load(std::memory_order_relaxed) && !(sp = pool.join(nullptr, seen))) backoff.pause();
                pool.waiting(-1);
                if (!sp) break;
                helper.help(*sp);
                helper.resume();
            }
        });
    }
    const bool finished =
        searchIteration(searcher_, player_, opponent_, moves, exact, depth, guess, aspire, wanted, proven);
    halt.store(true, std::memory_order_relaxed);
    for (std::thread& t : running) t.join();
    searcher_.splitIn(nullptr);
    for (const auto& h : helpers) helperNodes_ += h->nodes();
    return finished;
}

}  // namespace velk::engine
