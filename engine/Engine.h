#pragma once
// The engine's search: a request (position, limits, how many best moves, a
// stop flag, a progress callback) and its answer. An Engine owns its
// transposition table; one search runs at a time on one Engine, on whatever
// thread calls search(), while another thread may set the stop flag. A
// search runs on the Engine's threads: the calling one and threads() - 1
// helpers, all sharing the table.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Position.h"

namespace velk::engine {

// How strongly the engine plays: Expert is full strength; the others search
// less deep, solve exactly only near the end and (Beginner) add some noise.
enum class Level : std::uint8_t { Expert, Confirmed, Beginner };

struct Limits {
    // Wall-clock budget for this move in seconds; 0 or less means no limit
    // (search until the result is exact or the stop flag is set).
    double seconds = 0;
    // Deepest midgame iteration (plies); the endgame solver is exact anyway.
    int maxDepth = 60;
    // Solve exactly only when at most this many squares are empty; a
    // negative value lets the level decide.
    int exactFromEmpties = -1;
    Level level = Level::Expert;
};

// One move with its score and the best line that starts with it.
struct MoveLine {
    int move = kNoMove;
    int score = 0;  // discs, for the side to move
    bool exact = false;
    std::vector<int> line;  // starts with move; passes appear as kPass
};

// A finished iteration, handed to the progress callback.
struct Progress {
    int depth = 0;  // plies searched; empties when exact
    int score = 0;
    bool exact = false;
    int percent = 100;  // how sure the search's cuts are (100: it made none)
    std::vector<int> line;
    std::uint64_t nodes = 0;
    double milliseconds = 0;
    std::vector<MoveLine> best;  // as SearchResult::best after this iteration
};

struct SearchRequest {
    Position position;
    Limits limits;
    int bestMoves = 1;                                // 1..5 best moves wanted, in order of score
    bool everyMove = false;                           // every move gets its score (all in best)
    const std::atomic<bool>* stop = nullptr;          // set by the caller to stop now
    std::function<void(const Progress&)> onProgress;  // called on the searching thread
    std::uint64_t seed = 0;                           // for the noise of weaker levels
    // Seconds on any steady scale, for the time limit; empty: the steady
    // clock. Tests hand in a clock of their own.
    std::function<double()> clock;
};

struct SearchResult {
    int move = kNoMove;  // kPass when the side to move must pass; kNoMove when the game is over
    int score = 0;       // discs for the side to move
    bool exact = false;
    int depth = 0;
    // How sure the cuts of a selective search were, in percent: 100 when it
    // made none (an exact result, or a midgame search of every node).
    int percent = 100;
    std::vector<int> line;  // principal line, starting with move
    std::uint64_t nodes = 0;
    double milliseconds = 0;
    std::vector<MoveLine> best;  // bestMoves entries at most, best first, distinct moves
};

// Seconds to spend on one move when `remainingSeconds` are left for the
// rest of the game with `empties` squares still empty: a share of what is
// left after a reserve, so the clock never runs out; never 0 (which would
// mean no limit), even when nothing is left.
double timeForMove(double remainingSeconds, int empties);

// The processors' instruction sets the search is built for: the base
// x86-64 set, and AVX2 with BMI1/2, POPCNT and LZCNT where the compiler can
// build it. Both search the same tree, node for node.
enum class InstructionSet : std::uint8_t { Base, Avx2 };

// The best set this processor runs.
InstructionSet fastestInstructionSet();

class Engine {
public:
    // instructions: Avx2 on a processor without it searches with the base set.
    // threads: how many search at once; 0 (or less) means every core.
    // The table grows with the threads: tableMegabytes times the threads,
    // at most 4 times, and never above 1024 MB unless tableMegabytes
    // itself is more (then just tableMegabytes), rounded down to a power
    // of two.
    explicit Engine(std::size_t tableMegabytes = 64, InstructionSet instructions = fastestInstructionSet(),
                    int threads = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The cores of this machine, at least 1.
    static int hardwareThreads();
    int threads() const;
    // The table's size for a number of threads (see the constructor).
    static std::size_t tableMegabytesFor(std::size_t tableMegabytes, int threads);

    SearchResult search(const SearchRequest& request);
    // Forgets what earlier searches stored (a new game).
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velk::engine
