#include "tools/probcut/ProbCutFitting.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <thread>
#include <utility>

#include "engine/Engine.h"
#include "engine/Evaluation.h"
#include "engine/Search.h"
#include "engine/TranspositionTable.h"
#include "tools/evalfit/EvalFit.h"

namespace velk::probcutfit {

namespace {

using engine::kEvalScale;
using engine::kProbCutStages;

// Each position is searched alone on a table of this size, cleared first.
constexpr std::size_t kTableMegabytes = 16;

// A sample stage gives up after this many tries a position wanted (the
// opening's stages hold few distinct positions).
constexpr int kTriesPerPosition = 40;

// The numbers as the table writes them: what the engine reads back.
double rounded(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(v * scale) / scale;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

engine::ProbCutFit fitOf(int deep, int shallow, int stage, const std::vector<double>& x, const std::vector<double>& y) {
    const LineFit f = fitLine(x, y);
    return {deep, shallow, stage, rounded(f.slope, 4), rounded(f.offset, 1), rounded(f.sigma, 1), f.samples};
}

constexpr int kWidest = engine::kInfinity - 1;

// The score of a search of `depth` plies in a window around the last
// depth's, widened until the score falls inside: the same score as with
// the widest window, found sooner.
int aspiredScore(engine::Searcher& searcher, const engine::Position& p, int depth, int guess) {
    int window = 2 * kEvalScale;
    int alpha = std::max(guess - window, -kWidest);
    int beta = std::min(guess + window, kWidest);
    for (;;) {
        const int score = searcher.midgame(p.mover(), p.opponent(), depth, alpha, beta, nullptr);
        if (score <= alpha && alpha > -kWidest) {
            window *= 4;
            alpha = std::max(score - window, -kWidest);
        } else if (score >= beta && beta < kWidest) {
            window *= 4;
            beta = std::min(score + window, kWidest);
        } else {
            return score;
        }
    }
}

std::string recordText(const engine::ProbCutFit& f) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "    {%d, %d, %d, %.4f, %.1f, %.1f, %d},\n", f.deep, f.shallow, f.stage,
                  f.slope, f.offset, f.sigma, f.samples);
    return buffer;
}

}  // namespace

std::vector<engine::Position> samplePositions(const std::vector<std::vector<std::uint8_t>>& games, int perStage) {
    std::vector<engine::Position> out;
    if (games.empty() || perStage <= 0) return out;
    for (int stage = 0; stage < kProbCutStages; ++stage) {
        std::set<std::pair<engine::Bitboard, engine::Bitboard>> seen;
        int found = 0;
        for (int attempt = 0; found < perStage && attempt < perStage * kTriesPerPosition; ++attempt) {
            const std::uint64_t h =
                engine::mix64(static_cast<std::uint64_t>(stage) << 32 | static_cast<unsigned>(attempt));
            const auto& moves = games[static_cast<std::size_t>(h % games.size())];
            const int empties = stage * 4 + 1 + static_cast<int>((h >> 40) % 4);
            const auto replay = evalfit::replayGame(moves);
            if (!replay) continue;
            for (const engine::Position& p : replay->positions) {
                if (engine::countEmpties(p) != empties) continue;
                if (seen.emplace(p.mover(), p.opponent()).second) {
                    out.push_back(p);
                    ++found;
                }
                break;
            }
        }
    }
    return out;
}

std::vector<ScoredPosition> scorePositions(const std::vector<engine::Position>& positions, const Settings& settings,
                                           int threads, const std::function<void(int, int)>& progress) {
    std::vector<ScoredPosition> out(positions.size());
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    auto work = [&] {
        engine::TranspositionTable table(kTableMegabytes);
        engine::Searcher plain(
            table, nullptr, [] { return 0.0; }, std::numeric_limits<double>::infinity(),
            engine::fastestInstructionSet());
        engine::Engine solver(kTableMegabytes, engine::fastestInstructionSet(), 1);
        for (std::size_t i = next++; i < positions.size(); i = next++) {
            const engine::Position& p = positions[i];
            ScoredPosition& s = out[i];
            s.position = p;
            s.empties = engine::countEmpties(p);
            const int deepest = std::min(settings.deepest, s.empties);
            const auto scores = [&](bool order) {
                table.clear();
                plain.setEndgameOrderLeaves(order);
                std::vector<int> v;
                for (int d = 0; d <= deepest; ++d)
                    v.push_back(d == 0 ? plain.midgame(p.mover(), p.opponent(), 0, -kWidest, kWidest, nullptr)
                                       : aspiredScore(plain, p, d, v.back()));
                return v;
            };
            s.depthScores = scores(false);
            if (s.empties <= settings.exactUpTo) {
                s.orderScores = scores(true);
                solver.clear();
                engine::SearchRequest request;
                request.position = p;
                request.limits.exactFromEmpties = 64;
                s.exactScore = solver.search(request).score * kEvalScale;
                s.solved = true;
            }
            ++done;
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(threads, 1); ++t) pool.emplace_back(work);
    if (progress) {
        const int total = static_cast<int>(positions.size());
        while (done.load() < total) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (const int n = done.load(); n < total) progress(n, total);
        }
    }
    for (auto& t : pool) t.join();
    if (progress) progress(done.load(), static_cast<int>(positions.size()));
    return out;
}

