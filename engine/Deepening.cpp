#include "engine/Deepening.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Evaluation.h"
#include "engine/ProbCut.h"
#include "engine/Root.h"
#include "engine/Rules.h"
#include "engine/Search.h"

namespace velk::engine {

namespace {

// A solve's estimate (solveSecondsEstimate) errs on the long side: it may
// finish in the time left when the estimate is up to this many times it.
constexpr double kSolveMayFinish = 3.0;

// About a second at 22 empties on one thread, 2.2 times as long for each
// empty more. On more threads the solve is faster by about threads^0.8
// (3.3 times on 4, 6 on 8, 9 on 15, measured on fforum 40-59), so it can
// start earlier.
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

const LevelSchedule& levelSchedule(Level level) {
    for (const LevelSchedule& row : kLevelSchedules)
        if (row.level == level) return row;
    return kLevelSchedules.front();
}

namespace {

// What the request and its level's schedule fix for the whole search.
struct Plan {
    LevelSchedule level{};
    int threads = 1;
    int maxDepth = 0;
    int exactFrom = 0;  // empties
    double seconds = 0;
    int empties = 0;
    int moveCount = 0;
    int shown = 0;   // best moves in the result
    int wanted = 0;  // moves that get a true score, not a bound
    std::size_t selectiveSolves = 0;
    // Without a clock the midgame iterations before a solve only prepare
    // it, better when they cut nothing.
    bool prepares = false;
    // When an exact solve is expected to finish, the midgame iterations
    // before it end on the endgame order's evaluation, as the solver's own
    // searches do, so that the exact tree is the one that evaluation was
    // kept for.
    bool endgameOrderLeaves = false;
};

Plan planFor(const SearchRequest& request, int threads, int moveCount) {
    Plan plan;
    plan.level = levelSchedule(request.limits.level);
    const LevelSchedule& level = plan.level;
    plan.threads = threads;
    plan.maxDepth = std::max(1, std::min(request.limits.maxDepth, level.midgameDepth));
    plan.exactFrom = request.limits.exactFromEmpties >= 0 ? request.limits.exactFromEmpties : level.exactFrom;
    plan.seconds = request.limits.seconds;
    plan.empties = rules::popCount(request.position.empties());
    plan.moveCount = moveCount;
    plan.shown = request.everyMove ? moveCount : std::clamp(request.bestMoves, 1, 5);
    // With noise every move needs its true score, not a bound.
    plan.wanted = level.noiseDiscs > 0 ? moveCount : std::min(plan.shown, moveCount);
    const bool onClock = plan.seconds > 0;
    const bool solves = plan.empties <= plan.exactFrom;
    plan.selectiveSolves = plan.empties < level.selectiveFrom ? 0 : onClock ? level.clockSolves.size() : 1;
    plan.prepares = !onClock && solves && plan.empties - level.exactLead <= plan.maxDepth + 1;
    const double solveBudget = onClock ? kSolveMayFinish * plan.seconds : kUnlimitedSolveSeconds;
    plan.endgameOrderLeaves = solves && solveSecondsEstimate(plan.empties, threads) <= solveBudget;
    return plan;
}

// Whether the solve takes over from the midgame before iteration `depth`,
// `elapsed` seconds into the search.
bool solveTakesOver(const Plan& plan, int depth, double elapsed) {
    if (plan.empties > plan.exactFrom || depth < plan.empties - plan.level.exactLead) return false;
    return plan.seconds <= 0 || depth >= plan.empties - plan.level.exactLeadShort ||
           solveSecondsEstimate(plan.empties, plan.threads) <= kSolveMayFinish * (plan.seconds - elapsed);
}

// Two midgame iterations running (one of each parity) that see a wipe-out:
// the solve, whose stable discs end the lines where the loser keeps any,
// proves it with far fewer nodes than deeper midgame iterations (fforum
// 59: 3.3 M nodes instead of 34 M). Not on a clock, where a solve at many
// empties may not finish, nor past the plies asked for.
bool solvesWipeOut(const Plan& plan, int depth, int wipeOutIterations) {
    return plan.seconds <= 0 && plan.empties <= plan.exactFrom && depth <= plan.maxDepth && wipeOutIterations >= 2;
}

// One iteration over the root.
struct Iteration {
    int depth = 0;           // plies, for a midgame iteration
    bool exact = false;      // a solve, selective or exact
    bool selective = false;  // a selective solve
    int selectivity = 0;     // the ProbCut level
    int guess = 0;           // the aspiration window's centre
    bool aspire = false;
};

int selectivityOf(const Plan& plan, const Iteration& it, std::size_t solvesDone) {
    if (it.exact) {
        if (!it.selective) return 0;
        return plan.seconds > 0 ? plan.level.clockSolves[solvesDone] : kPreparingSolve;
    }
    // An iteration too shallow to cut anything takes no cut bounds either.
    return it.depth > kProbCutMidgameFrom && !plan.prepares ? plan.level.midgameSelectivity : 0;
}

void addNoise(std::vector<RootMove>& moves, const SearchRequest& request, int noiseDiscs) {
    if (noiseDiscs <= 0) return;
    const Position& position = request.position;
    for (RootMove& rm : moves) {
        const std::uint64_t r =
            mix64(request.seed ^ (static_cast<std::uint64_t>(rm.move) << 40) ^ (position.black * 31 + position.white));
        const int span = 2 * noiseDiscs * kEvalScale + 1;
        rm.noise = static_cast<int>(r % static_cast<std::uint64_t>(span)) - noiseDiscs * kEvalScale;
    }
}

class Deepening {
public:
    Deepening(const SearchRequest& request, TranspositionTable& table, InstructionSet instructions, int threads,
              const std::function<double()>& clock, double started);
    Deepening(const Deepening&) = delete;
    Deepening& operator=(const Deepening&) = delete;
    SearchResult run();

private:
    std::optional<Iteration> next();
    void playProvenMove(const Iteration& it, int proven);
    void takeResult(const Iteration& it);
    void timeAndReport(const Iteration& it);
    bool ends() const;

