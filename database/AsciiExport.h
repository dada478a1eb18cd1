#pragma once
// The ASCII export: the games passing through the position on the board
// written as text diagrams, each square showing the number of the move
// played there, two or three diagrams side by side and three or four bands
// to a page. Everything here is bytes; the dialog only asks for the options
// and shows the progress.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/GameStore.h"
#include "database/NameTable.h"
#include "database/Selection.h"

namespace velk {

class CurrentGame;
class FileNames;
class Messages;
struct SearchKey;
struct StringTable;

constexpr int kSelectionExportMax = 1500;
constexpr int kLargeurDiagramme = 38;       // characters of one diagram's column
constexpr std::int16_t kDisqueBlanc = 101;  // the starting discs in a move grid
constexpr std::int16_t kDisqueNoir = 102;

struct OptionsExport {
    int parBande = 2;       // diagrams side by side, 2..3
    int bandesParPage = 3;  // bands between two form feeds, 3..4
    bool trie = false;      // by the games' moves
};

// One diagram: the move grid by square code (i where black played move i,
// -i where white did, 101 and 102 the starting discs) and the game's head.
struct Diagramme {
    std::array<std::int16_t, 89> grille{};
    std::uint16_t Tournoi = 0;
    std::uint16_t Annee = 0;
    std::uint16_t Noir = 0;
    std::uint16_t Blanc = 0;
    std::uint8_t ScoreReel = 0;
    std::uint8_t ScoreTheo = 0;
};

// The record numbers to write, in store order: the first 1500 passing the
// player filter and the key's position.
std::vector<int> SelectionExport(const GameStore& store, const Selection& selection, const SearchKey& key);

// Sorts record numbers in ascending order of the games' moves, compared
// byte by byte up to the first 0 of the game each is compared with.
void Triage(const GameStore& store, std::vector<int>& selection);
// The first difference between record r's moves and the reference's, up
// to and including the reference's first 0.
int CmpFct(const GameStore& store, int r, const GameRecord& reference);

// The diagram of a record, its move grid and its head.
Diagramme DiagrammeDePartie(const GameRecord& r);

// One player's part of a player line: name, discs and theoretical discs.
std::string FmtJou(const NameTable& players, int p, int x, int y);
// One band of diagrams, lines ending in CR LF, an empty line after it.
std::string VlanFic(const std::vector<Diagramme>& bande, const NameTable& players, const NameTable& tournaments);

struct ProgresExport {
    std::function<void()> tri;                 // sorting starts
    std::function<void(int j, int n)> partie;  // game j of n is being written
};

struct ExportTables {
    const GameStore& store;
    const NameTable& players;
    const NameTable& tournaments;
};

// The bytes of the export file for the current game; empty when no game
// passes, in which case no file is to be written.
std::string ExporteAscii(const ExportTables& t, const Selection& selection, const CurrentGame& game,
                         const OptionsExport& options, const ProgresExport& progres = {});

// Replaces the export file FicNom("TXT") with the bytes, whole or not at
// all; a failure is reported naming the file.
bool EcritExport(const FileNames& files, const std::string& bytes, const StringTable& textes, Messages& messages);

}  // namespace velk
