#pragma once
// The program's opening book (velk.BIB: lines of square names from the
// second move on, the first move F5 left out, ';' lines are comments) as
// velk-engine consults it: every position on a line, in any of the board's
// eight symmetries, with the moves the lines play there, first line first.

#include <cstddef>
#include <filesystem>
#include <istream>
#include <unordered_map>
#include <vector>

#include "engine/Position.h"

namespace velk::engine::cli {

struct BookMove {
    int move = kNoMove;
    int lines = 0;  // book lines that play it there
};

class OpeningLines {
public:
    // Reads the book's text; a pair that is not a square, or a move that is
    // not legal, ends its line there.
    static OpeningLines read(std::istream& in);

    // The book's moves for the position, the first line's first; empty when
    // no line passes through it.
    std::vector<BookMove> movesFor(const Position& p) const;
    std::size_t lineCount() const { return lines_; }

private:
    struct Hash {
        std::size_t operator()(const Position& p) const;
    };
    std::unordered_map<Position, std::vector<BookMove>, Hash> index_;
    std::size_t lines_ = 0;
};

// Where velk-engine looks for the book, in order: beside the executable,
// then where an install puts it, as velk does: ../share/games/velk beside
// a folder named games, ../share/velk beside any other.
std::vector<std::filesystem::path> bookPlaces(const std::filesystem::path& executable);

}  // namespace velk::engine::cli
