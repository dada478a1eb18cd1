#pragma once
// The searching machinery behind Engine: a midgame principal-variation
// alpha-beta on the evaluation, and an exact endgame solver, both sharing
// the transposition table. A Searcher lives for one Engine::search call.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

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

class Searcher {
public:
    // deadline: seconds on clock's scale (infinity for none).
    Searcher(TranspositionTable& table, const std::atomic<bool>* stop, std::function<double()> clock,
             double deadline);

    // Midgame search to depth plies; scores in evaluation units (kEvalScale a disc).
    int midgame(Bitboard player, Bitboard opponent, int depth, int alpha, int beta, Line* pv);
    // Exact final disc difference, failing soft outside (alpha, beta).
    int endgame(Bitboard player, Bitboard opponent, int alpha, int beta, Line* pv);

    std::uint64_t nodes() const { return nodes_; }
    // True once the stop flag or the deadline ended the search; every score
    // after that is meaningless.
    bool aborted() const { return aborted_; }
    // Checks the stop flag and the clock now.
    bool checkNow();

private:
    // Every few thousand nodes (well under a millisecond), the flag and the clock.
    bool poll() {
        if (++nodes_ >= nextCheck_) {
            nextCheck_ = nodes_ + kNodesBetweenChecks;
            checkNow();
        }
        return aborted_;
    }
    static constexpr std::uint64_t kNodesBetweenChecks = 4096;
    int midgameOrdered(Bitboard player, Bitboard opponent, int depth, int alpha, int beta, Line* pv);
    int endgameTable(Bitboard player, Bitboard opponent, int alpha, int beta, int empties, Line* pv);
    int endgameSorted(Bitboard player, Bitboard opponent, int alpha, int beta, int empties, bool passed);
    // parity: a bit for each quadrant holding an odd number of empty squares.
    int endgameParity(Bitboard player, Bitboard opponent, int alpha, int beta, int empties, bool passed,
                      unsigned parity);
    int endgameSmall(Bitboard player, Bitboard opponent, int alpha, int beta, Bitboard empties, unsigned parity);
    template <int N>
    int solveLast(Bitboard player, Bitboard opponent, int alpha, int beta, const int* squares, bool passed);
    int endgameChild(Bitboard player, Bitboard opponent, int alpha, int beta, int empties);

    TranspositionTable& table_;
    const std::atomic<bool>* stop_;
    std::function<double()> clock_;
    double deadline_;
    std::uint64_t nodes_ = 0;
    std::uint64_t nextCheck_ = kNodesBetweenChecks;
    bool aborted_ = false;
};

}  // namespace velk::engine
