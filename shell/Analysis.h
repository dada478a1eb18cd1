#pragma once
// Position analysis with the engine: the one conversion between the board's
// squares (11..88) and the engine's (0..63), the search run on a worker
// thread while the user-interface thread stays live, and the text forms of
// scores, lines and the evaluation's best moves.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Board.h"
#include "engine/Engine.h"

namespace velk {

struct StringTable;

// ---- Squares and positions between the board and the engine ----

// 11..88 -> 0..63 (A1 = 0, H1 = 7, A8 = 56); -1 for anything else.
int EngineSquare(int s);
// 0..63 -> 11..88; a pass becomes 0 and anything else -1.
Square BoardSquare(int engineMove);
velk::engine::Position EnginePosition(const Board& b, Colour toMove);

// ---- Texts ----

// "+6", "-4", "+0"; an exact result is marked with "=" in front: "=+6".
std::string TexteScore(int score, bool exact);
// The moves of an engine line in the board's notation, one space apart;
// a pass is "--".
std::string TexteLigneMoteur(const std::vector<int>& line);
// One finished iteration for the analysis log: "Prof. 14 : +6 F5 D6 C3".
std::string LigneIteration(const velk::engine::Progress& p, const StringTable& t);

// One row of the evaluation grid: the move, its score and the line after it.
struct LigneEvaluation {
    std::string coup;
    std::string score;
    std::string suite;
    bool operator==(const LigneEvaluation&) const = default;
};
// The best moves found, best first, at most `nombre` of them.
std::vector<LigneEvaluation> LignesEvaluation(const velk::engine::SearchResult& r, int nombre);
// The best move of a finished iteration, shown while the search goes on;
// nothing when its line holds no move.
std::vector<LigneEvaluation> LignesEvaluation(const velk::engine::Progress& p);

// ---- The search on a worker thread ----

// Bounds laid over every search, so that tests can keep searches short.
struct EngineCaps {
    int maxDepth = 60;
    int exactFromEmpties = -1;  // -1: as the level decides
    std::size_t tableMegabytes = 64;
    int threads = 0;  // 0: every core
};

// The engine with its own thread: one search at a time. The stop flag is
// cleared when a search starts, set when it ends and set by Arrete() to make
// the engine answer at once with its best move so far. `notify` is called on
// the worker thread after each finished iteration and once at the end; the
// user-interface thread then takes the iterations and the result.
class Analysis {
public:
    using Cherche = std::function<velk::engine::SearchResult(const velk::engine::SearchRequest&)>;

    Analysis() = default;
    ~Analysis();
    Analysis(const Analysis&) = delete;
    Analysis& operator=(const Analysis&) = delete;

    std::atomic<bool> StopCalcul{true};
    EngineCaps bornes;
    // What runs the search in place of the engine, for tests.
    Cherche cherche;
    // The engine's clock in seconds, for tests; the engine's own when empty.
    std::function<double()> horloge;

    // Starts a search of the request (its stop flag and progress callback are
    // the analysis's own); a search still running is stopped first.
    void Lance(velk::engine::SearchRequest request, std::function<void()> notify);
    void Arrete();
    // True from Lance until the result has been taken by Resultat().
    bool EnCours() const { return enCours_; }
    // True once the engine has answered.
    bool Fini() const;
    // Whether the user asked the last search to stop.
    bool StopDemande() const { return stopDemande_; }
    // The iterations finished since the last call.
    std::vector<velk::engine::Progress> Iterations();
    // Waits for the engine's answer and hands it over.
    velk::engine::SearchResult Resultat();
    // Stops the search, waits for its thread and forgets its answer.
    void Abandonne();
    // Waits for the worker thread to end, keeping the answer (tests).
    void Attend();
    // The engine, made with the bounds at its first use.
    velk::engine::Engine& Moteur();

private:
    std::unique_ptr<velk::engine::Engine> moteur_;
    std::thread fil_;
    mutable std::mutex verrou_;
    std::vector<velk::engine::Progress> iterations_;
    velk::engine::SearchResult resultat_;
    bool fini_ = false;
    bool enCours_ = false;
    std::atomic<bool> stopDemande_{false};
};

}  // namespace velk
