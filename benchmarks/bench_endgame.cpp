// Exact endgame: every position of fforum-40-59 solved for its exact score,
// with the time and nodes of each and the total. The baseline, in the same
// run: a plain alpha-beta solver (fastest-first, no table) on the first
// position; the ratio is its time over the engine's for that position.
// Arguments: problem numbers to run only those; --no-baseline; --verbose
// (every iteration); --table MB (transposition table, 256 MB unless given);
// --threads N[,N...] (repeatable; 0 is every core): the whole set once for
// each count, every count checked for the same scores and best moves, with
// its time, nodes and speed-up over the first count of the run (1 unless
// given). --depth N: a midgame search of N plies instead of the exact solve
// (time to depth; no score is checked). Beside each problem, the nodes a leading open solver published
// for it on 26 threads (counted its own way), and this run's nodes over them.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "benchmarks/EndgameSet.h"
#include "engine/Engine.h"

using namespace velk;

namespace {

using namespace velk::engine;

// A negamax search without memory of positions met before. `nodes` counts each call of Solve,
// passes included, and keeps adding up if the same object solves again.
struct Plain {
    std::uint64_t nodes = 0;

    // `p` holds the discs of the side to move and `o` those of the other side; the result is from
    // p's point of view. It can lie outside alpha and beta, since `best` is returned as found, not
    // clamped to the window. `passed` says that the other side has just had no move.
    int Solve(Bitboard p, Bitboard o, int alpha, int beta, bool passed) {
        ++nodes;
        const Bitboard moves = legalMoves(p, o);
        if (!moves) {
            if (passed) return finalScore(Position{p, o, Side::Black});
            // A pass hands the same discs to the other side, so the window is negated and its ends
            // exchanged. Passing true makes a second pass in a row end the game, without which the
            // recursion would not stop.
            return -Solve(o, p, -beta, -alpha, true);
        }
        struct Item {
            int sq;
            Bitboard f;
            int replies;
        } items[32];
        int n = 0;
        // Each turn takes the lowest set bit, then `m &= m - 1` clears it, so the loop runs once
        // per legal move.
        for (Bitboard m = moves; m; m &= m - 1) {
            const int sq = std::countr_zero(m);
            const Bitboard f = flips(p, o, sq);
            // The flipped discs all belong to `o`, so `o ^ f` removes them there while `p | f |
            // bit(sq)` adds them and the new disc here. `replies` is the number of moves the
            // opponent then has.
            items[n++] = {sq, f, std::popcount(legalMoves(o ^ f, p | f | bit(sq)))};
        }
        // Moves leaving the opponent the fewest replies come first: their subtrees tend to be
        // small, and a good score found early narrows the window for the rest.
        std::sort(items, items + n, [](const Item& a, const Item& b) { return a.replies < b.replies; });
        // Scores run from -64 to 64, so -65 is below them all and the first move tried replaces
        // it.
        int best = -65;
        for (int i = 0; i < n; ++i) {
            const Bitboard f = items[i].f;
            // The best score so far raises the lower bound for the next child. With alpha -65,
            // beta 65 and a first move worth +4, the second child is searched with the window -65
            // to -4, seen from the opponent's side.
            const int s = -Solve(o ^ f, p | f | bit(items[i].sq), -beta, -std::max(alpha, best), false);
            if (s > best) best = s;
            if (best >= beta) break;
        }
        return best;
    }
};

// Nodes of a leading open solver on fforum 40-59, 26 threads (its release
// of December 2025): 13.96 G in all, 37.7 s on an 8-core desktop of 2021.
constexpr double kPublishedNodes[20] = {9.8e6, 12.0e6, 17.1e6, 60.8e6, 7.9e6,  196e6,  39.6e6, 21.5e6, 96.9e6, 191e6,
                                        465e6, 157e6,  347e6,  1.25e9, 2.10e9, 6.55e9, 549e6,  1.01e9, 879e6,  5.8e6};

double PublishedNodes(int number) {
    return number >= 40 && number < 60 ? kPublishedNodes[static_cast<std::size_t>(number - 40)] : 0.0;
}

// Seconds on a clock that never goes back; only the difference between two calls has a meaning.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

struct Run {
    int threads = 1;
    double seconds = 0;
    std::uint64_t nodes = 0;
    double publishedNodes = 0;  // of the problems run
    int good = 0;
    int count = 0;
    std::vector<int> scores;
    double firstSeconds = 0;  // the first problem's, for the plain solver's ratio
};

Run SolveAll(const std::vector<EndgameProblem>& problems, const std::vector<int>& only, std::size_t tableMegabytes,
             int threads, bool verbose, int depth) {
    Engine engine(tableMegabytes, fastestInstructionSet(), threads);
    Run run;
    run.threads = engine.threads();
    std::printf("--- %d thread%s, table %zu MB\n", run.threads, run.threads == 1 ? "" : "s",
                Engine::tableMegabytesFor(tableMegabytes, run.threads));
    for (const EndgameProblem& p : problems) {
        if (!only.empty() && std::find(only.begin(), only.end(), p.number) == only.end()) continue;
        engine.clear();
        SearchRequest request;
        request.position = p.position;
        request.limits.exactFromEmpties = depth > 0 ? 0 : 64;
        if (depth > 0) request.limits.maxDepth = depth;
        if (verbose) {
            request.onProgress = [](const Progress& g) {
                std::printf("    depth %2d%s %+4d  %12llu nodes  %8.1f ms  %s\n", g.depth, g.exact ? " exact" : "",
                            g.score, static_cast<unsigned long long>(g.nodes), g.milliseconds,
                            g.line.empty() ? "" : squareName(g.line.front()).c_str());
            };
        }
        const double t0 = Now();
        const SearchResult r = engine.search(request);
        const double seconds = Now() - t0;
        const bool ok = depth > 0 ? r.depth == depth
                                  : r.exact && r.score == p.bestScore &&
                                        std::find(p.bestMoves.begin(), p.bestMoves.end(), r.move) != p.bestMoves.end();
        run.good += ok;
        if (run.count == 0) run.firstSeconds = seconds;
        ++run.count;
        run.seconds += seconds;
        run.nodes += r.nodes;
        run.scores.push_back(r.score);
        const double published = PublishedNodes(p.number);
        run.publishedNodes += published;
        std::printf(
            "#%d  %2d empties  %s %+3d (file %+3d)  %-4s  %12llu nodes  %8.3f s  %6.1f Mn/s  published %7.1f M"
            "  x%.2f\n",
            p.number, countEmpties(p.position), squareName(r.move).c_str(), r.score, p.bestScore, ok ? "ok" : "FAIL",
            static_cast<unsigned long long>(r.nodes), seconds, r.nodes / seconds / 1e6, published / 1e6,
            published > 0 ? double(r.nodes) / published : 0.0);
        std::fflush(stdout);
    }
    std::printf("total: %d thread%s, %d/%d right, %llu nodes, %.2f s, %.1f Mn/s; published nodes %.2f G, x%.2f\n",
                run.threads, run.threads == 1 ? "" : "s", run.good, run.count,
                static_cast<unsigned long long>(run.nodes), run.seconds, run.nodes / run.seconds / 1e6,
                run.publishedNodes / 1e9, run.publishedNodes > 0 ? double(run.nodes) / run.publishedNodes : 0.0);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> only;
    std::vector<int> threadCounts;
    bool baseline = true;
    bool verbose = false;
    std::size_t tableMegabytes = 256;
    int depth = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-baseline") == 0)
            baseline = false;
        else if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc)
            tableMegabytes = std::strtoul(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc)
            depth = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            for (char* item = std::strtok(argv[++i], ","); item; item = std::strtok(nullptr, ","))
                threadCounts.push_back(std::atoi(item));
        } else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else
            only.push_back(std::atoi(argv[i]));
    }
    if (threadCounts.empty()) threadCounts.push_back(1);
    const auto problems = ReadEndgameProblems("fforum-40-59.obf", 40);
    if (problems.empty()) {
        std::printf("skipped: %s not found\n", (EndgameFolder() / "fforum-40-59.obf").string().c_str());
        return 0;
    }
    std::vector<Run> runs;
    for (const int threads : threadCounts) {
        runs.push_back(SolveAll(problems, only, tableMegabytes, threads, verbose, depth));
    }
    bool allGood = true;
    std::printf("\nthreads  right  same scores  %14s  %9s  speed-up  nodes/first\n", "nodes", "seconds");
    for (const Run& r : runs) {
        const bool same = depth > 0 || r.scores == runs.front().scores;
        allGood = allGood && same && r.good == r.count;
        std::printf("%7d  %2d/%2d  %-11s  %14llu  %9.2f  %8.2f  %11.2f\n", r.threads, r.good, r.count,
                    same ? "yes" : "NO", static_cast<unsigned long long>(r.nodes), r.seconds,
                    runs.front().seconds / r.seconds, double(r.nodes) / double(runs.front().nodes));
    }
    const int run = runs.front().count;
    if (baseline && run > 0 && depth == 0) {
        const EndgameProblem& first =
            only.empty() ? problems.front()
                         : *std::find_if(problems.begin(), problems.end(),
                                         [&](const EndgameProblem& p) { return p.number == only.front(); });
        Plain plain;
        const double t0 = Now();
        const int score = plain.Solve(first.position.mover(), first.position.opponent(), -65, 65, false);
        const double seconds = Now() - t0;
        std::printf("baseline plain alpha-beta on #%d: %+d, %llu nodes, %.3f s; ratio baseline/engine time: %.1f\n",
                    first.number, score, static_cast<unsigned long long>(plain.nodes), seconds,
                    seconds / runs.front().firstSeconds);
    }
    return allGood ? 0 : 1;
}
