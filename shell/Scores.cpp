/*
 * Keeps one worker thread searching the latest position asked for and publishes what it finds
 * under a mutex. Lance stores the position with a fresh number, raises the stop flag and wakes the
 * thread. Travaille takes that number, searches with the lock released, and its progress reaches
 * etat_ only while the number still matches. A request is waiting exactly when prise_ differs from
 * demande_.
 */
#include "shell/Scores.h"

#include <algorithm>

#include "shell/Analysis.h"
#include "shell/StringTable.h"

namespace velk {

namespace eng = velk::engine;

std::string TexteEtatScores(const StringTable& t, const EtatScores& e) {
    if (e.numero == 0) return {};
    const std::string suite = e.fini ? "" : "...";
    if (e.coups.empty()) return suite;
    std::string ligne = t.Msg(mProf) + " " + std::to_string(e.profondeur);
    if (e.pourcent < 100) ligne += " (" + std::to_string(e.pourcent) + "%)";
    return ligne + suite + "\n" + (e.exact ? t.sScoresExacts : t.sScoresEstimes);
}

// The flags are set under the mutex so the thread cannot miss them between testing its condition
// and falling asleep. The join comes after the lock is released, since the thread needs it to
// finish.
ScoresPlateau::~ScoresPlateau() {
    {
        const std::lock_guard lock(mutex_);
        quitte_ = true;
        stop_ = true;
    }
    reveil_.notify_all();
    if (worker_.joinable()) worker_.join();
}

eng::SearchRequest ScoresPlateau::Requete(const Board& b, Colour trait) const {
    eng::SearchRequest r;
    r.position = EnginePosition(b, trait);
    r.limits.seconds = 0;
    r.limits.level = eng::Level::Expert;
    r.limits.maxDepth = std::max(1, reglage.profondeur);
    r.limits.exactFromEmpties = std::max(0, reglage.exactes);
    r.everyMove = true;
    return r;
}

void ScoresPlateau::Lance(const Board& b, Colour trait, std::function<void()> notify) {
    {
        const std::lock_guard lock(mutex_);
        etat_ = EtatScores{};
        etat_.numero = ++demande_;
        etat_.plateau = b;
        etat_.trait = trait;
        notify_ = std::move(notify);
        stop_ = true;
        if (!worker_.joinable()) worker_ = std::thread([this] { Travaille(); });
    }
    reveil_.notify_all();
}

void ScoresPlateau::Arrete() {
    const std::lock_guard lock(mutex_);
    // Marks a request not yet taken as handled, so the thread does not wake for it.
    prise_ = demande_;
    etat_ = EtatScores{};
    stop_ = true;
}

// Must not be called from `notify`: cherche_ stays true during that call, so the thread would wait
// for itself.
void ScoresPlateau::Attend() {
    std::unique_lock lock(mutex_);
    repos_.wait(lock, [this] { return !cherche_ && prise_ == demande_; });
}

bool ScoresPlateau::Actif() const {
    const std::lock_guard lock(mutex_);
    return etat_.numero != 0 && !etat_.fini;
}

EtatScores ScoresPlateau::Etat() const {
    const std::lock_guard lock(mutex_);
    return etat_;
}

void ScoresPlateau::Travaille() {
    std::unique_lock lock(mutex_);
    for (;;) {
        reveil_.wait(lock, [this] { return quitte_ || prise_ != demande_; });
        if (quitte_) return;
        const std::uint64_t numero = demande_;
        prise_ = numero;
        eng::SearchRequest requete = Requete(etat_.plateau, etat_.trait);
        const std::function<void()> notify = notify_;
        // Cleared under the lock that takes the request; a Lance or Arrete coming later raises it
        // again and still stops this search.
        stop_ = false;
        cherche_ = true;
        lock.unlock();

        requete.stop = &stop_;
        requete.onProgress = [this, numero, &notify](const eng::Progress& p) {
            {
                const std::lock_guard garde(mutex_);
                if (etat_.numero != numero) return;
                etat_.coups.clear();
                for (const eng::MoveLine& m : p.best) {
                    const Square s = BoardSquare(m.move);
                    if (s > 0) etat_.coups.push_back({s, m.score, m.exact});
                }
                etat_.profondeur = p.depth;
                etat_.exact = p.exact;
                etat_.pourcent = p.percent;
            }
            // Called without the mutex, because the callback may well call Etat, which locks it.
            if (notify) notify();
        };
        if (cherche) {
            cherche(requete);
        } else {
            // Made on this thread, at the first search: its table takes a while to clear.
            if (!engine_)
                engine_ = std::make_unique<eng::Engine>(tableMegabytes, eng::fastestInstructionSet(), threads);
            engine_->search(requete);
        }

        lock.lock();
        // Lance and Arrete change the number, while the destructor only raises stop_; both tests
        // are needed to tell a search that ended by itself.
        const bool fini = etat_.numero == numero && !stop_;
        if (fini) etat_.fini = true;
        if (fini && notify) {
            lock.unlock();
            notify();
            lock.lock();
        }
        // Only now: whoever waits for the thread knows it calls no more.
        cherche_ = false;
        repos_.notify_all();
    }
}

}  // namespace velk
