// Fits the evaluation's weights on the games of the archive and writes the
// weights file that the engine builds in.
//
//   fit_eval <archive folder> <weights file> [--ridge R] [--iterations N] [--overlap N] [--theory-down-to E]
//            [--exact-up-to E] [--threads N]
//
// Every game is replayed (a game with an illegal move is skipped). Each
// position before a move is a sample for the player to move: with 24 or
// more empty squares its target is the archive's theoretical score (the
// perfect-play result of the game's position at 24 empties); with at most
// 18 (--exact-up-to) its exact score, solved by the engine; in between the
// final score of the game as played. Years divisible by 5 are held out: the
// fit uses the others, and the error is printed on both.

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/FileReplace.h"
#include "database/GamesFile.h"
#include "engine/Engine.h"
#include "engine/Evaluation.h"
#include "engine/eval/Patterns.h"
#include "engine/eval/Weights.h"
#include "tools/evalfit/EvalFit.h"

namespace {

using namespace velk;
using engine::eval::kPhaseCount;
using engine::eval::kWeightsPerPhase;

bool heldOut(int year) { return year % 5 == 0; }

struct HeldOutSample {
    evalfit::Sample sample;
    float finalScore;  // NaN when the game stopped before its end
};

struct Data {
    std::vector<std::vector<evalfit::Sample>> training{61};  // by empty squares
    std::vector<std::vector<HeldOutSample>> heldOut{static_cast<std::size_t>(kPhaseCount)};
    long games = 0, skipped = 0, unfinished = 0, scoreMismatch = 0, theoretical = 0;
    int trainingYears = 0, heldOutYears = 0;
};

void addGame(const GameRecord& r, bool held, int theoryDownTo, Data& d) {
    ++d.games;
    const evalfit::GameSamples g = evalfit::gameSamples(r.Coups, r.ScoreReel, r.ScoreTheo, theoryDownTo);
    if (!g.replayed) {
        ++d.skipped;
        return;
    }
    if (!g.finished) ++d.unfinished;
    if (!g.scoreAgrees) ++d.scoreMismatch;
    if (g.theoryUsed) ++d.theoretical;
    for (const auto& item : g.items) {
        if (held) {
            d.heldOut[static_cast<std::size_t>(engine::eval::phaseOfEmpties(item.empties))].push_back(
                {item.sample, item.finalScore});
        } else {
            d.training[static_cast<std::size_t>(item.empties)].push_back(item.sample);
        }
    }
}

bool readArchive(const std::filesystem::path& folder, int theoryDownTo, Data& d) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("ZNL_") && name.ends_with(".ZNB")) files.push_back(entry.path());
    }
    if (ec || files.empty()) return false;
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        GamesFileReader reader;
        if (!reader.Open(f.string())) continue;
        const bool held = heldOut(reader.AnneeFichier());
        ++(held ? d.heldOutYears : d.trainingYears);
        GameRecord r;
        while (reader.Next(r)) addGame(r, held, theoryDownTo, d);
    }
    return true;
}

// The training samples of a phase, with those of the `overlap` nearest
// numbers of empties on either side, which smooth the change from phase to
// phase.
std::vector<evalfit::Sample> phaseSamples(const Data& d, int phase, int overlap) {
    const int first = phase * engine::eval::kEmptiesPerPhase + 1;
    const int last = first + engine::eval::kEmptiesPerPhase - 1;
    std::vector<evalfit::Sample> out;
    for (int e = std::max(0, first - overlap); e <= std::min(60, last + overlap); ++e)
        out.insert(out.end(), d.training[static_cast<std::size_t>(e)].begin(),
                   d.training[static_cast<std::size_t>(e)].end());
    return out;
}

// Near the end the games' final scores say little about a position (the
// players still err), so there the engine solves every position and its
// exact score becomes the target, training and held-out alike. Exact scores
// do not depend on the order of work, so any number of threads gives the
// same targets.
void solveTargets(Data& d, int upTo, int threads) {
    std::vector<evalfit::Sample*> todo;
    for (int e = 1; e <= upTo; ++e)
        for (auto& s : d.training[static_cast<std::size_t>(e)]) todo.push_back(&s);
    for (auto& phase : d.heldOut)
        for (auto& h : phase)
            if (std::popcount(~(h.sample.player | h.sample.opponent)) <= upTo) todo.push_back(&h.sample);
    const auto started = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::vector<std::thread> pool;
    for (int w = 0; w < threads; ++w)
        pool.emplace_back([&] {
            engine::Engine solver(16, engine::fastestInstructionSet(), 1);
            for (std::size_t i = next++; i < todo.size(); i = next++) {
                engine::SearchRequest request;
                request.position = engine::Position{todo[i]->player, todo[i]->opponent, engine::Side::Black};
                request.limits.exactFromEmpties = 64;
                todo[i]->target = static_cast<float>(solver.search(request).score);
                const std::size_t n = ++done;
                if (n % 100000 == 0) {
                    const double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    std::printf("solved %zu of %zu positions in %.0f s\n", n, todo.size(), seconds);
                    std::fflush(stdout);
                }
            }
        });
    for (auto& t : pool) t.join();
}

double predictDiscs(const std::int16_t* phaseWeights, const evalfit::Sample& s) {
    const int v = engine::eval::weightedSum(phaseWeights, s.player, s.opponent);
    return std::clamp(v, -64 * engine::kEvalScale + 1, 64 * engine::kEvalScale - 1) / double(engine::kEvalScale);
}

