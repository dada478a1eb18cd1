// Exact endgame: every position of fforum-40-59 solved for its exact score,
// with the time and nodes of each and the total. The baseline, in the same
// run: a plain alpha-beta solver (fastest-first, no table) on the first
// position; the ratio is its time over the engine's for that position.
// Arguments: problem numbers to run only those; --no-baseline; --verbose
// (every iteration); --table MB (transposition table, 256 MB unless given).
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "benchmarks/EndgameSet.h"
#include "engine/Engine.h"

using namespace velk;

namespace {

using namespace velk::engine;

struct Plain {
    std::uint64_t nodes = 0;

    int Solve(Bitboard p, Bitboard o, int alpha, int beta, bool passed) {
        ++nodes;
        const Bitboard moves = legalMoves(p, o);
        if (!moves) {
            if (passed) return finalScore(Position{p, o, Side::Black});
            return -Solve(o, p, -beta, -alpha, true);
        }
        struct Item {
            int sq;
            Bitboard f;
            int replies;
        } items[32];
        int n = 0;
        for (Bitboard m = moves; m; m &= m - 1) {
            const int sq = std::countr_zero(m);
            const Bitboard f = flips(p, o, sq);
            items[n++] = {sq, f, std::popcount(legalMoves(o ^ f, p | f | bit(sq)))};
        }
        std::sort(items, items + n, [](const Item& a, const Item& b) { return a.replies < b.replies; });
        int best = -65;
        for (int i = 0; i < n; ++i) {
            const Bitboard f = items[i].f;
            const int s = -Solve(o ^ f, p | f | bit(items[i].sq), -beta, -std::max(alpha, best), false);
            if (s > best) best = s;
            if (best >= beta) break;
        }
        return best;
    }
};

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> only;
    bool baseline = true;
    bool verbose = false;
    std::size_t tableMegabytes = 256;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-baseline") == 0) baseline = false;
        else if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc) tableMegabytes = std::strtoul(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--verbose") == 0) verbose = true;
        else only.push_back(std::atoi(argv[i]));
    }
    const auto problems = ReadEndgameProblems("fforum-40-59.obf", 40);
    if (problems.empty()) {
        std::printf("skipped: %s not found\n", (EndgameFolder() / "fforum-40-59.obf").string().c_str());
        return 0;
    }
    Engine engine(tableMegabytes);
    double total = 0;
    std::uint64_t totalNodes = 0;
    int good = 0;
    int run = 0;
    double firstSeconds = 0;
    for (const EndgameProblem& p : problems) {
        if (!only.empty() && std::find(only.begin(), only.end(), p.number) == only.end()) continue;
        engine.clear();
        SearchRequest request;
        request.position = p.position;
        request.limits.exactFromEmpties = 64;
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
        const bool ok = r.exact && r.score == p.bestScore &&
                        std::find(p.bestMoves.begin(), p.bestMoves.end(), r.move) != p.bestMoves.end();
        good += ok;
        ++run;
        total += seconds;
        totalNodes += r.nodes;
        if (run == 1) firstSeconds = seconds;
        std::printf("#%d  %2d empties  %s %+3d (file %+3d)  %-4s  %12llu nodes  %8.3f s  %6.1f Mn/s\n", p.number,
                    countEmpties(p.position), squareName(r.move).c_str(), r.score, p.bestScore, ok ? "ok" : "FAIL",
                    static_cast<unsigned long long>(r.nodes), seconds, r.nodes / seconds / 1e6);
        std::fflush(stdout);
    }
    std::printf("total: %d/%d right, %llu nodes, %.2f s\n", good, run, static_cast<unsigned long long>(totalNodes),
                total);
    if (baseline && run > 0) {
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
                    seconds / firstSeconds);
    }
    return good == run ? 0 : 1;
}
