/*
 * Replays a game into a list of entries, scores each move with two searches at most, and turns the
 * scores into totals, table rows and text. Prepare takes the line and its entries from the game;
 * Lance or Execute then scores them from the last back, on a worker thread or on the caller's. The
 * worker searches on a copy and stores each result in coups_ under verrou_, which is where readers
 * get it. The line kept beside the scores tells whether the board still shows the reviewed game,
 * and lets the game be moved to one of its entries.
 */
#include "shell/Revue.h"

#include <algorithm>

#include "core/NameFolding.h"
#include "core/Notation.h"
#include "core/Squares.h"
#include "shell/Analysis.h"
#include "shell/StringTable.h"

namespace velk {

namespace eng = velk::engine;

// ReglagePour uses the enum value as an index, so a table in another order would hand out the
// wrong depths; this stops the build instead.
static_assert(kReglagesRevue[0].profondeur == ProfondeurRevue::Rapide &&
              kReglagesRevue[1].profondeur == ProfondeurRevue::Normale &&
              kReglagesRevue[2].profondeur == ProfondeurRevue::Profonde);

ReglageRevue ReglagePour(ProfondeurRevue p) {
    const auto i = static_cast<std::size_t>(p);
    return kReglagesRevue[i < kReglagesRevue.size() ? i : static_cast<std::size_t>(ProfondeurRevue::Normale)].reglage;
}

MarqueRevue MarqueDe(int perte, const SeuilsRevue& seuils) {
    // The higher threshold goes first. With imprecision 2 and erreur 6, a loss of 6 is an Erreur,
    // 2 to 5 an Imprecision, and 1 gets no mark.
    if (perte >= seuils.erreur) return MarqueRevue::Erreur;
    if (perte >= seuils.imprecision) return MarqueRevue::Imprecision;
    return MarqueRevue::Aucune;
}

std::vector<CoupRevu> CoupsDeLaPartie(const CurrentGame& g) {
    std::vector<CoupRevu> coups;
    Board b = g.startPosition;
    Colour c = g.startColour;
    int numero = 0;
    const int n = std::clamp<int>(g.moveCount, 0, kMaxCoups);
    for (int k = 1; k <= n; ++k) {
        const Square m = g.moves[k];
        CoupRevu r;
        r.entree = k;
        r.couleur = c;
        r.joue = m;
        // Taken before JoueCoup below changes b, since the review scores the position the player
        // faced.
        r.avant = EnginePosition(b, c);
        r.vides = eng::countEmpties(r.avant);
        if (m == 0) {
            // A pass only where the side has no move and the game goes on.
            if (NbCoupsLegaux(b, c) > 0 || NbCoupsLegaux(b, Adversaire(c)) == 0) break;
        } else {
            // JoueCoup both tests the move and plays it on b. Passes take an entry but no number:
            // move, pass, move gives entries 1, 2, 3 with numbers 1, 0, 2.
            if (!EstCase(m) || JoueCoup(b, m, c) == 0) break;
            r.numero = ++numero;
        }
        coups.push_back(r);
        c = Adversaire(c);
    }
    return coups;
}

bool EvalueCoup(CoupRevu& c, const ReglageRevue& r, const ChercheRevue& cherche, const std::atomic<bool>* stop) {
    if (c.Passe()) return true;
    // Decided once, from the position before the move, and used for both searches so that their
    // scores compare. With {12, 24}, 24 empty squares are solved exactly; 25 get a search of 12
    // plies, and the reply one of 11, although it has only 24 empty squares left.
    const bool exact = c.vides <= r.exactes;
    const auto requete = [&](const eng::Position& p, int profondeur) {
        eng::SearchRequest q;
        q.position = p;
        q.limits.seconds = 0;
        q.limits.maxDepth = exact ? 60 : std::max(1, profondeur);
        // A midgame search is never an exact one, even one ply above the solved part.
        q.limits.exactFromEmpties = exact ? 64 : 0;
        q.stop = stop;
        return q;
    };
    const auto arrete = [stop] { return stop && stop->load(); };

    const eng::SearchResult meilleur = cherche(requete(c.avant, r.profondeur));
    // A search cut short may return an unfinished score, so its result is dropped.
    if (arrete()) return false;
    const int joue = EngineSquare(c.joue);
    CoupRevu v = c;
    v.millisecondes = meilleur.milliseconds;
    v.meilleur = BoardSquare(meilleur.move);
    v.scoreMeilleur = meilleur.score;
    v.exact = meilleur.exact;
    if (meilleur.move == joue) {
        v.scoreJoue = meilleur.score;
    } else {
        eng::Position apres = c.avant;
        eng::play(apres, joue);
        const eng::SearchResult reponse = cherche(requete(apres, r.profondeur - 1));
        if (arrete()) return false;
        v.millisecondes += reponse.milliseconds;
        // The reply is scored for the opponent: +4 there is -4 for the side that played.
        v.scoreJoue = -reponse.score;
        v.exact = v.exact && reponse.exact;
    }
    // A move the search finds no worse than its choice is a best move.
    if (v.scoreJoue >= v.scoreMeilleur || v.meilleur <= 0) {
        // Keeps the loss from going negative: a choice at +4 and a played move at +6 become +6 for
        // both, with a loss of 0.
        v.meilleur = c.joue;
        v.scoreMeilleur = v.scoreJoue;
    }
    v.perte = v.scoreMeilleur - v.scoreJoue;
    v.fait = true;
    // Written back only now, so an interrupted call leaves the caller's entry unchanged.
    c = v;
    return true;
}

TotalRevue TotalCouleur(const std::vector<CoupRevu>& coups, Colour c, const SeuilsRevue& seuils) {
    TotalRevue t;
    for (const CoupRevu& r : coups) {
        // Entries not scored yet are left out, so the totals can be shown while a review runs.
        if (!r.fait || r.Passe() || r.couleur != c) continue;
        ++t.coups;
        t.perte += r.perte;
        switch (MarqueDe(r.perte, seuils)) {
            case MarqueRevue::Erreur: ++t.erreurs; break;
            case MarqueRevue::Imprecision: ++t.imprecisions; break;
            case MarqueRevue::Aucune: break;
        }
    }
    return t;
}

std::string TextePerimee(const StringTable& t) {
    std::string texte = t.sPartiePrecedente;
    if (!texte.empty()) texte[0] = MajusculeAZ(texte[0]);
    return texte;
}

std::string TexteTotal(const StringTable& t, Colour c, const TotalRevue& total, bool perimee) {
    std::string camp = t.sCamps[c == kNoir ? 0 : 1];
    if (perimee) camp += ", " + t.sPartiePrecedente;
    return camp + " : " + t.sPerte + " " + std::to_string(total.perte) + ", " + t.sImprecisions + " " +
           std::to_string(total.imprecisions) + ", " + t.sErreurs + " " + std::to_string(total.erreurs);
}

namespace {

// The game's moves, then those of the reference list that the forward
// command would replay from there.
std::vector<Square> PartieEntiere(const CurrentGame& g) {
    const int n = std::clamp<int>(g.moveCount, 0, kMaxCoups);
    std::vector<Square> p(g.moves.begin() + 1, g.moves.begin() + 1 + n);
    const int r = std::clamp<int>(g.referenceLength, 0, kMaxCoups);
    // With 10 moves played and a reference of 30 that begins with the same 10, the result has 30
    // moves; if one of the 10 differs, only the 10 played.
    if (r > n && std::equal(p.begin(), p.end(), g.reference.begin() + 1))
        p.insert(p.end(), g.reference.begin() + 1 + n, g.reference.begin() + 1 + r);
    return p;
}

}  // namespace

LigneRevue LigneDe(const CurrentGame& g) {
    LigneRevue l;
    l.depart = g.startPosition;
    l.couleurDepart = g.startColour;
    l.standard = g.standardStart;
    const int n = std::clamp<int>(g.moveCount, 0, kMaxCoups);
    for (int k = 1; k <= n; ++k) l.coups.push_back(g.moves[k]);
    l.partie = PartieEntiere(g);
    return l;
}

bool EstLaPartieRevue(const CurrentGame& g, const LigneRevue& l) {
    if (g.startPosition != l.depart || g.startColour != l.couleurDepart || g.moveCount <= 0) return false;
    const std::vector<Square> p = PartieEntiere(g);
    // Moves taken back still count through the reference, so going back does not make the review
    // stale, while a different move breaks the match.
    return p.size() <= l.partie.size() && std::equal(p.begin(), p.end(), l.partie.begin());
}

bool AllerAuCoup(CurrentGame& g, const LigneRevue& l, int k) {
    const int n = static_cast<int>(l.coups.size());
    if (k < 1 || k > n || n > kMaxCoups || !EstLaPartieRevue(g, l)) return false;
    // The forward command follows the line; a longer reference that already
    // follows it is kept.
    bool suit = g.referenceLength >= n;
    for (int i = 1; suit && i <= n; ++i) suit = g.reference[i] == l.coups[static_cast<std::size_t>(i - 1)];
    if (!suit) {
        // Without this, Avance would replay some other continuation.
        for (int i = 1; i <= n; ++i) g.reference[i] = l.coups[static_cast<std::size_t>(i - 1)];
        g.referenceLength = static_cast<std::int16_t>(n);
    }
    if (g.moveCount > k) {
        // From move 20 to k = 12 the selection is 7: counting rows from 0 with move 20 on top,
        // that is move 13, the first to take back.
        g.moveListBox.selected = g.moveCount - k - 1;
        g.Arriere();
    }
    while (g.moveCount < k) {
        const int avant = g.moveCount;
        g.Avance();
        // An Avance that adds no move would otherwise loop for ever.
        if (g.moveCount == avant) return false;
    }
    return g.moveCount == k;
}

RectEcran PlaceACote(const RectEcran& principale, int largeur, int hauteur, const RectEcran& ecran) {
    const int droiteEcran = ecran.gauche + ecran.largeur;
    const int aDroite = droiteEcran - (principale.gauche + principale.largeur);
    const int aGauche = principale.gauche - ecran.gauche;
    int gauche = 0;
    // On a screen 1920 wide with the main window at 100 and 1200 wide, 620 is free on the right
    // and 100 on the left. A width of 500 goes to 1300; 700 fits on neither side and goes to 1920
    // - 700 = 1220, over the main window.
    if (largeur <= aDroite)
        gauche = principale.gauche + principale.largeur;
    else if (largeur <= aGauche)
        gauche = principale.gauche - largeur;
    else if (aDroite >= aGauche)
        gauche = droiteEcran - largeur;
    else
        gauche = ecran.gauche;
    // A window wider or taller than the screen keeps its left and top edges visible and runs over
    // on the far sides.
    gauche = std::max(gauche, ecran.gauche);
    const int haut = std::max(ecran.haut, std::min(principale.haut, ecran.haut + ecran.hauteur - hauteur));
    return {gauche, haut, largeur, hauteur};
}

std::string TexteMarque(MarqueRevue marque) {
    switch (marque) {
        case MarqueRevue::Erreur: return " ?";
        case MarqueRevue::Imprecision: return " ?!";
        case MarqueRevue::Aucune: break;
    }
    return {};
}

std::array<std::string, 7> TextesLigneRevue(const StringTable& t, const CoupRevu& c, const SeuilsRevue& seuils) {
    std::array<std::string, 7> textes;
    textes[0] = c.Passe() ? std::string() : std::to_string(c.numero);
    textes[1] = t.sCamps[c.couleur == kNoir ? 0 : 1];
    textes[2] = c.Passe() ? "--" : TexteCase(c.joue);
    // A move still waiting for its score leaves the last four columns empty.
    if (c.fait) {
        textes[3] = TexteScore(c.scoreJoue, c.exact);
        textes[4] = TexteCase(c.meilleur);
        textes[5] = TexteScore(c.scoreMeilleur, c.exact);
        textes[6] = std::to_string(c.perte) + TexteMarque(MarqueDe(c.perte, seuils));
    } else if (c.Passe()) {
        textes[4] = t.sPasse;
    }
    return textes;
}

std::string TexteRevue(const StringTable& t, const std::vector<CoupRevu>& coups, const SeuilsRevue& seuils) {
    std::string texte = "(" + TexteTotal(t, kNoir, TotalCouleur(coups, kNoir, seuils)) + " ; " +
                        TexteTotal(t, kBlanc, TotalCouleur(coups, kBlanc, seuils)) + ")\n";
    for (const CoupRevu& c : coups) {
        if (c.Passe()) {
            texte += "-- (" + t.sPasse + ")\n";
            continue;
        }
        texte += std::to_string(c.numero) + ". " + TexteCase(c.joue) + " (";
        // "?" stands for a move not scored yet. A loss is written as a negative number, followed
        // by the better square and the mark, if there is one.
        if (!c.fait) {
            texte += "?";
        } else if (c.perte == 0) {
            texte += "0";
        } else {
            texte += "-" + std::to_string(c.perte) + " " + TexteCase(c.meilleur);
            texte += TexteMarque(MarqueDe(c.perte, seuils));
        }
        texte += ")\n";
    }
    return texte;
}

// ---- The review's thread ----

Revue::~Revue() { Arrete(); }

eng::Engine& Revue::Moteur() {
    // Built on first use, so a review given its own cherche never creates an engine. Later changes
    // to tableMo or processeurs do not reach an engine already built.
    if (!moteur_) moteur_ = std::make_unique<eng::Engine>(tableMo, eng::fastestInstructionSet(), processeurs);
    return *moteur_;
}

void Revue::Prepare(const CurrentGame& g) {
    // The worker must be gone first, or it could store an old score in the new list.
    Arrete();
    LigneRevue l = LigneDe(g);
    std::vector<CoupRevu> coups = CoupsDeLaPartie(g);
    // Drops the moves from the first unplayable one on, so that coups matches the reviewed entries
    // one for one; partie keeps the whole game.
    l.coups.resize(coups.size());
    const std::lock_guard lock(verrou_);
    ligne_ = std::move(l);
    coups_ = std::move(coups);
    interrompue_ = false;
}

void Revue::Travaille(const std::function<void()>& notify) {
    ChercheRevue search = cherche;
    if (!search) search = [&engine = Moteur()](const eng::SearchRequest& r) { return engine.search(r); };
    std::vector<CoupRevu> coups = Coups();
    bool coupe = false;
    for (auto it = coups.rbegin(); it != coups.rend(); ++it) {
        if (it->Passe()) continue;
        coupe = arret_ || !EvalueCoup(*it, reglage_, search, &arret_);
        if (coupe) break;
        {
            // Held for the copy only, never during a search, so readers hardly wait.
            const std::lock_guard lock(verrou_);
            const auto i = static_cast<std::size_t>(it->entree - 1);
            if (i < coups_.size()) coups_[i] = *it;
        }
        // Called without the lock, which is not recursive: notify may call Coups or Faits.
        if (notify) notify();
    }
    // A stop that comes after the last move was scored does not count as an interruption.
    interrompue_ = coupe;
}

void Revue::Recommence(ReglageRevue r) {
    Arrete();
    {
        const std::lock_guard lock(verrou_);
        // Only the flag is reset; the old scores stay in the entry, so fait must be checked before
        // they are used.
        for (CoupRevu& c : coups_) c.fait = false;
    }
    reglage_ = r;
    // Arrete has just set the flag. Clearing it is right only after the join, or the old worker
    // could miss its stop.
    arret_ = false;
    interrompue_ = false;
}

void Revue::Lance(ReglageRevue r, std::function<void()> notify) {
    Recommence(r);
    // Set before the thread starts; set after, it could overwrite the false of a worker that had
    // already finished.
    enCours_ = true;
    fil_ = std::thread([this, notify = std::move(notify)] {
        Travaille(notify);
        // Cleared before the last notify, which therefore sees EnCours false. notify runs on the
        // worker and must not call Arrete or Attend there, as a thread cannot join itself.
        enCours_ = false;
        if (notify) notify();
    });
}

void Revue::Execute(ReglageRevue r) {
    Recommence(r);
    Travaille({});
}

void Revue::Arrete() {
    // The running search gets this same flag through its request, so the join lasts until that
    // search returns. With no thread running the call only sets the flags.
    arret_ = true;
    if (fil_.joinable()) fil_.join();
    enCours_ = false;
}

void Revue::Attend() {
    if (fil_.joinable()) fil_.join();
    enCours_ = false;
}

std::vector<CoupRevu> Revue::Coups() const {
    const std::lock_guard lock(verrou_);
    return coups_;
}

int Revue::Faits() const {
    const std::lock_guard lock(verrou_);
    // Equals AFaire once the review is complete, because passes never get fait.
    return static_cast<int>(std::count_if(coups_.begin(), coups_.end(), [](const CoupRevu& c) { return c.fait; }));
}

int Revue::AFaire() const {
    const std::lock_guard lock(verrou_);
    return static_cast<int>(std::count_if(coups_.begin(), coups_.end(), [](const CoupRevu& c) { return !c.Passe(); }));
}

}  // namespace velk
