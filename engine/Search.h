#pragma once
// The searching machinery behind Engine: a midgame principal-variation
// alpha-beta on the evaluation, and an exact endgame solver, both sharing
// the transposition table. A Searcher lives for one Engine::search call.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Position.h"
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
    // Above 0, the endgame solver is selective: it gives up a node where a
    // shallow search lies this many discs outside the window.
    int selectiveMargin = 0;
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

    // From now on the endgame solver is selective with this margin in discs
    // (0: exact). Its scores are estimates, and its table entries stay apart
    // from the exact ones: an exact search takes only their moves.
    void setSelective(int marginDiscs) { state_.selectiveMargin = marginDiscs; }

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
