#pragma once
// The review of a whole game: for every move, the engine's score of the
// best move and of the move played, both for the side that played it, and
// the loss between them. Positions near the end are solved exactly, the
// earlier ones searched to a midgame depth. The review runs from the last
// move back, on a thread of its own with an engine of its own, so that it
// never waits for nor disturbs the computer's turn or the evaluation.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Board.h"
#include "core/Game.h"
#include "engine/Engine.h"
#include "shell/Settings.h"

namespace velk {

struct StringTable;

// The depth the user picks, in the order of the window's choice.
enum class ProfondeurRevue : std::uint8_t { Rapide = 0, Normale = 1, Profonde = 2 };

struct ReglageRevue {
    int profondeur = 0;  // plies of the midgame search
    int exactes = 0;     // solved exactly from this many empty squares down
    bool operator==(const ReglageRevue&) const = default;
};

struct ReglageDeProfondeur {
    ProfondeurRevue profondeur;
    ReglageRevue reglage;
};
// In the order of ProfondeurRevue; README.md prints the same table.
inline constexpr std::array<ReglageDeProfondeur, 3> kReglagesRevue = {{
    {ProfondeurRevue::Rapide, {8, 20}},
    {ProfondeurRevue::Normale, {12, 24}},
    {ProfondeurRevue::Profonde, {14, 26}},
}};
// The row's schedule; Normale's for a value outside ProfondeurRevue.
ReglageRevue ReglagePour(ProfondeurRevue p);

enum class MarqueRevue : std::uint8_t { Aucune, Imprecision, Erreur };
MarqueRevue MarqueDe(int perte, const SeuilsRevue& seuils);

// One entry of the move list, as reviewed.
struct CoupRevu {
    int entree = 0;  // 1.. in the move list
    int numero = 0;  // the move's number as the move list shows it; 0 for a pass
    Colour couleur = kNoir;
    Square joue = 0;  // 0: a pass, shown and not scored
    int vides = 0;    // empty squares before the move
    velk::engine::Position avant;

    bool fait = false;
    bool exact = false;
    int scoreJoue = 0;  // for the side that played
    Square meilleur = 0;
    int scoreMeilleur = 0;
    int perte = 0;
    double millisecondes = 0;

