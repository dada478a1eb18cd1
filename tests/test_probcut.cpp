// Multi-ProbCut: the fit of its relations (tools/probcut), the table the
// engine builds in, and the cuts a level makes of them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Evaluation.h"
#include "engine/ProbCut.h"
#include "tools/probcut/ProbCutFitting.h"

using namespace velk;
using namespace velk::engine;

#ifndef VELK_PROBCUT_TABLE_PATH
#error "VELK_PROBCUT_TABLE_PATH names the committed engine/ProbCutTable.cpp"
#endif

namespace {

// A whole game as the archive stores its moves (10 x row + column, from
// 11), each side playing its `pick`-th legal move (counted from A1, modulo
// the number of moves); passes left out.
std::vector<std::uint8_t> ArchiveGame(unsigned pick) {
    std::vector<std::uint8_t> moves;
    Position p = Position::start();
    while (!gameOver(p)) {
        const Bitboard legal = legalMoves(p);
        if (!legal) {
            play(p, kPass);
            continue;
        }
        Bitboard m = legal;
        for (unsigned skip = pick % static_cast<unsigned>(std::popcount(legal)); skip > 0; --skip) m &= m - 1;
        const int sq = std::countr_zero(m);
        moves.push_back(static_cast<std::uint8_t>((sq / 8 + 1) * 10 + sq % 8 + 1));
        play(p, sq);
        pick = pick * 7 + 3;  // wraps around
    }
    moves.push_back(0);
    return moves;
}

}  // namespace

TEST(ProbCutFit, ALineThroughKnownPointsComesBack) {
    // y = 0.9 x + 30, each x once 50 above the line and once 50 below: the
    // residuals are +-50, uncorrelated with x.
    std::vector<double> x, y;
    for (int i = -10; i <= 10; ++i) {
        for (const int side : {1, -1}) {
            x.push_back(i * 100.0);
            y.push_back(0.9 * i * 100.0 + 30 + side * 50.0);
        }
    }
    const probcutfit::LineFit f = probcutfit::fitLine(x, y);
    EXPECT_EQ(f.samples, 42);
    EXPECT_NEAR(f.slope, 0.9, 1e-12);
    EXPECT_NEAR(f.offset, 30, 1e-9);
    EXPECT_NEAR(f.sigma, 50 * std::sqrt(42.0 / 40.0), 1e-9);
    // Too few points, or x that never varies, fit nothing.
    EXPECT_EQ(probcutfit::fitLine(std::vector<double>{1, 2}, std::vector<double>{1, 2}).samples, 0);
    EXPECT_EQ(probcutfit::fitLine(std::vector<double>(5, 3.0), std::vector<double>{1, 2, 3, 4, 5}).samples, 0);
}

TEST(ProbCutFit, TheSameGamesGiveTheSameTableOnAnyThreads) {
    // Eight games, and one whose first move is no square.
    std::vector<std::vector<std::uint8_t>> games;
    for (unsigned pick = 0; pick < 8; ++pick) games.push_back(ArchiveGame(pick));
    games.push_back({99, 0});
    const auto positions = probcutfit::samplePositions(games, 4);
    EXPECT_EQ(positions, probcutfit::samplePositions(games, 4));
    ASSERT_GE(positions.size(), 40u);
    for (const Position& p : positions) EXPECT_NE(legalMoves(p), 0u);

    probcutfit::Settings settings;
    settings.perStage = 4;
    settings.deepest = 4;
    settings.exactUpTo = 10;
    const auto one = probcutfit::scorePositions(positions, settings, 1);
    const auto three = probcutfit::scorePositions(positions, settings, 3);
    ASSERT_EQ(one.size(), positions.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].position, positions[i]);
        EXPECT_EQ(one[i].depthScores, three[i].depthScores) << i;
        EXPECT_EQ(one[i].exactScore, three[i].exactScore) << i;
        EXPECT_EQ(one[i].solved, one[i].empties <= 10);
        EXPECT_EQ(static_cast<int>(one[i].depthScores.size()), std::min(one[i].empties, 4) + 1);
        // Depth 0 is the evaluation itself; the solved positions' scores on
        // the endgame order's evaluation, for the relations to exact scores.
        EXPECT_EQ(one[i].depthScores[0], evaluate(positions[i].mover(), positions[i].opponent()));
        EXPECT_EQ(one[i].orderScores, three[i].orderScores) << i;
        EXPECT_EQ(one[i].orderScores.size(), one[i].solved ? one[i].depthScores.size() : 0u) << i;
        if (one[i].solved) {
            EXPECT_EQ(one[i].orderScores[0], evaluateForEndgameOrder(positions[i].mover(), positions[i].opponent()));
        }
    }
    const ProbCutOrigin origin{9, static_cast<int>(positions.size()), 4, 4, 10};
    const auto fits = probcutfit::fitRelations(one, settings.deepest);
    ASSERT_FALSE(fits.empty());
    EXPECT_EQ(probcutfit::tableSource(fits, origin),
              probcutfit::tableSource(probcutfit::fitRelations(three, settings.deepest), origin));
    // Every fit in the table's order, with the end's against exact scores.
    bool toTheEnd = false;
    for (std::size_t i = 0; i < fits.size(); ++i) {
        EXPECT_LT(fits[i].shallow, std::min(fits[i].deep, settings.deepest));
        EXPECT_GE(fits[i].samples, 3);
        toTheEnd |= fits[i].deep == kProbCutToTheEnd;
        if (i > 0) {
            const auto& a = fits[i - 1];
            const auto& b = fits[i];
            EXPECT_LT(std::tie(a.deep, a.shallow, a.stage), std::tie(b.deep, b.shallow, b.stage));
        }
    }
    EXPECT_TRUE(toTheEnd);
}

