#pragma once
// The rules on bit masks, inline for the search. Position.cpp exposes them
// behind the public functions of Position.h.

#include <array>
#include <bit>
#include <cstdint>

#include "engine/Position.h"

namespace velk::engine::rules {

// Without a popcount instruction in the base x86-64 set, std::popcount is a
// library call; this inline form is faster than that call.
inline int popCount(Bitboard b) {
    b = b - ((b >> 1) & 0x5555555555555555ULL);
    b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
    b = (b + (b >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((b * 0x0101010101010101ULL) >> 56);
}

// Opponent discs that can sit inside a horizontal or diagonal run: columns
// A and H end every such run, so masking them off stops the shifts from
// wrapping from one row to the next.
constexpr Bitboard kInner = 0x7e7e7e7e7e7e7e7eULL;

template <int Shift>
constexpr Bitboard shifted(Bitboard b) {
    if constexpr (Shift > 0) {
        return b << Shift;
    } else {
        return b >> -Shift;
    }
}

// Squares reached by runs of opponent discs from the player's discs in one
// direction (Shift), by doubling steps.
template <int Shift>
inline Bitboard movesOneWay(Bitboard player, Bitboard runOk) {
    Bitboard run = shifted<Shift>(player) & runOk;
    run |= shifted<Shift>(run) & runOk;
    const Bitboard pairs = runOk & shifted<Shift>(runOk);
    run |= shifted<2 * Shift>(run) & pairs;
    run |= shifted<2 * Shift>(run) & pairs;
    return shifted<Shift>(run);
}

inline Bitboard legalMoves(Bitboard player, Bitboard opponent) {
    const Bitboard inner = opponent & kInner;
    const Bitboard moves = movesOneWay<1>(player, inner) | movesOneWay<-1>(player, inner) |
                           movesOneWay<8>(player, opponent) | movesOneWay<-8>(player, opponent) |
                           movesOneWay<9>(player, inner) | movesOneWay<-9>(player, inner) |
                           movesOneWay<7>(player, inner) | movesOneWay<-7>(player, inner);
    return moves & ~(player | opponent);
}

// The squares of the eight rays leaving each square (the square itself
// excluded): four that go up in bit order, four that go down.
struct Rays {
    std::array<Bitboard, 4> up{};
    std::array<Bitboard, 4> down{};
};

constexpr std::array<Rays, 64> makeRays() {
    std::array<Rays, 64> rays{};
    constexpr int dc[4] = {1, 0, 1, -1};  // east, south, south-east, south-west
    constexpr int dr[4] = {0, 1, 1, 1};
    for (int sq = 0; sq < 64; ++sq) {
        for (int d = 0; d < 4; ++d) {
            for (int sign = 1; sign >= -1; sign -= 2) {
                Bitboard ray = 0;
                int r = sq / 8 + sign * dr[d];
                int c = sq % 8 + sign * dc[d];
                while (r >= 0 && r < 8 && c >= 0 && c < 8) {
                    ray |= Bitboard{1} << (r * 8 + c);
                    r += sign * dr[d];
                    c += sign * dc[d];
                }
                (sign > 0 ? rays[static_cast<std::size_t>(sq)].up
                          : rays[static_cast<std::size_t>(sq)].down)[static_cast<std::size_t>(d)] = ray;
            }
        }
    }
    return rays;
}

inline constexpr std::array<Rays, 64> kRays = makeRays();

constexpr std::array<Bitboard, 64> makeNeighbours() {
    std::array<Bitboard, 64> n{};
    for (int sq = 0; sq < 64; ++sq)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = sq / 8 + dr;
                const int c = sq % 8 + dc;
                if ((dr || dc) && r >= 0 && r < 8 && c >= 0 && c < 8)
                    n[static_cast<std::size_t>(sq)] |= Bitboard{1} << (r * 8 + c);
            }
    return n;
}

// The up to eight squares around each square: a move needs an opponent disc there.
inline constexpr std::array<Bitboard, 64> kNeighbours = makeNeighbours();

// Along a ray going up: the first square that is not the opponent's closes
// the run when it is the player's.
inline Bitboard flipsUp(Bitboard player, Bitboard opponent, Bitboard ray) {
    const Bitboard stop = ray & ~opponent;
    const Bitboard first = stop & (0 - stop);
    const Bitboard between = (first - 1) & ray;
    return (first & player) ? between : 0;
}

inline Bitboard flipsDown(Bitboard player, Bitboard opponent, Bitboard ray) {
    const Bitboard stop = ray & ~opponent;
    const Bitboard first = Bitboard{1} << (63 - std::countl_zero(stop | 1));
    const Bitboard between = ray & (0 - (first << 1));
    return (first & player & ray) ? between : 0;
}

// Discs flipped by the player on an empty square (0 when the move is illegal).
inline Bitboard flipsOn(Bitboard player, Bitboard opponent, int square) {
    const Rays& r = kRays[static_cast<std::size_t>(square)];
    return flipsUp(player, opponent, r.up[0]) | flipsUp(player, opponent, r.up[1]) |
           flipsUp(player, opponent, r.up[2]) | flipsUp(player, opponent, r.up[3]) |
           flipsDown(player, opponent, r.down[0]) | flipsDown(player, opponent, r.down[1]) |
           flipsDown(player, opponent, r.down[2]) | flipsDown(player, opponent, r.down[3]);
}

}  // namespace velk::engine::rules
