#include "engine/Deepening.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/Evaluation.h"
#include "engine/ProbCut.h"
#include "engine/Root.h"
#include "engine/Rules.h"
#include "engine/Search.h"

namespace velk::engine {

namespace {

struct LevelSettings {
    int maxDepth;
    int exactFrom;    // empties
    int noiseDiscs;   // each root move's score moves by up to this, either way
    int selectivity;  // of the midgame iterations (engine/ProbCut.h)
};

// The midgame iterations of full strength cut by multi-ProbCut at this
// level; the weaker levels search every node of their few plies.
constexpr int kMidgameSelectivity = 4;

LevelSettings settingsFor(Level level) {
    switch (level) {
        case Level::Confirmed: return {4, 12, 0, 0};
        case Level::Beginner: return {2, 8, 3, 0};
        case Level::Expert: break;
    }
    return {60, 64, 0, kMidgameSelectivity};
}

// The exact solver takes over once the midgame iterations reach kExactLead
// plies from the end. With a time limit it does so only when the solve may
// finish in the time left (about a second at 22 empties here, 2.2 times as
// long for each empty more; the estimate errs on the long side, so "may"
// is up to kSolveMayFinish times the time left); otherwise the midgame
// goes on, up to kExactLeadShort plies from the end, and a solve that
// cannot finish still leaves a move it proved better than the midgame's.
constexpr int kExactLead = 14;
constexpr int kExactLeadShort = 10;
constexpr double kSolveMayFinish = 3.0;

// From this many empties the exact solve is preceded by a selective one
// (at a selectivity level): far cheaper, it leaves the exact solve its
// moves deep in the tree and a close window at the root. On a clock, where
// the exact solve may not finish, a surer one follows: its move is the one
// played when time runs out. Without a clock the one selective solve only
// prepares the exact one (kPreparingSolve).
constexpr int kSelectiveFrom = 20;
constexpr std::array<int, 2> kSelectiveSolveLevels = {5, 2};

// On more threads the solve is faster by about threads^0.8 (3.3 times on
// 4, 6 on 8, 9 on 15, measured on fforum 40-59), so it can start earlier.
double solveSecondsEstimate(int empties, int threads) {
    return std::pow(2.2, empties - 22) / std::pow(static_cast<double>(std::max(threads, 1)), 0.8);
}

// Iterations shorter than this tell nothing of the growth (the clock's own
// noise); before a longer one, the growth is taken as kUnknownGrowth.
// Either way it is bounded: an iteration takes at least a little longer
// than the one before it, and a jump beyond kMostGrowth is a fluke of a
// tiny iteration.
constexpr double kLeastMeasured = 0.001;
constexpr double kUnknownGrowth = 4.0;
constexpr double kLeastGrowth = 1.2;
constexpr double kMostGrowth = 8.0;
// The ratios of the same parity averaged for the next iteration's growth.
constexpr std::size_t kGrowthsAveraged = 2;

// The soft budget, as a share of the move's time: all of it when the last
// iteration changed the best move, half when the move has stayed the same
// kSteadyIterations iterations running, in between otherwise.
constexpr double kShareWhenChanged = 1.0;
constexpr double kShareUnsettled = 0.75;
constexpr double kShareWhenSteady = 0.5;
constexpr std::size_t kSteadyIterations = 4;

// Without a clock a solve is expected to finish when its estimate is at
// most this (30 empties and fewer).
constexpr double kUnlimitedSolveSeconds = 600;

int unitsToDiscs(int units) {
    return units >= 0 ? (units + kEvalScale / 2) / kEvalScale : -((-units + kEvalScale / 2) / kEvalScale);
}

}  // namespace

void IterationClock::midgameDone(double took, int bestMove) {
    midgameSeconds_.push_back(took);
    bestMoves_.push_back(bestMove);
}

void IterationClock::solveDone(int bestMove) { bestMoves_.push_back(bestMove); }

double IterationClock::budget() const {
    if (seconds_ <= 0) return std::numeric_limits<double>::infinity();
    const std::size_t n = bestMoves_.size();
    if (n >= 2 && bestMoves_[n - 1] != bestMoves_[n - 2]) return seconds_ * kShareWhenChanged;
    const bool steady =
        n >= kSteadyIterations && std::all_of(bestMoves_.end() - static_cast<std::ptrdiff_t>(kSteadyIterations),
                                              bestMoves_.end(), [&](int move) { return move == bestMoves_.back(); });
    return seconds_ * (steady ? kShareWhenSteady : kShareUnsettled);
}

double IterationClock::nextMidgameSeconds() const {
    const std::size_t done = midgameSeconds_.size();
    if (done == 0) return 0;
    // How much longer iteration i took than the one before (from 0).
    const auto growthInto = [&](std::size_t i) { return midgameSeconds_[i] / midgameSeconds_[i - 1]; };
    const auto measured = [&](std::size_t i) { return midgameSeconds_[i - 1] >= kLeastMeasured; };
    // Geometric mean of the latest measured growths into iterations from,
    // from - step..., each bounded; 0 when none is measured.
    const auto meanGrowth = [&](std::size_t from, std::size_t step) {
        double logSum = 0;
        std::size_t count = 0;
        for (std::size_t i = from; i >= 1 && count < kGrowthsAveraged; i = i >= step ? i - step : 0) {
            if (!measured(i)) continue;
            logSum += std::log(std::clamp(growthInto(i), kLeastGrowth, kMostGrowth));
            ++count;
        }
        return count ? std::exp(logSum / static_cast<double>(count)) : 0.0;
    };
    // The next iteration is index `done`; those of its parity are done - 2, done - 4...
    double growth = done >= 3 ? meanGrowth(done - 2, 2) : 0.0;
    if (growth == 0) growth = meanGrowth(done - 1, 1);
    if (growth == 0) growth = kUnknownGrowth;
    return midgameSeconds_.back() * growth;
}

bool IterationClock::startsMidgame(double elapsed) const {
    return seconds_ <= 0 || (elapsed < budget() && elapsed + nextMidgameSeconds() <= seconds_);
}

bool IterationClock::startsSolve(double elapsed) const { return elapsed < budget(); }

SearchResult deepen(const SearchRequest& request, TranspositionTable& table, InstructionSet instructions, int threads,
                    const std::function<double()>& clock, double started) {
    const Position& position = request.position;
    const Bitboard player = position.mover();
    const Bitboard opponent = position.opponent();
    SearchResult result;
    const LevelSettings level = settingsFor(request.limits.level);
    const int maxDepth = std::max(1, std::min(request.limits.maxDepth, level.maxDepth));
    const int exactFrom = request.limits.exactFromEmpties >= 0 ? request.limits.exactFromEmpties : level.exactFrom;
    const double seconds = request.limits.seconds;
    const double deadline = seconds > 0 ? started + seconds : std::numeric_limits<double>::infinity();
    const int empties = rules::popCount(position.empties());

    table.nextAge();
    Searcher searcher(table, request.stop, clock, deadline, instructions);
    RootSearch root(searcher, table, request.stop, instructions, threads);
    const auto nodes = [&] { return root.nodes(); };

    std::vector<RootMove> moves = rootMoves(player, opponent);
    for (RootMove& rm : moves) {
        if (level.noiseDiscs > 0) {
            const std::uint64_t r = mix64(request.seed ^ (static_cast<std::uint64_t>(rm.move) << 40) ^
                                          (position.black * 31 + position.white));
            const int span = 2 * level.noiseDiscs * kEvalScale + 1;
            rm.noise = static_cast<int>(r % static_cast<std::uint64_t>(span)) - level.noiseDiscs * kEvalScale;
        }
    }

    const int count = static_cast<int>(moves.size());
    const int shown = request.everyMove ? count : std::clamp(request.bestMoves, 1, 5);
    // With noise every move needs its true score, not a bound.
    const int wanted = level.noiseDiscs > 0 ? count : std::min(shown, count);

    // Until an iteration finishes, the best-ordered move is the answer.
    result.move = moves.front().move;
    result.line = {result.move};
    result.best.push_back(MoveLine{result.move, 0, false, result.line});

    IterationClock timing(seconds);
    double lastEnded = started;
    bool solving = false;
    // When an exact solve is expected to finish, the midgame iterations
    // before it only prepare it: they end on the endgame order's evaluation,
    // as the solver's own searches do, so that the exact tree is the one
    // that evaluation was kept for.
    const double solveBudget = seconds > 0 ? kSolveMayFinish * seconds : kUnlimitedSolveSeconds;
    searcher.setEndgameOrderLeaves(empties <= exactFrom && solveSecondsEstimate(empties, threads) <= solveBudget);
    int guess = 0;
    bool haveGuess = false;
    const std::size_t solves = empties < kSelectiveFrom ? 0 : seconds > 0 ? kSelectiveSolveLevels.size() : 1;
    std::size_t solvesDone = 0;
    for (int depth = 1; !searcher.checkNow();) {
        // Once started, the solve goes on (the exact after the selective).
        if (!solving && empties <= exactFrom && depth >= empties - kExactLead) {
            solving = seconds <= 0 || depth >= empties - kExactLeadShort ||
                      solveSecondsEstimate(empties, threads) <= kSolveMayFinish * (seconds - (lastEnded - started));
        }
        const bool exact = solving;
        if (!exact && (depth > maxDepth || depth > empties)) break;
        if (haveGuess && seconds > 0) {
            const double elapsed = lastEnded - started;
            if (!(exact ? timing.startsSolve(elapsed) : timing.startsMidgame(elapsed))) break;
        }
        const bool selective = exact && solvesDone < solves;
        const int aspireGuess = exact ? unitsToDiscs(guess) : guess;
        const bool aspire = haveGuess && wanted == 1;
        int proven = -1;
        // An iteration too shallow to cut anything takes no cut bounds
        // either; without a clock, those before a solve only prepare it,
        // better when they cut nothing.
        const bool prepares = seconds <= 0 && empties <= exactFrom && empties - kExactLead <= maxDepth + 1;
        const int solveLevel = !selective ? 0 : seconds > 0 ? kSelectiveSolveLevels[solvesDone] : kPreparingSolve;
        const int selectivity = exact ? solveLevel : (depth > kProbCutMidgameFrom && !prepares ? level.selectivity : 0);
        if (!root.iterate(moves, exact, depth, aspireGuess, aspire, wanted, selectivity, proven)) {
            // Cut short, but a move already proved better than the last
            // iteration's choice: play it.
            if (proven > 0 && !selective && level.noiseDiscs == 0 && haveGuess) {
                const RootMove& better = moves[static_cast<std::size_t>(proven)];
                result.move = better.move;
                result.line = {better.move};
                result.best.assign(1, MoveLine{better.move, result.score, false, result.line});
                result.exact = false;
            }
            break;
        }
        sortRootMoves(moves);

        const RootMove& best = moves.front();
        guess = exact ? best.score * kEvalScale : best.score;
        haveGuess = true;
        const auto discs = [&](int score) { return exact ? score : unitsToDiscs(score); };
        // The evaluation never reaches 64 discs: a midgame score of 64 comes
        // from finished games only, a wipe-out proved (unless cuts stand in
        // for some of the moves).
        const bool wipeOut =
            !exact && level.noiseDiscs == 0 && selectivity == 0 && std::abs(best.score) == 64 * kEvalScale;
        result.move = best.move;
        result.score = discs(best.score);
        result.exact = (exact && !selective) || wipeOut;
        result.depth = exact ? empties : depth;
        result.percent = selectivityPercent(selectivity);
        result.line = best.line.toVector();
        result.best.clear();
        for (int i = 0; i < std::min(shown, count); ++i) {
            const RootMove& m = moves[static_cast<std::size_t>(i)];
            if (!m.valid && i > 0) break;
            result.best.push_back(
                MoveLine{m.move, discs(m.score), result.exact && (exact || i == 0), m.line.toVector()});
        }
        result.nodes = nodes();
        const double ended = clock();
        if (exact)
            timing.solveDone(best.move);
        else
            timing.midgameDone(ended - lastEnded, best.move);
        lastEnded = ended;
        if (request.onProgress) {
            Progress p;
            p.depth = result.depth;
            p.score = result.score;
            p.exact = result.exact;
            p.percent = result.percent;
            p.line = result.line;
            p.nodes = nodes();
            p.milliseconds = (ended - started) * 1000.0;
            p.best = result.best;
            request.onProgress(p);
        }
        if (result.exact) break;
        // On the clock, a forced move is played at once, with the first
        // iteration's score.
        if (seconds > 0 && count == 1) break;
        // The exact solve follows the selective ones at the same depth.
        if (selective)
            ++solvesDone;
        else
            ++depth;
    }
    result.nodes = nodes();
    return result;
}

}  // namespace velk::engine
