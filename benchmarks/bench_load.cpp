// Loading every year of an archive through the load filter, beside a plain
// read of every record of the same files measured in the same run.
//
// The real archive when it lies beside the project (../shared/data/archive);
// a synthetic archive of 40 years x 3000 games always. Loads: every game
// (the store fills up at 20,000 and the reading stops there), the games of
// one tournament, the games through F5 D6, and through a ten-move opening
// (every file read, few games kept).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/Game.h"
#include "core/Notation.h"
#include "database/ArchiveFormat.h"
#include "database/GamesFile.h"
#include "database/LoadFilter.h"
#include "database/NameTable.h"
#include "testdata/SyntheticArchive.h"
#include "shell/Settings.h"
#include "benchmarks/BenchSupport.h"

using namespace velk;

namespace {

using Clock = std::chrono::steady_clock;

// An archive with its name tables and range of years. The initial range, 0 to -1, is empty, so a
// loop over it does nothing. `temp` deletes its folder when destroyed, and so must live as long as
// the files are read.
struct Archive {
    std::string name;
    FileNames files;
    NameTable players;
    NameTable tournaments;
    int first = 0;
    int last = -1;
    std::unique_ptr<QTemporaryDir> temp;  // the synthetic one's folder
};

// Finds the lowest and highest year from the file names alone, then reads the two name tables.
// Years missing in between stay inside the range.
void Years(Archive& a, const std::string& dir) {
    // Above any four-digit year, so the first file found lowers it.
    a.first = 99999;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        // The accepted form is 4 + 4 + 4 characters: "ZNL_1980.ZNB" passes, and characters 4 to 7
        // give 1980.
        if (n.size() != 12 || !n.starts_with("ZNL_") || !n.ends_with(".ZNB")) continue;
        const int y = std::atoi(n.substr(4, 4).c_str());
        a.first = std::min(a.first, y);
        a.last = std::max(a.last, y);
    }
    LitNoms(a.players, a.files, "JOU", kLongueurJoueur);
    LitNoms(a.tournaments, a.files, "TRN", kLongueurTournoi);
}

// The lambda runs on the first call only; later calls return the same archive, or null again if
// the tournament names file was absent then.
Archive* Real() {
    static std::optional<Archive> a = []() -> std::optional<Archive> {
        const auto dir = DossierArchiveReelle();
        if (!std::filesystem::exists(dir / "velk.TRN")) return std::nullopt;
        Archive x{"real", FileNames((dir / "velk").string()), {}, {}, 0, -1, nullptr};
        Years(x, dir.string());
        return x;
    }();
    return a ? &*a : nullptr;
}

// True only if the file opened and every byte was accepted; a short write counts as failure.
bool Write(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::WriteOnly) &&
           f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// A header carrying the number of names, then records of equal length: a shorter name is padded
// with zero bytes, a longer one is cut.
std::string NamesFile(const std::vector<std::string>& names, int recordLength) {
    std::string s = EcritEnTete(0, static_cast<std::int16_t>(names.size()), 0);
    for (std::string n : names) {
        n.resize(static_cast<std::size_t>(recordLength), '\0');
        s += n;
    }
    return s;
}

// Built once, on first use, from a fixed seed, so each run of the program loads the same games.
// Any failed write gives null, and the temporary folder goes with it.
Archive* Synthetic() {
    static std::optional<Archive> a = []() -> std::optional<Archive> {
        auto temp = std::make_unique<QTemporaryDir>();
        if (!temp->isValid()) return std::nullopt;
        const std::string dir = temp->path().toStdString();
        SyntheticArchive gen(19960101);
        bool ok = Write(dir + "/velk.JOU", NamesFile(gen.Joueurs(), kLongueurJoueur)) &&
                  Write(dir + "/velk.TRN", NamesFile(gen.Tournois(), kLongueurTournoi));
        constexpr int kParAn = 3000;
        // Forty files of 3000 games make 120,000 in all; the loop stops at the first write that
        // fails.
        for (int y = 1980; y < 2020 && ok; ++y) {
            std::string bytes = EcritEnTete(kParAn, 0, static_cast<std::int16_t>(y));
            for (int i = 0; i < kParAn; ++i) bytes += EncodePartie(gen.Partie(static_cast<std::uint16_t>(y)));
            ok = Write(dir + "/ZNL_" + std::to_string(y) + ".ZNB", bytes);
        }
        if (!ok) return std::nullopt;
        // Moving `temp` into the archive keeps the folder after the lambda returns.
        Archive x{"synthetic", FileNames(dir + "/velk"), {}, {}, 0, -1, std::move(temp)};
        Years(x, dir);
        return x;
    }();
    return a ? &*a : nullptr;
}