LineFit fitLine(std::span<const double> x, std::span<const double> y) {
    LineFit f;
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 3) return f;
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= double(n);
    my /= double(n);
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    if (!(sxx > 0)) return f;
    f.slope = sxy / sxx;
    f.offset = my - f.slope * mx;
    double squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = y[i] - (f.slope * x[i] + f.offset);
        squares += r * r;
    }
    f.sigma = std::sqrt(squares / double(n - 2));
    f.samples = static_cast<int>(n);
    return f;
}

std::vector<engine::ProbCutFit> fitRelations(const std::vector<ScoredPosition>& scored, int deepest) {
    std::vector<engine::ProbCutFit> fits;
    std::vector<double> x, y;
    const auto add = [&](int deep, int shallow, int stage) {
        if (x.size() >= 3) {
            const engine::ProbCutFit f = fitOf(deep, shallow, stage, x, y);
            if (f.samples > 0) fits.push_back(f);
        }
    };
    for (int deep = 2; deep <= deepest; ++deep) {
        for (int shallow = 0; shallow < deep; ++shallow) {
            for (int stage = 0; stage < kProbCutStages; ++stage) {
                x.clear();
                y.clear();
                for (const ScoredPosition& s : scored) {
                    if (engine::probCutStage(s.empties) != stage || static_cast<int>(s.depthScores.size()) <= deep)
                        continue;
                    x.push_back(s.depthScores[static_cast<std::size_t>(shallow)]);
                    y.push_back(s.depthScores[static_cast<std::size_t>(deep)]);
                }
                add(deep, shallow, stage);
            }
        }
    }
    for (int shallow = 0; shallow < deepest; ++shallow) {
        for (int stage = 0; stage < kProbCutStages; ++stage) {
            x.clear();
            y.clear();
            for (const ScoredPosition& s : scored) {
                if (!s.solved || engine::probCutStage(s.empties) != stage ||
                    static_cast<int>(s.orderScores.size()) <= shallow)
                    continue;
                x.push_back(s.orderScores[static_cast<std::size_t>(shallow)]);
                y.push_back(s.exactScore);
            }
            add(engine::kProbCutToTheEnd, shallow, stage);
        }
    }
    return fits;
}

std::uint64_t fitsChecksum(std::span<const engine::ProbCutFit> fits) {
    std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a over the records' text
    for (const engine::ProbCutFit& f : fits)
        for (const char c : recordText(f)) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return h;
}

std::string tableSource(std::span<const engine::ProbCutFit> fits, const engine::ProbCutOrigin& origin) {
    char line[512];
    std::string s;
    s += "// Multi-ProbCut's fitted relations (engine/ProbCut.h), written by\n";
    s += "// tools/probcut/fit_probcut: do not edit. Regenerate it from the source\n";
    s += "// folder with\n";
    std::snprintf(line, sizeof line,
                  "//   build/tools/fit_probcut ARCHIVE engine/ProbCutTable.cpp --per-stage %d --deepest %d "
                  "--exact-up-to %d\n",
                  origin.perStage, origin.deepest, origin.exactUpTo);
    s += line;
    s += "// ARCHIVE being the tournament archive's folder (ZNL_*.ZNB files); add\n";
    s += "// --threads N to share out the work (the file is the same for any N).\n";
    std::snprintf(line, sizeof line, "// %ld games read, %d positions searched; checksum of the fits %016llx.\n",
                  origin.games, origin.positions, static_cast<unsigned long long>(fitsChecksum(fits)));
    s += line;
    s += "#include \"engine/ProbCut.h\"\n\nnamespace velk::engine {\n\n";
    if (fits.empty()) {
        s += "std::span<const ProbCutFit> builtInProbCutFits() { return {}; }\n\n";
    } else {
        // One record a line, as written: the formatter would pack them.
        s += "namespace {\n\n// deep, shallow, stage, slope, offset, sigma, samples\n// clang-format off\n";
        s += "constexpr ProbCutFit kFits[] = {\n";
        for (const engine::ProbCutFit& f : fits) s += recordText(f);
        s += "};\n// clang-format on\n\n}  // namespace\n\n";
        s += "std::span<const ProbCutFit> builtInProbCutFits() { return kFits; }\n\n";
    }
    std::snprintf(line, sizeof line, "ProbCutOrigin builtInProbCutOrigin() { return {%ld, %d, %d, %d, %d}; }\n",
                  origin.games, origin.positions, origin.perStage, origin.deepest, origin.exactUpTo);
    s += line;
    s += "\n}  // namespace velk::engine\n";
    return s;
}

}  // namespace velk::probcutfit
