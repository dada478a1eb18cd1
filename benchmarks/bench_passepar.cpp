// PassePar over a full store of 20,000 games with the position of 10, 20
// and 40 moves on the board: the reference form and FastMatch, each beside
// a plain pass that reads every record once, timed in the same run.
//
// Synthetic store always; the real archive too when it lies beside the
// project (../shared/data/archive), its games loaded through F5 D6.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>

#include "core/Game.h"
#include "core/SearchKey.h"
#include "database/FastMatch.h"
#include "database/GameStore.h"
#include "database/GamesFile.h"
#include "testdata/SyntheticArchive.h"
#include "shell/Settings.h"
#include "benchmarks/BenchSupport.h"

using namespace velk;

namespace {

using Clock = std::chrono::steady_clock;

// The current game after the first n moves of a stored game (stored
// orientation), the passes the file left out put back.
CurrentGame GameOf(const GameRecord& r, int n) {
    CurrentGame g;
    g.NouvPartie(25);
    for (int i = 0; i < NbCoups(r) && i < n; ++i) {
        const int m = r.Coups[static_cast<std::size_t>(i)];
        if (!g.JoueCoupPartie(m)) {
            g.JoueCoupPartie(0);
            g.JoueCoupPartie(m);
        }
    }
    return g;
}

struct Fixture {
    GameStore store;
    std::string name;
    int source = 0;  // the game the board follows
};

// A game of the most played ten-move opening of the store, so that the
// position is one a user would look at.
int Popular(const GameStore& s) {
    std::map<std::string, std::pair<int, int>> seen;  // opening -> (count, first game)
    for (int i = 0; i < s.Count(); ++i) {
        const auto& c = s.Partie(i).Coups;
        auto& e = seen[std::string(c.begin(), c.begin() + 10)];
        if (e.first++ == 0) e.second = i;
    }
    std::pair<int, int> best{0, 0};
    for (const auto& [k, v] : seen) best = std::max(best, v, [](auto a, auto b) { return a.first < b.first; });
    return best.second;
}

const Fixture& Synthetic() {
    static const Fixture f = [] {
        Fixture x;
        x.name = "synthetic";
        RemplitSynthetique(x.store);
        x.source = Popular(x.store);
        return x;
    }();
    return f;
}

const Fixture* Real() {
    static const std::optional<Fixture> f = []() -> std::optional<Fixture> {
        const auto dir = DossierArchiveReelle();
        if (!std::filesystem::exists(dir)) return std::nullopt;
        Fixture x;
        x.name = "real";
        x.store.Reserve();
        const FileNames files((dir / "velk").string());
        CurrentGame g;
        g.NouvPartie(25);
        g.JoueCoupPartie(56);
        g.JoueCoupPartie(64);
        const SearchKey key = CleRecherche(g, 2);
        for (int y = 1977; y <= 2079 && !x.store.Full(); ++y)
            LitAnnee(files, y, [&](const GameRecord& r) {
                if (PassePar(key, r.Coups.data())) x.store.RangePartie(r, x.store.Count());
                return !x.store.Full();
            });
        x.source = Popular(x.store);
        return x;
    }();
    return f ? &*f : nullptr;
}

int CountReference(const GameStore& s, const SearchKey& key) {
    int n = 0;
    for (int i = 0; i < s.Count(); ++i) n += PassePar(key, s.Partie(i).Coups.data());
    return n;
}

int CountFast(const GameStore& s, const SearchKey& key) {
    const FastMatch m(key);  // once per view
    int n = 0;
    for (int i = 0; i < s.Count(); ++i) n += m.PassePar(s.Partie(i).Coups.data(), s.Valides(i));
    return n;
}

template <int (*Count)(const GameStore&, const SearchKey&)>
void Walk(benchmark::State& state, const Fixture* f) {
    if (!f) {
        state.SkipWithError("no archive beside the project");
        return;
    }
    const int moves = static_cast<int>(state.range(0));
    const SearchKey key = CleRecherche(GameOf(f->store.Partie(f->source), moves), moves);
    const double plain = PlainPass(f->store);
    double reference = 1e9;
    for (int rep = 0; rep < 3; ++rep) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(CountReference(f->store, key));
        reference = std::min(reference, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    int n = 0;
    std::int64_t iterations = 0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        n = Count(f->store, key);
        benchmark::DoNotOptimize(n);
        ++iterations;
    }
    const double each = std::chrono::duration<double>(Clock::now() - t0).count() / static_cast<double>(iterations);
    state.counters["games"] = f->store.Count();
    state.counters["pass"] = n;
    state.counters["ms"] = each * 1e3;
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["x_plain"] = each / plain;
    state.counters["x_reference"] = each / reference;
    state.SetLabel(f->name);
}

void BM_Reference(benchmark::State& s) { Walk<CountReference>(s, &Synthetic()); }
void BM_Fast(benchmark::State& s) { Walk<CountFast>(s, &Synthetic()); }
void BM_ReferenceReal(benchmark::State& s) { Walk<CountReference>(s, Real()); }
void BM_FastReal(benchmark::State& s) { Walk<CountFast>(s, Real()); }

}  // namespace

BENCHMARK(BM_Reference)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceReal)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastReal)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
