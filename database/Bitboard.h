#pragma once
// The 64 playing squares as bits (A1 = bit 0, H1 = bit 7, H8 = bit 63), for
// the walks that replay every stored game.

#include <array>
#include <cstdint>

#include "core/Squares.h"

namespace velk {

using Bits = std::uint64_t;

namespace bitboard {

// Bit of each byte a game file may hold; -1 for a byte that is not a square.
constexpr std::array<std::int8_t, 256> kBitDeCase = [] {
    std::array<std::int8_t, 256> t{};
    for (int v = 0; v < 256; ++v)
        t[static_cast<std::size_t>(v)] = EstCase(v) ? static_cast<std::int8_t>(IndexDeCase(v)) : std::int8_t{-1};
    return t;
}();

// The same as a one-bit mask; 0 for a byte that is not a square.
constexpr std::array<Bits, 256> kMasqueDeCase = [] {
    std::array<Bits, 256> t{};
    for (std::size_t v = 0; v < 256; ++v) t[v] = kBitDeCase[v] < 0 ? 0 : Bits{1} << kBitDeCase[v];
    return t;
}();

constexpr Bits kPasColA = ~0x0101010101010101ULL;
constexpr Bits kPasColH = ~0x8080808080808080ULL;

// One step in each of the eight directions, without wrapping round a row.
template <int D>
constexpr Bits Pas(Bits x) {
    if constexpr (D == 1) return (x << 1) & kPasColA;
    if constexpr (D == -1) return (x >> 1) & kPasColH;
    if constexpr (D == 8) return x << 8;
    if constexpr (D == -8) return x >> 8;
    if constexpr (D == 9) return (x << 9) & kPasColA;
    if constexpr (D == -9) return (x >> 9) & kPasColH;
    if constexpr (D == 7) return (x << 7) & kPasColH;
    if constexpr (D == -7) return (x >> 7) & kPasColA;
    return 0;
}

template <int D>
constexpr Bits FlipsDir(Bits move, Bits own, Bits opp) {
    Bits f = 0;
    Bits x = Pas<D>(move);
    while (x & opp) {
        f |= x;
        x = Pas<D>(x);
    }
    return (x & own) ? f : 0;
}

// The discs a move on an empty square turns over (none: the move is illegal).
constexpr Bits Flips(Bits move, Bits own, Bits opp) {
    return FlipsDir<1>(move, own, opp) | FlipsDir<-1>(move, own, opp) | FlipsDir<8>(move, own, opp) |
           FlipsDir<-8>(move, own, opp) | FlipsDir<9>(move, own, opp) | FlipsDir<-9>(move, own, opp) |
           FlipsDir<7>(move, own, opp) | FlipsDir<-7>(move, own, opp);
}

template <int D>
constexpr Bits MovesDir(Bits own, Bits opp, Bits empty) {
    Bits t = Pas<D>(own) & opp;
    for (int i = 0; i < 5; ++i) t |= Pas<D>(t) & opp;
    return Pas<D>(t) & empty;
}

// Every legal move of the side owning `own`.
constexpr Bits Moves(Bits own, Bits opp) {
    const Bits e = ~(own | opp);
    return MovesDir<1>(own, opp, e) | MovesDir<-1>(own, opp, e) | MovesDir<8>(own, opp, e) | MovesDir<-8>(own, opp, e) |
           MovesDir<9>(own, opp, e) | MovesDir<-9>(own, opp, e) | MovesDir<7>(own, opp, e) | MovesDir<-7>(own, opp, e);
}

// A position as the database replays it; `noirJoue` tells whose turn it is.
struct Position {
    Bits noir = 0x0000000810000000ULL;   // E4 and D5
    Bits blanc = 0x0000001008000000ULL;  // D4 and E5
    bool noirJoue = true;
};

// Plays one stored move byte the way the position test does: for the side
// to move, or, when it flips nothing for that side (a pass the file left
// out), for the other side, the turn then going back. A byte that is not a
// square, or a move illegal for both, changes nothing. Returns the bit
// played, 0 when nothing was.
constexpr Bits JoueOctet(Position& p, std::uint8_t octet) {
    const int bit = kBitDeCase[octet];
    if (bit < 0) return 0;
    const Bits m = Bits{1} << bit;
    if ((p.noir | p.blanc) & m) return 0;
    Bits& own = p.noirJoue ? p.noir : p.blanc;
    Bits& opp = p.noirJoue ? p.blanc : p.noir;
    if (const Bits f = Flips(m, own, opp)) {
        own |= f | m;
        opp &= ~f;
        p.noirJoue = !p.noirJoue;
        return m;
    }
    if (const Bits f = Flips(m, opp, own)) {
        opp |= f | m;
        own &= ~f;
        return m;
    }
    return 0;
}

}  // namespace bitboard

}  // namespace velk
