#pragma once
// The computer's turn as the program keeps it: the decision (pass, book
// move, engine), the analysis log, the thinking state and the move chosen.
// The main window only shows them; the engine runs on the analysis's worker
// thread while the window stays live.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/OpeningBook.h"
#include "engine/Engine.h"

namespace velk {

class Analysis;
struct Settings;
struct StringTable;
struct ThinkingClock;

// The limits of one computer's move: `TypJeu` gives the level, `TypNiv` the
// time: FixCp seconds a move (0: at once, from a shallow search), a share of
// the game clock `tempsRestant`, or no limit at all.
velk::engine::Limits LimitesDuCoup(const Settings& s, int tempsRestant, int empties);
// The evaluation of the position on the board at full strength, under the
// same time control, with the number of best moves wanted (2 to 5).
velk::engine::SearchRequest RequeteEvaluation(const CurrentGame& g, const Settings& s, int nombre);

class ComputerTurn {
public:
    enum class Decision { Passe, Biblio, Moteur };

    // The analysis log, which the main window's list and the analysis dialog show.
    const std::vector<std::string>& Journal() const { return journal_; }
    void InfoAff(std::string ligne) { journal_.push_back(std::move(ligne)); }
    void VideJournal() {
        journal_.clear();
        ++numeroJournal_;
    }
    // Counts the logs begun, so that a view knows when to start afresh.
    std::uint32_t NumeroJournal() const { return numeroJournal_; }

    // The start of the turn: a new log with the number of moves, then a
    // pass when the side to move has none, else the book; Coup() holds the
    // move (0 for the pass) unless the engine has to think.
    Decision Debut(const CurrentGame& g, const ListeBiblio& book, std::mt19937& rng, const StringTable& t);
    // Out of the book: the level line, then the engine on its thread.
    void CoupOrdi(Analysis& a, const CurrentGame& g, const Settings& s, const StringTable& t,
                  const ThinkingClock& horloge, std::uint64_t seed, std::function<void()> notify);
    // Takes the finished iterations into the log when `bavard`; true once
    // the engine has answered.
    bool Suivi(Analysis& a, const StringTable& t, bool bavard);
    // The engine's answer: the move, the suggested reply, and in the
    // global-time mode the thinking time taken from the game clock.
    void Fin(Analysis& a, CurrentGame& g, const Settings& s, const StringTable& t, const ThinkingClock& horloge);
    // The program closes while the computer thinks: the engine stops, no move.
    void Abandon(Analysis& a);

    bool Pense() const { return pense_; }
    std::int16_t Coup() const { return coup_; }
    // The reply the engine expects from the user, 0 when none.
    Square Suggestion() const { return suggestion_; }

private:
    std::vector<std::string> journal_;
    std::uint32_t numeroJournal_ = 0;
    bool pense_ = false;
    std::int16_t coup_ = -1;
    Square suggestion_ = 0;
    Colour couleur_ = kNoir;
    std::uint32_t debut_ = 0;
};

}  // namespace velk
