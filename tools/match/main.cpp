// match: two engines that speak the NBoard protocol play each other from a
// list of openings, each opening with both colours, at a fixed time a move,
// on a clock for the game or at a fixed depth, several games at once. Prints each game as it ends,
// then the tally from the first engine's side and the Elo difference.
//
//   match FIRST SECOND (--time SECONDS | --clock SECONDS | --depth N)
//         [--openings FILE] [--limit N] [--jobs N] [--engine-cores N[,M]]
//         [--timeout SECONDS] [--time-odds F]
//
// --time-odds F gives the first engine F times the time a move (with
// --time): what more time is worth, beside what more threads are.
//
// FIRST and SECOND are command lines ("build/main/velk-engine"), split into
// words here and run without a shell.

#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "tools/ToolArguments.h"
#include "tools/match/CommandLine.h"
#include "tools/match/Match.h"

#ifndef VELK_MATCH_OPENINGS
#define VELK_MATCH_OPENINGS "benchmarks/ladder_openings.txt"
#endif

using namespace velk::match;

namespace {

constexpr const char* kUsage =
    "usage: match FIRST SECOND (--time SECONDS | --clock SECONDS | --depth N) [--openings FILE]\n"
    "             [--limit N] [--jobs N] [--engine-cores N[,M]] [--timeout SECONDS] [--time-odds F]\n";

int usage(const std::string& why) {
    std::fprintf(stderr, "match: %s\n%s", why.c_str(), kUsage);
    return 2;
}

bool integer(const std::string& text, long lo, long hi, long& out) {
    return velk::tools::integerArgument(text.c_str(), lo, hi, out);
}

// Above 0, at most `most`.
bool positive(const std::string& text, double most, double& out) {
    return velk::tools::numberArgument(text.c_str(), std::numeric_limits<double>::min(), most, out);
}

bool seconds(const std::string& text, double& out) { return positive(text, 86400, out); }

int coresAvailable() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> commands;
    std::string openingsPath = VELK_MATCH_OPENINGS;
    long limit = 0, jobs = 0, depth = 0;
    long cores[2] = {1, 1};
    double time = 0, clock = 0, timeout = 0, odds = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) != 0) {
            commands.push_back(a);
            continue;
        }
        if (i + 1 >= argc) return usage(a + " needs a value");
        const std::string v = argv[++i];
        bool ok = true;
        if (a == "--time")
            ok = seconds(v, time);
        else if (a == "--clock")
            ok = seconds(v, clock);
        else if (a == "--depth")
            ok = integer(v, 1, 60, depth);
        else if (a == "--openings")
            openingsPath = v;
        else if (a == "--limit")
            ok = integer(v, 1, 1000000, limit);
        else if (a == "--jobs")
            ok = integer(v, 1, 4096, jobs);
        else if (a == "--timeout")
            ok = seconds(v, timeout);
        else if (a == "--time-odds")
            ok = positive(v, 100, odds);
        else if (a == "--engine-cores") {
            const std::size_t comma = v.find(',');
            ok = integer(v.substr(0, comma), 1, 4096, cores[0]);
            cores[1] = cores[0];
            if (ok && comma != std::string::npos) ok = integer(v.substr(comma + 1), 1, 4096, cores[1]);
        } else {
            return usage("unknown option " + a);
        }
        if (!ok) return usage("bad value for " + a + ": " + v);
    }
    if (commands.size() != 2) return usage("give two engine command lines");
    if (time <= 0 && clock <= 0 && depth <= 0) return usage("give --time, --clock or --depth");
    if (time > 0 && clock > 0) return usage("give --time or --clock, not both");
    if (odds != 1 && time <= 0) return usage("--time-odds goes with --time");

    MatchSettings settings;
    for (int k = 0; k < 2; ++k) {
        std::string error;
        const auto words = splitCommandLine(commands[static_cast<std::size_t>(k)], error);
        if (!words) return usage(std::string(k == 0 ? "first" : "second") + " engine: " + error);
        (k == 0 ? settings.first : settings.second) = *words;
    }
    std::ifstream in(openingsPath);
    if (!in) {
        std::fprintf(stderr, "match: cannot open %s\n", openingsPath.c_str());
        return 2;
    }
    std::string error;
    if (!readOpenings(in, settings.openings, error)) {
        std::fprintf(stderr, "match: %s: %s\n", openingsPath.c_str(), error.c_str());
        return 2;
    }
    if (limit > 0 && static_cast<std::size_t>(limit) < settings.openings.size())
        settings.openings.resize(static_cast<std::size_t>(limit));
    settings.limits.depth = static_cast<int>(depth);
    settings.limits.seconds = time;
    settings.limits.clockSeconds = clock;
    settings.limits.timeout = timeout;
    settings.firstTimeOdds = odds;

    // Engines that think at the same time never outnumber the cores.
    const int available = coresAvailable();
    const int mostJobs = std::max(1L, available / (cores[0] + cores[1]));
    settings.jobs = static_cast<int>(jobs > 0 ? jobs : mostJobs);
    if (settings.jobs > mostJobs) {
        std::fprintf(stderr, "match: %d games at once would need more than the %d cores; playing %d at once\n",
                     settings.jobs, available, mostJobs);
        settings.jobs = mostJobs;
    }
    const int games = static_cast<int>(settings.openings.size()) * 2;
    settings.jobs = std::min(settings.jobs, games);

    std::printf("first:  %s\nsecond: %s\n", commands[0].c_str(), commands[1].c_str());
    std::printf("%zu opening%s, each with both colours: %d games", settings.openings.size(),
                settings.openings.size() == 1 ? "" : "s", games);
    if (depth > 0) std::printf(", depth %ld", depth);
    if (time > 0) std::printf(", %g s a move", time);
    if (odds != 1) std::printf(" (%g s for the first)", time * odds);
    if (clock > 0) std::printf(", a clock of %g s a move to come", clock);
    std::printf(", %d at once, an engine loses ", settings.jobs);
    if (clock > 0) std::printf("%g s past its clock or ", kClockMarginSeconds);
    if (clock > 0 && timeout <= 0)
        std::printf("with no move within its time left + %g s\n", settings.limits.moveTimeout(0));
    else
        std::printf("with no move in %g s\n", settings.limits.moveTimeout(0, std::max(odds, 1.0)));
    std::fflush(stdout);

    const MatchTotals totals = runMatch(settings, [](const GameReport& g) {
        std::printf("%s\n", gameLine(g).c_str());
        std::fflush(stdout);
    });
    std::printf("%s", summaryText(totals).c_str());
    return 0;
}
