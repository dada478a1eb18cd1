#pragma once
// The computer's opening book: fixed answers for the first two moves, a
// small built-in table of weighted continuations, and the book file of
// opening lines. All lookups are made in the stored orientation (first move
// F5) and the move found is turned back into the board's orientation.

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Board.h"
#include "Game.h"

namespace velk {

// A choice list: N square names, "_", then N weight digits ("C3C5C4_321").
struct EntreeOuverture {
    std::string_view cle;    // compact move sequence, stored orientation
    std::string_view choix;  // choice list
};

// The built-in table; the empty entry ends it.
constexpr std::array<EntreeOuverture, 5> TableOuvertures = {{
    {"F5D6", "C3C5C4_321"},
    {"F5D6C3D3C4F4", "C5F6_11"},
    {"F5D6C5F4E3C6D3F6E6D7", "G3G4_11"},
    {"F5F6E6F4", "G5G6C3E3_2111"},
    {"", ""},
}};

constexpr int kDerniereEntreeBiblio = 39;  // the book answers up to the 40th entry

// The opening lines of the book file, one character per move whose code is
// the Square, from the second move on.
using ListeBiblio = std::vector<std::string>;

// The choice list of the table entry whose key is exactly t; empty when none.
std::string_view SuiteConnue(std::string_view t);

// The move that draw r (0 <= r < sum of the weights) picks from the choice
// list; 0 when r reaches past the weights.
Square CoupTire(std::string_view t, int r);
// A move of the list with a probability proportional to its weight; 0 when
// all weights are 0.
Square ChoixPondere(std::string_view t, std::mt19937& rng);

// One line of the book file as a book-list text. A pair whose code is not a
// playing square ends the line there.
std::string LigneBiblio(std::string_view line);
// Fills the book list from the book file (the caller passes the name that
// FicNom("BIB") gives) when that file exists.
void BiblioCharge(const std::string& path, ListeBiblio& liste);

// The computer's book move for the side to move, in the board's orientation;
// 0 when the book has none.
Square CoupBiblio(const CurrentGame& game, const ListeBiblio& liste, std::mt19937& rng);

}  // namespace velk
