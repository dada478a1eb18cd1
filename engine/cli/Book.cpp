/*
 * Keeps an opening book as a map from positions to the moves its lines play there. Reading plays
 * the lines out from the start position and records a move under the position before it, in the
 * text's own orientation only. A lookup therefore turns the asked position through the symmetries
 * until one is in the map, and turns the moves found back.
 */
#include "engine/cli/Book.h"

#include <bit>
#include <string>

#include "engine/TranspositionTable.h"
#include "engine/eval/Patterns.h"

namespace velk::engine::cli {

namespace {

// The board under symmetry t: bit 2 exchanges rows and columns, then bit 0
// mirrors the columns and bit 1 the rows; imageBack undoes it.
Bitboard image(int t, Bitboard b) {
    if (t & 4) b = eval::transpose(b);
    if (t & 1) b = eval::mirrorHorizontal(b);
    if (t & 2) b = eval::flipVertical(b);
    return b;
}

// Takes the steps of image in reverse: for t = 5 image transposes and then mirrors, so this
// mirrors and then transposes. The other order would end in a different symmetry.
Bitboard imageBack(int t, Bitboard b) {
    if (t & 2) b = eval::flipVertical(b);
    if (t & 1) b = eval::mirrorHorizontal(b);
    if (t & 4) b = eval::transpose(b);
    return b;
}

}  // namespace

std::size_t OpeningLines::Hash::operator()(const Position& p) const {
    return static_cast<std::size_t>(positionKey(p.black, p.white).bucket) ^ static_cast<std::size_t>(p.toMove);
}

OpeningLines OpeningLines::read(std::istream& in) {
    OpeningLines book;
    auto record = [&book](const Position& p, int move) {
        auto& moves = book.index_[p];
        for (auto& m : moves)
            if (m.move == move) {
                ++m.lines;
                return;
            }
        moves.push_back(BookMove{move, 1});
    };
    const int f5 = *parseMove("F5");
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2 || line[0] == ';') continue;
        ++book.lines_;
        Position p = Position::start();
        record(p, f5);
        play(p, f5);
        for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
            const char letter = line[i];
            const char digit = line[i + 1];
            if (letter < 'A' || letter > 'H' || digit < '1' || digit > '8') break;
            // D6 gives 5 * 8 + 3 = 43.
            const int move = (digit - '1') * 8 + (letter - 'A');
            Position next = p;
            // Played on a copy, because the move is recorded under the position before it.
            if (!play(next, move)) break;
            record(p, move);
            p = next;
        }
    }
    return book;
}

std::vector<BookMove> OpeningLines::movesFor(const Position& p) const {
    for (int t = 0; t < 8; ++t) {
        const Position seen{image(t, p.black), image(t, p.white), p.toMove};
        const auto it = index_.find(seen);
        if (it == index_.end()) continue;
        std::vector<BookMove> moves = it->second;
        // The move belongs to the turned board, so it goes back as a one-disc board whose only set
        // bit is the square.
        for (auto& m : moves) m.move = std::countr_zero(imageBack(t, bit(m.move)));
        return moves;
    }
    return {};
}

// For /usr/games/velk-engine the second place is /usr/share/games/velk/velk.BIB.
std::vector<std::filesystem::path> bookPlaces(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    const std::filesystem::path shared = folder.filename() == "games" ? "share/games/velk" : "share/velk";
    return {folder / "velk.BIB", (folder.parent_path() / shared / "velk.BIB").lexically_normal()};
}

}  // namespace velk::engine::cli
