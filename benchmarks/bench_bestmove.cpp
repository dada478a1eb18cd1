// Best move in little time: each position of fforum-40-59 searched for one
// second (stopped by its clock, whatever it reached by then); counts how
// often the move chosen is one of the file's best moves. The baseline, in
// the same run: the same count for a one-ply search on the evaluation.
// --threads N: the engine's threads (0, the default: every core).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "benchmarks/EndgameSet.h"
#include "engine/Engine.h"

using namespace velk;

namespace {

using namespace velk::engine;

int CountBest(const std::vector<EndgameProblem>& problems, double seconds, int maxDepth, int threads, bool print) {
    Engine engine(256, fastestInstructionSet(), threads);
    if (print) std::printf("%d threads\n", engine.threads());
    int good = 0;
    for (const EndgameProblem& p : problems) {
        engine.clear();
        SearchRequest request;
        request.position = p.position;
        request.limits.seconds = seconds;
        request.limits.maxDepth = maxDepth;
        if (maxDepth < 60) request.limits.exactFromEmpties = 0;
        const SearchResult r = engine.search(request);
        const bool ok = std::find(p.bestMoves.begin(), p.bestMoves.end(), r.move) != p.bestMoves.end();
        good += ok;
        if (print) {
            std::printf("#%d  %2d empties  %s %+3d %s depth %2d@%3d%%  %-4s  %11llu nodes  %6.0f ms\n", p.number,
                        countEmpties(p.position), squareName(r.move).c_str(), r.score,
                        r.exact ? "exact   " : "estimate", r.depth, r.percent, ok ? "best" : "no",
                        static_cast<unsigned long long>(r.nodes), r.milliseconds);
            std::fflush(stdout);
        }
    }
    return good;
}

}  // namespace

int main(int argc, char** argv) {
    int threads = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--threads") == 0) threads = std::atoi(argv[++i]);
    const auto problems = ReadEndgameProblems("fforum-40-59.obf", 40);
    if (problems.empty()) {
        std::printf("skipped: %s not found\n", (EndgameFolder() / "fforum-40-59.obf").string().c_str());
        return 0;
    }
    const int good = CountBest(problems, 1.0, 60, threads, true);
    const int baseline = CountBest(problems, 0, 1, 1, false);
    std::printf("best move in 1 s: %d of %zu (target 19); baseline one-ply search: %d of %zu; ratio %.2f\n", good,
                problems.size(), baseline, problems.size(), baseline > 0 ? double(good) / baseline : 0.0);
    return good >= 19 ? 0 : 1;
}
