#pragma once
// An Othello position as two bit masks, and the rules on them.
// Bit i is square i: A1 = 0, B1 = 1, ..., H1 = 7, A2 = 8, ..., H8 = 63
// (row-major from the top left corner, the order of position files).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velk::engine {

using Bitboard = std::uint64_t;

enum class Side : std::uint8_t { Black, White };

constexpr Side other(Side s) { return s == Side::Black ? Side::White : Side::Black; }

// A move is a square 0..63, or kPass; kNoMove where no move exists (game over).
constexpr int kPass = 64;
constexpr int kNoMove = -1;

constexpr Bitboard bit(int square) { return Bitboard{1} << square; }

struct Position {
    Bitboard black = 0;
    Bitboard white = 0;
    Side toMove = Side::Black;

    static Position start();
    Bitboard mover() const { return toMove == Side::Black ? black : white; }
    Bitboard opponent() const { return toMove == Side::Black ? white : black; }
    Bitboard empties() const { return ~(black | white); }
    bool operator==(const Position&) const = default;
};

// Squares where the player (to move) may play against the opponent.
Bitboard legalMoves(Bitboard player, Bitboard opponent);
// Discs flipped by the player playing on `square` (0 when the move is illegal).
Bitboard flips(Bitboard player, Bitboard opponent, int square);

Bitboard legalMoves(const Position& p);
// True when neither side can play.
bool gameOver(const Position& p);
// Plays a square or kPass; an illegal move (or a pass while a move exists,
// or in a finished game) returns false and leaves the position as it was.
bool play(Position& p, int move);
// Discs of the side to move minus discs of its opponent.
int discDifference(const Position& p);
// The final score for the side to move, empty squares going to the winner.
int finalScore(const Position& p);
int countEmpties(const Position& p);

// Positions reached after exactly `depth` plies, a forced pass being a ply
// of its own and a finished game reaching none.
std::uint64_t perft(const Position& p, int depth);

// "A1".."H8", "PA" for a pass, "--" for no move.
std::string squareName(int move);
// Reads "a1".."h8" in either case, or "PA"/"PS"/"pass"; nullopt otherwise.
std::optional<int> parseMove(std::string_view text);

// Reads 64 characters (X or * black, O white, - or . empty), white space,
// then X or O for the side to move. nullopt on any other text.
std::optional<Position> parsePosition(std::string_view text);
std::string positionText(const Position& p);

}  // namespace velk::engine
