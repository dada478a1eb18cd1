#pragma once
// The collection file: the user's named games, one line each. A line holds
// the start position with the move numbers on the squares where they were
// played (characters 1-64), the game state and some Settings (65-77), and
// the title (78 on).

#include <string>
#include <vector>

#include "core/Game.h"
#include "shell/Settings.h"

namespace velk {

class Messages;
struct StringTable;

constexpr std::size_t kLongueurEntree = 77;   // the line without its title
constexpr std::size_t kDebutTitre = 77;       // 0-based place of the title
constexpr std::size_t kLongueurTitreLu = 36;  // characters 78 to 113

// True when the file FicNom names for ext exists beside the executable.
bool FicExiste(const FileNames& files, const std::string& ext);

// The collection list: the lines of the file in file order.
using ListeCollection = std::vector<std::string>;

// Empties the list, loads the collection file into it when the file exists,
// and gives the title of each line in order.
std::vector<std::string> StkCharge(const FileNames& files, ListeCollection& liste);

// The title of a line: its characters 78 to 113.
std::string StkTitre(const std::string& line);

// Characters 1-77 of an entry for the current game; the caller appends the title.
std::string StkLigne(const CurrentGame& game, const Settings& settings);

// Sets the game state and the five Settings values from characters 1-77 of
// the line. A line too short to hold them is refused and changes nothing.
// Neither replays nor redraws.
bool StkLit(const std::string& line, CurrentGame& game, Settings& settings);

// Replaces the collection file with the list, each line followed by CR LF.
// On failure the error box names the file and why, and the old file stays whole.
bool StkEcrit(const FileNames& files, const ListeCollection& liste, const StringTable& textes, Messages& messages);

}  // namespace velk
