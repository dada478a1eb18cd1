/*
 * Implements the game's rules on a pair of bit masks, together with the text forms of moves and
 * positions. Legal moves and flipped discs come from the rules namespace; the functions here add
 * the checks on squares, passes and finished games. Most work on masks seen as player and
 * opponent, and play turns these back into black and white before handing over the turn.
 */
#include "engine/Position.h"

#include <bit>
#include <cctype>

#include "engine/Rules.h"

namespace velk::engine {

Position Position::start() {
    Position p;
    p.white = bit(27) | bit(36);  // D4, E5
    p.black = bit(28) | bit(35);  // E4, D5
    p.toMove = Side::Black;
    return p;
}

Bitboard legalMoves(Bitboard player, Bitboard opponent) { return rules::legalMoves(player, opponent); }

Bitboard flips(Bitboard player, Bitboard opponent, int square) {
    // The range test must come before bit(square), since shifting a 64-bit value by 64 or more is
    // undefined. It also makes kPass flip nothing.
    if (square < 0 || square > 63) return 0;
    if ((player | opponent) & bit(square)) return 0;
    return rules::flipsOn(player, opponent, square);
}

Bitboard legalMoves(const Position& p) { return legalMoves(p.mover(), p.opponent()); }

bool gameOver(const Position& p) {
    return legalMoves(p.mover(), p.opponent()) == 0 && legalMoves(p.opponent(), p.mover()) == 0;
}

bool play(Position& p, int move) {
    Bitboard mover = p.mover();
    Bitboard opp = p.opponent();
    if (move == kPass) {
        // A pass only when the side to move cannot play and its opponent can.
        if (legalMoves(mover, opp) != 0 || legalMoves(opp, mover) == 0) return false;
    } else {
        const Bitboard f = flips(mover, opp, move);
        // No flips covers an illegal square, an occupied one and a number off the board alike.
        // Nothing has been written to p yet, so a refused move leaves it unchanged.
        if (f == 0) return false;
        mover |= f | bit(move);
        opp &= ~f;
    }
    if (p.toMove == Side::Black) {
        p.black = mover;
        p.white = opp;
    } else {
        p.white = mover;
        p.black = opp;
    }
    p.toMove = other(p.toMove);
    return true;
}

int discDifference(const Position& p) { return rules::popCount(p.mover()) - rules::popCount(p.opponent()); }

int countEmpties(const Position& p) { return rules::popCount(p.empties()); }

int finalScore(const Position& p) {
    const int diff = discDifference(p);
    const int empties = countEmpties(p);
    // The winner takes the empty squares: 30 discs against 20 with 14 empty scores 10 + 14 = 24. A
    // tie stays 0 however many squares are empty.
    if (diff > 0) return diff + empties;
    if (diff < 0) return diff - empties;
    return 0;
}

namespace {

// Needs a depth of at least 1: the recursion stops at 1, or earlier where neither side can move.
// The two masks swap places on each ply, so the side to move always comes first.
std::uint64_t perftFrom(Bitboard player, Bitboard opponent, int depth) {
    const Bitboard moves = rules::legalMoves(player, opponent);
    if (!moves) {
        if (!rules::legalMoves(opponent, player)) return 0;
        // A forced pass uses up a ply without changing the discs, so at depth 1 it is itself the
        // single leaf.
        return depth == 1 ? 1 : perftFrom(opponent, player, depth - 1);
    }
    // On the last ply each legal move is one leaf, so counting the bits saves playing them.
    if (depth == 1) return static_cast<std::uint64_t>(rules::popCount(moves));
    std::uint64_t leaves = 0;
    for (Bitboard m = moves; m; m &= m - 1) {
        const int sq = std::countr_zero(m);
        const Bitboard f = rules::flipsOn(player, opponent, sq);
        // The flipped discs all belong to the opponent, so the exclusive or removes them from its
        // mask while they join the player's.
        leaves += perftFrom(opponent ^ f, player | f | bit(sq), depth - 1);
    }
    return leaves;
}

}  // namespace

std::uint64_t perft(const Position& p, int depth) {
    // Depth 0 counts the position itself, and must be caught here because perftFrom only tests for
    // depth 1.
    if (depth <= 0) return 1;
    return perftFrom(p.mover(), p.opponent(), depth);
}

std::string squareName(int move) {
    if (move == kPass) return "PA";
    if (move < 0 || move > 63) return "--";
    // The column is the remainder and the row the quotient: 19 gives column 3 and row 2, hence
    // "D3".
    return std::string{static_cast<char>('A' + move % 8), static_cast<char>('1' + move / 8)};
}

std::optional<int> parseMove(std::string_view text) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    if (text.size() == 2) {
        const char c = lower(text[0]);
        const char r = text[1];
        if (c >= 'a' && c <= 'h' && r >= '1' && r <= '8') return (r - '1') * 8 + (c - 'a');
        if (c == 'p' && (lower(r) == 'a' || lower(r) == 's')) return kPass;
    }
    if (text.size() == 4 && lower(text[0]) == 'p' && lower(text[1]) == 'a' && lower(text[2]) == 's' &&
        lower(text[3]) == 's')
        return kPass;
    return std::nullopt;
}

std::optional<Position> parsePosition(std::string_view text) {
    // The shortest valid text is 64 squares, one separator and the side to move. This check also
    // keeps the read of text[64] below in range.
    if (text.size() < 66) return std::nullopt;
    Position p;
    for (int i = 0; i < 64; ++i) {
        switch (text[static_cast<std::size_t>(i)]) {
            case 'X':
            case 'x':
            case '*': p.black |= bit(i); break;
            case 'O':
            case 'o': p.white |= bit(i); break;
            case '-':
            case '.': break;
            default: return std::nullopt;
        }
    }
    std::size_t at = 64;
    if (text[at] != ' ' && text[at] != '\t') return std::nullopt;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    // The text may be long enough and still end in blanks, with no side given.
    if (at >= text.size()) return std::nullopt;
    switch (text[at]) {
        case 'X':
        case 'x':
        case '*': p.toMove = Side::Black; break;
        case 'O':
        case 'o': p.toMove = Side::White; break;
        default: return std::nullopt;
    }
    ++at;
    // The side's letter must stand alone: the end, white space or a semicolon may follow it, and
    // whatever comes after that is ignored. "X;" passes, "XO" doesn't.
    if (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != ';') return std::nullopt;
    return p;
}

// Writes the form parsePosition reads, with a single space before the side to move.
std::string positionText(const Position& p) {
    std::string s(64, '-');
    for (int i = 0; i < 64; ++i) {
        if (p.black & bit(i))
            s[static_cast<std::size_t>(i)] = 'X';
        else if (p.white & bit(i))
            s[static_cast<std::size_t>(i)] = 'O';
    }
    s += p.toMove == Side::Black ? " X" : " O";
    return s;
}

}  // namespace velk::engine
