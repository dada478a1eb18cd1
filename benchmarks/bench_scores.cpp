// The scores of every legal move on the board, for a midgame position of a
// tournament game (34 empty squares): the time to the first scores, to the
// first all-moves iteration of at least 12 plies and to the end of the
// search, then the time to the first scores of the next position when a
// move is played during a deep search. The baseline, in the same run: the
// best move alone searched to 12 plies (the computer's search) with the same
// threads and table; the ratio is the all-moves time over it.
//
// Then the main window (offscreen unless QT_QPA_PLATFORM says otherwise) answering clicks on the board while the
// scores are computed: each click is posted as the window system would and
// timed until the move is on the board; the baseline is the same clicks
// with the scores off.
// Arguments: --threads N (0, every core); --no-window.
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "app/Fiches.h"
#include "application/Velk.h"
#include "core/Game.h"
#include "core/GameText.h"
#include "benchmarks/SilentMessages.h"
#include "core/Messages.h"
#include "gui/main/u_Oth.h"
#include "gui/platform/PlatformForm.h"
#include "shell/Scores.h"

using namespace velk;

namespace {

namespace eng = velk::engine;
using Clock = std::chrono::steady_clock;

// The first 26 moves of a drawn game of the 2005 archive, and its first 36
// (24 empties, solved exactly).
constexpr const char* kPartie = "F5D6C5F4E3C6F3G6E6F6D7B5E7C3D3C7B3E2B4G5G4C4F7A4F2D2";
constexpr const char* kFinale = "F5D6C5F4E3C6F3G6E6F6D7B5E7C3D3C7B3E2B4G5G4C4F7A4F2D2G3H4H6F1H5H3A5A3B6A6";
// The move played during the search, then the one after it.
constexpr Square kCoupJoue = 37;  // G3

double Depuis(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

CurrentGame Partie(const char* coups = kPartie) {
    CurrentGame g;
    EntrePartie(g, LitTextePartie(coups), 25);
    return g;
}

// Waits for the scores, as the window's thread would, until `fait` holds.
class Suivi {
public:
    std::function<void()> Notify() {
        return [this] {
            const std::lock_guard lock(mutex_);
            ++reports_;
            cv_.notify_all();
        };
    }
    template <class Fait>
    double Attend(ScoresPlateau& s, Clock::time_point t0, Fait fait) {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [&] { return fait(s.Etat()); });
        return Depuis(t0);
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int reports_ = 0;
};

void Moteur(int threads) {
    const CurrentGame g = Partie();
    const Colour trait = g.CoulTrait();
    std::printf("scores of the %d legal moves after %d moves (%d empties), %d threads\n", g.NbCoupsLegaux(trait),
                g.moveCount, CompteCouleur(g.board, kVide), threads);

    ScoresPlateau s;
    s.threads = threads;
    Suivi suivi;
    auto t0 = Clock::now();
    s.Lance(g.board, trait, suivi.Notify());
    const double premier = suivi.Attend(s, t0, [](const EtatScores& e) { return !e.coups.empty(); });
    std::vector<std::pair<int, double>> profondeurs;
    double douze = 0;
    for (int d = 2; d <= s.reglage.profondeur; d += 2) {
        const double t = suivi.Attend(s, t0, [d](const EtatScores& e) { return e.profondeur >= d || e.fini; });
        profondeurs.emplace_back(d, t);
        if (d == 12) douze = t;
        if (s.Etat().fini) break;
    }
    const double fin = suivi.Attend(s, t0, [](const EtatScores& e) { return e.fini; });
    const EtatScores e = s.Etat();
    std::printf("  first scores (depth %s): %7.3f s, from a cold start (the table made)\n", "1", premier);
    std::printf("  every move at 12 plies:     %7.3f s\n", douze);
    for (const auto& [d, t] : profondeurs) std::printf("    depth %2d: %7.3f s\n", d, t);
    std::printf("  search ended at depth %d (%d%%): %7.3f s; best %s %+d\n", e.profondeur, e.pourcent, fin,
                TexteCase(e.coups.front().coup).c_str(), e.coups.front().score);

    // A move on the board while the search is deep: the next position's first scores.
    s.Lance(g.board, trait, suivi.Notify());
    suivi.Attend(s, Clock::now(), [](const EtatScores& x) { return x.profondeur >= 16; });
    Board apres = g.board;
    if (JoueCoup(apres, kCoupJoue, trait) == 0) return;
    t0 = Clock::now();
    s.Lance(apres, Adversaire(trait), suivi.Notify());
    const double suivant = suivi.Attend(s, t0, [](const EtatScores& x) { return !x.coups.empty(); });
    const double suivant12 = suivi.Attend(s, t0, [](const EtatScores& x) { return x.profondeur >= 12 || x.fini; });
    std::printf("  a move during a depth-16 search: the new position's first scores %7.3f s, 12 plies %7.3f s\n",
                suivant, suivant12);
    s.Arrete();
    s.Attend();

    // The baseline: the best move alone, to 12 plies, on an engine like the scores'.
    eng::Engine moteur(s.tableMegabytes, eng::fastestInstructionSet(), threads);
    eng::SearchRequest r = s.Requete(g.board, trait);
    r.everyMove = false;
    r.limits.maxDepth = 12;
    t0 = Clock::now();
    moteur.search(r);
    const double base = Depuis(t0);
    std::printf("  baseline, the best move alone to 12 plies: %7.3f s\n  ratio (every move / best move): %.2f\n", base,
                douze / base);

    // Near the end: every move solved exactly, against the best move alone.
    const CurrentGame f = Partie(kFinale);
    ScoresPlateau fs;
    fs.threads = threads;
    t0 = Clock::now();
    fs.Lance(f.board, f.CoulTrait(), suivi.Notify());
    const double exacte = suivi.Attend(fs, t0, [](const EtatScores& x) { return x.fini; });
    const EtatScores fe = fs.Etat();
    std::printf("the %d moves of the position after %d moves (%d empties): %s at %7.3f s, best %s %+d\n",
                f.NbCoupsLegaux(f.CoulTrait()), f.moveCount, CompteCouleur(f.board, kVide),
                fe.exact ? "every move exact" : "estimates", exacte, TexteCase(fe.coups.front().coup).c_str(),
                fe.coups.front().score);
    eng::SearchRequest fr = fs.Requete(f.board, f.CoulTrait());
    fr.everyMove = false;
    eng::Engine fm(fs.tableMegabytes, eng::fastestInstructionSet(), threads);
    t0 = Clock::now();
    fm.search(fr);
    const double fbase = Depuis(t0);
    std::printf("  baseline, the best move alone solved: %7.3f s\n  ratio (every move / best move): %.2f\n", fbase,
                exacte / fbase);
}

// Posts a click on the square as the window system would, and times it
// until the move is on the board.
double Clic(QApplication& app, TfrmOth& oth, CurrentGame& g, Square s) {
    const int avant = g.moveCount;
    const QPointF p(40 * (s % 10 - 1) + 20, 40 * (s / 10 - 1) + 20);
    const auto t0 = Clock::now();
    QCoreApplication::postEvent(oth.pct_Oth, new QMouseEvent(QEvent::MouseButtonPress, p, oth.pct_Oth->mapToGlobal(p),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    while (g.moveCount == avant && Depuis(t0) < 5) app.processEvents();
    if (g.moveCount == avant) std::fprintf(stderr, "click on %d not taken (enabled %d)\n", s, oth.pct_Oth->isEnabled());
    return Depuis(t0);
}

void Patiente(QApplication& app, double secondes) {
    const auto t0 = Clock::now();
    while (Depuis(t0) < secondes) app.processEvents(QEventLoop::AllEvents, 5);
}

struct Clics {
    double pire = 0, median = 0;
};

Clics MesureClics(QApplication& app, bool scores, int threads) {
    QTemporaryDir dossier;
    {
        std::ofstream ini((dossier.path() + "/velk.INI").toStdString());
        ini << "[CONFIG]\nJeu=0\n[SCORES]\nMontrer=" << (scores ? 1 : 0) << "\n[MOTEUR]\nProcesseurs=" << threads
            << "\n";
    }
    SilentMessages messages;
    Velk v((dossier.path() + "/velk").toStdString(), messages);
    Fiches fiches(v);
    TfrmOth& oth = *fiches.frmOth;
    oth.show();
    app.processEvents();
    std::vector<double> temps;
    for (int k = 0; k < 10; ++k) {
        // Back to the midgame position, the scores deepening on it for a while.
        EntrePartie(v.game, LitTextePartie(kPartie), 25);
        v.game.PartRestore();
        Patiente(app, 0.5);
        temps.push_back(Clic(app, oth, v.game, kCoupJoue));
        Patiente(app, 0.3);
        // And one more on the next position, whose search has just begun.
        Square s = 0;
        for (int q = 11; q <= 88 && s == 0; ++q)
            if (v.game.CoupLegal(q, v.game.CoulTrait())) s = static_cast<Square>(q);
        temps.push_back(Clic(app, oth, v.game, s));
    }
    v.scores.Arrete();
    v.scores.Attend();
    std::sort(temps.begin(), temps.end());
    return {temps.back(), temps[temps.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
    int threads = 0;
    bool fenetre = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
            threads = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--no-window"))
            fenetre = false;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int n = threads > 0 ? threads : eng::Engine::hardwareThreads();
    Moteur(n);
    if (!fenetre) return 0;

    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Clics avec = MesureClics(app, true, threads);
    const Clics sans = MesureClics(app, false, threads);
    std::printf("clicks on the board (20, each until the move is on the board):\n");
    std::printf("  scores on:            worst %6.1f ms, median %6.1f ms\n", avec.pire * 1000, avec.median * 1000);
    std::printf("  baseline, scores off: worst %6.1f ms, median %6.1f ms\n", sans.pire * 1000, sans.median * 1000);
    std::printf("  ratio (worst, on / off): %.2f\n", avec.pire / std::max(sans.pire, 1e-6));
    return 0;
}
