// Fits the evaluation's weights on the games of the archive, and on
// positions made by gen_evaldata, and writes the weights file that the
// engine builds in.
//
//   fit_eval <archive folder> <weights file> [--generated FILE]... [--generated-weight W] [--solved FILE]
//            [--compare WEIGHTS] [--ridge R] [--iterations N] [--overlap N] [--theory-down-to E] [--exact-up-to E]
//            [--threads N]
//   fit_eval --order-from <weights file> <endgame order file>
//
// Every game is replayed (a game with an illegal move is skipped). Each
// position before a move is a sample for the player to move: with 24 or
// more empty squares its target is the archive's theoretical score (the
// perfect-play result of the game's position at 24 empties); with at most
// 18 (--exact-up-to) its exact score, solved by the engine; in between the
// final score of the game as played. Years divisible by 5 are held out: the
// fit uses the others, and the error is printed on both.
//
// --generated adds a file of gen_evaldata, each position aiming at the
// engine's score, its squared error counting --generated-weight times an
// archive position's; its held-out items are measured, not fitted (nor any
// position of the fit that is one of theirs under a symmetry). --solved
// keeps the exact scores of the archive's positions in a file (read first,
// the new ones appended) so that the next fit solves only what is new.
// --compare prints the errors of another weights file beside the new ones.
//
// --order-from writes the endgame order's file (Evaluation.h): the phases
// of the exact solver's shallow searches, kOrderPhases, taken from a
// weights file (the weights whose exact tree was the smallest).

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/FileReplace.h"
#include "database/GamesFile.h"
#include "engine/Engine.h"
#include "engine/Evaluation.h"
#include "engine/TranspositionTable.h"
#include "engine/eval/Patterns.h"
#include "engine/eval/Weights.h"
#include "tools/evalfit/Archive.h"
#include "tools/evalfit/EvalFit.h"
#include "tools/evalfit/Generate.h"
#include "tools/ToolArguments.h"

