#pragma once
// The searching machinery behind Engine: a midgame principal-variation
// alpha-beta on the evaluation, and an exact endgame solver, both sharing
// the transposition table. A Searcher lives for one Engine::search call.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Position.h"
#include "engine/ProbCut.h"
#include "engine/TranspositionTable.h"

namespace velk::engine {

// A principal line: moves 0..63, kPass for a pass.
struct Line {
    int length = 0;
    std::array<std::uint8_t, 64> moves{};

    void clear() { length = 0; }
    // This line becomes move followed by rest.
    void set(int move, const Line& rest);
    std::vector<int> toVector() const;
};

// Final disc difference for the player, empty squares to the winner.
int finalDiscs(Bitboard player, Bitboard opponent);

// A node whose eldest move is searched and did not cut:
// its other moves are handed out to the threads that join it (young
// brothers wait). Its window is a null one, so any move above alpha ends
// it. Lives on its owner's stack until every thread that joined has left.
enum class SplitKind : std::uint8_t { Endgame, Midgame, MidgameOnEndgameOrder };

struct SplitPoint {
    Bitboard player = 0;
    Bitboard opponent = 0;
    int alpha = 0;
    int beta = 0;
    int empties = 0;
    int depth = 0;  // plies, for a midgame node
    SplitKind kind = SplitKind::Endgame;
    int count = 0;  // moves handed out
    std::array<std::uint8_t, 64> squares{};
    std::array<Bitboard, 64> flips{};
    // The split point whose move the owner is searching, or null.
    const SplitPoint* parent = nullptr;

    std::atomic<int> next{0};     // the next move to take
    std::atomic<int> working{1};  // threads inside, the owner included
    std::atomic<bool> cutoff{false};
    // A move was cut short by a stop: the node's result means nothing.
    std::atomic<bool> failed{false};

    // True once this node or one it lies under has its answer.
    bool cut() const {
        for (const SplitPoint* p = this; p; p = p->parent)
            if (p->cutoff.load(std::memory_order_relaxed)) return true;
        return false;
    }
    // A move's finished score (index: into squares).
    void offer(int score, int move, int index) {
        std::lock_guard<std::mutex> lock(mutex_);
        scores_[static_cast<std::size_t>(index)] = score;
        if (score > best_) {
            best_ = score;
            bestMove_ = move;
            if (score >= beta) cutoff.store(true, std::memory_order_relaxed);
        }
    }
    void start(int best, int bestMove) {
        best_ = best;
        bestMove_ = bestMove;
    }
    // Once every thread has left.
    int best() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return best_;
    }
    int bestMove() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return bestMove_;
    }
    // The move's score, once searched to the end (else kUnfinished).
    static constexpr int kUnfinished = 1 << 30;
    int score(int index) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return scores_[static_cast<std::size_t>(index)];
    }

private:
    mutable std::mutex mutex_;
    std::array<int, 64> scores_ = [] {
        std::array<int, 64> a{};
        a.fill(kUnfinished);
        return a;
    }();
    int best_ = 0;
    int bestMove_ = -1;
};

