#pragma once
// A match between two NBoard engines: games from a list of openings, each
// opening played with both colours, several games at once.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Position.h"
#include "tools/match/NBoardPlayer.h"

namespace velk::match {

struct Opening {
    std::string text;        // "F5D6C3D3C4F4C5B3"
    std::vector<int> moves;  // legal from the start, no pass
};

// One opening a line as moves written one after the other; blank lines and
// lines that begin with ';' are skipped. Every move must be legal and leave
// a game to play. False with the line's number and what is wrong.
bool readOpenings(std::istream& in, std::vector<Opening>& openings, std::string& error);

struct GameLimits {
    int depth = 0;             // "set depth"; 0: none sent (with a time: 60)
    double seconds = 0;        // a move, on the game's clock; 0: no clock
    double timeout = 0;        // an engine with no move by then loses; 0: from seconds
    double startSeconds = 10;  // to start and answer the first ping

    // The wait for a move: twice the time a move and a margin, else a minute.
    double moveTimeout() const;
};

// The game so far for "set game": the start, its moves (passes as PA), and
// when `clockSeconds` > 0 a clock TI that leaves the side to move that many
// seconds.
std::string ggfText(const std::vector<int>& moves, double clockSeconds);

// The clock that gives the side to move about `secondsAMove` for each of
// its moves still to come.
double clockFor(const engine::Position& p, double secondsAMove);

struct GameRecord {
    std::vector<int> moves;               // the opening's and the engines', passes included
    int blackScore = 0;                   // final discs, black minus white, empties to the winner
    std::optional<engine::Side> forfeit;  // the side that lost by a fault
    std::string reason;                   // the fault
    double seconds[2] = {0, 0};           // thinking, black and white
    int answers[2] = {0, 0};              // moves they were asked for
};

GameRecord playGame(NBoardPlayer& black, NBoardPlayer& white, const Opening& opening, const GameLimits& limits);

struct MatchSettings {
    std::vector<std::string> first;  // command lines, split into words
    std::vector<std::string> second;
    std::vector<Opening> openings;
    GameLimits limits;
    int jobs = 1;
};

// One finished game, from the first engine's side.
struct GameReport {
    int number = 0;  // 1..total, in the order openings x colours
    int total = 0;
    int opening = 0;  // 1-based
    bool firstIsBlack = true;
    int firstDiscs = 0;  // first's final disc margin
    int points2 = 0;     // 2 win, 1 draw, 0 loss
    int forfeitBy = 0;   // 1 first, 2 second, 0 none
    std::string reason;
};

struct MatchTotals {
    int wins = 0, draws = 0, losses = 0;
    int forfeits[2] = {0, 0};
    double seconds[2] = {0, 0};
    int answers[2] = {0, 0};
    std::string names[2];
};

// Plays every opening with both colours; `onGame` is called for each game
// as it ends, one call at a time.
MatchTotals runMatch(const MatchSettings& settings, const std::function<void(const GameReport&)>& onGame);

// "game 3/20, opening 2, first as black: win +12 (38-26)"
std::string gameLine(const GameReport& game);
// The tally, the score and the Elo difference with its interval.
std::string summaryText(const MatchTotals& totals);

}  // namespace velk::match
