#pragma once
// The scores of every legal move of the position on the board, as the user
// studies it: a thread and an engine of their own deepen on the position
// until it changes, the scores are turned off or the search ends (a depth
// or an exact solve). Each position asked for gets a number; what a search
// finds is kept only while its number is the last one asked for, so the
// scores of one position are never handed out for another.

#include <atomic>
#include <condition_variable>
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

// Where the scores' search ends: midgame iterations up to `profondeur`
// plies, and an exact solve of every move from `exactes` empty squares down.
struct ReglageScores {
    int profondeur = 0;
    int exactes = 0;
    bool operator==(const ReglageScores&) const = default;
};
// The program's (exact from as many empties as the review's Normale);
// README.md prints the same row.
inline constexpr ReglageScores kReglageScores{22, 24};

struct ScoreCoup {
    Square coup = 0;
    int score = 0;  // discs, for the side to move
    bool exact = false;
    bool operator==(const ScoreCoup&) const = default;
};

struct EtatScores {
    std::uint64_t numero = 0;  // 0: no position asked for
    Board plateau{};
    Colour trait = kNoir;
    std::vector<ScoreCoup> coups;  // best first; empty until the first iteration ends
    int profondeur = 0;            // plies of the last iteration; empties when solved
    bool exact = false;
    int pourcent = 100;  // how sure the cuts of the last iteration were
    bool fini = false;   // the search reached its end by itself

    // Whether these are the scores of that position.
    bool De(const Board& b, Colour c) const { return numero != 0 && plateau == b && trait == c; }
    // The best score; only with at least one move.
    int Meilleur() const { return coups.front().score; }
};

// "Prof. 14 (81%)..." while the search goes on, then the word for exact or
// estimated scores: the status line of the scores.
std::string TexteEtatScores(const StringTable& t, const EtatScores& e);

class ScoresPlateau {
public:
    using Cherche = std::function<velk::engine::SearchResult(const velk::engine::SearchRequest&)>;

    ScoresPlateau() = default;
    ~ScoresPlateau();
    ScoresPlateau(const ScoresPlateau&) = delete;
    ScoresPlateau& operator=(const ScoresPlateau&) = delete;

    int threads = 0;  // 0: every core
    // The searches are short and start afresh with each position: a small
    // table, beside the computer's and the review's.
    std::size_t tableMegabytes = 16;
    ReglageScores reglage = kReglageScores;
    // What searches in place of the engine, for tests.
    Cherche cherche;

    // Scores this position from now on; `notify` is called on the thread of
    // the search after each iteration and once at its end. What was found
    // for any other position is dropped at once. Never waits.
    void Lance(const Board& b, Colour trait, std::function<void()> notify);
    // Stops the search and forgets the scores; never waits.
    void Arrete();
    // Waits until no search runs and none is waiting to start (tests).
    void Attend();
    // True from Lance until its search ends or Arrete.
    bool Actif() const;
    EtatScores Etat() const;

    // The search of one position, for every move: the request the thread sends.
    velk::engine::SearchRequest Requete(const Board& b, Colour trait) const;

private:
    void Travaille();

    mutable std::mutex mutex_;
    std::condition_variable reveil_;
    std::condition_variable repos_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    bool quitte_ = false;
    bool cherche_ = false;       // a search runs on the thread
    std::uint64_t demande_ = 0;  // the last number given out
    std::uint64_t prise_ = 0;    // the last number the thread took (or Arrete dropped)
    std::uint64_t enCours_ = 0;  // the number being searched, 0 when none
    EtatScores etat_;
    std::function<void()> notify_;
    std::unique_ptr<velk::engine::Engine> engine_;
};

}  // namespace velk
