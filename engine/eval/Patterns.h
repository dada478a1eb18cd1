#pragma once
// The patterns of the evaluation: which squares each one reads, and how a
// position becomes the indices of its weights. Shared by the evaluation and
// by the tool that fits the weights, so both read positions the same way.
//
// Every pattern type is read on several images of the board (mirrored,
// flipped, transposed) with one gather routine, so all instances of a type
// share one weight table. Together with the ties of a type's own symmetry
// (see selfSymmetry) this makes the evaluation the same for all eight
// symmetries of a position.

#include <array>
#include <bit>
#include <cstdint>

#include "engine/Position.h"

namespace velk::engine::eval {

enum PatternType : int {
    kCorner3x3,  // A1 B1 C1 / A2 B2 C2 / A3 B3 C3
    kCorner2x5,  // A1..E1 / A2..E2
    kEdgeX,      // A1..H1 with B2 and G2
    kLine2,      // A2..H2
    kLine3,      // A3..H3
    kLine4,      // A4..H4
    kDiagonal8,  // A1..H8
    kDiagonal7,  // B1..H7
    kDiagonal6,  // C1..H6
    kDiagonal5,  // D1..H5
    kDiagonal4,  // E1..H4
    kPatternTypeCount
};

struct PatternInfo {
    int squares;    // length of the pattern
    int instances;  // how many times it lies on the board
};

inline constexpr std::array<PatternInfo, kPatternTypeCount> kPatterns{{
    {9, 4},
    {10, 8},
    {10, 4},
    {8, 4},
    {8, 4},
    {8, 4},
    {8, 2},
    {7, 4},
    {6, 4},
    {5, 4},
    {4, 4},
}};

constexpr int power3(int n) { return n == 0 ? 1 : 3 * power3(n - 1); }

constexpr int patternTableSize(int type) { return power3(kPatterns[static_cast<std::size_t>(type)].squares); }

constexpr std::array<int, kPatternTypeCount + 1> patternOffsets() {
    std::array<int, kPatternTypeCount + 1> o{};
    for (int t = 0; t < kPatternTypeCount; ++t)
        o[static_cast<std::size_t>(t) + 1] = o[static_cast<std::size_t>(t)] + patternTableSize(t);
    return o;
}
inline constexpr std::array<int, kPatternTypeCount + 1> kPatternOffset = patternOffsets();

constexpr int featureCount() {
    int n = 0;
    for (const PatternInfo& p : kPatterns) n += p.instances;
    return n;
}
// Pattern instances read in one position.
inline constexpr int kFeatureCount = featureCount();

// After the pattern tables each phase holds one weight per number of empty
// squares: the tempo and parity of the move, and the constant of the fit.
inline constexpr int kEmptiesOffset = kPatternOffset[kPatternTypeCount];
inline constexpr int kWeightsPerPhase = kEmptiesOffset + 61;

// A phase is a band of five numbers of empty squares (1..5, 6..10, ... 56..60;
// a full board counts with the first band).
inline constexpr int kEmptiesPerPhase = 5;
inline constexpr int kPhaseCount = 12;
// Boards of more than 60 empty squares (not reached in a game) count as 60.
constexpr int weightEmpties(int empties) { return empties > 60 ? 60 : empties; }
constexpr int phaseOfEmpties(int empties) { return empties <= 0 ? 0 : (weightEmpties(empties) - 1) / kEmptiesPerPhase; }

// Base-3 value of up to ten binary digits: bit k counts 3^k.
constexpr std::array<std::uint16_t, 1024> ternaryTable() {
    std::array<std::uint16_t, 1024> t{};
    for (int b = 0; b < 1024; ++b) {
        int v = 0;
        for (int k = 9; k >= 0; --k) v = v * 3 + ((b >> k) & 1);
        t[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(v);
    }
    return t;
}
inline constexpr std::array<std::uint16_t, 1024> kTernary = ternaryTable();

// Counting bits without a call: the portable build has no popcount
// instruction, and std::popcount then calls the runtime library.
constexpr int countBits(Bitboard x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

#if defined(__GNUC__)
#define VELK_EVAL_INLINE [[gnu::always_inline]] inline
#else
#define VELK_EVAL_INLINE inline
#endif

// Images of the board. Square (row, column) of the image holds what the
// board holds at the square the transformation maps there.
inline Bitboard flipVertical(Bitboard x) { return __builtin_bswap64(x); }
inline Bitboard mirrorHorizontal(Bitboard x) {
    x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
    x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
    return ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
}
inline Bitboard transpose(Bitboard x) {
    Bitboard t = 0x0F0F0F0F00000000ULL & (x ^ (x << 28));
    x ^= t ^ (t >> 28);
    t = 0x3333000033330000ULL & (x ^ (x << 14));
    x ^= t ^ (t >> 14);
    t = 0x5500550055005500ULL & (x ^ (x << 7));
    return x ^ t ^ (t >> 7);
}

// The gather routines: the squares of a pattern, on one image, as the low
// bits of a number in the pattern's digit order.
inline unsigned gatherCorner3x3(Bitboard x) {
    return static_cast<unsigned>((x & 0x7) | ((x >> 5) & 0x38) | ((x >> 10) & 0x1C0));
}
inline unsigned gatherCorner2x5(Bitboard x) { return static_cast<unsigned>((x & 0x1F) | ((x >> 3) & 0x3E0)); }
inline unsigned gatherEdgeX(Bitboard x) {
    return static_cast<unsigned>((x & 0xFF) | ((x >> 1) & 0x100) | ((x >> 5) & 0x200));
}
inline unsigned gatherRow(Bitboard x, int row) { return static_cast<unsigned>((x >> (8 * row)) & 0xFF); }
// The diagonal that starts on the top row at column 8 - length and runs down
// to the right.
inline unsigned gatherDiagonal(Bitboard x, int length) {
    constexpr Bitboard kMain = 0x8040201008040201ULL;
    const Bitboard rows = length == 8 ? ~Bitboard{0} : (Bitboard{1} << (8 * length)) - 1;
    return static_cast<unsigned>((((x >> (8 - length)) & kMain & rows) * 0x0101010101010101ULL) >> 56);
}

// The eight images of one side's discs.
struct Images {
    Bitboard b, v, h, hv, t, tv, th, thv;
    explicit Images(Bitboard x)
        : b(x),
          v(flipVertical(x)),
          h(mirrorHorizontal(x)),
          hv(flipVertical(h)),
          t(transpose(x)),
          tv(flipVertical(t)),
          th(mirrorHorizontal(t)),
          thv(flipVertical(th)) {}
};

// Calls sink(index) with the weight index of every pattern instance of the
// position, for the player to move: offset of its type + base-3 value of
// its squares (0 empty, 1 player, 2 opponent).
template <class Sink>
VELK_EVAL_INLINE void forEachFeature(Bitboard player, Bitboard opponent, Sink&& sink) {
    const Images p(player);
    const Images o(opponent);
    auto put = [&](int type, unsigned pBits, unsigned oBits) {
        sink(static_cast<std::uint32_t>(kPatternOffset[static_cast<std::size_t>(type)] + kTernary[pBits] +
                                        2 * kTernary[oBits]));
    };
    // Corner blocks: one image per corner (the block is its own transpose).
    put(kCorner3x3, gatherCorner3x3(p.b), gatherCorner3x3(o.b));
    put(kCorner3x3, gatherCorner3x3(p.v), gatherCorner3x3(o.v));
    put(kCorner3x3, gatherCorner3x3(p.h), gatherCorner3x3(o.h));
    put(kCorner3x3, gatherCorner3x3(p.hv), gatherCorner3x3(o.hv));
    // 2x5 blocks: one image each, all eight.
    put(kCorner2x5, gatherCorner2x5(p.b), gatherCorner2x5(o.b));
    put(kCorner2x5, gatherCorner2x5(p.v), gatherCorner2x5(o.v));
    put(kCorner2x5, gatherCorner2x5(p.h), gatherCorner2x5(o.h));
    put(kCorner2x5, gatherCorner2x5(p.hv), gatherCorner2x5(o.hv));
    put(kCorner2x5, gatherCorner2x5(p.t), gatherCorner2x5(o.t));
    put(kCorner2x5, gatherCorner2x5(p.tv), gatherCorner2x5(o.tv));
    put(kCorner2x5, gatherCorner2x5(p.th), gatherCorner2x5(o.th));
    put(kCorner2x5, gatherCorner2x5(p.thv), gatherCorner2x5(o.thv));
    // Edges and lines: top, bottom, left and right.
    put(kEdgeX, gatherEdgeX(p.b), gatherEdgeX(o.b));
    put(kEdgeX, gatherEdgeX(p.v), gatherEdgeX(o.v));
    put(kEdgeX, gatherEdgeX(p.t), gatherEdgeX(o.t));
    put(kEdgeX, gatherEdgeX(p.tv), gatherEdgeX(o.tv));
    for (int row = 1; row <= 3; ++row) {
        const int type = kLine2 + row - 1;
        put(type, gatherRow(p.b, row), gatherRow(o.b, row));
        put(type, gatherRow(p.v, row), gatherRow(o.v, row));
        put(type, gatherRow(p.t, row), gatherRow(o.t, row));
        put(type, gatherRow(p.tv, row), gatherRow(o.tv, row));
    }
    // Diagonals: the long ones on the board and its mirror; the shorter
    // ones on both sides of each.
    put(kDiagonal8, gatherDiagonal(p.b, 8), gatherDiagonal(o.b, 8));
    put(kDiagonal8, gatherDiagonal(p.h, 8), gatherDiagonal(o.h, 8));
    for (int length = 7; length >= 4; --length) {
        const int type = kDiagonal8 + 8 - length;
        put(type, gatherDiagonal(p.b, length), gatherDiagonal(o.b, length));
        put(type, gatherDiagonal(p.t, length), gatherDiagonal(o.t, length));
        put(type, gatherDiagonal(p.h, length), gatherDiagonal(o.h, length));
        put(type, gatherDiagonal(p.v, length), gatherDiagonal(o.v, length));
    }
}

inline void computeFeatures(Bitboard player, Bitboard opponent, std::uint32_t* out) {
    int n = 0;
    forEachFeature(player, opponent, [&](std::uint32_t index) { out[n++] = index; });
}

// The evaluation with one phase's weights (kWeightsPerPhase values), in
// 1/kEvalScale discs, before any clamping.
VELK_EVAL_INLINE int weightedSum(const std::int16_t* phaseWeights, Bitboard player, Bitboard opponent) {
    int score = phaseWeights[kEmptiesOffset + weightEmpties(countBits(~(player | opponent)))];
    forEachFeature(player, opponent, [&](std::uint32_t index) { score += phaseWeights[index]; });
    return score;
}

// The permutation of a pattern's digits that maps the pattern onto itself
// under a symmetry of the board (digit k goes to selfSymmetry[k]); the
// identity for the 2x5 blocks, which have none.
std::array<int, 10> selfSymmetry(int type);
// The index of the same configuration read through that symmetry: weights
// at both indices must be equal.
int symmetricIndex(int type, int index);

}  // namespace velk::engine::eval
