#include "engine/Engine.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include "engine/Evaluation.h"
#include "engine/Rules.h"
#include "engine/Search.h"
#include "engine/TranspositionTable.h"

namespace velk::engine {

namespace {

struct LevelSettings {
    int maxDepth;
    int exactFrom;   // empties
    int noiseDiscs;  // each root move's score moves by up to this, either way
};

LevelSettings settingsFor(Level level) {
    switch (level) {
        case Level::Confirmed: return {4, 12, 0};
        case Level::Beginner: return {2, 8, 3};
        case Level::Expert: break;
    }
    return {60, 64, 0};
}

// The exact solver takes over once the midgame iterations reach kExactLead
// plies from the end. With a time limit it does so only when the solve may
// finish in time (about a second at 22 empties here, 2.2 times as long for
// each empty more); otherwise the midgame goes kExactLeadShort plies
// further first, and a solve that cannot finish still leaves a move it
// proved better than the midgame's.
constexpr int kExactLead = 14;
constexpr int kExactLeadShort = 10;

// From this many empties the exact solve is preceded by a selective one
// (margin in discs): far cheaper, it leaves the exact solve its moves
// deep in the tree and a close window at the root.
constexpr int kSelectiveFrom = 20;
constexpr int kSelectiveMargin = 8;

double solveSecondsEstimate(int empties) { return std::pow(2.2, empties - 22); }

// Shallower midgame iterations are over too soon to share out.
constexpr int kParallelFromDepth = 6;

// A new iteration rarely finishes when more than this share of the time is gone.
constexpr double kStartNoIterationAfter = 0.5;

struct RootMove {
    int move = kNoMove;
    Bitboard player = 0;  // the position after the move, its side to move first
    Bitboard opponent = 0;
    int score = -kInfinity;
    bool valid = false;  // score is exact for its depth, not a bound
    int noise = 0;
    Line line;
};

int unitsToDiscs(int units) {
    return units >= 0 ? (units + kEvalScale / 2) / kEvalScale : -((-units + kEvalScale / 2) / kEvalScale);
}

// One pass over the root moves at a depth (or exact). The first `wanted`
// moves get the whole window; each later one a null window at the
// wanted-th best score so far, and a full search only when it beats it, so
// the wanted best moves end with exact scores. False when stopped.
// proven: the move found best so far in this pass, by finished searches
// only (-1 before the first move is done), for a pass cut short.
// With other threads (searcher.busy()), the moves being searched are
// marked; a helper leaves a move another thread is on for last, and its
// scores only fill the table.
bool searchRootMoves(Searcher& searcher, std::vector<RootMove>& moves, bool exact, int depth, int alpha, int beta,
                     int wanted, int& proven, bool helper) {
    proven = -1;
    BusyMoves* busy = searcher.busy();
    std::vector<int> scores;
    std::vector<std::size_t> order(moves.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::size_t> done;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        RootMove& m = moves[i];
        const bool full = static_cast<int>(done.size()) < wanted;
        std::uint64_t busyKey = 0;
        if (busy && !full) {
            busyKey = BusyMoves::keyOf(positionKey(m.player, m.opponent), 64);
            if (helper && k < moves.size() && busy->busy(busyKey)) {
                order.push_back(i);
                continue;
            }
            busy->enter(busyKey);
        }
        int threshold = alpha;
        if (!full) {
            scores.clear();
            for (const std::size_t j : done) scores.push_back(moves[j].score);
            std::nth_element(scores.begin(), scores.begin() + (wanted - 1), scores.end(), std::greater<int>());
            threshold = std::max(alpha, scores[static_cast<std::size_t>(wanted - 1)]);
        }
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
        if (busyKey) busy->leave(busyKey);
        if (searcher.aborted()) return false;
        m.score = score;
        m.valid = score > threshold && score < beta;
        m.line.set(m.move, child);
        done.push_back(i);
    }
    return true;
}

// Best first, equal moves keeping their order. An insertion sort: the list
// is short, and std::stable_sort's buffer is deprecated under some compilers.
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

// Searches the root at one depth with an aspiration window around the last
// score, widened when the score falls outside. False when stopped.
bool searchIteration(Searcher& searcher, std::vector<RootMove>& moves, bool exact, int depth, int guess, bool aspire,
                     int wanted, int& proven, bool helper) {
    const int full = exact ? 65 : kInfinity - 1;
    int window = exact ? 4 : kEvalScale * 2;
    int alpha = aspire ? std::max(guess - window, -full) : -full;
    int beta = aspire ? std::min(guess + window, full) : full;
    for (;;) {
        if (!searchRootMoves(searcher, moves, exact, depth, alpha, beta, wanted, proven, helper)) return false;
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

struct Engine::Impl {
    Impl(std::size_t megabytes, InstructionSet set, int n)
        : table(tableMegabytesFor(megabytes, n)), instructions(set), threads(n) {}
    TranspositionTable table;
    InstructionSet instructions;
    int threads;
};

int Engine::hardwareThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

std::size_t Engine::tableMegabytesFor(std::size_t tableMegabytes, int threads) {
    constexpr std::size_t kMostGrown = 1024;
    const std::size_t grown = tableMegabytes * static_cast<std::size_t>(std::clamp(threads, 1, 4));
    return std::max(tableMegabytes, std::min(grown, kMostGrown));
}

Engine::Engine(std::size_t tableMegabytes, InstructionSet instructions, int threads)
    : impl_(std::make_unique<Impl>(tableMegabytes, instructions, threads > 0 ? threads : hardwareThreads())) {}
Engine::~Engine() = default;
int Engine::threads() const { return impl_->threads; }
void Engine::clear() { impl_->table.clear(); }

double timeForMove(double remainingSeconds, int empties) {
    constexpr double kLeast = 0.01;
    if (remainingSeconds <= kLeast * 2) return kLeast;
    // Keep a tenth (at most 10 s) for emergencies; share the rest among our
    // moves still to come, a little more now than later.
    const double reserve = std::min(remainingSeconds * 0.1, 10.0);
    const double usable = remainingSeconds - reserve;
    const int ourMovesLeft = std::max(1, (empties + 1) / 2);
    const double share = usable / (ourMovesLeft + 2) * 1.5;
    return std::clamp(share, kLeast, usable / 2);
}

SearchResult Engine::search(const SearchRequest& request) {
    std::function<double()> clock = request.clock;
    if (!clock) {
        clock = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    const double started = clock();
    const Position& position = request.position;
    const Bitboard player = position.mover();
    const Bitboard opponent = position.opponent();
    const Bitboard legal = rules::legalMoves(player, opponent);

    SearchResult result;
    auto finish = [&] {
        result.milliseconds = (clock() - started) * 1000.0;
        return result;
    };
    if (!legal) {
        if (!rules::legalMoves(opponent, player)) {
            result.move = kNoMove;
            result.score = finalScore(position);
            result.exact = true;
            result.best.push_back(MoveLine{kNoMove, result.score, true, {}});
            return finish();
        }
        // A forced pass: the answer is the opponent's position seen from our side.
        SearchRequest passed = request;
        passed.position.toMove = other(position.toMove);
        passed.bestMoves = 1;
        if (request.onProgress) {
            passed.onProgress = [&](const Progress& reply) {
                Progress ours = reply;
                ours.score = -reply.score;
                ours.line.insert(ours.line.begin(), kPass);
                request.onProgress(ours);
            };
        }
        SearchResult reply = search(passed);
        result.move = kPass;
        result.score = -reply.score;
        result.exact = reply.exact;
        result.depth = reply.depth;
        result.nodes = reply.nodes;
        result.line.push_back(kPass);
        result.line.insert(result.line.end(), reply.line.begin(), reply.line.end());
        result.best.push_back(MoveLine{kPass, result.score, result.exact, result.line});
        return finish();
    }

    const LevelSettings level = settingsFor(request.limits.level);
    const int maxDepth = std::max(1, std::min(request.limits.maxDepth, level.maxDepth));
    const int exactFrom = request.limits.exactFromEmpties >= 0 ? request.limits.exactFromEmpties : level.exactFrom;
    const double seconds = request.limits.seconds;
    const double deadline = seconds > 0 ? started + seconds : std::numeric_limits<double>::infinity();
    const int empties = rules::popCount(position.empties());

    impl_->table.nextAge();
    Searcher searcher(impl_->table, request.stop, clock, deadline, impl_->instructions);
    const int threads = impl_->threads;
    BusyMoves busy;
    if (threads > 1) searcher.share(&busy, nullptr);
    std::uint64_t helperNodes = 0;
    const auto nodes = [&] { return searcher.nodes() + helperNodes; };

    std::vector<RootMove> moves;
    for (Bitboard m = legal; m; m &= m - 1) {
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
    for (RootMove& rm : moves) {
        rm.score = -kInfinity;
        if (level.noiseDiscs > 0) {
            const std::uint64_t r = mix64(request.seed ^ (static_cast<std::uint64_t>(rm.move) << 40) ^
                                          (position.black * 31 + position.white));
            const int span = 2 * level.noiseDiscs * kEvalScale + 1;
            rm.noise = static_cast<int>(r % static_cast<std::uint64_t>(span)) - level.noiseDiscs * kEvalScale;
        }
    }

    const int count = static_cast<int>(moves.size());
    const int shown = std::clamp(request.bestMoves, 1, 5);
    // With noise every move needs its true score, not a bound.
    const int wanted = level.noiseDiscs > 0 ? count : std::min(shown, count);

    // Until an iteration finishes, the best-ordered move is the answer.
    result.move = moves.front().move;
    result.line = {result.move};
    result.best.push_back(MoveLine{result.move, 0, false, result.line});

    // One iteration on every thread: the helpers search the same root
    // from copies of its moves, sharing the table, until this thread is
    // done with it. Its result is this thread's alone.
    const auto iterate = [&](bool exact, int depth, int guess, bool aspire, int selectiveMargin,
                             int& proven) {
        if (threads <= 1 || (!exact && depth < kParallelFromDepth))
            return searchIteration(searcher, moves, exact, depth, guess, aspire, wanted, proven, false);
        std::atomic<bool> halt{false};
        std::vector<std::unique_ptr<Searcher>> helpers;
        std::vector<std::thread> running;
        for (int t = 1; t < threads; ++t) {
            helpers.push_back(std::make_unique<Searcher>(impl_->table, request.stop, std::function<double()>{},
                                                         std::numeric_limits<double>::infinity(),
                                                         impl_->instructions));
            Searcher& helper = *helpers.back();
            helper.share(&busy, &halt);
            helper.setSelective(selectiveMargin);
            running.emplace_back([&helper, copy = moves, exact, depth, guess, aspire, wanted]() mutable {
                int unused = -1;
                searchIteration(helper, copy, exact, depth, guess, aspire, wanted, unused, true);
            });
        }
        const bool finished = searchIteration(searcher, moves, exact, depth, guess, aspire, wanted, proven, false);
        halt.store(true, std::memory_order_relaxed);
        for (std::thread& t : running) t.join();
        for (const auto& h : helpers) helperNodes += h->nodes();
        return finished;
    };

    const int lead = seconds > 0 && seconds * 3 < solveSecondsEstimate(empties) ? kExactLeadShort : kExactLead;
    int guess = 0;
    bool haveGuess = false;
    bool selectiveDone = empties < kSelectiveFrom;
    for (int depth = 1; !searcher.checkNow();) {
        const bool exact = empties <= exactFrom && depth >= empties - lead;
        if (!exact && (depth > maxDepth || depth > empties)) break;
        const bool selective = exact && !selectiveDone;
        searcher.setSelective(selective ? kSelectiveMargin : 0);
        const int aspireGuess = exact ? unitsToDiscs(guess) : guess;
        const bool aspire = haveGuess && wanted == 1;
        int proven = -1;
        if (!iterate(exact, depth, aspireGuess, aspire, selective ? kSelectiveMargin : 0, proven)) {
            // Cut short, but a move already proved better than the last
            // iteration's choice: play it.
            if (proven > 0 && !selective && level.noiseDiscs == 0 && haveGuess) {
                const RootMove& better = moves[static_cast<std::size_t>(proven)];
                result.move = better.move;
                result.line = {better.move};
                result.best.assign(1, MoveLine{better.move, result.score, false, result.line});
                result.exact = false;
            }
            break;
        }
        sortRootMoves(moves);

        const RootMove& best = moves.front();
        guess = exact ? best.score * kEvalScale : best.score;
        haveGuess = true;
        const auto discs = [&](int score) { return exact ? score : unitsToDiscs(score); };
        // The evaluation never reaches 64 discs: a midgame score of 64 comes
        // from finished games only, a wipe-out proved.
        const bool wipeOut = !exact && level.noiseDiscs == 0 && std::abs(best.score) == 64 * kEvalScale;
        result.move = best.move;
        result.score = discs(best.score);
        result.exact = (exact && !selective) || wipeOut;
        result.depth = exact ? empties : depth;
        result.line = best.line.toVector();
        result.best.clear();
        for (int i = 0; i < std::min(shown, count); ++i) {
            const RootMove& m = moves[static_cast<std::size_t>(i)];
            if (!m.valid && i > 0) break;
            result.best.push_back(
                MoveLine{m.move, discs(m.score), result.exact && (exact || i == 0), m.line.toVector()});
        }
        result.nodes = nodes();
        if (request.onProgress) {
            Progress p;
            p.depth = result.depth;
            p.score = result.score;
            p.exact = result.exact;
            p.line = result.line;
            p.nodes = nodes();
            p.milliseconds = (clock() - started) * 1000.0;
            request.onProgress(p);
        }
        if (result.exact) break;
        if (seconds > 0 && clock() - started > seconds * kStartNoIterationAfter) break;
        // The exact solve follows the selective one at the same depth.
        if (selective) selectiveDone = true;
        else ++depth;
    }
    result.nodes = nodes();
    return finish();
}

}  // namespace velk::engine
