#pragma once
// A match between two NBoard engines: games from a list of openings, each
// opening played with both colours, several games at once.

#include <array>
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
    double seconds = 0;        // a move, each move on a fresh clock; 0: not so
    double clockSeconds = 0;   // a move on average, on one clock a side for the game; 0: not so
    double timeout = 0;        // an engine with no move by then loses; 0: from the clock
    double startSeconds = 10;  // to start and answer the first ping
    // With seconds: each side's time a move is seconds times its odds
    // (black, white), so that an engine can play one with more time.
    std::array<double, 2> timeOdds{1, 1};

    // The wait for a move: on a game clock, the mover's time left and a
    // margin; else twice the time a move (times odds) and a margin, else a minute.
    double moveTimeout(double clockLeft = 0, double odds = 1) const;
};

// Seconds an engine may run past its game clock, for the pipe and the
// process switches around its answers, before it loses on time.
constexpr double kClockMarginSeconds = 0.1;

// The game so far for "set game": the start, its moves (passes as PA), each
// move with the seconds its mover spent when `moveSeconds` gives more than
// 0 (B[F5//1.234]), and when `clockSeconds` > 0 the clock TI.
std::string ggfText(const std::vector<int>& moves, double clockSeconds, const std::vector<double>& moveSeconds = {});

// The clock that gives the side to move about `secondsAMove` for each of
// its moves still to come.
double clockFor(const engine::Position& p, double secondsAMove);

// One clock a side for the whole game, set when the opening ends to
// `secondsAMove` times that side's moves to come; every answer's time is
// taken off its mover's clock.
//
// GGF has one TI for both players, and a player's time left is TI less the
// times written on its moves. After an odd opening white is to move with
// one move more to come than black, so black's clock is one `secondsAMove`
// smaller: TI is white's clock and the difference is written on the
// opening's last move, black's, as if black had spent it there. The text
// then tells both engines their own time left.
class GameClock {
public:
    // `opening`: moves from the start without a pass, as readOpenings gives.
    GameClock(const std::vector<int>& opening, double secondsAMove);

    // The next move of the game, played by `side` in `seconds` (a pass: 0).
    void record(engine::Side side, double seconds);

    double start(engine::Side side) const { return start_[index(side)]; }
    // Negative once the side has run past its clock.
    double left(engine::Side side) const { return start(side) - used_[index(side)]; }

    // The game so far for "set game", times to the millisecond: `moves`
    // are the opening's and every move recorded since.
    std::string ggf(const std::vector<int>& moves) const;

private:
    static int index(engine::Side side) { return side == engine::Side::Black ? 0 : 1; }

    std::vector<long> writtenMilliseconds_;  // on each move, as the text gives it
    double start_[2] = {0, 0};
    double used_[2] = {0, 0};
    long usedWritten_[2] = {0, 0};  // milliseconds written on each side's moves
    long clockMilliseconds_ = 0;    // TI
};

struct GameRecord {
    std::vector<int> moves;               // the opening's and the engines', passes included
    int blackScore = 0;                   // final discs, black minus white, empties to the winner
    std::optional<engine::Side> forfeit;  // the side that lost by a fault or on time
    bool onTime = false;                  // the forfeit was the clock's
    std::string reason;                   // the fault
    double seconds[2] = {0, 0};           // thinking, black and white
    int answers[2] = {0, 0};              // moves they were asked for
};

GameRecord playGame(NBoardPlayer& black, NBoardPlayer& white, const Opening& opening, const GameLimits& limits);

struct MatchSettings {
    std::vector<std::string> first;  // command lines, split into words
    std::vector<std::string> second;
    std::vector<Opening> openings;
    GameLimits limits;         // its timeOdds are set for each game from firstTimeOdds
    double firstTimeOdds = 1;  // with limits.seconds: the first engine's time a move is this times more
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
    bool onTime = false;
    std::string reason;
};

struct MatchTotals {
    int wins = 0, draws = 0, losses = 0;
    int forfeits[2] = {0, 0};    // by a fault
    int timeLosses[2] = {0, 0};  // on the game clock
    bool onClock = false;        // the games had a game clock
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
