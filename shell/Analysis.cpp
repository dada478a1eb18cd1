/*
 * Converts positions and moves between board and engine, words the engine's results, and runs one
 * search at a time on a worker thread. Lance prepares the request and starts the thread; the
 * worker stores iterations and the result under the mutex, then calls `notify` with the mutex
 * released. The owner's thread collects them with Iterations and Resultat. Stopping goes through
 * the shared flag StopCalcul, which the request points to, so the object has to outlive its
 * thread: the destructor stops and joins it.
 */
#include "shell/Analysis.h"

#include <algorithm>

#include "core/Notation.h"
#include "core/Squares.h"
#include "shell/StringTable.h"

namespace velk {

namespace eng = velk::engine;

int EngineSquare(int s) {
    if (!EstCase(s)) return -1;
    return IndexDeCase(s);
}

// Two results are not squares: 0 is a pass and -1 is no move at all. Callers that need a real
// square therefore test for > 0, while those that accept a pass test for < 0.
Square BoardSquare(int engineMove) {
    if (engineMove == eng::kPass) return 0;
    if (engineMove < 0 || engineMove > 63) return -1;
    return CaseDeIndex(engineMove);
}

eng::Position EnginePosition(const Board& b, Colour toMove) {
    eng::Position p;
    for (const Square s : CasesDuPlateau) {
        if (b[s] == kNoir) p.black |= eng::bit(EngineSquare(s));
        if (b[s] == kBlanc) p.white |= eng::bit(EngineSquare(s));
    }
    p.toMove = toMove == kBlanc ? eng::Side::White : eng::Side::Black;
    return p;
}

std::string TexteScore(int score, bool exact) {
    // The sign is written apart from the digits so that zero gets a "+" too: -4 gives "-4" and 0
    // gives "+0".
    std::string t = score < 0 ? "-" : "+";
    t += std::to_string(score < 0 ? -score : score);
    return exact ? "=" + t : t;
}

std::string TexteLigneMoteur(const std::vector<int>& line) {
    std::string t;
    for (int m : line) {
        const Square s = BoardSquare(m);
        // The first invalid move ends the text; a pass is 0, so it stays in the line.
        if (s < 0) break;
        if (!t.empty()) t += ' ';
        t += TexteCase(s);
    }
    return t;
}

std::string LigneIteration(const eng::Progress& p, const StringTable& t) {
    std::string l = t.Msg(mProf) + " " + std::to_string(p.depth) + " : " + TexteScore(p.score, p.exact);
    const std::string suite = TexteLigneMoteur(p.line);
    if (!suite.empty()) l += " " + suite;
    if (l.size() > MaxMsg) l.resize(MaxMsg);
    return l;
}

namespace {

// The row of a move and the line after it; none when the move is no square.
void AjouteLigne(std::vector<LigneEvaluation>& lignes, int coup, const std::vector<int>& suite, int score, bool exact) {
    const Square s = BoardSquare(coup);
    if (s < 0) return;
    lignes.push_back({TexteCase(s), TexteScore(score, exact), TexteLigneMoteur(suite)});
}

// What follows the first move of a line.
std::vector<int> Suite(const std::vector<int>& line) {
    return line.size() > 1 ? std::vector<int>(line.begin() + 1, line.end()) : std::vector<int>{};
}

}  // namespace

std::vector<LigneEvaluation> LignesEvaluation(const eng::SearchResult& r, int nombre) {
    std::vector<LigneEvaluation> lignes;
    for (const eng::MoveLine& m : r.best) {
        // Rows are counted, not engine lines: a move that gives no row does not use up a place.
        if (static_cast<int>(lignes.size()) >= nombre) break;
        AjouteLigne(lignes, m.move, Suite(m.line), m.score, m.exact);
    }
    return lignes;
}

std::vector<LigneEvaluation> LignesEvaluation(const eng::Progress& p) {
    std::vector<LigneEvaluation> lignes;
    if (!p.line.empty()) AjouteLigne(lignes, p.line.front(), Suite(p.line), p.score, p.exact);
    return lignes;
}

// ---- The worker ----

Analysis::~Analysis() { Abandonne(); }

// The table size and thread count are read only here, so changing `bornes` later does not alter an
// engine already made.
eng::Engine& Analysis::Moteur() {
    // Made at the first search: its table is large.
    if (!moteur_)
        moteur_ = std::make_unique<eng::Engine>(bornes.tableMegabytes, eng::fastestInstructionSet(), bornes.threads);
    return *moteur_;
}

void Analysis::Lance(eng::SearchRequest request, std::function<void()> notify) {
    // The old thread must be joined before `fil_` is assigned again: assigning over a joinable
    // std::thread ends the program.
    Abandonne();
    request.limits.maxDepth = std::min(request.limits.maxDepth, bornes.maxDepth);
    // A negative request leaves the choice to the level, so the minimum would keep it and lose the
    // bound; the bound replaces it instead. With a bound of 10, a request of -1 or 14 becomes 10
    // and one of 8 stays 8.
    if (bornes.exactFromEmpties >= 0)
        request.limits.exactFromEmpties = request.limits.exactFromEmpties < 0
                                              ? bornes.exactFromEmpties
                                              : std::min(request.limits.exactFromEmpties, bornes.exactFromEmpties);
    {
        const std::lock_guard lock(verrou_);
        iterations_.clear();
        resultat_ = {};
        fini_ = false;
    }
    stopDemande_ = false;
    // Cleared before the thread exists, so a call to Arrete right after Lance is not wiped out by
    // the starting search.
    StopCalcul = false;
    enCours_ = true;
    request.stop = &StopCalcul;
    if (horloge) request.clock = horloge;
    // This runs on the worker. The lock ends before `notify`, which could otherwise deadlock by
    // calling Fini or Iterations, as the mutex is not recursive.
    request.onProgress = [this, notify](const eng::Progress& p) {
        {
            const std::lock_guard lock(verrou_);
            iterations_.push_back(p);
        }
        if (notify) notify();
    };
    Cherche recherche = cherche;
    // The engine is made here on the calling thread, before the worker starts, so the two never
    // create it at once.
    if (!recherche) recherche = [&engine = Moteur()](const eng::SearchRequest& r) { return engine.search(r); };
    fil_ = std::thread([this, recherche, request = std::move(request), notify] {
        eng::SearchResult r = recherche(request);
        {
            const std::lock_guard lock(verrou_);
            resultat_ = std::move(r);
            fini_ = true;
        }
        StopCalcul = true;
        if (notify) notify();
    });
}

void Analysis::Arrete() {
    // A stop that comes after the answer is not recorded as an interruption.
    if (enCours_ && !Fini()) stopDemande_ = true;
    StopCalcul = true;
}

bool Analysis::Fini() const {
    const std::lock_guard lock(verrou_);
    return fini_;
}

std::vector<eng::Progress> Analysis::Iterations() {
    const std::lock_guard lock(verrou_);
    std::vector<eng::Progress> v;
    // The swap empties the store under the same lock, so no iteration is lost or handed over
    // twice.
    v.swap(iterations_);
    return v;
}

void Analysis::Attend() {
    if (fil_.joinable()) fil_.join();
}

eng::SearchResult Analysis::Resultat() {
    // Joining first guarantees that the worker has stored its answer. The result is copied, so it
    // stays here until the next Lance.
    Attend();
    enCours_ = false;
    const std::lock_guard lock(verrou_);
    return resultat_;
}

// Must not be called from `notify` on the worker, since a thread cannot join itself. May be called
// with no search running.
void Analysis::Abandonne() {
    StopCalcul = true;
    if (fil_.joinable()) fil_.join();
    enCours_ = false;
}

}  // namespace velk