    bool Passe() const { return joue == 0; }
    // Black's score after the move.
    int ScoreNoir() const { return couleur == kNoir ? scoreJoue : -scoreJoue; }
};

// The entries of a game up to its move count, from its start position; the
// list ends before an entry that cannot be played.
std::vector<CoupRevu> CoupsDeLaPartie(const CurrentGame& g);

using ChercheRevue = std::function<velk::engine::SearchResult(const velk::engine::SearchRequest&)>;

// Scores one move: the position before it, then, unless it is the best
// move, the position after it one ply shallower. False (and the move left
// as it was) when `stop` was set before the answers were complete.
bool EvalueCoup(CoupRevu& c, const ReglageRevue& r, const ChercheRevue& cherche, const std::atomic<bool>* stop);

struct TotalRevue {
    int perte = 0;
    int imprecisions = 0;  // marked as inaccuracies, mistakes not counted
    int erreurs = 0;
    int coups = 0;  // moves scored
    bool operator==(const TotalRevue&) const = default;
};
TotalRevue TotalCouleur(const std::vector<CoupRevu>& coups, Colour c, const SeuilsRevue& seuils);
// "Noir : perte 12, imprécisions 2, erreurs 1"; the totals of a review
// whose game has left the board say so: "Noir, partie précédente : ...".
std::string TexteTotal(const StringTable& t, Colour c, const TotalRevue& total, bool perimee = false);
// What the graph of such a review says: "Partie précédente".
std::string TextePerimee(const StringTable& t);

// The line a review belongs to: start position, side to move first, the
// moves reviewed and the whole game they were taken from.
struct LigneRevue {
    Board depart{};
    Colour couleurDepart = kNoir;
    std::vector<Square> coups;  // entries 1.. of the move list
    // The moves and then the ones the forward command would replay.
    std::vector<Square> partie;
    bool standard = true;
    bool operator==(const LigneRevue&) const = default;
};
LigneRevue LigneDe(const CurrentGame& g);
// Whether the game on the board is still the game the line was made of:
// the same start, at least one move on the board, and its moves followed by
// those the forward command would replay all the first ones of that game.
// Moves taken back or stepped forward keep it; a new game, a game pasted or
// loaded, or another move played do not, until the board is back on it.
bool EstLaPartieRevue(const CurrentGame& g, const LigneRevue& l);

// Sets the game to the position after entry k of the line, with the
// game's own navigation: back, then forward along the line as its
// reference. False, the game left as it was, when the game is not the
// line's (EstLaPartieRevue) or k is not an entry (1..) of the line.
bool AllerAuCoup(CurrentGame& g, const LigneRevue& l, int k);

// Where a window of that size goes beside the main window on first
// opening: on its right where it fits on the screen, else on its left
// where it fits, else on the side with more room, kept on the screen; level
// with the main window's top as far as the screen allows. Frames included.
struct RectEcran {
    int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};
RectEcran PlaceACote(const RectEcran& principale, int largeur, int hauteur, const RectEcran& ecran);

// The game and its review as text that pastes back as the same game: the
// moves, each followed in parentheses by its loss, the best move where it
// differs and the mark, a pass as "--"; the totals first, in parentheses.
std::string TexteRevue(const StringTable& t, const std::vector<CoupRevu>& coups, const SeuilsRevue& seuils);
// The mark written after a loss: " ?!", " ?" or nothing.
std::string TexteMarque(MarqueRevue marque);
// The texts of a move's row in the review's table: number, colour, move
// played, its score, the best move, its score and the loss with its mark.
std::array<std::string, 7> TextesLigneRevue(const StringTable& t, const CoupRevu& c, const SeuilsRevue& seuils);

class Revue {
public:
    Revue() = default;
    ~Revue();
    Revue(const Revue&) = delete;
    Revue& operator=(const Revue&) = delete;

    SeuilsRevue seuils;
    int processeurs = 0;  // 0: every core
    std::size_t tableMo = 64;
    // What searches in place of the review's engine, for tests.
    ChercheRevue cherche;

    // A new review of the game's moves, none scored yet; a review still
    // running is stopped first.
    void Prepare(const CurrentGame& g);
    const LigneRevue& Ligne() const { return ligne_; }
    // A review prepared whose game is no longer the one on the board.
    bool Perimee(const CurrentGame& g) const { return !ligne_.coups.empty() && !EstLaPartieRevue(g, ligne_); }
    // A review prepared, of the game on the board.
    bool EstAJour(const CurrentGame& g) const { return !ligne_.coups.empty() && EstLaPartieRevue(g, ligne_); }

    // Scores the moves from the last back on the review's thread; `notify`
    // is called there after each move scored and once at the end.
    void Lance(ReglageRevue r, std::function<void()> notify);
    // The same on the calling thread.
    void Execute(ReglageRevue r);
    // Stops the review and waits for its thread; the moves scored stay.
    void Arrete();
    // Waits for the review to end by itself (tests).
    void Attend();
    bool EnCours() const { return enCours_; }
    // Whether the last review was stopped before its end.
    bool Interrompue() const { return interrompue_; }
    ReglageRevue Reglage() const { return reglage_; }

    // A copy of the moves as scored so far.
    std::vector<CoupRevu> Coups() const;
    int Faits() const;
    int AFaire() const;  // moves to score: every entry but the passes

    velk::engine::Engine& Moteur();

private:
    // Stops any review and forgets its scores, for a new one with `r`.
    void Recommence(ReglageRevue r);
    void Travaille(const std::function<void()>& notify);

    LigneRevue ligne_;
    ReglageRevue reglage_ = ReglagePour(ProfondeurRevue::Normale);
    std::vector<CoupRevu> coups_;
    mutable std::mutex verrou_;
    std::thread fil_;
    std::atomic<bool> arret_{false};
    std::atomic<bool> enCours_{false};
    std::atomic<bool> interrompue_{false};
    std::unique_ptr<velk::engine::Engine> moteur_;
};

}  // namespace velk
