#pragma once
// The computer's move and the evaluation of a position. This version has no
// analysis: both take the census of the position and tell the user so.

#include <array>
#include <cstdint>

#include "core/Board.h"

class Messages;
class CurrentGame;

// The 64 squares in the order a computation visits them.
constexpr std::array<Square, 64> OrdreCases = {
    11, 18, 81, 88, 33, 36, 63, 66, 34, 35, 43, 46, 53, 56, 64, 65, 24, 25, 42, 47, 52, 57,
    74, 75, 13, 16, 31, 38, 61, 68, 83, 86, 23, 26, 32, 37, 62, 67, 73, 76, 14, 15, 41, 48,
    51, 58, 84, 85, 44, 45, 54, 55, 12, 21, 17, 28, 71, 78, 82, 87, 22, 27, 72, 77};

constexpr int kMaxCoupsLegaux = 40;

extern const char* const kMessagePreliminaire;

struct Census {
    Board work{};
    Colour toMove = kNoir;
    Colour opponent = kBlanc;
    std::int16_t discDifference = 0;
    std::array<Square, 64> empties{};
    int emptyCount = 0;
    std::array<Square, kMaxCoupsLegaux> legal{};
    int legalCount = 0;
};

class Analysis {
public:
    Census census;
    bool StopCalcul = true;

    void Recensement(const CurrentGame& game);
    bool CoupPossible(int s, Colour c) const;
    // The computer's move; the placeholder leaves `move` as the caller set it.
    void CoupOrdi(const CurrentGame& game, Messages& messages, std::int16_t& move);
    void EvalPos(const CurrentGame& game, Messages& messages);
};
