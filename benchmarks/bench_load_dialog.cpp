// The name lists of the load dialog and the players dialog on names files
// of 400,000 names (10.4 MB of tournaments, 8 MB of players), beside the
// plain reading of the same file measured in the same run.
//
// Opening fills lst_Noms with every tournament, sorted, and closing empties
// it; a refilter is a text typed in t_Nom. The players dialog opens with 15
// names and refills its list on every text. Each figure is the best of 3
// runs of the real forms on the offscreen platform; "sort" is the sorted
// order of the tournaments alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "benchmarks/SilentMessages.h"
#include "core/Messages.h"
#include "database/LoadFilter.h"
#include "database/NameTable.h"
#include "gui/database/u_Jou.h"
#include "gui/database/u_Load.h"
#include "application/Velk.h"
#include "testdata/ArchiveRecords.h"

using namespace velk;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNoms = 400000;
// The header's name count only has to be above 0; 400,000 does not fit it.
constexpr std::int16_t kPlein = INT16_MAX;

// Names made of two syllable words and a number, at most `longueur`
// characters: many share their first letters, as names of a real file do.
std::vector<std::string> Noms(std::uint32_t seed, std::size_t longueur) {
    static const char* const kSyllabes[] = {"ma", "ri", "to", "ber", "lin", "pa", "ro", "se",  "tan", "vo",
                                            "ka", "mi", "do", "al",  "es",  "gu", "no", "cha", "le",  "ur"};
    std::mt19937 rng(seed);
    const auto mot = [&rng] {
        std::string m;
        const int n = 2 + static_cast<int>(rng() % 3);
        for (int i = 0; i < n; ++i) m += kSyllabes[rng() % std::size(kSyllabes)];
        m[0] = static_cast<char>(m[0] - 'a' + 'A');
        return m;
    };
    std::vector<std::string> noms;
    noms.reserve(kNoms);
    for (int i = 0; i < kNoms; ++i) {
        std::string n = mot() + " " + mot() + " " + std::to_string(rng() % 1000);
        n.resize(std::min(n.size(), longueur));
        noms.push_back(std::move(n));
    }
    return noms;
}

bool Ecrit(const QString& path, const std::string& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

struct Dossier {
    QTemporaryDir temp;
    std::string executable;
};

Dossier* Fichiers() {
    static std::unique_ptr<Dossier> d = []() -> std::unique_ptr<Dossier> {
        auto x = std::make_unique<Dossier>();
        if (!x->temp.isValid()) return nullptr;
        x->executable = (x->temp.path() + "/velk").toStdString();
        if (!Ecrit(x->temp.path() + "/velk.TRN",
                   FichierNoms(Noms(1, kLongueurTournoi - 1), kLongueurTournoi, kPlein)) ||
            !Ecrit(x->temp.path() + "/velk.JOU", FichierNoms(Noms(2, kLongueurJoueur - 1), kLongueurJoueur, kPlein)))
            return nullptr;
        return x;
    }();
    return d.get();
}

// The best of a few runs of `f`, each after an untimed `avant`.
double Secondes(
    const std::function<void()>& f, int fois, const std::function<void()>& avant = [] {}) {
    double best = 1e30;
    for (int i = 0; i < fois; ++i) {
        avant();
        const auto t0 = Clock::now();
        f();
        QApplication::processEvents();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

void Tape(QLineEdit& edit, std::initializer_list<const char*> textes) {
    for (const char* t : textes) {
        edit.setText(t);
        QApplication::processEvents();
    }
}

// A program object of the benchmark with one names file read, and the
// baseline: the time of reading that file into a table.
struct Programme {
    Programme(const Dossier& d, NameTable Velk::*table, const std::string& ext, int longueur)
        : velk(d.executable, messages) {
        LitNoms(velk.*table, velk.files, ext, longueur);
        lecture = Secondes(
            [&] {
                NameTable t;
                LitNoms(t, velk.files, ext, longueur);
                benchmark::DoNotOptimize(t.Count());
            },
            5);
    }
    SilentMessages messages;
    Velk velk;
    double lecture = 0;
};

void Compte(benchmark::State& state, const char* nom, double s, double base) {
    state.counters[std::string(nom) + "_ms"] = s * 1e3;
    state.counters[std::string(nom) + "_ratio"] = s / base;
}

// Opening (after a closing, as the menu command opens it), closing, and the
// refilters: the fixed parts of each dialog's figures.
template <class Dialogue>
void Mesure(benchmark::State& state, Dialogue& dlg, double base, const std::function<void()>& filtre) {
    double ouvre = 0, ferme = 0, filtrage = 0;
    for (auto _ : state) {
        ouvre = Secondes([&] { dlg.show(); }, 3, [&] { dlg.reject(); });
        filtrage = Secondes(filtre, 3);
        ferme = Secondes([&] { dlg.reject(); }, 3, [&] { dlg.show(); });
    }
    state.counters["read_ms"] = base * 1e3;
    Compte(state, "open", ouvre, base);
    Compte(state, "filter", filtrage, base);
    Compte(state, "close", ferme, base);
}

void BM_LoadDialog(benchmark::State& state) {
    const Dossier* d = Fichiers();
    if (!d) {
        state.SkipWithError("cannot write the names files");
        return;
    }
    Programme p(*d, &Velk::tournaments, "TRN", kLongueurTournoi);
    Compte(state, "sort", Secondes([&] { benchmark::DoNotOptimize(OrdreDeListe(p.velk.tournaments).size()); }, 3),
           p.lecture);
    TfrmLoad dlg(p.velk);
    int trouves = 0;
    // Two letters, a third, then the text emptied (every name again) and one
    // letter that most names hold.
    Mesure(state, dlg, p.lecture, [&] {
        Tape(*dlg.t_Nom, {"ma", "mar"});
        trouves = dlg.lst_Noms->count();
        Tape(*dlg.t_Nom, {"", "a"});
    });
    state.counters["names"] = p.velk.tournaments.Count();
    state.counters["found_mar"] = trouves;
}

void BM_PlayersDialog(benchmark::State& state) {
    const Dossier* d = Fichiers();
    if (!d) {
        state.SkipWithError("cannot write the names files");
        return;
    }
    Programme p(*d, &Velk::players, "JOU", kLongueurJoueur);
    TfrmJou dlg(p.velk);
    int trouves = 0;
    Mesure(state, dlg, p.lecture, [&] {
        Tape(*dlg.t_Nom, {"m"});
        trouves = dlg.lst_Noms->count();
        Tape(*dlg.t_Nom, {"ma", ""});
    });
    state.counters["found_m"] = trouves;
}

BENCHMARK(BM_LoadDialog)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersDialog)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The forms are real ones; no display is needed for them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
