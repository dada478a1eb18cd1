// The strength ladder: Expert against Confirmed and Confirmed against
// Beginner, from a fixed set of openings each played with both colours, at
// a fixed time a move. Prints each side's points and share; the stronger
// level is meant to take at least 75% of the points.
//
//   ladder [--ms MILLISECONDS] [--threads N] [--openings FILE] [--limit N]

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Position.h"

#ifndef VELK_LADDER_OPENINGS
// The path is relative, so it is looked up from the working directory; the build may define
// another, and --openings replaces either at run time.
#define VELK_LADDER_OPENINGS "benchmarks/ladder_openings.txt"
#endif

using namespace velk;

namespace {

using namespace velk::engine;

// ReadOpenings adds an opening only once its whole line has played legally from the start
// position, and PlayGame relies on that.
struct Opening {
    std::string text;
    std::vector<int> moves;
};

const char* LevelName(Level l) {
    switch (l) {
        case Level::Expert: return "Expert";
        case Level::Confirmed: return "Confirmed";
        case Level::Beginner: return "Beginner";
    }
    return "?";
}

// Blank lines and lines starting with ';' are skipped. A file that cannot be opened or an illegal
// move ends the program with code 2, before any game starts.
std::vector<Opening> ReadOpenings(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "ladder: cannot open %s\n", path.c_str());
        std::exit(2);
    }
    std::vector<Opening> openings;
    std::string line;
    // The count goes up in the loop header, so skipped lines count too and the error message gives
    // the true line of the file.
    for (int number = 1; std::getline(in, line); ++number) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        Opening o{line, {}};
        Position p = Position::start();
        for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
            const auto m = parseMove(line.substr(i, 2));
            // play both tests the move and advances p, so each move is judged in the position left
            // by those before it.
            if (!m || !play(p, *m)) {
                std::fprintf(stderr, "ladder: %s:%d: %s is not a legal opening\n", path.c_str(), number, line.c_str());
                std::exit(2);
            }
            o.moves.push_back(*m);
        }
        openings.push_back(o);
    }
    return openings;
}

struct GameResult {
    int firstDiscs = 0;  // final disc difference for the first level of the match
    bool fault = false;  // an engine answered an illegal move
};

// One game from the opening, `firstIsBlack` telling which colour the first
// level holds. Each level plays with its own engine (and table).
GameResult PlayGame(const Opening& opening, bool firstIsBlack, Level first, Level second, double seconds,
                    Engine& firstEngine, Engine& secondEngine, std::uint64_t seed) {
    firstEngine.clear();
    secondEngine.clear();
    Position p = Position::start();
    // The results of play are ignored here because ReadOpenings has already played the same moves.
    for (int m : opening.moves) play(p, m);
    GameResult result;
    for (int ply = 0; !gameOver(p); ++ply) {
        // The game is not over, so the other side can still move: the pass is played here without
        // asking an engine.
        if (legalMoves(p) == 0) {
            play(p, kPass);
            continue;
        }
        // True when Black is to move and the first level holds Black, or when White is to move and
        // it holds White.
        const bool firstToMove = (p.toMove == Side::Black) == firstIsBlack;
        SearchRequest request;
        request.position = p;
        request.limits.seconds = seconds;
        request.limits.level = firstToMove ? first : second;
        // A game has fewer than 131 plies, so no two searches of a match share a seed: game 1
        // starts at 131, game 2 at 262.
        request.seed = seed * 131 + static_cast<std::uint64_t>(ply);
        const SearchResult r = (firstToMove ? firstEngine : secondEngine).search(request);
        // The range is tested first, so play never gets a number outside the board. When the move
        // is legal, this same call makes it on p.
        if (r.move < 0 || r.move > 63 || !play(p, r.move)) {
            // An illegal answer loses the game for that level.
            result.fault = true;
            result.firstDiscs = firstToMove ? -64 : 64;
            return result;
        }
    }
    const int blackDiff = std::popcount(p.black) - std::popcount(p.white);
    const int empties = countEmpties(p);
    // The winner also gets the empty squares: 40 to 20 with 4 empty counts as 24, not 20. A draw
    // stays 0.
    const int blackScore = blackDiff > 0 ? blackDiff + empties : blackDiff < 0 ? blackDiff - empties : 0;
    result.firstDiscs = firstIsBlack ? blackScore : -blackScore;
    return result;
}

struct MatchSummary {
    double firstPoints = 0;
    double secondPoints = 0;
    int games = 0;
    int wins = 0, draws = 0, losses = 0;
    long discs = 0;
    int faults = 0;
};

