// The game review: a 60-move tournament game reviewed at a depth (normal
// unless --depth quick|normal|deep) on every core, with the time of its
// exact part and of its midgame part, then the exact part alone: the
// game's 24-empty position solved. The baseline, in the same run: the same
// on one thread; the ratio is its time over that of every core.
// Arguments: --threads N (the many-thread count, 0 for every core);
// --midgame N and --exact N in place of the depth's own; --no-baseline.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Game.h"
#include "core/GameText.h"
#include "shell/Revue.h"

using namespace velk;

namespace {

namespace eng = velk::engine;

// A drawn game of the 2005 archive, 32-32, passes left out as there.
constexpr const char* kPartie =
    "F5D6C5F4E3C6F3G6E6F6D7B5E7C3D3C7B3E2B4G5G4C4F7A4F2D2G3H4H6F1H5H3A5A3B6A6C8H7E1A7C1D1G1G7G2D8A2A1E8F8B7"
    "C2B2B1H8G8H2H1A8B8";

double Secondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Mesure {
    double total = 0, exacte = 0, milieu = 0;  // seconds
    int perteNoir = 0, perteBlanc = 0;
};

Mesure Revoit(const CurrentGame& g, ReglageRevue reglage, int threads) {
    Revue r;
    r.processeurs = threads;
    r.Prepare(g);
    r.Moteur();  // its table made before the clock starts
    const auto t0 = std::chrono::steady_clock::now();
    r.Execute(reglage);
    Mesure m;
    m.total = Secondes(t0);
    for (const CoupRevu& c : r.Coups()) {
        (c.vides <= reglage.exactes ? m.exacte : m.milieu) += c.millisecondes / 1000.0;
    }
    m.perteNoir = TotalCouleur(r.Coups(), kNoir, r.seuils).perte;
    m.perteBlanc = TotalCouleur(r.Coups(), kBlanc, r.seuils).perte;
    return m;
}

double Resout(const eng::Position& p, int threads, int& score) {
    eng::Engine e(64, eng::fastestInstructionSet(), threads);
    eng::SearchRequest q;
    q.position = p;
    q.limits.exactFromEmpties = 64;
    const auto t0 = std::chrono::steady_clock::now();
    const eng::SearchResult res = e.search(q);
    score = res.score;
    return Secondes(t0);
}

}  // namespace

int main(int argc, char** argv) {
    int threads = 0;
    bool baseline = true;
    ProfondeurRevue choix = ProfondeurRevue::Normale;
    int milieu = 0, exactes = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--no-baseline"))
            baseline = false;
        else if (!std::strcmp(argv[i], "--midgame") && i + 1 < argc)
            milieu = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--exact") && i + 1 < argc)
            exactes = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--depth") && i + 1 < argc) {
            const std::string d = argv[++i];
            choix = d == "quick"  ? ProfondeurRevue::Rapide
                    : d == "deep" ? ProfondeurRevue::Profonde
                                  : ProfondeurRevue::Normale;
        }
    }
    const int plusieurs = threads > 0 ? threads : eng::Engine::hardwareThreads();
    const PartieLue lue = LitTextePartie(kPartie);
    CurrentGame g;
    EntrePartie(g, lue, 25);
    ReglageRevue reglage = ReglagePour(choix);
    if (milieu > 0) reglage.profondeur = milieu;
    if (exactes >= 0) reglage.exactes = exactes;
    std::printf("review of a %d-move game: midgame depth %d, solved from %d empties\n", g.moveCount, reglage.profondeur,
                reglage.exactes);

    const auto ligne = [](const char* quoi, int t, const Mesure& m) {
        std::printf(
            "  %-11s %2d threads: %7.2f s (exact part %6.2f s, midgame part %6.2f s); losses black %d, white %d\n",
            quoi, t, m.total, m.exacte, m.milieu, m.perteNoir, m.perteBlanc);
    };
    const Mesure m = Revoit(g, reglage, plusieurs);
    ligne("every core", plusieurs, m);
    Mesure un;
    if (baseline) {
        un = Revoit(g, reglage, 1);
        ligne("baseline", 1, un);
        std::printf("  ratio (one thread / every core): %.2f\n", un.total / m.total);
    }

    // The exact part alone: the game's position with 24 empty squares.
    std::vector<CoupRevu> coups = CoupsDeLaPartie(g);
    const CoupRevu* p24 = nullptr;
    for (const CoupRevu& c : coups)
        if (c.vides == 24) p24 = &c;
    if (!p24) return 0;
    int score = 0;
    const double s = Resout(p24->avant, plusieurs, score);
    std::printf("solve of the 24-empty position (move %d):\n  every core  %2d threads: %7.2f s, score %+d\n",
                p24->entree, plusieurs, s, score);
    if (baseline) {
        int score1 = 0;
        const double s1 = Resout(p24->avant, 1, score1);
        std::printf("  baseline     1 threads: %7.2f s, score %+d\n  ratio (one thread / every core): %.2f\n", s1,
                    score1, s1 / s);
    }
    return 0;
}
