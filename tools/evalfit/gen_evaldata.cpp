// Generates training positions for fit_eval beyond the archive's games (see
// Generate.h), scored by the engine, and appends them to a file:
//
//   gen_evaldata <archive folder> <output file> [--positions N] [--threads N] [--seed S] [--exact-up-to E]
//                [--depth D]
//
// The work starts from the games of the archive's training years. Each of
// the N threads runs an engine of one thread; whole items are appended in
// order, so a stopped run started again with the same arguments drops a
// torn end and goes on with the next item, giving the file an
// uninterrupted run would have given. It stops once the file holds
// --positions positions (default: never).

#include <sys/file.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "database/GamesFile.h"
#include "tools/ToolArguments.h"
#include "engine/Engine.h"
#include "tools/evalfit/Archive.h"
#include "tools/evalfit/EvalFit.h"
#include "tools/evalfit/Generate.h"

namespace {

using namespace velk;

std::vector<evalfit::ArchiveMoves> trainingGames(const std::filesystem::path& folder) {
    std::vector<evalfit::ArchiveMoves> games;
    for (const auto& f : evalfit::archiveFiles(folder)) {
        GamesFileReader reader;
        if (!reader.Open(f.string()) || evalfit::heldOutYear(reader.AnneeFichier())) continue;
        GameRecord r;
        while (reader.Next(r))
            if (evalfit::replayGame(r.Coups)) games.push_back(r.Coups);
    }
    return games;
}

int usage() {
    std::fprintf(stderr,
                 "usage: gen_evaldata <archive folder> <output file> [--positions N] [--threads N] [--seed S] "
                 "[--exact-up-to E] [--depth D]\n");
    return 2;
}

// Finished items wait here until every earlier one is written.
struct Pending {
    std::mutex mutex;
    std::condition_variable ready;
    std::map<std::uint32_t, std::vector<evalfit::GeneratedPosition>> done;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    evalfit::GeneratorSettings settings;
    double positionsWanted = 1e18;
    int threads = 1;
    for (int i = 3; i < argc; i += 2) {
        const std::string opt = argv[i];
        double v = 0;
        if (i + 1 >= argc) return usage();
        if (opt == "--positions" && velk::tools::numberArgument(argv[i + 1], 1, 1e12, v)) {
            positionsWanted = v;
        } else if (opt == "--threads" && velk::tools::numberArgument(argv[i + 1], 1, 256, v)) {
            threads = static_cast<int>(v);
        } else if (opt == "--seed" && velk::tools::numberArgument(argv[i + 1], 0, 1e15, v)) {
            settings.seed = static_cast<std::uint64_t>(v);
        } else if (opt == "--exact-up-to" && velk::tools::numberArgument(argv[i + 1], 0, 30, v)) {
            settings.exactUpTo = static_cast<int>(v);
        } else if (opt == "--depth" && velk::tools::numberArgument(argv[i + 1], 1, 30, v)) {
            settings.depth = static_cast<int>(v);
        } else {
            return usage();
        }
    }
    const std::string out = argv[2];

    const std::vector<evalfit::ArchiveMoves> games = trainingGames(argv[1]);
    if (games.empty()) {
        std::fprintf(stderr, "gen_evaldata: no training games in %s\n", argv[1]);
        return 1;
    }
    const std::uint64_t hash = evalfit::gamesHash(games);

    // Two runs appending to one file would mix their items: the second is
    // refused while the first holds the lock.
    std::FILE* lockFile = std::fopen(out.c_str(), "ab");
    if (!lockFile || flock(fileno(lockFile), LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "gen_evaldata: %s cannot be opened or is being written by another run\n", out.c_str());
        return 1;
    }