// Workers take game numbers from a shared counter until none is left and add their results to one
// summary under the mutex. All are joined before it is returned.
MatchSummary PlayMatch(const std::vector<Opening>& openings, Level first, Level second, double seconds, int threads) {
    const std::size_t total = openings.size() * 2;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    MatchSummary s;
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w) {
        workers.emplace_back([&] {
            // Each engine searches on one thread and belongs to one worker; the games, not the
            // searches, run in parallel.
            Engine a(16, fastestInstructionSet(), 1);
            Engine b(16, fastestInstructionSet(), 1);
            while (true) {
                // The atomic increment gives each game to one worker. Games 6 and 7 are both
                // opening 3, the first level holding Black in 6 and White in 7.
                const std::size_t i = next++;
                if (i >= total) return;
                const GameResult r = PlayGame(openings[i / 2], i % 2 == 0, first, second, seconds, a, b, i + 1);
                // Locked only after the game is played, so workers wait for each other just while
                // adding up.
                std::lock_guard lock(mutex);
                ++s.games;
                s.discs += r.firstDiscs;
                if (r.fault) ++s.faults;
                if (r.firstDiscs > 0) {
                    ++s.wins;
                    s.firstPoints += 1;
                } else if (r.firstDiscs < 0) {
                    ++s.losses;
                    s.secondPoints += 1;
                } else {
                    ++s.draws;
                    s.firstPoints += 0.5;
                    s.secondPoints += 0.5;
                }
            }
        });
    }
    for (auto& w : workers) w.join();
    return s;
}

// Accepts only a whole decimal number within lo..hi: "12x" fails at the x and an empty text
// because nothing was read. out is written even on failure, so use it only when the result is
// true.
bool Number(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && end != text && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
    long ms = 100;
    long threads = 4;
    long limit = 0;
    std::string path = VELK_LADDER_OPENINGS;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so one that ends the command line leaves v null and leads to
        // the usage text.
        const char* v = i + 1 < argc ? argv[++i] : nullptr;
        bool ok = v != nullptr;
        if (ok && a == "--ms")
            ok = Number(v, 1, 600000, ms);
        else if (ok && a == "--threads")
            ok = Number(v, 1, 4, threads);
        else if (ok && a == "--limit")
            ok = Number(v, 1, 100000, limit);
        else if (ok && a == "--openings")
            path = v;
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "usage: ladder [--ms MILLISECONDS] [--threads 1..4] [--openings FILE] [--limit N]\n");
            return 2;
        }
    }
    std::vector<Opening> openings = ReadOpenings(path);
    // A limit of 0 keeps every opening; otherwise the first ones in file order stay.
    if (limit > 0 && static_cast<std::size_t>(limit) < openings.size())
        openings.resize(static_cast<std::size_t>(limit));
    std::printf("ladder: %zu openings, each with both colours, %ld ms a move, %ld threads\n", openings.size(), ms,
                threads);

    const std::pair<Level, Level> matches[] = {{Level::Expert, Level::Confirmed}, {Level::Confirmed, Level::Beginner}};
    bool met = true;
    for (const auto& [first, second] : matches) {
        const auto start = std::chrono::steady_clock::now();
        const MatchSummary s =
            PlayMatch(openings, first, second, static_cast<double>(ms) / 1000.0, static_cast<int>(threads));
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // With 20 wins and 5 draws in 30 games, 22.5 points make exactly 75%, which meets the
        // target. No games gives 0, a miss.
        const double share = s.games ? 100.0 * s.firstPoints / s.games : 0;
        met = met && share >= 75.0;
        std::printf(
            "%s vs %s: %d games (+%d =%d -%d), %s %.1f points (%.1f%%), %s %.1f points (%.1f%%), "
            "mean disc margin %+.1f, %.0f s%s -- target 75%%: %s\n",
            LevelName(first), LevelName(second), s.games, s.wins, s.draws, s.losses, LevelName(first), s.firstPoints,
            share, LevelName(second), s.secondPoints, 100.0 - share,
            s.games ? static_cast<double>(s.discs) / s.games : 0.0, elapsed,
            s.faults ? (", " + std::to_string(s.faults) + " illegal answers").c_str() : "",
            share >= 75.0 ? "met" : "missed");
        // Shows this match's line at once even when output goes to a pipe, as the next match can
        // take long.
        std::fflush(stdout);
    }
    // 1 means that a match missed its target, apart from the 2 used for bad arguments or openings.
    return met ? 0 : 1;
}
