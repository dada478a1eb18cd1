#pragma once
// The 64 playing squares in their two numberings: the board's square
// 10 x row + column (rows and columns 1..8, so A1 = 11, H8 = 88) and the
// index 8 x (row - 1) + (column - 1) (0..63, row by row from A1). Rows and
// columns given to or taken from these are 0..7.

#include <array>
#include <cstdint>

namespace velk {

using Square = std::int16_t;  // 11..88, or 0 for a pass / no square

constexpr int kNbCases = 64;

// True for the 64 squares of the playing area.
constexpr bool EstCase(int s) { return s >= 11 && s <= 88 && s % 10 != 0 && s % 10 != 9; }

constexpr Square CaseDe(int ligne, int colonne) { return static_cast<Square>(10 * (ligne + 1) + colonne + 1); }
constexpr int LigneDeCase(int s) { return s / 10 - 1; }
constexpr int ColonneDeCase(int s) { return s % 10 - 1; }

constexpr int IndexDe(int ligne, int colonne) { return 8 * ligne + colonne; }
constexpr int LigneDIndex(int k) { return k / 8; }
constexpr int ColonneDIndex(int k) { return k % 8; }

constexpr Square CaseDeIndex(int k) { return CaseDe(LigneDIndex(k), ColonneDIndex(k)); }
constexpr int IndexDeCase(int s) { return IndexDe(LigneDeCase(s), ColonneDeCase(s)); }

// The 64 squares in increasing order (A1..H1, A2..H2, ... A8..H8), the order
// in which every walk over the board visits them.
inline constexpr std::array<Square, kNbCases> CasesDuPlateau = [] {
    std::array<Square, kNbCases> cases{};
    for (int k = 0; k < kNbCases; ++k) cases[static_cast<std::size_t>(k)] = CaseDeIndex(k);
    return cases;
}();

static_assert(CaseDeIndex(0) == 11 && CaseDeIndex(63) == 88 && IndexDeCase(44) == 27);
static_assert(EstCase(18) && !EstCase(19) && !EstCase(20) && !EstCase(89) && !EstCase(10));

}  // namespace velk
