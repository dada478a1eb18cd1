#pragma once
// The searching machinery behind Engine: a midgame principal-variation
// alpha-beta on the evaluation, and an exact endgame solver, both sharing
// the transposition table. A Searcher lives for one Engine::search call.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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

// The moves being searched right now by some thread, as (position, move)
// hashes: a thread that finds a later move of a node taken by another
// searches its other moves first and that one last, when the other's
// result is likely in the table. One slot a hash; a collision only
// costs some sharing.
class BusyMoves {
public:
    BusyMoves() : slots_(std::make_unique<std::atomic<std::uint64_t>[]>(kSlots)) {}

    static std::uint64_t keyOf(const PositionKey& position, int move) {
        return mix64(position.check + static_cast<std::uint64_t>(move)) | 1;
    }
    bool busy(std::uint64_t key) const { return slot(key).load(std::memory_order_relaxed) == key; }
    void enter(std::uint64_t key) { slot(key).store(key, std::memory_order_relaxed); }
    void leave(std::uint64_t key) {
        std::uint64_t expected = key;
        slot(key).compare_exchange_strong(expected, 0, std::memory_order_relaxed);
    }

private:
    static constexpr std::size_t kSlots = std::size_t{1} << 15;
    std::atomic<std::uint64_t>& slot(std::uint64_t key) const { return slots_[key & (kSlots - 1)]; }
    std::unique_ptr<std::atomic<std::uint64_t>[]> slots_;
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

    // Only nodes at least this deep share out their moves: below, a
    // subtree is over before another thread could use its result.
    static constexpr int kShareMidgameFrom = 4;
    static constexpr int kShareEndgameFrom = 12;

    static constexpr std::uint64_t kNodesBetweenChecks = 4096;
    TranspositionTable& table;
    const std::atomic<bool>* stop;
    std::function<double()> clock;
    double deadline;
    std::uint64_t nodes = 0;
    std::uint64_t nextCheck = kNodesBetweenChecks;
    bool aborted = false;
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
    // With several threads: the moves they are searching, and a flag that
    // ends this thread's part (set when the search it helps is over).
    BusyMoves* busy = nullptr;
    const std::atomic<bool>* halt = nullptr;
};

// The recursive searches, built once for each instruction set.
struct SearchKernels {
    int (*midgame)(SearchState&, Bitboard player, Bitboard opponent, int depth, int alpha, int beta, Line* pv);
    int (*endgame)(SearchState&, Bitboard player, Bitboard opponent, int alpha, int beta, Line* pv);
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
    // Searches beside other threads: moves others are on wait for last,
    // and halt, once set, stops this one.
    void share(BusyMoves* busy, const std::atomic<bool>* halt) {
        state_.busy = busy;
        state_.halt = halt;
    }
    BusyMoves* busy() const { return state_.busy; }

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