// A thread waiting for work or for helpers: it spins, and now and then
// yields its core to others.
class Backoff {
public:
    void pause() {
        if (++spins_ % 256 == 0) {
            std::this_thread::yield();
            return;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

private:
    unsigned spins_ = 0;
};

// The split points open to helpers, and how many helpers wait for one.
class SplitPool {
public:
    void publish(SplitPoint& sp) {
        std::lock_guard<std::mutex> lock(mutex_);
        open_.push_back(&sp);
        published_.fetch_add(1, std::memory_order_relaxed);
    }
    void withdraw(SplitPoint& sp) {
        std::lock_guard<std::mutex> lock(mutex_);
        open_.erase(std::find(open_.begin(), open_.end(), &sp));
    }
    // An open split point with moves left (under `under`, when given), the
    // biggest (most empties, or plies for the midgame's), joined; or null. seen: the publications looked
    // at by the caller's last call, since moves once taken never come back.
    SplitPoint* join(const SplitPoint* under, std::uint64_t& seen) {
        if (published_.load(std::memory_order_relaxed) == seen) return nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        seen = published_.load(std::memory_order_relaxed);
        SplitPoint* chosen = nullptr;
        for (SplitPoint* sp : open_) {
            if (sp->next.load(std::memory_order_relaxed) >= sp->count || sp->cut()) continue;
            if (under && !liesUnder(sp, under)) continue;
            if (!chosen || size(*sp) > size(*chosen)) chosen = sp;
        }
        if (chosen) chosen->working.fetch_add(1, std::memory_order_relaxed);
        return chosen;
    }
    static void leave(SplitPoint& sp) { sp.working.fetch_sub(1, std::memory_order_release); }

    bool helperWaiting() const { return waiting_.load(std::memory_order_relaxed) > 0; }
    void waiting(int change) { waiting_.fetch_add(change, std::memory_order_relaxed); }

private:
    static int size(const SplitPoint& sp) { return sp.kind == SplitKind::Endgame ? sp.empties : sp.depth; }
    static bool liesUnder(const SplitPoint* sp, const SplitPoint* under) {
        for (const SplitPoint* p = sp; p; p = p->parent)
            if (p == under) return true;
        return false;
    }
    std::mutex mutex_;
    std::vector<SplitPoint*> open_;
    std::atomic<std::uint64_t> published_{0};
    std::atomic<int> waiting_{0};
};

// What a search shares between its nodes: the table, when to stop, and
// the count of nodes.
struct SearchState {
    SearchState(TranspositionTable& t, const std::atomic<bool>* s, std::function<double()> c, double d)
        : table(t), stop(s), clock(std::move(c)), deadline(d) {}

    // Every few thousand nodes (well under a millisecond), the flag and the clock.
    bool poll() {
        if (++nodes >= nextCheck) {
            nextCheck = nodes + kNodesBetweenChecks;
            checkNow();
        }
        return aborted;
    }
    bool checkNow();

    static constexpr std::uint64_t kNodesBetweenChecks = 4096;
    TranspositionTable& table;
    const std::atomic<bool>* stop;
    std::function<double()> clock;
    double deadline;
    std::uint64_t nodes = 0;
    std::uint64_t nextCheck = kNodesBetweenChecks;
    bool aborted = false;
    // The stop flag, the halt or the deadline was seen: unlike a split
    // point's answer, it ends everything.
    bool stopped = false;
    // With a plan, the search is selective: the midgame search (probCut)
    // or the endgame solver (endgameCuts) cuts a node where a shallow
    // search predicts a score outside the window (multi-ProbCut,
    // engine/ProbCut.h).
    const ProbCutPlan* probCut = nullptr;
    const ProbCutPlan* endgameCuts = nullptr;
    // How sure the table entries this search stores are (the plan's
    // percent), and the least a midgame entry must be for its bounds to be
    // taken. Endgame entries must be as sure as the search's own.
    int confidence = kSureBounds;
    int midgameConfidence = kSureBounds;
    // Midgame searches end on the endgame order's evaluation (Evaluation.h)
    // instead of the search's: the iterations before an exact solve.
    bool endgameOrderLeaves = false;
    // With several threads, a flag that ends a helper's part (set when the
    // search it helps is over).
    const std::atomic<bool>* halt = nullptr;
    // With several threads: the split points, and the one whose move this
    // thread is searching (null when none).
    SplitPool* pool = nullptr;
    const SplitPoint* split = nullptr;
    // The solver's nodes from this many empties may split, the midgame's
    // from this many plies.
    static constexpr int kSplitFrom = 14;
    static constexpr int kSplitMidgameFrom = 5;
    // The fewest moves left that a solver's node shares out.
    static constexpr int kSplitLeast = 4;
};

// The recursive searches, built once for each instruction set.
struct SearchKernels {
    int (*midgame)(SearchState&, Bitboard player, Bitboard opponent, int depth, int alpha, int beta, Line* pv);
    int (*endgame)(SearchState&, Bitboard player, Bitboard opponent, int alpha, int beta, Line* pv);
    // Searches moves of a joined split point until none is left.
    void (*help)(SearchState&, SplitPoint&);
    // The root's moves (squares) shared out on a null window at alpha.
    bool (*splitRoot)(SearchState&, Bitboard player, Bitboard opponent, int alpha, int depth, bool exact,
                      const int* squares, int n, int* scores);
};

class Searcher {
public:
    // deadline: seconds on clock's scale (infinity for none).
    // instructions: Avx2 on a processor without it searches with the base set.
    Searcher(TranspositionTable& table, const std::atomic<bool>* stop, std::function<double()> clock, double deadline,
             InstructionSet instructions);

    // Midgame search to depth plies; scores in evaluation units (kEvalScale a disc).
    int midgame(Bitboard player, Bitboard opponent, int depth, int alpha, int beta, Line* pv) {
        return kernels_->midgame(state_, player, opponent, depth, alpha, beta, pv);
    }
    // Exact final disc difference, failing soft outside (alpha, beta).
    int endgame(Bitboard player, Bitboard opponent, int alpha, int beta, Line* pv) {
        return kernels_->endgame(state_, player, opponent, alpha, beta, pv);
    }

    // From now on the search is selective at this level (engine/ProbCut.h;
    // 0: not at all): the midgame search cuts nodes, or with `solve` the
    // endgame solver does. Its scores are then estimates; its table
    // entries say how sure they are, and no search takes the bounds of a
    // less sure one. The solver's selective entries stay apart from the
    // exact ones: an exact solve takes only their moves. In a solve the
    // midgame search only sorts moves and tests cuts, cutting none itself:
    // it takes any entry, and leaves its own as the least sure.
    void setSelectivity(int level, bool solve) {
        const ProbCutPlan* plan = probCutPlan(level);
        state_.probCut = solve ? nullptr : plan;
        state_.endgameCuts = solve ? plan : nullptr;
        state_.confidence = plan ? plan->percent : kSureBounds;
        state_.midgameConfidence = solve ? 0 : state_.confidence;
    }
    // From now on midgame searches (not the solver's own, which always do)
    // end on the endgame order's evaluation, or on the search's.
    void setEndgameOrderLeaves(bool on) { state_.endgameOrderLeaves = on; }
    bool endgameOrderLeaves() const { return state_.endgameOrderLeaves; }
    // A helper of another thread's search: halt, once set, stops it.
    void haltOn(const std::atomic<bool>* halt) { state_.halt = halt; }
    // The search splits its nodes among the threads of this pool (null:
    // no more).
    void splitIn(SplitPool* pool) { state_.pool = pool; }
    // Searches moves of a split point joined from the pool, then leaves it.
    void help(SplitPoint& sp) {
        kernels_->help(state_, sp);
        SplitPool::leave(sp);
    }
    // Whether the search has threads to share moves with.
    bool sharesMoves() const { return state_.pool != nullptr; }
    // The root's moves `squares` searched by every thread at once, each on
    // a null window at alpha (a midgame search of `depth` plies, or the
    // solve): scores[i] is each move's, or SplitPoint::kUnfinished for a
    // move left when one above alpha ended the rest. False when stopped.
    bool splitRoot(Bitboard player, Bitboard opponent, int alpha, int depth, bool exact, const int* squares, int n,
                   int* scores) {
        return kernels_->splitRoot(state_, player, opponent, alpha, depth, exact, squares, n, scores);
    }
    // Clears a stop that ended only a helper's part in a split point.
    void resume() { state_.aborted = state_.stopped; }

    std::uint64_t nodes() const { return state_.nodes; }
    // True once the stop flag or the deadline ended the search; every score
    // after that is meaningless.
    bool aborted() const { return state_.aborted; }
    // Checks the stop flag and the clock now.
    bool checkNow() { return state_.checkNow(); }

private:
    SearchState state_;
    const SearchKernels* kernels_;
};

}  // namespace velk::engine