bool number(const char* text, double lo, double hi, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && out >= lo && out <= hi;
}

int usage() {
    std::fprintf(stderr,
                 "usage: fit_eval <archive folder> <weights file> [--ridge R] [--iterations N] [--overlap N] "
                 "[--theory-down-to E] [--exact-up-to E] [--threads N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    evalfit::FitSettings settings;
    int threads = 6;
    int overlap = 2;
    int theoryDownTo = evalfit::kTheoreticalEmpties;
    int exactUpTo = 18;
    for (int i = 3; i < argc; i += 2) {
        const std::string opt = argv[i];
        double v = 0;
        if (i + 1 >= argc) return usage();
        if (opt == "--ridge" && number(argv[i + 1], 0, 1e6, v)) {
            settings.ridge = v;
        } else if (opt == "--iterations" && number(argv[i + 1], 1, 100000, v)) {
            settings.iterations = static_cast<int>(v);
        } else if (opt == "--theory-down-to" && number(argv[i + 1], 0, 60, v)) {
            theoryDownTo = static_cast<int>(v);
        } else if (opt == "--exact-up-to" && number(argv[i + 1], 0, 24, v)) {
            exactUpTo = static_cast<int>(v);
        } else if (opt == "--overlap" && number(argv[i + 1], 0, 60, v)) {
            overlap = static_cast<int>(v);
        } else if (opt == "--threads" && number(argv[i + 1], 1, 64, v)) {
            threads = static_cast<int>(v);
        } else {
            return usage();
        }
    }

    Data d;
    if (!readArchive(argv[1], theoryDownTo, d)) {
        std::fprintf(stderr, "fit_eval: no ZNL_*.ZNB games file in %s\n", argv[1]);
        return 1;
    }
    std::printf(
        "games %ld (years: %d for the fit, %d held out), skipped (illegal move or score) %ld, unfinished %ld, "
        "final score unlike the record %ld, with a theoretical score %ld\n",
        d.games, d.trainingYears, d.heldOutYears, d.skipped, d.unfinished, d.scoreMismatch, d.theoretical);
    std::printf("ridge %g, %d iterations, phases overlap by %d empties, theoretical score down to %d empties\n",
                settings.ridge, settings.iterations, overlap, theoryDownTo);
    std::fflush(stdout);
    if (exactUpTo > 0) {
        solveTargets(d, exactUpTo, threads);
        std::printf("targets of positions with at most %d empties: their exact scores\n", exactUpTo);
    }

    std::vector<evalfit::FitResult> fits(static_cast<std::size_t>(kPhaseCount));
    {
        std::vector<std::thread> pool;
        const int workers = std::min(threads, kPhaseCount);
        for (int w = 0; w < workers; ++w)
            pool.emplace_back([&, w] {
                for (int ph = w; ph < kPhaseCount; ph += workers)
                    fits[static_cast<std::size_t>(ph)] = evalfit::fitPhase(phaseSamples(d, ph, overlap), settings);
            });
        for (auto& t : pool) t.join();
    }

    std::vector<std::int16_t> all;
    all.reserve(static_cast<std::size_t>(kPhaseCount) * kWeightsPerPhase);
    for (const auto& f : fits) {
        const auto q = evalfit::quantize(f.weights);
        all.insert(all.end(), q.begin(), q.end());
    }

    std::printf("phase empties   training   MAE    held-out   MAE  MAE(final score)\n");
    double sumHeld = 0;
    long countHeld = 0;
    for (int ph = 0; ph < kPhaseCount; ++ph) {
        const std::int16_t* w = all.data() + static_cast<std::size_t>(ph) * kWeightsPerPhase;
        double trainErr = 0, heldErr = 0, finalErr = 0;
        long finalCount = 0;
        const auto tr = phaseSamples(d, ph, 0);
        const auto& ho = d.heldOut[static_cast<std::size_t>(ph)];
        for (const auto& s : tr) trainErr += std::fabs(predictDiscs(w, s) - s.target);
        for (const auto& h : ho) {
            const double p = predictDiscs(w, h.sample);
            heldErr += std::fabs(p - h.sample.target);
            if (!std::isnan(h.finalScore)) {
                finalErr += std::fabs(p - h.finalScore);
                ++finalCount;
            }
        }
        sumHeld += heldErr;
        countHeld += static_cast<long>(ho.size());
        const int first = ph * engine::eval::kEmptiesPerPhase + 1;
        std::printf("%5d %2d-%-2d %10zu %6.2f %10zu %6.2f %8.2f\n", ph, first,
                    first + engine::eval::kEmptiesPerPhase - 1, tr.size(),
                    tr.empty() ? 0.0 : trainErr / double(tr.size()), ho.size(),
                    ho.empty() ? 0.0 : heldErr / double(ho.size()), finalCount ? finalErr / double(finalCount) : 0.0);
    }
    std::printf("held-out MAE over all positions %.2f discs\n", countHeld ? sumHeld / double(countHeld) : 0.0);

    const std::string file = engine::eval::encodeWeights(all);
    if (!RemplaceFichier(argv[2], file)) {
        std::fprintf(stderr, "fit_eval: cannot write %s\n", argv[2]);
        return 1;
    }
    const auto body = std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(file.data()), file.size())
                          .subspan(engine::eval::kWeightsHeaderSize);
    std::printf("wrote %s: %zu bytes, checksum %016llx\n", argv[2], file.size(),
                static_cast<unsigned long long>(engine::eval::weightsChecksum(body)));
    return 0;
}
