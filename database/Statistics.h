#pragma once
// The moves played next in the loaded games from the position on the
// board: how often, and how those games ended, from the real results and
// from the theoretical scores. The window only shows what this computes.

#include <array>
#include <cstdint>
#include <string>

#include "core/Board.h"
#include "core/SearchKey.h"
#include "database/GameStore.h"
#include "database/Selection.h"

namespace velk {

class CurrentGame;

constexpr int kPlaceTotal = 10;  // accumulator place of the totals
constexpr int kLignesStat = 10;  // row 0 the totals, rows 1..9 one move each
constexpr int kColonnesStat = 6;
constexpr int kCoupsAuTotal = 32;  // distinct moves that enter the totals

// Five counters per square code, in the stored orientation; place 10 holds
// the totals. Points are black's (2 a win, 1 a draw), discs are black's.
struct Cumuls {
    using Tableau = std::array<std::int32_t, 89>;
    Tableau nombre{};
    Tableau pointsReels{};
    Tableau disquesReels{};
    Tableau pointsTheo{};
    Tableau disquesTheo{};

    // Adds the five values of place `source` to place `dest`.
    void Ajoute(int dest, int source);
};

// Which position test the walk uses: the fast one, or the plain reference
// form it must agree with (for the tests that prove it).
enum class Filtre { Rapide, Reference };

// Counts every game of the store that passes the player filter and the
// key's position at its next move. Allocates nothing.
Cumuls CompteSuites(const GameStore& store, const Selection& selection, const SearchKey& key,
                    Filtre filtre = Filtre::Rapide);

// The square 11..88 with the largest count, the lowest on a tie; 0 when
// every count is 0.
Square PlusJoue(const Cumuls& c);

// Texts of a points total over n games ("56.3%") and of a disc total
// (" 9.5", "35.2"), for the side to move.
std::string TextePourcentage(std::int32_t points, std::int32_t n, bool blancJoue);
std::string TexteMoyenne(std::int32_t disques, std::int32_t n, bool blancJoue);

using LigneStat = std::array<std::string, kColonnesStat>;

// Columns 1 to 5 of a row from place s: the count, then, when there is at
// least one game, the real and theoretical percentage and average.
void Affecte(LigneStat& ligne, const Cumuls& c, int s, bool blancJoue);

struct Statistiques {
    std::array<LigneStat, kLignesStat> lignes{};
    int lignesMontrees = 0;  // last move row filled, 0..9
    std::int32_t total = 0;  // games counted at place 10
    bool peutJouer = false;  // the side to move has a legal move
};

// The whole computation for the current game: rows in the board's
// orientation, the most played first; a next move illegal for the side to
// move leaves its row empty but stays in the totals.
Statistiques CalculeStatistiques(const GameStore& store, const Selection& selection, const CurrentGame& game,
                                 Filtre filtre = Filtre::Rapide);

}  // namespace velk
