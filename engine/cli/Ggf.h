#pragma once
// Reading an Othello game in the Generic Game Format that GUIs send: its
// start position (BO), its moves (B[...] and W[...], passes as PA) and its
// clock (TI), played out on the engine's positions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Position.h"

namespace velk::engine::cli {

struct GgfMove {
    int move = kPass;  // 0..63 or kPass
    Side side = Side::Black;
    double seconds = 0;  // time the mover spent, when the game says it
};

struct GgfGame {
    Position start = Position::start();
    std::vector<GgfMove> moves;             // in order, passes included (also those the text left out)
    double totalSeconds = 0;                // each player's time for the game (TI); 0 when none
    Position position = Position::start();  // after every move

    // Seconds left to `side` on the game clock; 0 when the game has no clock.
    double secondsLeft(Side side) const;
};

struct GgfError {
    std::string message;
    // A move at fault: its number from 1 (0 when the fault lies elsewhere),
    // its text, and whether it was read but is not legal there.
    int moveNumber = 0;
    std::string moveText;
    bool illegal = false;
};

// Reads one game "(;GM[Othello]...;)". Whatever the text, the answer is a
// game whose every move is legal, or an error that says what is wrong; a
// start position BO whose side to move is not * or O is such an error.
std::optional<GgfGame> parseGgf(std::string_view text, GgfError& error);

// Plays a move on the game for the side to move, adding the pass the other
// side had to make when `side` is not to move. False (game unchanged) when
// the move is not legal there.
bool appendMove(GgfGame& game, GgfMove move);

// A move as GUIs write it: "F5", "F5/1.23" (an evaluation), "F5/1.23/4.5"
// (and the seconds spent), "PA" or "pass"; nullopt when no move is there.
std::optional<GgfMove> parseMoveText(std::string_view text, Side side);

// "MM:SS", "H:MM:SS" or plain seconds, with anything after a '/' ignored;
// nullopt when the text is none of these.
std::optional<double> parseClock(std::string_view text);

}  // namespace velk::engine::cli