    const SearchRequest& request_;
    const std::function<double()>& clock_;
    const double started_;
    Searcher searcher_;
    RootSearch root_;
    std::vector<RootMove> moves_;
    const Plan plan_;
    IterationClock timing_;
    SearchResult result_;
    double lastEnded_;
    int depth_ = 1;
    // Once started, the solve goes on (the exact after the selective).
    bool solving_ = false;
    std::size_t solvesDone_ = 0;
    int guess_ = 0;
    bool haveGuess_ = false;
    // Midgame iterations running whose score was a wipe-out, rounded.
    int wipeOutIterations_ = 0;
};

Deepening::Deepening(const SearchRequest& request, TranspositionTable& table, InstructionSet instructions, int threads,
                     const std::function<double()>& clock, double started)
    : request_(request),
      clock_(clock),
      started_(started),
      searcher_(table, request.stop, clock,
                request.limits.seconds > 0 ? started + request.limits.seconds : std::numeric_limits<double>::infinity(),
                instructions),
      root_(searcher_, table, request.stop, instructions, threads, request.position.mover(),
            request.position.opponent()),
      moves_(rootMoves(request.position.mover(), request.position.opponent())),
      plan_(planFor(request, threads, static_cast<int>(moves_.size()))),
      timing_(request.limits.seconds),
      lastEnded_(started) {
    addNoise(moves_, request, plan_.level.noiseDiscs);
    // Until an iteration finishes, the best-ordered move is the answer.
    result_.move = moves_.front().move;
    result_.line = {result_.move};
    result_.best.push_back(MoveLine{result_.move, 0, false, result_.line});
    searcher_.setEndgameOrderLeaves(plan_.endgameOrderLeaves);
}

SearchResult Deepening::run() {
    while (!searcher_.checkNow()) {
        const std::optional<Iteration> it = next();
        if (!it) break;
        int proven = -1;
        if (!root_.iterate(moves_, it->exact, it->depth, it->guess, it->aspire, plan_.wanted, it->selectivity,
                           proven)) {
            playProvenMove(*it, proven);
            break;
        }
        sortRootMoves(moves_);
        takeResult(*it);
        timeAndReport(*it);
        if (ends()) break;
        // The exact solve follows the selective ones at the same depth.
        if (it->selective)
            ++solvesDone_;
        else
            ++depth_;
    }
    result_.nodes = root_.nodes();
    return result_;
}

// The next iteration, or none when the deepening stops here.
std::optional<Iteration> Deepening::next() {
    const double elapsed = lastEnded_ - started_;
    if (!solving_)
        solving_ = solveTakesOver(plan_, depth_, elapsed) || solvesWipeOut(plan_, depth_, wipeOutIterations_);
    Iteration it;
    it.depth = depth_;
    it.exact = solving_;
    if (!it.exact && (depth_ > plan_.maxDepth || depth_ > plan_.empties)) return std::nullopt;
    if (haveGuess_ && plan_.seconds > 0 && !(it.exact ? timing_.startsSolve(elapsed) : timing_.startsMidgame(elapsed)))
        return std::nullopt;
    it.selective = it.exact && solvesDone_ < plan_.selectiveSolves;
    it.selectivity = selectivityOf(plan_, it, solvesDone_);
    it.guess = it.exact ? unitsToDiscs(guess_) : guess_;
    it.aspire = haveGuess_ && plan_.wanted == 1;
    return it;
}

// Cut short, but a move already proved better than the last iteration's
// choice: play it.
void Deepening::playProvenMove(const Iteration& it, int proven) {
    if (proven <= 0 || it.selective || plan_.level.noiseDiscs != 0 || !haveGuess_) return;
    const RootMove& better = moves_[static_cast<std::size_t>(proven)];
    result_.move = better.move;
    result_.line = {better.move};
    result_.best.assign(1, MoveLine{better.move, result_.score, false, result_.line});
    result_.exact = false;
}

// The result of a finished iteration, from the sorted moves.
void Deepening::takeResult(const Iteration& it) {
    const RootMove& best = moves_.front();
    guess_ = it.exact ? best.score * kEvalScale : best.score;
    haveGuess_ = true;
    const auto discs = [&](int score) { return it.exact ? score : unitsToDiscs(score); };
    // The evaluation never reaches 64 discs: a midgame score of 64 comes
    // from finished games only, a wipe-out proved (unless cuts stand in
    // for some of the moves).
    const bool wipeOut =
        !it.exact && plan_.level.noiseDiscs == 0 && it.selectivity == 0 && std::abs(best.score) == 64 * kEvalScale;
    result_.move = best.move;
    result_.score = discs(best.score);
    wipeOutIterations_ = !it.exact && std::abs(result_.score) == 64 ? wipeOutIterations_ + 1 : 0;
    result_.exact = (it.exact && !it.selective) || wipeOut;
    result_.depth = it.exact ? plan_.empties : it.depth;
    result_.percent = selectivityPercent(it.selectivity);
    result_.line = best.line.toVector();
    result_.best.clear();
    for (int i = 0; i < std::min(plan_.shown, plan_.moveCount); ++i) {
        const RootMove& m = moves_[static_cast<std::size_t>(i)];
        if (!m.valid && i > 0) break;
        result_.best.push_back(
            MoveLine{m.move, discs(m.score), result_.exact && (it.exact || i == 0), m.line.toVector()});
    }
    result_.nodes = root_.nodes();
}

// Tells the clock what the iteration took and the caller what it found.
void Deepening::timeAndReport(const Iteration& it) {
    const double ended = clock_();
    if (it.exact)
        timing_.solveDone(result_.move);
    else
        timing_.midgameDone(ended - lastEnded_, result_.move);
    lastEnded_ = ended;
    if (!request_.onProgress) return;
    Progress p;
    p.depth = result_.depth;
    p.score = result_.score;
    p.exact = result_.exact;
    p.percent = result_.percent;
    p.line = result_.line;
    p.nodes = root_.nodes();
    p.milliseconds = (ended - started_) * 1000.0;
    p.best = result_.best;
    request_.onProgress(p);
}

// Whether the deepening ends after the iteration just taken.
bool Deepening::ends() const {
    if (result_.exact) return true;
    // On the clock, a forced move is played at once, with the first
    // iteration's score.
    return plan_.seconds > 0 && plan_.moveCount == 1;
}

}  // namespace

SearchResult deepen(const SearchRequest& request, TranspositionTable& table, InstructionSet instructions, int threads,
                    const std::function<double()>& clock, double started) {
    table.nextAge();
    return Deepening(request, table, instructions, threads, clock, started).run();
}

}  // namespace velk::engine