TEST(ProbCutFit, TheBuiltInTableIsWhatTheToolWrote) {
    std::ifstream file(VELK_PROBCUT_TABLE_PATH, std::ios::binary);
    ASSERT_TRUE(file) << VELK_PROBCUT_TABLE_PATH;
    std::ostringstream text;
    text << file.rdbuf();
    const auto fits = builtInProbCutFits();
    EXPECT_EQ(probcutfit::tableSource(fits, builtInProbCutOrigin()), text.str());
    // The levels the engine searches at find tests for the usual depths.
    ASSERT_FALSE(fits.empty());
    const ProbCutPlan* plan = probCutPlan(kSelectivityLevels - 1);
    ASSERT_TRUE(plan);
    for (int depth = kProbCutMidgameFrom; depth <= kProbCutDeepest; ++depth)
        for (const int empties : {24, 36, 48})
            EXPECT_GE(plan->midgameChecks(depth, empties)[0].shallow, 0) << depth << " " << empties;
    for (const int empties : {12, 18, 24, 30}) EXPECT_GE(plan->endgameChecks(empties)[0].shallow, 0) << empties;
}

TEST(ProbCutPlan, BoundsOfTheShallowSearch) {
    // deep = slope * shallow + offset, a cut needing margin beyond the window.
    const struct {
        double slope;
        double offset;
        double sigma;
        int level;
        int beta;
        int above;  // least shallow score predicting a deep one >= beta
        int alpha;
        int below;  // greatest shallow score predicting a deep one <= alpha
    } cases[] = {
        {1.0, 0, 100, 2, 0, 200, 0, -200},       // 2 spreads
        {0.5, 0, 100, 2, 0, 400, 0, -400},       // halved: twice as far
        {1.0, 50, 100, 2, 0, 150, 0, -250},      // the offset moves both
        {2.0, 0, 1, 2, 1, 2, -1, -2},            // (1 + 2) / 2 up, (-1 - 2) / 2 down
        {1.0, 0, 100, 5, -300, -190, 300, 190},  // 1.1 spreads
    };
    for (const auto& c : cases) {
        const ProbCutFit fit{8, 4, probCutStage(30), c.slope, c.offset, c.sigma, 100};
        const ProbCutPlan plan = makeProbCutPlan(std::span(&fit, 1), c.level);
        const ProbCutCheck& check = plan.midgameChecks(8, 30)[0];
        ASSERT_EQ(check.shallow, 4);
        EXPECT_EQ(check.above(c.beta), c.above) << c.slope << " " << c.offset;
        EXPECT_EQ(check.below(c.alpha), c.below) << c.slope << " " << c.offset;
        // Other depths and stages have no fit, so no test.
        EXPECT_LT(plan.midgameChecks(9, 30)[0].shallow, 0);
        EXPECT_LT(plan.midgameChecks(8, 50)[0].shallow, 0);
    }
    // Level 0 cuts nothing; the others are less sure the higher they go.
    EXPECT_EQ(probCutPlan(0), nullptr);
    EXPECT_EQ(selectivityPercent(0), 100);
    for (int level = 1; level < kSelectivityLevels; ++level) {
        EXPECT_LT(selectivityPercent(level), selectivityPercent(level - 1));
        EXPECT_EQ(probCutPlan(level)->percent, selectivityPercent(level));
    }
    EXPECT_EQ(selectivityPercent(2), 95);  // two spreads

    // The solve that prepares an exact one tests where the least sure
    // level does, at the fixed margin, and cuts nothing in the midgame.
    const ProbCutPlan* preparing = probCutPlan(kPreparingSolve);
    const ProbCutPlan* least = probCutPlan(kSelectivityLevels - 1);
    ASSERT_NE(preparing, nullptr);
    EXPECT_EQ(preparing->percent, least->percent);
    EXPECT_EQ(selectivityPercent(kPreparingSolve), least->percent);
    int tested = 0;
    for (int empties = 0; empties < ProbCutPlan::kDepths; ++empties) {
        const ProbCutCheck& p = preparing->endgameChecks(empties)[0];
        const ProbCutCheck& l = least->endgameChecks(empties)[0];
        EXPECT_EQ(p.shallow, l.shallow) << empties;
        if (p.shallow < 0) continue;
        ++tested;
        EXPECT_EQ(p.margin, kPreparingMarginDiscs * kEvalScale) << empties;
        EXPECT_EQ(p.above(0), kPreparingMarginDiscs * kEvalScale) << empties;
        EXPECT_LT(preparing->midgameChecks(empties, 30)[0].shallow, 0) << empties;
    }
    EXPECT_GT(tested, 20);
}
