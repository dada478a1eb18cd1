// Fits multi-ProbCut's relations on positions of the archive's games and
// writes the table the engine builds in (engine/ProbCutTable.cpp).
//
//   fit_probcut <archive folder> <table file> [--per-stage N] [--deepest D] [--exact-up-to E] [--threads N]
//
// The games of every ZNL_*.ZNB file, in the order of the file names, give
// up to N positions (150) in each stage of four numbers of empty squares;
// each is searched by the plain midgame search at every depth up to D (14)
// plies and, with at most E (24) empty squares, solved exactly. The file is
// the same for any number of threads.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileReplace.h"
#include "database/GamesFile.h"
#include "engine/Evaluation.h"
#include "engine/ProbCut.h"
#include "tools/ToolArguments.h"
#include "tools/evalfit/Archive.h"
#include "tools/probcut/ProbCutFitting.h"

namespace {

using namespace velk;

bool readArchive(const std::filesystem::path& folder, std::vector<std::vector<std::uint8_t>>& games) {
    const std::vector<std::filesystem::path> files = evalfit::archiveFiles(folder);
    if (files.empty()) return false;
    for (const auto& f : files) {
        GamesFileReader reader;
        if (!reader.Open(f.string())) continue;
        GameRecord r;
        while (reader.Next(r)) games.emplace_back(r.Coups.begin(), r.Coups.end());
    }
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: fit_probcut <archive folder> <table file> [--per-stage N] [--deepest D] [--exact-up-to E] "
                 "[--threads N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    probcutfit::Settings settings;
    int threads = 5;
    for (int i = 3; i < argc; i += 2) {
        const std::string opt = argv[i];
        if (i + 1 >= argc) return usage();
        bool ok = false;
        if (opt == "--per-stage")
            ok = velk::tools::integerArgument(argv[i + 1], 1, 100000, settings.perStage);
        else if (opt == "--deepest")
            ok = velk::tools::integerArgument(argv[i + 1], 2, engine::kProbCutDeepest, settings.deepest);
        else if (opt == "--exact-up-to")
            ok = velk::tools::integerArgument(argv[i + 1], 0, 30, settings.exactUpTo);
        else if (opt == "--threads")
            ok = velk::tools::integerArgument(argv[i + 1], 1, 256, threads);
        if (!ok) return usage();
    }

    std::vector<std::vector<std::uint8_t>> games;
    if (!readArchive(argv[1], games) || games.empty()) {
        std::fprintf(stderr, "fit_probcut: no games in ZNL_*.ZNB files in %s\n", argv[1]);
        return 1;
    }
    const auto positions = probcutfit::samplePositions(games, settings.perStage);
    std::printf(
        "%zu games, %zu positions sampled (%d a stage at most); searching to depth %d, solving up to %d "
        "empties, on %d threads\n",
        games.size(), positions.size(), settings.perStage, settings.deepest, settings.exactUpTo, threads);
    std::fflush(stdout);

    const auto started = std::chrono::steady_clock::now();
    double lastShown = 0;
    const auto scored = probcutfit::scorePositions(positions, settings, threads, [&](int done, int total) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (done < total && seconds - lastShown < 10) return;
        lastShown = seconds;
        const double left = done > 0 ? seconds * (total - done) / done : 0;
        std::printf("searched %d of %d positions in %.0f s (about %.0f s left)\n", done, total, seconds, left);
        std::fflush(stdout);
    });
    const auto fits = probcutfit::fitRelations(scored, settings.deepest);

    // A summary: the spread of a few pairs, in discs, by stage.
    std::printf("sigma in discs by stage (empties):");
    for (int stage = 0; stage < engine::kProbCutStages; ++stage) std::printf(" %5d", stage * 4 + 4);
    std::printf("\n");
    for (const auto& [deep, shallow] : std::vector<std::pair<int, int>>{
             {4, 2}, {8, 4}, {12, 4}, {settings.deepest, settings.deepest / 2}, {engine::kProbCutToTheEnd, 4}}) {
        std::printf("  %2d from %2d                       ", deep, shallow);
        for (int stage = 0; stage < engine::kProbCutStages; ++stage) {
            const auto f = std::find_if(fits.begin(), fits.end(), [&](const engine::ProbCutFit& x) {
                return x.deep == deep && x.shallow == shallow && x.stage == stage;
            });
            if (f == fits.end())
                std::printf("     -");
            else
                std::printf(" %5.2f", f->sigma / engine::kEvalScale);
        }
        std::printf("\n");
    }

    engine::ProbCutOrigin origin;
    origin.games = static_cast<long>(games.size());
    origin.positions = static_cast<int>(positions.size());
    origin.perStage = settings.perStage;
    origin.deepest = settings.deepest;
    origin.exactUpTo = settings.exactUpTo;
    if (!RemplaceFichier(argv[2], probcutfit::tableSource(fits, origin))) {
        std::fprintf(stderr, "fit_probcut: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("wrote %s: %zu fits, checksum %016llx\n", argv[2], fits.size(),
                static_cast<unsigned long long>(probcutfit::fitsChecksum(fits)));
    return 0;
}
