#pragma once
// The Elo difference a match's results show, with its 95% interval.

#include <optional>

namespace velk::match {

struct EloEstimate {
    double score = 0;  // points a game for the first engine, 0..1
    double elo = 0;    // first minus second; +-infinity at a score of 1 or 0
    double low = 0;    // the 95% interval
    double high = 0;
};

// Elo = -400 log10(1/s - 1) of a score s, infinite at 0 and 1.
double eloFromScore(double score);

// From the first engine's wins, draws and losses; nullopt without games.
std::optional<EloEstimate> estimateElo(int wins, int draws, int losses);

}  // namespace velk::match
