#pragma once
// What must hold of what a reader produced, whatever the bytes it read:
// shared by the damaged-file tests and the fuzz targets. Each Defaut*
// gives the first broken rule it finds, or an empty text.

#include <string>

namespace velk {

class CurrentGame;
struct Board;
struct GameRecord;
struct Settings;

// A playing square, or 0 for a pass.
bool CaseOuPasse(int m);

// The border cells hold the border, the squares a disc or nothing.
std::string DefautBoard(const Board& b);
// Counts, moves, start colour, description and both boards in their ranges.
std::string DefautPartie(const CurrentGame& g);
// Every Settings value in its range.
std::string DefautSettings(const Settings& s);
// A record's move bytes: squares, then zeros only.
std::string DefautCoups(const GameRecord& r);

}  // namespace velk
