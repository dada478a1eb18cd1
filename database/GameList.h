#pragma once
// The game list's rules: the rows of the games passing through the
// position on the board, newest first, and a chosen game becoming the
// continuation that the forward command follows.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/GameStore.h"
#include "database/NameTable.h"
#include "database/Selection.h"

namespace velk {

class CurrentGame;

constexpr int kLignesListe = 100;
constexpr int kColonnesListe = 7;
constexpr const char* kNomInconnu = "???";

// The name of number i, or "???" for a number the table lacks.
std::string NomAffiche(const NameTable& table, int i);

// A score of black's discs as "32-32", " 5-59", "55- 9".
std::string TexteScore(int noirs);

using LigneListe = std::array<std::string, kColonnesListe>;

struct ListeParties {
    std::vector<int> records;  // the record number of each row, row 0 first
    std::vector<LigneListe> lignes;
    std::int16_t symetrie = 0;  // of the search key the rows were found with
};

// The first 100 games, from the last loaded down, that pass the player
// filter and the position of the current game. The next-move column is in
// the board's orientation.
ListeParties RemplitListe(const GameStore& store, const NameTable& players, const NameTable& tournaments,
                          const Selection& selection, const CurrentGame& game);

// Makes game r the continuation of the current game: its description
// names the players, and its moves, seen in the board's orientation with
// the passes they imply, fill the reference list, whose first entries are
// then the current moves themselves.
void ChoisitPartie(CurrentGame& game, const GameRecord& r, int symetrie, const NameTable& players);

}  // namespace velk
