#pragma once
// Fitting the evaluation's weights by least squares: samples of positions
// with the final disc difference they should predict, one phase at a time.
// Plain C++; the tool fit_eval feeds it from the archive.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Position.h"

namespace velk::evalfit {

using engine::Bitboard;

struct Sample {
    Bitboard player = 0;  // the side to move
    Bitboard opponent = 0;
    float target = 0;  // disc difference for the player at the end
    float weight = 1;  // how much its squared error counts in the fit
};

struct FitSettings {
    double ridge = 30.0;   // penalty on the square of every pattern weight
    int iterations = 300;  // conjugate-gradient steps
};

struct FitResult {
    // kWeightsPerPhase values in discs, symmetric configurations equal.
    std::vector<double> weights;
    // Weighted sum of squared errors plus the penalty, before each step and
    // at the end.
    std::vector<double> objective;
};

// Ridge least squares on the samples (all of one phase), each squared error
// counting its sample's weight, by conjugate gradients on the normal
// equations; the same samples give the same weights.
FitResult fitPhase(const std::vector<Sample>& samples, const FitSettings& settings);

// The weights in 1/kEvalScale discs, rounded and kept within 16 bits.
std::vector<std::int16_t> quantize(const std::vector<double>& weights);

// The positions of an archive game before each of its moves, the side to
// move having a move; the moves are squares 11..88 (10 x row + column), a
// pass left out, ending at the first 0. nullopt when a move is illegal.
struct Replay {
    std::vector<engine::Position> positions;
    engine::Position last;  // after the last move
};
std::optional<Replay> replayGame(std::span<const std::uint8_t> moves);

// Years divisible by 5 are held out of the fit, to measure it; the
// generated positions start from the other years' games only.
constexpr bool heldOutYear(int year) { return year % 5 == 0; }

// The archive's theoretical score is the perfect-play result of the game's
// position at this many empty squares.
inline constexpr int kTheoreticalEmpties = 24;

// The samples of one archive game. A position with kTheoreticalEmpties or
// more empty squares aims at the theoretical score (when the record has one
// and the game got that far), a later one at the final score of the game as
// played (only when the game was played to its end).
struct GameSamples {
    bool replayed = false;    // false: an illegal move or a bad score, no samples
    bool finished = false;    // played until neither side could move
    bool theoryUsed = false;  // the theoretical score was valid
    bool scoreAgrees = true;  // a finished game's final discs match its record
    struct Item {
        int empties;
        Sample sample;
        float finalScore;  // for the player; NaN when the game is unfinished
    };
    std::vector<Item> items;
};
// Scores as the archive stores them: black's discs, 0..64.
// theoryDownTo: positions with at least that many empties aim at the
// theoretical score (default: those before it was computed).
GameSamples gameSamples(std::span<const std::uint8_t> moves, int blackDiscs, int blackTheoreticalDiscs,
                        int theoryDownTo = kTheoreticalEmpties);

}  // namespace velk::evalfit
