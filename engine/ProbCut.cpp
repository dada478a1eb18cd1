#include "engine/ProbCut.h"

#include <cmath>
#include <vector>

#include "engine/Evaluation.h"

namespace velk::engine {

namespace {

// The shallow depth that tests a node of `depth` plies: about two fifths of
// it, of the same parity (the evaluation leans towards the side that moved
// last, and scores of the same parity follow each other more closely).
int shallowDepthFor(int depth) {
    constexpr std::array<int, kProbCutDeepest + 1> kShallow = {-1, -1, -1, 1, 2, 1, 2, 3, 4, 3, 4, 5, 4, 5, 6};
    if (depth <= kProbCutDeepest) return kShallow[static_cast<std::size_t>(std::max(depth, 0))];
    return 2 * ((depth * 2 + 5) / 10) + (depth & 1);
}

// The selective endgame solve tests nodes from this many empty squares,
// with a midgame search of endgameShallowDepth plies against the exact score.
constexpr int kEndgameFrom = 12;
int endgameShallowDepth(int empties) { return empties >= 20 ? 4 : empties >= 16 ? 3 : 2; }

// Fewer samples than this say too little of a spread.
constexpr int kLeastSamples = 20;

// By level: 99%, 95%, 87%, 81% and 73% sure.
constexpr std::array<double, kSelectivityLevels> kSpreads = {0, 2.6, 2.0, 1.5, 1.3, 1.1};

struct FitIndex {
    std::vector<const ProbCutFit*> fits;
    static constexpr int kDeep = kProbCutToTheEnd + 1;
    static constexpr int kShallow = kProbCutDeepest + 1;

    explicit FitIndex(std::span<const ProbCutFit> all)
        : fits(static_cast<std::size_t>(kDeep * kShallow * kProbCutStages), nullptr) {
        for (const ProbCutFit& f : all) {
            if (f.deep < 0 || f.deep >= kDeep || f.shallow < 0 || f.shallow >= kShallow || f.stage < 0 ||
                f.stage >= kProbCutStages || f.samples < kLeastSamples || !(f.slope > 0.25) ||
                !std::isfinite(f.offset) || !(f.sigma >= 0) || !std::isfinite(f.sigma))
                continue;
            fits[slot(f.deep, f.shallow, f.stage)] = &f;
        }
    }
    static std::size_t slot(int deep, int shallow, int stage) {
        return static_cast<std::size_t>((deep * kShallow + shallow) * kProbCutStages + stage);
    }
    const ProbCutFit* find(int deep, int shallow, int stage) const {
        if (deep < 0 || deep >= kDeep || shallow < 0 || shallow >= kShallow) return nullptr;
        return fits[slot(deep, shallow, stage)];
    }
};

ProbCutCheck checkOf(const ProbCutFit& fit, int shallow, double spreads) {
    ProbCutCheck c;
    c.shallow = shallow;
    c.slope = static_cast<int>(std::lround(fit.slope * ProbCutCheck::kSlopeUnit));
    c.offset = static_cast<int>(std::lround(fit.offset));
    c.margin = static_cast<int>(std::lround(spreads * fit.sigma));
    return c;
}

int floorDivide(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

double selectivitySpreads(int level) {
    return kSpreads[static_cast<std::size_t>(std::clamp(level, 0, kSelectivityLevels - 1))];
}

int selectivityPercent(int level) {
    if (level == kPreparingSolve) level = kSelectivityLevels - 1;
    const double spreads = selectivitySpreads(level);
    if (spreads <= 0) return 100;
    return std::min(99, static_cast<int>(std::lround(100 * std::erf(spreads / std::sqrt(2.0)))));
}

int ProbCutCheck::above(int beta) const { return -floorDivide(-(beta + margin - offset) * kSlopeUnit, slope); }

int ProbCutCheck::below(int alpha) const { return floorDivide((alpha - margin - offset) * kSlopeUnit, slope); }

ProbCutPlan makeProbCutPlan(std::span<const ProbCutFit> fits, int level) {
    ProbCutPlan plan;
    plan.percent = selectivityPercent(level);
    const double spreads = selectivitySpreads(level);
    if (spreads <= 0) return plan;
    const FitIndex index(fits);
    for (int depth = kProbCutMidgameFrom; depth < ProbCutPlan::kDepths; ++depth) {
        const int shallow = shallowDepthFor(depth);
        // Deeper than the fits: the deepest fit with the same gap between
        // the two depths stands in.
        const int fitDeep = std::min(depth, kProbCutDeepest);
        const int fitShallow = std::max(0, shallow - (depth - fitDeep));
        for (int stage = 0; stage < kProbCutStages; ++stage) {
            if (const ProbCutFit* f = index.find(fitDeep, fitShallow, stage))
                plan.midgame[static_cast<std::size_t>(depth)][static_cast<std::size_t>(stage)][0] =
                    checkOf(*f, shallow, spreads);
        }
    }
    for (int empties = kEndgameFrom; empties < ProbCutPlan::kDepths; ++empties) {
        const int shallow = endgameShallowDepth(empties);
        // Past the stages fitted against exact scores, the nearest one.
        for (int stage = probCutStage(empties); stage >= 0; --stage) {
            if (const ProbCutFit* f = index.find(kProbCutToTheEnd, shallow, stage)) {
                // The shallow score as it stands, with the fit's spread: the
                // fit's slope and offset would cut less far from an even
                // score, and the solve that follows took longer with them.
                ProbCutCheck& c = plan.endgame[static_cast<std::size_t>(empties)][0];
                c = checkOf(*f, shallow, spreads);
                c.slope = ProbCutCheck::kSlopeUnit;
                c.offset = 0;
                break;
            }
        }
    }
    return plan;
}

const ProbCutPlan* probCutPlan(int level) {
    static const std::array<ProbCutPlan, kSelectivityLevels> plans = [] {
        std::array<ProbCutPlan, kSelectivityLevels> all;
        for (int l = 0; l < kSelectivityLevels; ++l)
            all[static_cast<std::size_t>(l)] = makeProbCutPlan(builtInProbCutFits(), l);
        return all;
    }();
    // The least sure level's tests, at the fixed margin.
    static const ProbCutPlan preparing = [] {
        ProbCutPlan plan = plans[kSelectivityLevels - 1];
        plan.midgame = {};
        for (auto& checks : plan.endgame)
            for (ProbCutCheck& c : checks)
                if (c.shallow >= 0) c.margin = kPreparingMarginDiscs * kEvalScale;
        return plan;
    }();
    if (level == kPreparingSolve) return &preparing;
    if (level <= 0 || level >= kSelectivityLevels) return nullptr;
    return &plans[static_cast<std::size_t>(level)];
}

}  // namespace velk::engine
