#pragma once
// Fitting multi-ProbCut's relations (engine/ProbCut.h): positions sampled
// from games across the stages, each searched by the plain midgame search
// at every depth up to the deepest (and solved exactly near the end), then
// for each pair of depths and each stage a least-squares line from the
// shallow score to the deep one, with the spread of its residuals. Plain
// C++; the tool fit_probcut feeds it from the archive and writes the
// engine's table with tableSource().

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/Position.h"
#include "engine/ProbCut.h"

namespace velk::probcutfit {

struct Settings {
    int perStage = 150;  // positions sampled in each stage
    int deepest = engine::kProbCutDeepest;
    int exactUpTo = 24;  // positions with at most this many empties are also solved
};

// Up to perStage distinct positions of each stage from the games (moves as
// the archive stores them: squares 11..88, passes left out, 0 after the
// last), the side to move having a move; the same games give the same
// positions in the same order. Games that cannot be replayed are skipped.
std::vector<engine::Position> samplePositions(const std::vector<std::vector<std::uint8_t>>& games, int perStage);

struct ScoredPosition {
    engine::Position position;
    int empties = 0;
    // Index d: the plain search's score at depth d (evaluation units), for
    // d up to the deepest or the empty squares, whichever is less.
    std::vector<int> depthScores;
    // The same on the endgame order's evaluation (engine/Evaluation.h), the
    // one the selective solve's cuts search with, when solved: what the
    // relations to the exact score are fitted on.
    std::vector<int> orderScores;
    bool solved = false;
    int exactScore = 0;  // discs times kEvalScale, when solved
};

// Every position searched on `threads` threads, each position alone on a
// cleared table, so the scores do not depend on the threads.
// progress(done, total) is called now and then from the calling thread.
std::vector<ScoredPosition> scorePositions(const std::vector<engine::Position>& positions, const Settings& settings,
                                           int threads, const std::function<void(int, int)>& progress = {});

struct LineFit {
    double slope = 0;
    double offset = 0;
    double sigma = 0;  // the residuals' standard deviation, two degrees of freedom spent
    int samples = 0;
};
// Least squares y = slope * x + offset over the points; samples 0 when
// fewer than three points or x does not vary.
LineFit fitLine(std::span<const double> x, std::span<const double> y);

// The fits of every pair of depths (deep 2..deepest, shallow below it, and
// kProbCutToTheEnd against the exact scores) in every stage with enough
// positions, in the table's order; the numbers rounded as the table writes
// them.
std::vector<engine::ProbCutFit> fitRelations(const std::vector<ScoredPosition>& scored, int deepest);

// A checksum of the fits' numbers as written.
std::uint64_t fitsChecksum(std::span<const engine::ProbCutFit> fits);

// The C++ source of engine/ProbCutTable.cpp holding the fits.
// origin: what the fits were made from, as its header says.
std::string tableSource(std::span<const engine::ProbCutFit> fits, const engine::ProbCutOrigin& origin);

}  // namespace velk::probcutfit
