// The whole statistics computation (key, walk over the store, rows and
// texts) over a full store of 20,000 games and over the whole real archive,
// with 10, 20 and 40 moves on the board, beside a plain pass that reads
// every record once and beside the same computation with the plain
// position test, all timed in the same run.
//
// Synthetic store always; the real archive too when it lies beside the
// project (../shared/data/archive): its games that pass through F5 D6 loaded
// through the load filter, every year, in the default store; and every game
// of every year in a store of as many blocks as the settings file allows.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "core/Game.h"
#include "core/Notation.h"
#include "core/SearchKey.h"
#include "database/GameStore.h"
#include "database/LoadFilter.h"
#include "database/NameTable.h"
#include "database/Selection.h"
#include "database/Statistics.h"
#include "testdata/SyntheticArchive.h"
#include "shell/Settings.h"
#include "benchmarks/BenchSupport.h"

using namespace velk;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Fixture {
    GameStore store;
    std::string name;
};

// The main line of the store: from the initial position, n times the most
// played next move, as a user reading the statistics would play it. A pass
// is played when the side to move has none; the line stops when no game
// goes on.
CurrentGame MainLine(const GameStore& store, int n) {
    CurrentGame g;
    g.NouvPartie(25);
    const Selection tous;
    while (g.moveCount < n) {
        const Statistiques st = CalculeStatistiques(store, tous, g);
        const bool joue = st.peutJouer ? st.lignesMontrees > 0 && g.JoueCoupPartie(CaseDeTexte(st.lignes[1][0]))
                                       : st.total > 0 && g.JoueCoupPartie(0);
        if (!joue) break;
    }
    return g;
}

const Fixture& Synthetic() {
    static const Fixture f = [] {
        Fixture x;
        x.name = "synthetic";
        RemplitSynthetique(x.store);
        return x;
    }();
    return f;
}

// Every year of the real archive loaded through the load filter, through the
// first `opening` moves of F5 D6, into a store of `blocks` blocks.
std::optional<Fixture> LoadReal(const char* name, int blocks, int opening) {
    const auto dir = DossierArchiveReelle();
    if (!std::filesystem::exists(dir)) return std::nullopt;
    Fixture x;
    x.name = name;
    x.store.Reserve(blocks);
    const FileNames files((dir / "velk").string());
    NameTable players;
    NameTable tournaments;
    LitNoms(players, files, "JOU", kLongueurJoueur);
    LitNoms(tournaments, files, "TRN", kLongueurTournoi);
    CurrentGame g;
    g.NouvPartie(25);
    g.JoueCoupPartie(56);
    g.JoueCoupPartie(64);
    Selection every;
    every.premiereAnnee = 1977;
    every.longueurOuverture = static_cast<std::int16_t>(opening);
    ChargeParties({files, x.store, players, tournaments}, every, g, {});
    return x;
}

const Fixture* Real() {
    static const std::optional<Fixture> f = LoadReal("real", kBlocsDefaut, 2);
    return f ? &*f : nullptr;
}

const Fixture* WholeArchive() {
    static const std::optional<Fixture> f = LoadReal("whole archive", kBlocsMax, 0);
    return f ? &*f : nullptr;
}

void Statistics(benchmark::State& state, const Fixture* f) {
    if (!f) {
        state.SkipWithError("no archive beside the project");
        return;
    }
    const int moves = static_cast<int>(state.range(0));
    const CurrentGame game = MainLine(f->store, moves);
    const Selection selection;
    const double plain = PlainPass(f->store);
    double reference = 1e9;
    for (int rep = 0; rep < 3; ++rep) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(CalculeStatistiques(f->store, selection, game, Filtre::Reference));
        reference = std::min(reference, Seconds(t0));
    }
    Statistiques st;
    std::int64_t iterations = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        st = CalculeStatistiques(f->store, selection, game);
        benchmark::DoNotOptimize(st);
        ++iterations;
    }
    const double each = Seconds(t0) / static_cast<double>(iterations);
    state.counters["games"] = f->store.Count();
    state.counters["moves"] = game.moveCount;
    state.counters["counted"] = st.total;
    state.counters["ms"] = each * 1e3;
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["x_plain"] = each / plain;
    state.counters["reference_ms"] = reference * 1e3;
    state.counters["x_reference"] = each / reference;
    state.SetLabel(f->name);
}

void BM_Statistics(benchmark::State& s) { Statistics(s, &Synthetic()); }
void BM_StatisticsReal(benchmark::State& s) { Statistics(s, Real()); }
void BM_StatisticsWholeArchive(benchmark::State& s) { Statistics(s, WholeArchive()); }

}  // namespace

BENCHMARK(BM_Statistics)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsReal)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsWholeArchive)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