// Every record of every file of the range, read once.
long PlainRead(const Archive& a) {
    // A sum of one move byte per record, not a count of records: it gives the pass a result that
    // depends on what was read.
    long n = 0;
    GamesFileReader reader;
    GameRecord r;
    for (int y = a.first; y <= a.last; ++y) {
        if (!reader.Open(a.files.FicAnnee(y))) continue;
        while (reader.Next(r)) n += r.Coups[1];
    }
    return n;
}

// The shortest of five passes, to leave out delays from the rest of the system.
double PlainSeconds(const Archive& a) {
    double best = 1e30;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(PlainRead(a));
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

// The values 0 to 3 are the benchmark's argument and also the index into kNames, so the order of
// both must stay the same.
enum Load { kEvery, kOneTournament, kF5D6, kTenMoves };

// `source` is called here rather than at registration, so an archive is only prepared once a
// benchmark needs it.
void BM_Load(benchmark::State& state, Archive* (*source)()) {
    Archive* a = source();
    if (!a) {
        state.SkipWithError("archive not found");
        return;
    }
    const auto load = static_cast<Load>(state.range(0));
    CurrentGame game;
    game.NouvPartie(25);
    // One ten-move line serves all the loads; longueurOuverture below sets how much of it filters:
    // 2 moves for F5 D6, all 10 for the long opening, 0 for the others.
    for (const char* m : {"F5", "D6", "C3", "D3", "C4", "F4", "F6", "F3", "E6", "E7"})
        game.JoueCoupPartie(CaseDeTexte(m));
    std::vector<std::string> tournois;
    // Name(1) is used only when the table holds at least two names.
    if (load == kOneTournament && a->tournaments.Count() > 1) tournois.push_back(a->tournaments.Name(1));
    GameStore store;
    store.Reserve();

    const double plain = PlainSeconds(*a);
    double best = 1e30;
    int kept = 0;
    int years = 0;
    for (auto _ : state) {
        // Each round starts from a fresh Selection, prepared before the clock is read.
        Selection sel;
        sel.premiereAnnee = static_cast<std::int16_t>(a->first);
        sel.derniereAnnee = static_cast<std::int16_t>(a->last);
        sel.longueurOuverture = static_cast<std::int16_t>(load == kF5D6 ? 2 : load == kTenMoves ? 10 : 0);
        // Reset every round because the callback adds to it; the figure reported is that of the
        // last round.
        years = 0;
        const auto t0 = Clock::now();
        kept = ChargeParties({a->files, store, a->players, a->tournaments}, sel, game, tournois, [&](int) { ++years; });
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    static constexpr const char* kNames[] = {"every game", "one tournament", "F5 D6", "ten moves"};
    state.SetLabel(a->name + ", " + kNames[load]);
    state.counters["games"] = kept;
    state.counters["years"] = years;
    state.counters["load_ms"] = best * 1e3;
    state.counters["plain_ms"] = plain * 1e3;
    // How many times longer the best load took than the best plain read: 300 ms against 150 ms
    // gives 2.
    state.counters["ratio"] = best / plain;
}

// DenseRange(0, 3) includes both ends, which gives one benchmark for each of the four loads.
BENCHMARK_CAPTURE(BM_Load, real, Real)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_Load, synthetic, Synthetic)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
