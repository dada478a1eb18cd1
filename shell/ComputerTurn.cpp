/*
 * Carries one computer move from decision to result. Debut settles a pass or a book move at once;
 * when it answers Moteur, CoupOrdi starts the search, Suivi is polled while it runs, and Fin takes
 * the answer and charges the game clock. `pense_` is true between CoupOrdi and Fin or Abandon, and
 * outside that span Suivi and Fin do nothing. The chosen move is -1 while undecided, 0 for a pass
 * and a board square otherwise.
 */
#include "shell/ComputerTurn.h"

#include <algorithm>

#include "shell/Analysis.h"
#include "shell/Settings.h"
#include "shell/StringTable.h"
#include "shell/ThinkingClock.h"

namespace velk {

namespace eng = velk::engine;

namespace {

// "At once": a shallow search that ends well within a second.
eng::Limits LimitesImmediates(eng::Limits l) {
    l.seconds = 0.25;
    l.maxDepth = 2;
    l.exactFromEmpties = 8;
    return l;
}

// The time of a move under the time control; the level is set apart.
eng::Limits LimitesDeTemps(const Settings& s, int tempsRestant, int empties, eng::Limits l) {
    switch (s.TypNiv) {
        case 0:
            if (s.FixCp <= 0) return LimitesImmediates(l);
            l.seconds = s.FixCp;
            return l;
        case 1: {
            // Never the whole clock: when it is spent the computer plays at once.
            const double share = eng::timeForMove(std::max(0, tempsRestant), empties);
            // Both are tested because the share is computed from a clock already raised to 0,
            // while the remaining time itself may be negative.
            if (share <= 0 || tempsRestant <= 0) return LimitesImmediates(l);
            l.seconds = std::min<double>(share, tempsRestant);
            return l;
        }
        // Any other time mode sets the seconds to 0, which here means no time limit; the immediate
        // search uses 0.25 instead.
        default: l.seconds = 0; return l;
    }
}

eng::Level Niveau(int typJeu) {
    switch (typJeu) {
        case 1: return eng::Level::Confirmed;
        case 2: return eng::Level::Beginner;
        default: return eng::Level::Expert;
    }
}

int CasesVides(const Board& b) { return CompteCouleur(b, kVide); }

// The first legal square, should the engine ever answer something else.
Square PremierCoupLegal(const Board& b, Colour c) {
    // Gives 0 when the colour has no legal move, which Fin turns into -1.
    for (const Square s : CasesDuPlateau)
        if (CoupLegal(b, s, c)) return s;
    return 0;
}

}  // namespace

eng::Limits LimitesDuCoup(const Settings& s, int tempsRestant, int empties) {
    eng::Limits l;
    l.level = Niveau(s.TypJeu);
    return LimitesDeTemps(s, tempsRestant, empties, l);
}

eng::SearchRequest RequeteEvaluation(const CurrentGame& g, const Settings& s, int nombre) {
    eng::SearchRequest r;
    r.position = EnginePosition(g.board, g.CoulTrait());
    eng::Limits l;
    l.level = eng::Level::Expert;
    // The level is fixed at Expert whatever the settings say; only the time control is taken from
    // them.
    r.limits = LimitesDeTemps(s, g.tempsRestant, CasesVides(g.board), l);
    r.bestMoves = std::clamp(nombre, 2, 5);
    return r;
}

ComputerTurn::Decision ComputerTurn::Debut(const CurrentGame& g, const ListeBiblio& book, std::mt19937& rng,
                                           const StringTable& t) {
    // Clearing also raises the log number, which tells a view to start afresh even if the new log
    // is as long as the old.
    VideJournal();
    pense_ = false;
    suggestion_ = 0;
    coup_ = -1;
    const int n = g.NbCoupsLegaux(g.CoulTrait());
    InfoAff(t.Msg(mCoupsPossibles) + " :" + std::to_string(n));
    // The pass is settled before the book is asked, so the book only sees positions where a move
    // exists.
    if (n == 0) {
        coup_ = 0;
        return Decision::Passe;
    }
    InfoAff(t.Msg(mBiblio));
    const Square m = CoupBiblio(g, book, rng);
    if (m > 0) {
        coup_ = m;
        return Decision::Biblio;
    }
    return Decision::Moteur;
}

void ComputerTurn::CoupOrdi(Analysis& a, const CurrentGame& g, const Settings& s, const StringTable& t,
                            const ThinkingClock& horloge, std::uint64_t seed, std::function<void()> notify) {
    coup_ = -1;
    suggestion_ = 0;
    // Kept for Fin, which checks the answer against the side that was to move when the search
    // began.
    couleur_ = g.CoulTrait();
    InfoAff(t.Msg(mAnalyse) + ": " + t.sNiveau[s.TypJeu % 3]);
    eng::SearchRequest r;
    r.position = EnginePosition(g.board, couleur_);
    r.limits = LimitesDuCoup(s, g.tempsRestant, CasesVides(g.board));
    r.bestMoves = 1;
    r.seed = seed;
    // Read before Lance, so the time spent making the engine at its first search counts as
    // thinking time.
    debut_ = horloge.ticks();
    pense_ = true;
    a.Lance(std::move(r), std::move(notify));
}

bool ComputerTurn::Suivi(Analysis& a, const StringTable& t, bool bavard) {
    if (!pense_) return false;
    // The iterations are taken out even when they are not logged; otherwise they would pile up in
    // the analysis until the next search.
    for (const eng::Progress& p : a.Iterations())
        if (bavard) InfoAff(LigneIteration(p, t));
    return a.Fini();
}

void ComputerTurn::Fin(Analysis& a, CurrentGame& g, const Settings& s, const StringTable& t,
                       const ThinkingClock& horloge) {
    if (!pense_) return;
    // Logs the iterations finished since the last poll, so that they come before the closing
    // lines.
    Suivi(a, t, s.Bavard);
    const bool interrompu = a.StopDemande();
    // Blocks until the worker has ended, so calling Fin early freezes the caller for the rest of
    // the search.
    const eng::SearchResult r = a.Resultat();
    pense_ = false;
    if (interrompu) InfoAff(t.Msg(mInterrompu));
    if (s.Bavard) InfoAff(t.Msg(mPositions) + " : " + std::to_string(r.nodes));

    Square m = BoardSquare(r.move);
    // A pass, an invalid move or an illegal square is replaced by the first legal square.
    if (m <= 0 || !CoupLegal(g.board, m, couleur_)) m = PremierCoupLegal(g.board, couleur_);
    coup_ = m > 0 ? m : -1;
    // The second move of the line answers the engine's own first move, so it is no use as a
    // suggestion when a substitute is played. A pass as reply gives 0, no suggestion.
    if (m > 0 && BoardSquare(r.move) == m && r.line.size() >= 2) {
        const Square reponse = BoardSquare(r.line[1]);
        suggestion_ = reponse > 0 ? reponse : 0;
    }

    if (s.TypNiv == 1) {
        // Unsigned subtraction stays right when the tick counter wraps between the two readings.
        const std::uint32_t ms = horloge.ticks() - debut_;
        // Rounded to the nearest second: 2600 ms costs 3 seconds and 400 ms costs none. The bound
        // of 32767 is the largest value of the 16-bit clock.
        const auto secondes = static_cast<int>(std::min<std::uint32_t>((ms + 500) / 1000, 32767));
        g.tempsRestant = static_cast<std::int16_t>(std::max(0, g.tempsRestant - secondes));
    }
}

void ComputerTurn::Abandon(Analysis& a) {
    // The worker is stopped and joined first, so nothing is still searching when the state is
    // reset.
    a.Abandonne();
    pense_ = false;
    coup_ = -1;
    suggestion_ = 0;
}

}  // namespace velk