    // Go on from what the file holds, its torn end cut off.
    std::uint32_t nextItem = 0;
    std::size_t positions = 0, heldOut = 0;
    std::error_code ec;
    const bool goOn =
        std::filesystem::exists(out, ec) && std::filesystem::file_size(out, ec) >= evalfit::kGeneratedHeaderSize && !ec;
    if (goOn) {
        bool read = false;
        const auto bytes = evalfit::readWholeFile(out, read);
        if (!read) {
            std::fprintf(stderr, "gen_evaldata: %s cannot be read\n", out.c_str());
            return 1;
        }
        const evalfit::GeneratedFile f = evalfit::readGeneratedFile(bytes);
        if (!f.error.empty()) {
            std::fprintf(stderr, "gen_evaldata: %s: %s\n", out.c_str(), f.error.c_str());
            return 1;
        }
        if (f.settings != settings || f.games != hash) {
            std::fprintf(stderr, "gen_evaldata: %s was made with other settings or other games\n", out.c_str());
            return 1;
        }
        if (f.wholeBytes != bytes.size()) {
            std::filesystem::resize_file(out, f.wholeBytes, ec);
            if (ec) {
                std::fprintf(stderr, "gen_evaldata: cannot cut the torn end of %s\n", out.c_str());
                return 1;
            }
            std::printf("dropped a torn end of %zu bytes\n", bytes.size() - f.wholeBytes);
        }
        nextItem = f.nextItem;
        positions = f.positions.size();
        heldOut = static_cast<std::size_t>(
            std::count_if(f.positions.begin(), f.positions.end(), [](const auto& g) { return g.heldOut; }));
        std::printf("%s holds %zu positions (%zu held out): going on from item %u\n", out.c_str(), positions, heldOut,
                    nextItem);
    }
    // A new file, or one cut before the end of its header, starts anew.
    std::FILE* file = std::fopen(out.c_str(), goOn ? "ab" : "wb");
    const std::string header = goOn ? std::string() : evalfit::encodeGeneratedHeader(settings, hash);
    if (!file || std::fwrite(header.data(), 1, header.size(), file) != header.size() || std::fflush(file) != 0) {
        std::fprintf(stderr, "gen_evaldata: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%zu training games, seed %llu, exact up to %d empties, else depth %d, %d threads\n", games.size(),
                static_cast<unsigned long long>(settings.seed), settings.exactUpTo, settings.depth, threads);
    std::fflush(stdout);

    Pending pending;
    std::atomic<std::uint32_t> handOut{nextItem};
    std::atomic<bool> stop{positions >= positionsWanted};
    std::vector<std::thread> pool;
    for (int w = 0; w < threads; ++w)
        pool.emplace_back([&] {
            engine::Engine engine(8, engine::fastestInstructionSet(), 1);
            while (!stop) {
                const std::uint32_t item = handOut++;
                auto made = evalfit::generateItem(games, settings, item, engine);
                std::lock_guard lock(pending.mutex);
                pending.done.emplace(item, std::move(made));
                pending.ready.notify_one();
            }
        });

    const auto started = std::chrono::steady_clock::now();
    auto lastReport = started;
    const std::size_t startPositions = positions;
    bool failed = false;
    for (;;) {
        std::vector<evalfit::GeneratedPosition> batch;
        {
            std::unique_lock lock(pending.mutex);
            pending.ready.wait_for(lock, std::chrono::seconds(1), [&] { return pending.done.count(nextItem) > 0; });
            // Every item handed out is finished after a stop: none is left behind.
            if (pending.done.count(nextItem) == 0) {
                if (stop && pending.done.empty() && handOut == nextItem) break;
                continue;
            }
            batch = std::move(pending.done[nextItem]);
            pending.done.erase(nextItem);
            ++nextItem;
        }
        if (batch.empty()) continue;
        const std::string bytes = evalfit::encodeGeneratedRecords(batch);
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0) {
            std::fprintf(stderr, "gen_evaldata: cannot write %s\n", out.c_str());
            failed = true;
            stop = true;
            break;
        }
        positions += batch.size();
        heldOut += static_cast<std::size_t>(
            std::count_if(batch.begin(), batch.end(), [](const auto& g) { return g.heldOut; }));
        if (positions >= positionsWanted) stop = true;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport >= std::chrono::seconds(30) || stop) {
            lastReport = now;
            const double seconds = std::chrono::duration<double>(now - started).count();
            std::printf("%zu positions (%zu held out), items up to %u, %.0f s, %.1f positions/s\n", positions, heldOut,
                        nextItem, seconds, static_cast<double>(positions - startPositions) / seconds);
            std::fflush(stdout);
        }
    }
    stop = true;
    for (auto& t : pool) t.join();
    if (std::fclose(file) != 0) failed = true;
    std::fclose(lockFile);
    if (failed) return 1;
    std::printf("done: %s holds %zu positions (%zu held out)\n", out.c_str(), positions, heldOut);
    return 0;
}
