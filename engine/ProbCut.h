#pragma once
// Multi-ProbCut: how the score of a deep search follows that of a shallow
// search of the same position, fitted on the archive's games for pairs of
// depths and stages of the game, and the cuts this lets the search make.
// The fitted numbers are built in (ProbCutTable.cpp, written by
// tools/probcut/fit_probcut); the kernel reads them through a ProbCutPlan.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace velk::engine {

// A stage of the game: four numbers of empty squares, 1-4 being stage 0.
inline constexpr int kProbCutStages = 15;
constexpr int probCutStage(int empties) { return std::clamp((empties - 1) / 4, 0, kProbCutStages - 1); }

// Midgame nodes of fewer plies are searched in full: a shallow test would
// cost about as much as the search it saves.
inline constexpr int kProbCutMidgameFrom = 3;

// The deepest midgame search the fits were made for.
inline constexpr int kProbCutDeepest = 14;
// The deep "depth" of a fit whose deep score is the exact one, in evaluation units.
inline constexpr int kProbCutToTheEnd = 64;

// Over the sampled positions of one stage: a search of `deep` plies scores
// about slope * (the score of a search of `shallow` plies) + offset, in
// evaluation units, and the residuals spread by sigma (their standard
// deviation).
struct ProbCutFit {
    int deep;
    int shallow;
    int stage;
    double slope;
    double offset;
    double sigma;
    int samples;
};

// The built-in fits, ordered by deep depth, shallow depth and stage.
std::span<const ProbCutFit> builtInProbCutFits();

// What the fits were made from, as the table's header says.
struct ProbCutOrigin {
    long games = 0;     // read from the archive
    int positions = 0;  // sampled and searched
    int perStage = 0;   // positions wanted in each stage
    int deepest = 0;    // the deepest midgame search
    int exactUpTo = 0;  // positions with at most this many empties also solved
};
ProbCutOrigin builtInProbCutOrigin();

// How selective a search is. Level 0 cuts nothing; each higher level cuts
// where the deep score predicted by a shallow search lies fewer spreads
// beyond the window.
inline constexpr int kSelectivityLevels = 6;
// The spreads of a level (0 for level 0, which cuts nothing).
double selectivitySpreads(int level);
// How sure a level's cuts are, in percent: the share of residuals within
// that many spreads of the fit, as the protocol reports it; 100 for level
// 0, the least sure level's for kPreparingSolve.
int selectivityPercent(int level);

// One test of a node: a null-window search of `shallow` plies at the
// shallow score that predicts a deep score beyond the window.
struct ProbCutCheck {
    int shallow = -1;  // -1: no test
    int slope = 0;     // in 1/kSlopeUnit
    int offset = 0;    // evaluation units
    int margin = 0;    // the level's spreads times sigma, evaluation units
    static constexpr int kSlopeUnit = 1024;

    // The least shallow score that predicts a deep one at or above beta.
    int above(int beta) const;
    // The greatest shallow score that predicts a deep one at or below alpha.
    int below(int alpha) const;
};

// Every test a level makes, by the node's depth (midgame) or its empty
// squares (the selective endgame solve) and stage; integers only, so that
// both builds of the kernel cut alike.
struct ProbCutPlan {
    // One test a node: a second, shallower one before it made the engine
    // no stronger in matches.
    static constexpr int kChecks = 1;
    static constexpr int kDepths = 61;
    using Checks = std::array<ProbCutCheck, kChecks>;

    int percent = 100;
    std::array<std::array<Checks, kProbCutStages>, kDepths> midgame{};
    std::array<Checks, kDepths> endgame{};

    const Checks& midgameChecks(int depth, int empties) const {
        return midgame[static_cast<std::size_t>(std::clamp(depth, 0, kDepths - 1))]
                      [static_cast<std::size_t>(probCutStage(empties))];
    }
    const Checks& endgameChecks(int empties) const {
        return endgame[static_cast<std::size_t>(std::clamp(empties, 0, kDepths - 1))];
    }
};

// The selective solve that only prepares an exact one (no clock, so the
// exact solve follows whatever happens): it cuts where the shallow score
// lies a fixed kPreparingMarginDiscs beyond the window. That made smaller
// exact trees than any spread of the fits; its entries count as sure as
// the least sure level's.
inline constexpr int kPreparingSolve = -1;
inline constexpr int kPreparingMarginDiscs = 8;

// The plan of a level made from the built-in fits (kPreparingSolve too);
// nullptr for level 0.
const ProbCutPlan* probCutPlan(int level);
// The same made from other fits (the tests' and the fitting tool's own).
ProbCutPlan makeProbCutPlan(std::span<const ProbCutFit> fits, int level);

}  // namespace velk::engine
