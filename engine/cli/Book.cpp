#include "engine/cli/Book.h"

#include <bit>
#include <string>
#include <utility>

namespace velk::engine::cli {

namespace {

// Square `sq` under symmetry t: bit 2 exchanges rows and columns, then bit 0
// mirrors the columns and bit 1 the rows.
int mapSquare(int t, int sq) {
    int x = sq % 8;
    int y = sq / 8;
    if (t & 4) std::swap(x, y);
    if (t & 1) x = 7 - x;
    if (t & 2) y = 7 - y;
    return y * 8 + x;
}

Bitboard mapMask(int t, Bitboard b) {
    Bitboard out = 0;
    for (; b; b &= b - 1) out |= bit(mapSquare(t, std::countr_zero(b)));
    return out;
}

int unmapSquare(int t, int sq) {
    for (int s = 0; s < 64; ++s)
        if (mapSquare(t, s) == sq) return s;
    return sq;
}

}  // namespace

std::size_t OpeningLines::Hash::operator()(const Position& p) const {
    return std::hash<Bitboard>{}(p.black * 0x9E3779B97F4A7C15ULL ^ p.white) ^ static_cast<std::size_t>(p.toMove);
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
            const int move = (digit - '1') * 8 + (letter - 'A');
            Position next = p;
            if (!play(next, move)) break;
            record(p, move);
            p = next;
        }
    }
    return book;
}

std::vector<BookMove> OpeningLines::movesFor(const Position& p) const {
    for (int t = 0; t < 8; ++t) {
        const Position seen{mapMask(t, p.black), mapMask(t, p.white), p.toMove};
        const auto it = index_.find(seen);
        if (it == index_.end()) continue;
        std::vector<BookMove> moves = it->second;
        for (auto& m : moves) m.move = unmapSquare(t, m.move);
        return moves;
    }
    return {};
}

}  // namespace velk::engine::cli
