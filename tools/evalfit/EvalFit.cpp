/*
 * Turns recorded games into evaluation weights. A move list is replayed into positions, each
 * position becomes a sample scored from the side to move, and the samples are fitted by weighted
 * least squares with a ridge penalty. The fit does not sort samples by phase: everything passed in
 * one call shapes the same set of weights. The solved values are spread back over the full weight
 * index and rounded to 16-bit integers in a separate step.
 */
#include "tools/evalfit/EvalFit.h"

#include <algorithm>
#include <cmath>

#include "core/Squares.h"
#include "engine/Evaluation.h"
#include "engine/eval/Patterns.h"

namespace velk::evalfit {

namespace {

using namespace engine::eval;

// Weights tied by a pattern's own symmetry are one unknown of the fit: the
// unknown of each weight index of a phase, and how many unknowns there are.
struct Unknowns {
    std::vector<std::uint32_t> ofIndex;
    std::uint32_t count = 0;
};

// Built on the first call and shared by later fits, since the numbering depends only on the
// pattern tables.
const Unknowns& unknowns() {
    static const Unknowns u = [] {
        Unknowns r;
        r.ofIndex.assign(kWeightsPerPhase, 0);
        for (int type = 0; type < kPatternTypeCount; ++type) {
            const int base = kPatternOffset[static_cast<std::size_t>(type)];
            for (int i = 0; i < patternTableSize(type); ++i) {
                // If 5 and 9 are twins, 5 comes first and takes a new number, then 9 copies it. An
                // index that is its own twin also takes a new number.
                const int twin = symmetricIndex(type, i);
                r.ofIndex[static_cast<std::size_t>(base + i)] =
                    twin < i ? r.ofIndex[static_cast<std::size_t>(base + twin)] : r.count++;
            }
        }
        for (int e = kEmptiesOffset; e < kWeightsPerPhase; ++e) r.ofIndex[static_cast<std::size_t>(e)] = r.count++;
        return r;
    }();
    return u;
}

constexpr int kTermsPerSample = kFeatureCount + 1;

}  // namespace

// Solves for the unknowns without ever forming A'A: A is kept as a short list of unknowns per
// sample. With no samples the gradient is zero, the loop is skipped and all weights come out 0.
FitResult fitPhase(const std::vector<Sample>& samples, const FitSettings& settings) {
    const Unknowns& u = unknowns();
    const std::size_t n = samples.size();
    const std::size_t m = u.count;

    // The unknowns each sample adds up: its pattern instances and its empties.
    std::vector<std::uint32_t> terms(n * kTermsPerSample);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t* t = &terms[i * kTermsPerSample];
        int k = 0;
        forEachFeature(samples[i].player, samples[i].opponent, [&](std::uint32_t index) { t[k++] = u.ofIndex[index]; });
        const int empties = std::popcount(~(samples[i].player | samples[i].opponent));
        // The features have filled the slots before this one, so k now points at the last.
        t[k] = u.ofIndex[static_cast<std::size_t>(kEmptiesOffset + weightEmpties(empties))];
    }
    // Weighted least squares: each row scaled by the root of its weight.
    std::vector<double> scale(n);
    // A weight of 4 gives a scale of 2, so the squared error counts four times.
    for (std::size_t i = 0; i < n; ++i) scale[i] = std::sqrt(static_cast<double>(samples[i].weight));
    // The empties weights carry the constant: almost no penalty on them.
    std::vector<double> ridge(m, settings.ridge);
    for (int e = kEmptiesOffset; e < kWeightsPerPhase; ++e) ridge[u.ofIndex[static_cast<std::size_t>(e)]] = 1e-3;