namespace {

using namespace velk;
using engine::eval::kPhaseCount;
using engine::eval::kWeightsPerPhase;

struct HeldOutSample {
    evalfit::Sample sample;
    float finalScore;  // NaN when the game stopped before its end
};

struct Data {
    std::vector<std::vector<evalfit::Sample>> training{61};  // by empty squares
    std::vector<std::vector<HeldOutSample>> heldOut{static_cast<std::size_t>(kPhaseCount)};
    // The held-out items of the generated files, by phase.
    std::vector<std::vector<evalfit::Sample>> generatedHeldOut{static_cast<std::size_t>(kPhaseCount)};
    long games = 0, skipped = 0, unfinished = 0, scoreMismatch = 0, theoretical = 0;
    long generatedTraining = 0, generatedHeldOutCount = 0, generatedLeftOut = 0;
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
    const std::vector<std::filesystem::path> files = evalfit::archiveFiles(folder);
    if (files.empty()) return false;
    for (const auto& f : files) {
        GamesFileReader reader;
        if (!reader.Open(f.string())) continue;
        const bool held = evalfit::heldOutYear(reader.AnneeFichier());
        ++(held ? d.heldOutYears : d.trainingYears);
        GameRecord r;
        while (reader.Next(r)) addGame(r, held, theoryDownTo, d);
    }
    return true;
}

struct PositionHash {
    std::size_t operator()(const std::pair<engine::Bitboard, engine::Bitboard>& p) const {
        return static_cast<std::size_t>(engine::mix64(p.first) ^ engine::mix64(p.second + 0x51ED27ull));
    }
};

// The generated positions: the held-out items apart, and no position of
// theirs (under any symmetry) among those fitted.
bool readGenerated(const std::vector<std::string>& paths, float weight, Data& d) {
    std::vector<evalfit::GeneratedFile> files;
    for (const std::string& path : paths) {
        bool ok = false;
        const auto bytes = evalfit::readWholeFile(path, ok);
        files.push_back(evalfit::readGeneratedFile(bytes));
        if (!ok || !files.back().error.empty()) {
            std::fprintf(stderr, "fit_eval: %s: %s\n", path.c_str(),
                         ok ? files.back().error.c_str() : "cannot be read");
            return false;
        }
    }
    std::unordered_set<std::pair<engine::Bitboard, engine::Bitboard>, PositionHash> held;
    for (const auto& f : files)
        for (const auto& g : f.positions)
            if (g.heldOut) held.insert(evalfit::canonicalPosition(g.player, g.opponent));
    for (const auto& f : files)
        for (const auto& g : f.positions) {
            const evalfit::Sample s{g.player, g.opponent, static_cast<float>(g.score), weight};
            const int empties = std::popcount(~(g.player | g.opponent));
            if (g.heldOut) {
                d.generatedHeldOut[static_cast<std::size_t>(engine::eval::phaseOfEmpties(empties))].push_back(s);
                ++d.generatedHeldOutCount;
            } else if (held.count(evalfit::canonicalPosition(g.player, g.opponent))) {
                ++d.generatedLeftOut;
            } else {
                d.training[static_cast<std::size_t>(empties)].push_back(s);
                ++d.generatedTraining;
            }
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

// The exact scores solved by earlier fits: records of u64 player, u64
// opponent, i8 score, u8 check; a torn end or a record that fails its
// check is not used.
constexpr std::size_t kSolvedRecordSize = 18;
using SolvedScores = std::unordered_map<std::pair<engine::Bitboard, engine::Bitboard>, int, PositionHash>;

unsigned char solvedCheck(const unsigned char* r) {
    std::uint64_t h = 0x2127599bf4325c37ULL;
    for (std::size_t i = 0; i + 1 < kSolvedRecordSize; ++i) h = (h ^ r[i]) * 0x100000001b3ULL;
    return static_cast<unsigned char>(h ^ (h >> 29));
}

SolvedScores readSolved(const std::string& path) {
    SolvedScores solved;
    bool ok = false;
    const auto bytes = evalfit::readWholeFile(path, ok);
    for (std::size_t at = 0; at + kSolvedRecordSize <= bytes.size(); at += kSolvedRecordSize) {
        const unsigned char* r = bytes.data() + at;
        engine::Bitboard p = 0, o = 0;
        for (int i = 7; i >= 0; --i) {
            p = (p << 8) | r[i];
            o = (o << 8) | r[8 + i];
        }
        const int score = static_cast<std::int8_t>(r[16]);
        if (solvedCheck(r) == r[17] && (p & o) == 0 && score >= -64 && score <= 64) solved[{p, o}] = score;
    }
    return solved;
}

void appendSolved(std::string& out, engine::Bitboard p, engine::Bitboard o, int score) {
    unsigned char r[kSolvedRecordSize];
    for (int i = 0; i < 8; ++i) {
        r[i] = static_cast<unsigned char>(p >> (8 * i));
        r[8 + i] = static_cast<unsigned char>(o >> (8 * i));
    }
    r[16] = static_cast<unsigned char>(static_cast<std::int8_t>(score));
    r[17] = solvedCheck(r);
    out.append(reinterpret_cast<const char*>(r), kSolvedRecordSize);
}

// Near the end the games' final scores say little about a position (the
// players still err), so there the engine solves every position and its
// exact score becomes the target, training and held-out alike. Exact scores
// do not depend on the order of work, so any number of threads gives the
// same targets.
bool solveTargets(Data& d, int upTo, int threads, const std::string& solvedPath) {
    std::vector<evalfit::Sample*> todo;
    for (int e = 1; e <= upTo; ++e)
        for (auto& s : d.training[static_cast<std::size_t>(e)]) todo.push_back(&s);
    for (auto& phase : d.heldOut)
        for (auto& h : phase)
            if (std::popcount(~(h.sample.player | h.sample.opponent)) <= upTo) todo.push_back(&h.sample);
    std::FILE* cache = nullptr;
    if (!solvedPath.empty()) {
        const SolvedScores solved = readSolved(solvedPath);
        std::erase_if(todo, [&](evalfit::Sample* s) {
            const auto it = solved.find({s->player, s->opponent});
            if (it == solved.end()) return false;
            s->target = static_cast<float>(it->second);
            return true;
        });
        std::printf("%zu exact scores read from %s, %zu positions to solve\n", solved.size(), solvedPath.c_str(),
                    todo.size());
        std::fflush(stdout);
        cache = std::fopen(solvedPath.c_str(), "ab");
        if (!cache) {
            std::fprintf(stderr, "fit_eval: cannot open %s\n", solvedPath.c_str());
            return false;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> writeFailed{false};
    std::mutex cacheMutex;
    std::vector<std::thread> pool;
    for (int w = 0; w < threads; ++w)
        pool.emplace_back([&] {
            engine::Engine solver(16, engine::fastestInstructionSet(), 1);
            std::string batch;
            auto flush = [&] {
                std::lock_guard lock(cacheMutex);
                if (cache &&
                    (std::fwrite(batch.data(), 1, batch.size(), cache) != batch.size() || std::fflush(cache) != 0))
                    writeFailed = true;
                batch.clear();
            };
            for (std::size_t i = next++; i < todo.size(); i = next++) {
                engine::SearchRequest request;
                request.position = engine::Position{todo[i]->player, todo[i]->opponent, engine::Side::Black};
                request.limits.exactFromEmpties = 64;
                const int score = solver.search(request).score;
                todo[i]->target = static_cast<float>(score);
                appendSolved(batch, todo[i]->player, todo[i]->opponent, score);
                if (batch.size() >= 1000 * kSolvedRecordSize) flush();
                const std::size_t n = ++done;
                if (n % 100000 == 0) {
                    const double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    std::printf("solved %zu of %zu positions in %.0f s\n", n, todo.size(), seconds);
                    std::fflush(stdout);
                }
            }
            flush();
        });
    for (auto& t : pool) t.join();
    if (cache && std::fclose(cache) != 0) writeFailed = true;
    if (writeFailed) std::fprintf(stderr, "fit_eval: cannot write %s\n", solvedPath.c_str());
    return !writeFailed;
}

double predictDiscs(const std::int16_t* phaseWeights, const evalfit::Sample& s) {
    const int v = engine::eval::weightedSum(phaseWeights, s.player, s.opponent);
    return std::clamp(v, -64 * engine::kEvalScale + 1, 64 * engine::kEvalScale - 1) / double(engine::kEvalScale);
}

int usage() {
    std::fprintf(stderr,
                 "usage: fit_eval <archive folder> <weights file> [--generated FILE]... [--generated-weight W] "
                 "[--solved FILE] "
                 "[--compare WEIGHTS] [--ridge R] [--iterations N] [--overlap N] [--theory-down-to E] "
                 "[--exact-up-to E] [--threads N]\n"
                 "       fit_eval --order-from <weights file> <endgame order file>\n");
    return 2;
}

// Mean absolute errors of one phase's weights, in discs.
struct PhaseErrors {
    double archive = 0;     // held-out years, on their targets
    double finalScore = 0;  // held-out years, on the final score of finished games
    double generated = 0;   // held-out generated items, on the engine's score
};

PhaseErrors phaseErrors(const std::int16_t* w, const Data& d, int phase) {
    PhaseErrors e;
    const auto& ho = d.heldOut[static_cast<std::size_t>(phase)];
    long finalCount = 0;
    for (const auto& h : ho) {
        const double p = predictDiscs(w, h.sample);
        e.archive += std::fabs(p - h.sample.target);
        if (!std::isnan(h.finalScore)) {
            e.finalScore += std::fabs(p - h.finalScore);
            ++finalCount;
        }
    }
    const auto& gen = d.generatedHeldOut[static_cast<std::size_t>(phase)];
    for (const auto& s : gen) e.generated += std::fabs(predictDiscs(w, s) - s.target);
    if (!ho.empty()) e.archive /= static_cast<double>(ho.size());
    if (finalCount) e.finalScore /= static_cast<double>(finalCount);
    if (!gen.empty()) e.generated /= static_cast<double>(gen.size());
    return e;
}

std::optional<std::vector<std::int16_t>> readWeights(const std::string& path) {
    bool ok = false;
    const auto bytes = evalfit::readWholeFile(path, ok);
    if (!ok) return std::nullopt;
    return engine::eval::decodeWeights(bytes);
}

// The phases the exact solver's sort and selective cuts evaluate: from 12
// empties, searches of up to 4 plies reach 8 empties; the solve starts at
// 35 empties or fewer in practice.
constexpr int kOrderFirstPhase = 1;
constexpr int kOrderPhases = 6;

int writeOrderWeights(const std::string& from, const std::string& out) {
    const auto weights = readWeights(from);
    if (!weights) {
        std::fprintf(stderr, "fit_eval: %s is no weights file of the present patterns\n", from.c_str());
        return 1;
    }
    const auto begin = weights->begin() + static_cast<std::ptrdiff_t>(kOrderFirstPhase) * kWeightsPerPhase;
    const std::vector<std::int16_t> phases(begin, begin + static_cast<std::ptrdiff_t>(kOrderPhases) * kWeightsPerPhase);
    const std::string file = engine::eval::encodeWeights(phases, kOrderFirstPhase);
    if (!RemplaceFichier(out, file)) {
        std::fprintf(stderr, "fit_eval: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s: phases %d to %d of %s\n", out.c_str(), kOrderFirstPhase, kOrderFirstPhase + kOrderPhases - 1,
                from.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    if (std::string(argv[1]) == "--order-from") return argc == 4 ? writeOrderWeights(argv[2], argv[3]) : usage();
    evalfit::FitSettings settings;
    int threads = 6;
    int overlap = 2;
    int theoryDownTo = evalfit::kTheoreticalEmpties;
    int exactUpTo = 18;
    std::vector<std::string> generated;
    std::string solvedPath, comparePath;
    float generatedWeight = 1;
    for (int i = 3; i < argc; i += 2) {
        const std::string opt = argv[i];
        double v = 0;
        if (i + 1 >= argc) return usage();
        if (opt == "--ridge" && velk::tools::numberArgument(argv[i + 1], 0, 1e6, v)) {
            settings.ridge = v;
        } else if (opt == "--iterations" && velk::tools::numberArgument(argv[i + 1], 1, 100000, v)) {
            settings.iterations = static_cast<int>(v);
        } else if (opt == "--theory-down-to" && velk::tools::numberArgument(argv[i + 1], 0, 60, v)) {
            theoryDownTo = static_cast<int>(v);
        } else if (opt == "--exact-up-to" && velk::tools::numberArgument(argv[i + 1], 0, 24, v)) {
            exactUpTo = static_cast<int>(v);
        } else if (opt == "--overlap" && velk::tools::numberArgument(argv[i + 1], 0, 60, v)) {
            overlap = static_cast<int>(v);
        } else if (opt == "--threads" && velk::tools::numberArgument(argv[i + 1], 1, 64, v)) {
            threads = static_cast<int>(v);
        } else if (opt == "--generated-weight" && velk::tools::numberArgument(argv[i + 1], 0, 1000, v)) {
            generatedWeight = static_cast<float>(v);
        } else if (opt == "--generated") {
            generated.push_back(argv[i + 1]);
        } else if (opt == "--solved") {
            solvedPath = argv[i + 1];
        } else if (opt == "--compare") {
            comparePath = argv[i + 1];
        } else {
            return usage();
        }
    }
    std::optional<std::vector<std::int16_t>> compared;
    if (!comparePath.empty() && !(compared = readWeights(comparePath))) {
        std::fprintf(stderr, "fit_eval: %s is no weights file of the present patterns\n", comparePath.c_str());
        return 1;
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
        if (!solveTargets(d, exactUpTo, threads, solvedPath)) return 1;
        std::printf("targets of positions with at most %d empties: their exact scores\n", exactUpTo);
    }
    if (!generated.empty()) {
        if (!readGenerated(generated, generatedWeight, d)) return 1;
        std::printf("generated positions: %ld fitted, %ld held out, %ld left out as held-out positions\n",
                    d.generatedTraining, d.generatedHeldOutCount, d.generatedLeftOut);
    }
    std::fflush(stdout);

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

    // Mean absolute errors in discs; "was" columns: the --compare weights.
    std::printf("phase empties   training   MAE    held-out   MAE  (was)  final score (was)  generated   MAE  (was)\n");
    double sumHeld = 0, sumGenerated = 0, sumHeldWas = 0, sumGeneratedWas = 0;
    long countHeld = 0, countGenerated = 0;
    for (int ph = 0; ph < kPhaseCount; ++ph) {
        const std::size_t at = static_cast<std::size_t>(ph) * kWeightsPerPhase;
        const std::int16_t* w = all.data() + at;
        double trainErr = 0;
        const auto tr = phaseSamples(d, ph, 0);
        for (const auto& s : tr) trainErr += std::fabs(predictDiscs(w, s) - s.target);
        const PhaseErrors now = phaseErrors(w, d, ph);
        const PhaseErrors was = compared ? phaseErrors(compared->data() + at, d, ph) : PhaseErrors{};
        const auto ho = d.heldOut[static_cast<std::size_t>(ph)].size();
        const auto gen = d.generatedHeldOut[static_cast<std::size_t>(ph)].size();
        sumHeld += now.archive * static_cast<double>(ho);
        countHeld += static_cast<long>(ho);
        sumGenerated += now.generated * static_cast<double>(gen);
        sumHeldWas += was.archive * static_cast<double>(ho);
        sumGeneratedWas += was.generated * static_cast<double>(gen);
        countGenerated += static_cast<long>(gen);
        const int first = ph * engine::eval::kEmptiesPerPhase + 1;
        std::printf("%5d %2d-%-2d %10zu %6.2f %10zu %6.2f %6.2f %6.2f %6.2f %10zu %6.2f %6.2f\n", ph, first,
                    first + engine::eval::kEmptiesPerPhase - 1, tr.size(),
                    tr.empty() ? 0.0 : trainErr / double(tr.size()), ho, now.archive, was.archive, now.finalScore,
                    was.finalScore, gen, now.generated, was.generated);
    }
    auto mean = [](double sum, long count) { return count ? sum / double(count) : 0.0; };
    std::printf("held-out MAE over all positions %.2f discs (archive), %.2f (generated)", mean(sumHeld, countHeld),
                mean(sumGenerated, countGenerated));
    if (compared)
        std::printf("; was %.2f and %.2f", mean(sumHeldWas, countHeld), mean(sumGeneratedWas, countGenerated));
    std::printf("\n");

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
