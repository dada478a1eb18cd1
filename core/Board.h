#pragma once
// The position of a game and the rules that change it.
// A Board is a 10 x 10 array: rows and columns 1..8 are the playing area,
// the ring around them is a border that stops every walk along a line.

#include <array>
#include <cstdint>

#include "core/Squares.h"

namespace velk {

using Colour = std::int16_t;  // kNoir or kBlanc

constexpr std::int16_t kVide = 0;
constexpr std::int16_t kBord = -1;
constexpr Colour kNoir = -3;
constexpr Colour kBlanc = -4;

// The eight neighbour offsets, always tried in this order.
constexpr std::array<int, 8> kDirections = {-1, 1, -10, 10, -9, 9, -11, 11};

struct Board {
    std::array<std::int16_t, 100> cells{};

    std::int16_t& operator[](int i) { return cells[static_cast<std::size_t>(i)]; }
    std::int16_t operator[](int i) const { return cells[static_cast<std::size_t>(i)]; }
    bool operator==(const Board&) const = default;
};

Colour Adversaire(Colour c);
void PosDepart(Board& b);
bool CoupLegal(const Board& b, int s, Colour c);
int NbCoupsLegaux(const Board& b, Colour c);
// Plays c on s in b and returns the number of discs flipped; 0 leaves b unchanged.
int JoueCoup(Board& b, int s, Colour c);

// Disc counts of a position.
int CompteCouleur(const Board& b, Colour c);

}  // namespace velk