    auto forward = [&](const std::vector<double>& x, std::vector<double>& out) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t* t = &terms[i * kTermsPerSample];
            double s = 0;
            for (int k = 0; k < kTermsPerSample; ++k) s += x[t[k]];
            out[i] = s * scale[i];
        }
    };
    auto backward = [&](const std::vector<double>& r, std::vector<double>& out) {
        std::fill(out.begin(), out.end(), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t* t = &terms[i * kTermsPerSample];
            const double ri = r[i] * scale[i];
            // An unknown that occurs twice in a sample is added twice, matching forward(); the two
            // must stay exact transposes for the solver to converge.
            for (int k = 0; k < kTermsPerSample; ++k) out[t[k]] += ri;
        }
    };
    auto dot = [](const std::vector<double>& a, const std::vector<double>& b) {
        double s = 0;
        for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
        return s;
    };

    // CGLS on (A'A + R) x = A'y, x starting at 0.
    std::vector<double> x(m, 0.0), r(n), s(m), p(m), q(n);
    for (std::size_t i = 0; i < n; ++i) r[i] = samples[i].target * scale[i];
    auto objective = [&] {
        double penalty = 0;
        for (std::size_t j = 0; j < m; ++j) penalty += ridge[j] * x[j] * x[j];
        return dot(r, r) + penalty;
    };
    FitResult result;
    // With x at 0 this first entry is the weighted sum of squared targets, the baseline for the
    // later ones.
    result.objective.push_back(objective());
    backward(r, s);
    p = s;
    double gamma = dot(s, s);
    // gamma is the squared gradient length; stopping at 0 also keeps beta from dividing by zero.
    for (int it = 0; it < settings.iterations && gamma > 0; ++it) {
        forward(p, q);
        double delta = dot(q, q);
        for (std::size_t j = 0; j < m; ++j) delta += ridge[j] * p[j] * p[j];
        if (delta <= 0) break;
        const double alpha = gamma / delta;
        for (std::size_t j = 0; j < m; ++j) x[j] += alpha * p[j];
        for (std::size_t i = 0; i < n; ++i) r[i] -= alpha * q[i];
        backward(r, s);
        // r holds the data residual only, so the penalty's share of the gradient is taken off
        // here, using the x just updated.
        for (std::size_t j = 0; j < m; ++j) s[j] -= ridge[j] * x[j];
        const double next = dot(s, s);
        // beta needs the old gamma, so it is computed before gamma is overwritten.
        const double beta = next / gamma;
        gamma = next;
        for (std::size_t j = 0; j < m; ++j) p[j] = s[j] + beta * p[j];
        result.objective.push_back(objective());
    }

    result.weights.resize(kWeightsPerPhase);
    // Tied indices read the same unknown and so get equal weights.
    for (std::size_t i = 0; i < result.weights.size(); ++i) result.weights[i] = x[u.ofIndex[i]];
    return result;
}

// Rounds to the nearest step of 1/kEvalScale. The symmetric limits leave out -32768, so every
// result can be negated within 16 bits.
std::vector<std::int16_t> quantize(const std::vector<double>& weights) {
    std::vector<std::int16_t> q(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i)
        q[i] = static_cast<std::int16_t>(std::clamp(std::lround(weights[i] * engine::kEvalScale), -32767L, 32767L));
    return q;
}

std::optional<Replay> replayGame(std::span<const std::uint8_t> moves) {
    Replay game;
    engine::Position pos = engine::Position::start();
    for (std::uint8_t code : moves) {
        if (code == 0) break;
        if (!EstCase(code)) return std::nullopt;
        const int square = IndexDeCase(code);
        // A move that the side to move cannot play is the other side's
        // after a pass.
        if (!(engine::legalMoves(pos) & engine::bit(square)) && engine::legalMoves(pos) == 0)
            engine::play(pos, engine::kPass);
        if (!(engine::legalMoves(pos) & engine::bit(square))) return std::nullopt;
        // Stored before the move and after any pass, so the side to move is the one that really
        // played.
        game.positions.push_back(pos);
        engine::play(pos, square);
    }
    game.last = pos;
    return game;
}

GameSamples gameSamples(std::span<const std::uint8_t> moves, int blackDiscs, int blackTheoreticalDiscs,
                        int theoryDownTo) {
    GameSamples out;
    const auto game = replayGame(moves);
    if (!game || blackDiscs < 0 || blackDiscs > 64) return out;
    out.replayed = true;
    out.finished = engine::gameOver(game->last);
    int real = 0;
    if (out.finished) {
        const int s = engine::finalScore(game->last);
        real = game->last.toMove == engine::Side::Black ? s : -s;
        // Black's discs become a difference over 64 squares: 40 gives 2 * 40 - 64 = 16.
        out.scoreAgrees = real == 2 * blackDiscs - 64;
    }
    out.theoryUsed = blackTheoreticalDiscs >= 0 && blackTheoreticalDiscs <= 64 &&
                     engine::countEmpties(game->last) <= kTheoreticalEmpties;
    const int theory = 2 * blackTheoreticalDiscs - 64;
    for (const engine::Position& pos : game->positions) {
        const int empties = engine::countEmpties(pos);
        int target;
        // With theoryDownTo at 20, a position with 20 empties takes the theoretical score and one
        // with 19 the real result.
        if (empties >= theoryDownTo && out.theoryUsed) {
            target = theory;
        } else if (out.finished) {
            target = real;
        } else {
            // An unfinished game has no real result, so positions not covered by theory give no
            // sample.
            continue;
        }
        // Both scores are Black's: +16 becomes -16 when White is to move.
        const int sign = pos.toMove == engine::Side::Black ? 1 : -1;
        out.items.push_back({empties, Sample{pos.mover(), pos.opponent(), static_cast<float>(sign * target)},
                             out.finished ? static_cast<float>(sign * real) : NAN});
    }
    return out;
}

}  // namespace velk::evalfit
