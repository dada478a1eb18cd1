// The game review's model: which positions are solved and which searched,
// the losses, the marks and totals, the text that pastes back, the
// navigation along the reviewed line, the graph, and the review's thread.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "core/GameText.h"
#include "core/Notation.h"
#include "shell/Analysis.h"
#include "shell/Revue.h"
#include "shell/RevueGraphe.h"
#include "shell/StringTable.h"
#include "support/ScriptedSearch.h"
#include "support/TestSupport.h"
#include "testdata/RandomEngineGame.h"

using namespace velk;
namespace eng = velk::engine;

namespace {

// A whole game of random legal moves, its forced passes as entries of their own.
CurrentGame PartieAuHasard(unsigned graine) {
    std::mt19937 rng(graine);
    CurrentGame g;
    g.NouvPartie(25);
    JoueAuHasard(rng, [&](const eng::Position&, int sq) {
        // JoueCoupPartie refuses the move while the side to move has to pass. The pass is then
        // entered as 0 and the same square tried again, now for the right side; a second refusal
        // fails the test.
        if (g.JoueCoupPartie(BoardSquare(sq))) return;
        EXPECT_TRUE(g.JoueCoupPartie(0));
        EXPECT_TRUE(g.JoueCoupPartie(BoardSquare(sq)));
    });
    return g;
}

eng::SearchResult Resous(eng::Engine& e, const eng::Position& p) {
    eng::SearchRequest q;
    q.position = p;
    // A position has at most 60 empties, so 64 has every one solved to the end.
    q.limits.exactFromEmpties = 64;
    return e.search(q);
}

// A scored move built by hand.
CoupRevu Fait(int entree, Colour c, Square joue, int perte, int scoreJoue = 0, Square meilleur = 0) {
    CoupRevu r;
    r.entree = entree;
    r.numero = joue ? entree : 0;
    r.couleur = c;
    r.joue = joue;
    r.fait = joue != 0;
    r.perte = perte;
    r.scoreJoue = scoreJoue;
    // The best score is built from the loss, which keeps perte == scoreMeilleur - scoreJoue, the
    // rule the next test checks on a real review.
    r.scoreMeilleur = scoreJoue + perte;
    r.meilleur = perte > 0 ? meilleur : joue;
    return r;
}

// The review runs on one engine, and a second one solves the position after each legal move. The
// exact losses are thus reached in two ways: by the review's own searches and by the plain maximum
// over all moves.
TEST(Revue, ExactLossesAreEachMoveAgainstTheBestAsTheSolverScoresThem) {
    const CurrentGame g = PartieAuHasard(7);
    ASSERT_GE(g.moveCount, 50);
    eng::Engine moteur(16, eng::fastestInstructionSet(), 1);
    Revue revue;
    revue.cherche = [&moteur](const eng::SearchRequest& q) { return moteur.search(q); };
    revue.Prepare(g);
    revue.Execute({2, 14});
    const std::vector<CoupRevu> coups = revue.Coups();
    ASSERT_EQ(static_cast<int>(coups.size()), g.moveCount);

    // A separate engine, so nothing kept from the review's searches can sway the judge.
    eng::Engine juge(16, eng::fastestInstructionSet(), 1);
    int exacts = 0;
    for (const CoupRevu& c : coups) {
        SCOPED_TRACE(c.entree);
        if (c.Passe()) {
            EXPECT_FALSE(c.fait) << "a pass is not scored";
            continue;
        }
        ASSERT_TRUE(c.fait);
        EXPECT_EQ(c.exact, c.vides <= 14);
        EXPECT_GE(c.perte, 0);
        EXPECT_EQ(c.perte, c.scoreMeilleur - c.scoreJoue);
        if (c.vides > 14) continue;
        ++exacts;
        // Every move of the position solved on its own.
        int meilleur = -65;
        // -65 lies below the lowest score, -64, so the first move solved replaces it. If the
        // square played were not among the legal moves, joue would stay at -65 and the comparison
        // below would fail.
        int joue = -65;
        for (eng::Bitboard m = eng::legalMoves(c.avant); m; m &= m - 1) {
            const int sq = std::countr_zero(m);
            eng::Position apres = c.avant;
            eng::play(apres, sq);
            // The solver scores for the side to move, which after the play is the opponent: a
            // position worth -8 to them is worth 8 here.
            const int score = -Resous(juge, apres).score;
            meilleur = std::max(meilleur, score);
            if (BoardSquare(sq) == c.joue) joue = score;
        }
        EXPECT_EQ(c.scoreMeilleur, meilleur);
        EXPECT_EQ(c.scoreJoue, joue);
        EXPECT_EQ(c.perte, meilleur - joue);
        // When several moves share the best score, the review has to name the one played, not
        // another of equal worth.
        if (c.perte == 0) {
            EXPECT_EQ(c.meilleur, c.joue);
        }
    }
    // Moves are made with 14 down to 1 empties, so at most 14 are exact; one may be missing when
    // the game ends before the board is full.
    EXPECT_GE(exacts, 13) << "the last moves, a pass or two aside";
}

// The scripted search gives the first legal square the score 6 for the side
// to move: a move played elsewhere scores -6 from the reply's search.
TEST(Revue, EachPositionIsSearchedAtItsDepthAndAMoveOffTheBestAgainOneShallower) {
    // White's first legal square, F4, is worth 6. D6 leaves black 6 in the reply's search, so -6
    // for white, and the loss is 6 - (-6) = 12. With {10, 20} and 59 empties the position is
    // searched at depth 10 and the reply at 9; with {10, 60} both are solved, asked for as depth
    // 60 and exact from 64.
    struct {
        const char* cas;
        std::string coups;
        ReglageRevue reglage;
        int requetes;
        int profondeur, profondeurReponse, exactes;
        int perte;
    } const cases[] = {
        // After F5 white's first legal square is F4, then D6 and F6.
        {"the best move: one search", "F5F4", {10, 20}, 1, 10, 0, 0, 0},
        {"another move: its reply too", "F5D6", {10, 20}, 2, 10, 9, 0, 12},
        {"solved: no depth and exact", "F5D6", {10, 60}, 2, 60, 60, 64, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        CurrentGame g = PartieJouee(c.coups);
        std::vector<CoupRevu> coups = CoupsDeLaPartie(g);
        ASSERT_EQ(coups.size(), 2u);
        ScriptedSearch s;
        s.exact = c.reglage.exactes >= 60;
        const Analysis::Cherche cherche = s.Searcher();
        ASSERT_TRUE(EvalueCoup(coups[1], c.reglage, cherche, nullptr));
        const auto requetes = s.Requests();
        ASSERT_EQ(static_cast<int>(requetes.size()), c.requetes);
        EXPECT_EQ(requetes[0].position, coups[1].avant);
        EXPECT_EQ(requetes[0].limits.maxDepth, c.profondeur);
        EXPECT_EQ(requetes[0].limits.exactFromEmpties, c.exactes);
        EXPECT_LE(requetes[0].limits.seconds, 0) << "no time limit";
        if (c.requetes == 2) {
            EXPECT_EQ(requetes[1].limits.maxDepth, c.profondeurReponse);
        }
        EXPECT_EQ(coups[1].perte, c.perte);
        EXPECT_EQ(coups[1].scoreMeilleur, 6);
        EXPECT_EQ(coups[1].meilleur, CaseDeTexte("F4"));
        EXPECT_EQ(coups[1].exact, s.exact);
        EXPECT_TRUE(coups[1].fait);
    }
    // The depths the user picks: deeper and solved from more empties each time.
    const ReglageRevue rapide = ReglagePour(ProfondeurRevue::Rapide);
    const ReglageRevue normale = ReglagePour(ProfondeurRevue::Normale);
    const ReglageRevue profonde = ReglagePour(ProfondeurRevue::Profonde);
    EXPECT_LT(rapide.profondeur, normale.profondeur);
    EXPECT_LT(normale.profondeur, profonde.profondeur);
    EXPECT_LE(rapide.exactes, normale.exactes);
    EXPECT_LE(normale.exactes, profonde.exactes);
}

TEST(Revue, EachDepthsScheduleIsTheRowTheReadmePrints) {
    const struct {
        ProfondeurRevue profondeur;
        ReglageRevue reglage;
    } lignes[] = {
        {ProfondeurRevue::Rapide, {8, 20}},
        {ProfondeurRevue::Normale, {12, 24}},
        {ProfondeurRevue::Profonde, {14, 26}},
    };
    ASSERT_EQ(kReglagesRevue.size(), std::size(lignes));
    for (std::size_t i = 0; i < std::size(lignes); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kReglagesRevue[i].profondeur, lignes[i].profondeur);
        EXPECT_EQ(kReglagesRevue[i].reglage, lignes[i].reglage);
        EXPECT_EQ(ReglagePour(lignes[i].profondeur), lignes[i].reglage);
    }
    // Before any review, and for a choice outside the list: Normale.
    EXPECT_EQ(Revue().Reglage(), (ReglageRevue{12, 24}));
    EXPECT_EQ(ReglagePour(static_cast<ProfondeurRevue>(7)), (ReglageRevue{12, 24}));
}

// Losses are set by hand on a real move list, so marks, totals and text are checked without a
// search. The text then goes through the paste reader and must give back the game it came from.
TEST(Revue, MarksTotalsAndTheTextThatPastesBackAsTheSameGame) {
    // A game with a pass (black has none after C1).
    const std::string partie = "D3C3E6D2D1E1B2C1--A3A1";
    const CurrentGame g = PartieJouee(partie);
    std::vector<CoupRevu> coups = CoupsDeLaPartie(g);
    ASSERT_EQ(coups.size(), 11u);
    ASSERT_TRUE(coups[8].Passe());
    EXPECT_EQ(coups[8].couleur, kNoir);
    EXPECT_EQ(coups[9].numero, 9) << "a pass takes no number";
    const SeuilsRevue seuils;  // 2 and 6
    // One loss per entry, the pass at index 8 included so that the indexes agree. The values stand
    // on both sides of the thresholds: 1 below 2, then 2, 3 and 5 between, 6 and 9 at or above 6.
    const int pertes[] = {0, 1, 2, 5, 6, 0, 9, 0, 0, 3, 0};
    for (std::size_t i = 0; i < coups.size(); ++i) {
        if (coups[i].Passe()) continue;
        coups[i].fait = i != 10;  // the last one not reviewed yet
        coups[i].perte = pertes[i];
        coups[i].meilleur = pertes[i] ? CaseDeTexte("H8") : coups[i].joue;
    }
    EXPECT_EQ(MarqueDe(1, seuils), MarqueRevue::Aucune);
    EXPECT_EQ(MarqueDe(2, seuils), MarqueRevue::Imprecision);
    EXPECT_EQ(MarqueDe(5, seuils), MarqueRevue::Imprecision);
    EXPECT_EQ(MarqueDe(6, seuils), MarqueRevue::Erreur);
    EXPECT_EQ(MarqueDe(3, SeuilsRevue{4, 8}), MarqueRevue::Aucune);

    // Black played entries 1, 3, 5, 7 and 11 (not reviewed); white 2, 4, 6, 8 and 10.
    EXPECT_EQ(TotalCouleur(coups, kNoir, seuils), (TotalRevue{0 + 2 + 6 + 9, 1, 2, 4}));
    // The fields are the loss, the Imprecision count, the Erreur count and the moves scored.
    // White's loss of 1 has no mark but still counts in the 9; black has 4 moves scored because
    // entry 11 is not.
    EXPECT_EQ(TotalCouleur(coups, kBlanc, seuils), (TotalRevue{1 + 5 + 0 + 0 + 3, 2, 0, 5}));
    const StringTable& fr = TextesFrancais();
    // The texts are in Latin-1, where E9 is an e with an acute accent. The literal is cut after
    // \xE9 because the c that follows is a hex digit and would be read as part of the escape.
    EXPECT_EQ(TexteTotal(fr, kNoir, {20, 2, 2, 5}),
              "Noir : perte 20, impr\xE9"
              "cisions 2, erreurs 2");

    const std::string texte = TexteRevue(fr, coups, seuils);
    EXPECT_NE(texte.find("1. D3 (0)\n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("3. E6 (-2 H8 ?!)\n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("5. D1 (-6 H8 ?)\n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("-- (passe)\n"), std::string::npos) << texte;
    // A move not reviewed yet shows (?) and not a loss of 0, though its perte field is 0.
    EXPECT_NE(texte.find("10. A1 (?)\n"), std::string::npos) << texte;
    // A find() of 0 means that the text opens with the totals. Like the scores they stand in
    // parentheses, and the paste reader below has to pass over them.
    EXPECT_EQ(texte.find("(Noir : perte 17, impr\xE9"
                         "cisions 1, erreurs 2 ; Blanc : perte 9,"),
              0u)
        << texte;

    const PartieLue lue = LitTextePartie(texte);
    ASSERT_EQ(lue.faute, PartieLue::Faute::Aucune) << texte;
    std::string relue;
    for (Square m : lue.entrees) relue += m ? TexteCase(m) : "--";
    EXPECT_EQ(relue, partie);
}

// AllerAuCoup takes an entry number of the reviewed line and brings the game to it. After each
// jump the moves are compared with the line, then one step forward shows that the rest of the line
// is still ahead.
TEST(Revue, NavigationGoesBackAndForthAlongTheReviewedLine) {
    const CurrentGame partie = PartieJouee("F5D6C3D3C4F4F6F3E6E7");
    const LigneRevue ligne = LigneDe(partie);
    // `vers` 0 and 11 lie outside entries 1 to 10 and are refused. The fourth case goes from 2
    // moves to 9, so the other seven have to come from the line. The fifth game leaves the line at
    // its fifth move, E3 for C4.
    const struct {
        const char* cas;
        std::string jeu;  // the game on the board before the click
        int vers;
        bool arrive;
    } cases[] = {
        {"back from the end", "F5D6C3D3C4F4F6F3E6E7", 3, true},
        {"to the first move", "F5D6C3D3C4F4F6F3E6E7", 1, true},
        {"before the first move: no entry, and no game on the board", "F5D6C3D3C4F4F6F3E6E7", 0, false},
        {"forward from a move taken back", "F5D6", 9, true},
        {"another game: nothing moves", "F5D6C3D3E3", 8, false},
        {"past the line's end", "F5D6", 11, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        CurrentGame g = PartieJouee(c.jeu);
        const CurrentGame avant = g;
        EXPECT_EQ(AllerAuCoup(g, ligne, c.vers), c.arrive);
        if (!c.arrive) {
            EXPECT_EQ(g.moves, avant.moves);
            EXPECT_EQ(g.moveCount, avant.moveCount);
            EXPECT_EQ(g.referenceLength, avant.referenceLength);
            continue;
        }
        ASSERT_EQ(g.moveCount, c.vers);
        for (int k = 1; k <= c.vers; ++k) EXPECT_EQ(g.moves[k], partie.moves[k]) << k;
        EXPECT_EQ(g.moveListBox.lines.size(), static_cast<std::size_t>(c.vers)) << "replayed as the game replays";
        EXPECT_TRUE(EstLaPartieRevue(g, ligne));
        // And forward again with the game's own command.
        if (c.vers < 10) {
            // The jump keeps the later moves as the forward list, so Avance finds entry vers + 1;
            // at entry 10 none is left.
            g.Avance();
            EXPECT_EQ(g.moves[c.vers + 1], partie.moves[c.vers + 1]);
        }
    }
    // A game reviewed with a longer continuation to step forward along keeps it.
    CurrentGame longue = PartieJouee("F5D6C3D3C4F4F6F3E6E7D7");
    // One of the eleven moves is taken back, so the reviewed line has 10 entries while the forward
    // list has 11. Jumping to entry 2 has to keep that eleventh move and not shorten the list to
    // the line.
    longue.HistoFixe();
    longue.moveListBox.selected = 0;
    longue.Arriere();
    const LigneRevue suivie = LigneDe(longue);
    ASSERT_EQ(suivie.coups.size(), 10u);
    ASSERT_TRUE(AllerAuCoup(longue, suivie, 2));
    EXPECT_EQ(longue.referenceLength, 11);
    // Another start position: nothing moves.
    CurrentGame autre = PartieJouee("F5D6");
    autre.startColour = kBlanc;
    EXPECT_FALSE(AllerAuCoup(autre, ligne, 1));
    EXPECT_EQ(autre.moveCount, 2);
}

// The review of a pasted game (its moves also the forward list) against
// what the board shows after each change.
TEST(Revue, AReviewBelongsToTheGameItWasMadeOf) {
    const std::string kA = "F5D6C3D3C4F4F6F3E6E7";
    // Pasting fills the forward list with the game's own moves, so moves taken back stay ahead. A
    // game played by hand starts without that list and is tried after the table.
    const auto colle = [](const std::string& texte) {
        CurrentGame g;
        EntrePartie(g, LitTextePartie(texte), 25);
        return g;
    };
    const auto arriere = [](CurrentGame& g, int coups) {
        // `selected` counts back from the last move starting at 0, so taking back 4 moves selects
        // 3.
        g.moveListBox.selected = coups - 1;
        g.Arriere();
    };
    const CurrentGame a = colle(kA);
    ASSERT_EQ(a.moveCount, 10);
    const LigneRevue ligne = LigneDe(a);
    // Together the cases ask for at least one move on the board, the line's start and first side
    // to move, moves that follow the line from its first entry, and a forward list that does not
    // leave it. A shorter game passes, as a beginning of the line; a longer one does not.
    const struct {
        const char* cas;
        std::function<void(CurrentGame&)> fait;
        bool revue;
    } cases[] = {
        {"the game reviewed", [](CurrentGame&) {}, true},
        {"moves taken back", [&](CurrentGame& g) { arriere(g, 4); }, true},
        {"taken back, then forward", [&](CurrentGame& g) { arriere(g, 4), g.Avance(), g.Avance(); }, true},
        {"every move taken back: no game on the board", [&](CurrentGame& g) { arriere(g, 10); }, false},
        {"and forward again", [&](CurrentGame& g) { arriere(g, 10), g.Avance(); }, true},
        {"a new game, though forward would replay it", [](CurrentGame& g) { g.NouvPartie(25); }, false},
        {"another game pasted", [&](CurrentGame& g) { g = colle("F5F6E6F4"); }, false},
        {"its beginning pasted", [&](CurrentGame& g) { g = colle(kA.substr(0, 8)); }, true},
        {"the same game pasted again", [&](CurrentGame& g) { g = colle(kA); }, true},
        {"another move played", [&](CurrentGame& g) { arriere(g, 4), g.JoueCoupPartie(CaseDeTexte("E3")); }, false},
        {"and taken back", [&](CurrentGame& g) { arriere(g, 4), g.JoueCoupPartie(CaseDeTexte("E3")), arriere(g, 1); },
         true},
        {"a move played past its end", [](CurrentGame& g) { g.JoueCoupPartie(CaseDeTexte("D7")); }, false},
        {"its moves, but forward goes elsewhere",
         [&](CurrentGame& g) {
             // Six moves are left, so reference[7] is the next one forward: F6 in the line, E3
             // here.
             arriere(g, 4);
             g.reference[7] = CaseDeTexte("E3");
         },
         false},
        {"mirrored", [](CurrentGame& g) { g.Symetrie(1); }, false},
        {"another side to move first", [](CurrentGame& g) { g.startColour = kBlanc; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        CurrentGame g = a;
        c.fait(g);
        EXPECT_EQ(EstLaPartieRevue(g, ligne), c.revue);
    }

    // The same game played on the board, with no forward list: a move taken back keeps it.
    CurrentGame jouee = PartieJouee(kA);
    const LigneRevue sienne = LigneDe(jouee);
    arriere(jouee, 3);
    EXPECT_TRUE(EstLaPartieRevue(jouee, sienne));
    EXPECT_TRUE(AllerAuCoup(jouee, sienne, 10));
    EXPECT_TRUE(EstLaPartieRevue(jouee, sienne)) << "its own navigation stays on it";

    Revue revue;
    EXPECT_FALSE(revue.Perimee(a)) << "no review, nothing out of date";
    revue.Prepare(a);
    EXPECT_FALSE(revue.Perimee(a));
    EXPECT_TRUE(revue.Perimee(colle("F5F6E6F4")));
    // Its totals say so in every language.
    StringTable fr, en, es;
    Settings reglages;
    LangueFR(fr);
    LangueEN(en);
    LangueES(es, reglages);
    const std::pair<const StringTable*, std::string> totaux[] = {{&fr,
                                                                  "Noir, partie pr\xE9"
                                                                  "c\xE9"
                                                                  "dente : perte 3, "},
                                                                 {&en, "Black, earlier game : loss 3, "},
                                                                 {&es, "Negro, partida anterior : p\xE9rdida 3, "}};
    for (const auto& [table, texte] : totaux) {
        const std::string total = TexteTotal(*table, kNoir, {3, 1, 0, 5}, true);
        EXPECT_EQ(total.rfind(texte, 0), 0u) << total;
    }
}

// Writing the graph's labels needs fonts, which need an application object.
class Graphe : public ::testing::Test {
protected:
    // A process can hold only one Qt application object, so an existing one is used as it is. The
    // platform becomes offscreen only when the environment names none, which lets the suite run
    // without a display and leaves a caller's choice alone.
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            // Static, because Qt keeps a reference to argc and to the argv array, and both have to
            // outlive the application object.
            static int argc = 1;
            static char name[] = "test_revue";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    static void TearDownTestSuite() { app_.reset(); }
    static inline std::unique_ptr<QGuiApplication> app_;

public:
    // The size of the program's font.
    static QFont Police() {
        QFont f;
        f.setPixelSize(11);
        f.setBold(true);
        return f;
    }
};

// A game of n moves scored by hand, black's score after move k `score(k)`.
std::vector<CoupRevu> Scores(int n, const std::function<int(int)>& score) {
    std::vector<CoupRevu> coups;
    for (int k = 1; k <= n; ++k) {
        const Colour c = k % 2 ? kNoir : kBlanc;
        // scoreJoue is from the side that played, so white's entries take the opposite sign: a
        // score of 5 for black at k = 20 is stored as -5. The squares are fillers and need not be
        // playable.
        coups.push_back(Fait(k, c, static_cast<Square>(11 + k % 60), 0, c == kNoir ? score(k) : -score(k)));
        coups.back().vides = 60 - k;
    }
    return coups;
}

// Tells whether the zone holds a dark pixel, which is how the tests find writing without knowing
// the glyphs. Lightness runs from 0 to 255. Points outside the image are skipped, so a zone may
// overlap its edge.
bool Encre(const QImage& im, const QRect& zone) {
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (im.valid(x, y) && im.pixelColor(x, y).lightness() < 100) return true;
    return false;
}

// The game is built so that each colour of the drawing has a known entry: 4 loses 7 and is an
// Erreur, 6 loses 3 and is an Imprecision, 2 lies on the plain midgame curve and 8 on the solved
// one.
TEST_F(Graphe, TheGraphShowsTheSolvedPartTheCurveAndTheMarks) {
    std::vector<CoupRevu> coups;
    const int scores[] = {2, -4, 10, -12, 20, -20, 24, -30};  // for the side that played, black first
    for (int k = 1; k <= 8; ++k) {
        CoupRevu c =
            Fait(k, k % 2 ? kNoir : kBlanc, static_cast<Square>(10 + k), k == 4 ? 7 : (k == 6 ? 3 : 0), scores[k - 1]);
        // Empties run from 29 down to 22, so entries 6 to 8 are exact at the limit of 24. Entry 6
        // is both exact and marked, and its mark's colour has to win.
        c.vides = 30 - k;
        c.exact = c.vides <= 24;
        coups.push_back(c);
    }
    EXPECT_EQ(coups[7].ScoreNoir(), 30);
    EXPECT_EQ(EchelleGraphe(coups), 32);
    QImage im(286, 240, QImage::Format_RGB32);
    DessineGraphe(im, coups, SeuilsRevue{}, 24, Police());
    const QSize taille = im.size();
    EXPECT_EQ(im.pixelColor(PointGraphe(taille, coups, 4)), kMarqueErreur);
    EXPECT_EQ(im.pixelColor(PointGraphe(taille, coups, 6)), kMarqueImprecision);
    EXPECT_EQ(im.pixelColor(PointGraphe(taille, coups, 2)), kCourbeMilieu);
    EXPECT_EQ(im.pixelColor(PointGraphe(taille, coups, 8)), kCourbeExacte);
    EXPECT_EQ(im.pixelColor(kMargeGaucheGraphe + 2, 3), kFondGraphe) << "the midgame part";
    EXPECT_EQ(im.pixelColor(taille.width() - 4, 3), kFondExact) << "the solved part";
    // Black's score rises upwards.
    EXPECT_LT(PointGraphe(taille, coups, 8).y(), PointGraphe(taille, coups, 1).y());
    // A click finds the nearest point scored.
    EXPECT_EQ(EntreeGraphe(taille, coups, PointGraphe(taille, coups, 4).x() + 2), 4);
    EXPECT_EQ(EntreeGraphe(taille, coups, 0), 1);
    EXPECT_EQ(EntreeGraphe(taille, coups, 5000), 8);
    EXPECT_EQ(EntreeGraphe(taille, {}, 100), 0);
    coups[7].fait = false;
    EXPECT_EQ(EntreeGraphe(taille, coups, 5000), 7) << "a move not scored yet has no point";

    // A review whose game has left the board: all in grey, and it says so.
    coups[7].fait = true;
    DessineGraphe(im, coups, SeuilsRevue{}, 24, Police(),
                  "Partie pr\xE9"
                  "c\xE9"
                  "dente");
    for (int k : {2, 4, 6, 8}) EXPECT_EQ(im.pixelColor(PointGraphe(taille, coups, k)), kCourbePerimee) << k;
    const int haut = LigneScoreGraphe(taille, 32, 32);
    EXPECT_TRUE(Encre(im, QRect(taille.width() / 2 - 30, haut + 5, 60, QFontMetrics(Police()).height())));
}

TEST_F(Graphe, ScoresAndMoveNumbersAreLabelledWithTicksAtTheirPlaces) {
    // Ticks are multiples of a step that widens with the scale: 2 for 8, 4 for 16, 8 for 24 and
    // 32, 10 for 40, 16 for 56 and 64. At 56 they end at 48, the last multiple that fits.
    const struct {
        int echelle;
        std::vector<int> graduations;
    } echelles[] = {
        {8, {-8, -6, -4, -2, 0, 2, 4, 6, 8}},
        {16, {-16, -12, -8, -4, 0, 4, 8, 12, 16}},
        {24, {-24, -16, -8, 0, 8, 16, 24}},
        {32, {-32, -24, -16, -8, 0, 8, 16, 24, 32}},
        {40, {-40, -30, -20, -10, 0, 10, 20, 30, 40}},
        {56, {-48, -32, -16, 0, 16, 32, 48}},
        {64, {-64, -48, -32, -16, 0, 16, 32, 48, 64}},
    };
    for (const auto& e : echelles) EXPECT_EQ(GraduationsScore(e.echelle), e.graduations) << e.echelle;
    const struct {
        int coups;
        std::vector<int> entrees;
    } numeros[] = {
        {1, {1}},
        {6, {1, 2, 3, 4, 5, 6}},
        {10, {2, 4, 6, 8, 10}},
        {25, {5, 10, 15, 20, 25}},
        {60, {10, 20, 30, 40, 50, 60}},
    };
    for (const auto& n : numeros)
        EXPECT_EQ(GraduationsCoups(Scores(n.coups, [](int) { return 0; })), n.entrees) << n.coups;
    // A pass takes an entry and no number: the entries after it move on by one.
    std::vector<CoupRevu> avecPasse = Scores(12, [](int) { return 0; });
    // Entry 5 becomes the pass, and from entry 6 on the number is one less than the entry. Ticks
    // go by number, so numbers 6, 8 and 10 land on entries 7, 9 and 11.
    avecPasse[4].joue = 0;
    avecPasse[4].numero = 0;
    for (std::size_t i = 5; i < avecPasse.size(); ++i) avecPasse[i].numero = static_cast<int>(i);
    EXPECT_EQ(GraduationsCoups(avecPasse), (std::vector<int>{2, 4, 7, 9, 11}));

    // The labels have room left of the ticks.
    const int place = kMargeGaucheGraphe - 1 - kLongueurGraduation - 3;
    EXPECT_LE(QFontMetrics(Police()).horizontalAdvance("-64"), place);

    for (const int plus : {5, 37}) {
        SCOPED_TRACE(plus);
        const std::vector<CoupRevu> coups = Scores(40, [plus](int k) { return k == 20 ? plus : k % 3 - 1; });
        QImage im(272, 240, QImage::Format_RGB32);
        // No position here counts as solved with a limit of 0, so the whole background is
        // kFondGraphe and the pixels between ticks can be compared with one colour.
        DessineGraphe(im, coups, SeuilsRevue{}, 0, Police());
        const QSize taille = im.size();
        const int echelle = EchelleGraphe(coups);
        const std::vector<int> scores = GraduationsScore(echelle);
        const int x = kMargeGaucheGraphe - 3;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            const int y = LigneScoreGraphe(taille, echelle, scores[i]);
            EXPECT_EQ(im.pixelColor(x, y), kGraduation) << scores[i];
            EXPECT_TRUE(Encre(im, QRect(1, y - 5, place, 11))) << "a label beside " << scores[i];
            if (i == 0) continue;
            const int entre = (y + LigneScoreGraphe(taille, echelle, scores[i - 1])) / 2;
            EXPECT_EQ(im.pixelColor(x, entre), kFondGraphe)
                << "no tick between " << scores[i - 1] << " and " << scores[i];
        }
        // The move numbers: 10, 20, 30 and 40, under their ticks.
        const int axe = LigneScoreGraphe(taille, echelle, -echelle) + 1;
        const std::vector<int> entrees = GraduationsCoups(coups);
        ASSERT_EQ(entrees, (std::vector<int>{10, 20, 30, 40}));
        for (int k : entrees) {
            const int colonne = ColonneGraphe(taille, 40, k);
            EXPECT_EQ(im.pixelColor(colonne, axe + 2), kGraduation) << k;
            EXPECT_TRUE(Encre(im, QRect(colonne - 6, axe + kLongueurGraduation + 1, 13, 11))) << k;
            EXPECT_EQ(im.pixelColor(ColonneGraphe(taille, 40, k - 5), axe + 2), kFondGraphe) << k - 5;
        }
    }
}

TEST(Revue, TheWindowOpensBesideTheMainWindowWhereTheScreenHasRoom) {
    const RectEcran grand{0, 0, 1920, 1080};
    const RectEcran petit{0, 0, 800, 600};
    // On the right, 100 + 633 = 733, and 733 + 640 fits in 1920. From 1200 the window would end at
    // 2473, so the left is taken: 1200 - 640 = 560. On the small screen neither side fits and 800
    // - 640 = 160. The second screen starts at 1920, so its right edge is 3200 and the window is
    // pushed back to 2560.
    const struct {
        const char* cas;
        RectEcran principale, ecran;
        int gauche, haut;
    } cases[] = {
        {"on the right", {100, 100, 633, 463}, grand, 733, 100},
        {"on the left, no room on the right", {1200, 50, 633, 463}, grand, 560, 50},
        {"neither: the right has more room", {0, 0, 633, 463}, petit, 160, 0},
        {"neither: the left has more room", {167, 20, 633, 463}, petit, 0, 20},
        {"raised to stay on the screen", {100, 900, 633, 180}, grand, 733, 1080 - 449},
        {"lowered to stay on the screen", {100, -30, 633, 463}, grand, 733, 0},
        {"a second screen", {1950, 40, 633, 463}, {1920, 0, 1280, 1024}, 3200 - 640, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        const RectEcran r = PlaceACote(c.principale, 640, 449, c.ecran);
        EXPECT_EQ(r.gauche, c.gauche);
        EXPECT_EQ(r.haut, c.haut);
        EXPECT_EQ(r.largeur, 640);
        EXPECT_EQ(r.hauteur, 449);
    }
}

TEST(Revue, ThresholdsAreReadFromTheSettingsFile) {
    // A missing key, 0, 65, a word or a negative number falls back to the default, 2 or 6. With
    // Imprecision=10 the default of 6 for Erreur would lie below it, so Erreur is raised to 10.
    const struct {
        std::string ini;
        SeuilsRevue attendus;
    } cases[] = {
        {"", {2, 6}},
        {"[REVUE]\r\nImprecision=3\r\nErreur=8\r\n", {3, 8}},
        {"[revue]\r\nimprecision=1\r\n", {1, 6}},
        {"[REVUE]\r\nImprecision=0\r\nErreur=65\r\n", {2, 6}},
        {"[REVUE]\r\nImprecision=abc\r\nErreur=-4\r\n", {2, 6}},
        {"[REVUE]\r\nImprecision=10\r\n", {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        TempFolder folder;
        if (!c.ini.empty()) folder.Write("velk.INI", c.ini);
        EXPECT_EQ(LitSeuilsRevue(FileNames(folder.Executable())), c.attendus);
    }
}

// A search that answers `avant` searches at once, then waits for the stop flag.
struct RepondPuisAttend {
    ScriptedSearch script;
    std::atomic<int> appels{0};
    int avant = 0;
    // Built from `script`, which must be declared above it: members are initialised in order of
    // declaration.
    Analysis::Cherche s = script.Searcher();
    eng::SearchResult operator()(const eng::SearchRequest& q) {
        // The call is counted before it waits, so appels > avant tells the test that the search is
        // held. While held it reads q.stop, which then must not be null.
        if (appels++ >= avant)
            while (!q.stop->load()) std::this_thread::yield();
        // Even after the stop an ordinary score comes back, so the review itself has to notice the
        // flag and drop the result.
        return s(q);
    }
};

// The fifth search is held until the stop flag is raised, which gives a fixed point at which to
// look at a review in progress. The review is then stopped, checked, and launched again to its
// end.
TEST(Revue, RunsFromTheEndBackOnItsThreadAndStopKeepsWhatIsDone) {
    const CurrentGame g = PartieJouee("F5D6C3D3C4F4F6F3E6E7");
    RepondPuisAttend cherche;
    // The best move is the first legal square: each of these three takes two searches or one.
    cherche.avant = 4;
    Revue revue;
    revue.cherche = [&cherche](const eng::SearchRequest& q) { return cherche(q); };
    revue.Prepare(g);
    EXPECT_EQ(revue.AFaire(), 10);
    EXPECT_EQ(revue.Faits(), 0);
    std::atomic<int> annonces{0};
    revue.Lance({4, 0}, [&] { ++annonces; });
    while (cherche.appels <= cherche.avant) std::this_thread::yield();
    EXPECT_TRUE(revue.EnCours());
    // The thread is held in its fifth search, so this count cannot move before Arrete. Four
    // searches answered, at most two a move, mean at least two moves done.
    const int faits = revue.Faits();
    EXPECT_GE(faits, 2);
    revue.Arrete();
    EXPECT_FALSE(revue.EnCours());
    EXPECT_TRUE(revue.Interrompue());
    const std::vector<CoupRevu> coups = revue.Coups();
    EXPECT_EQ(revue.Faits(), faits) << "the search cut short is not kept";
    for (std::size_t i = 0; i < coups.size(); ++i)
        EXPECT_EQ(coups[i].fait, static_cast<int>(i) >= 10 - faits) << "from the end back: " << i;
    EXPECT_EQ(annonces, faits + 1) << "each move scored, then the end";

    // Once more to its end.
    cherche.avant = 1000;
    // The callback may be empty. appels goes on from the first run, so the limit of 1000 stays far
    // above the twenty searches that ten moves can take.
    revue.Lance({4, 0}, {});
    while (revue.EnCours()) std::this_thread::yield();
    revue.Arrete();
    EXPECT_FALSE(revue.Interrompue());
    EXPECT_EQ(revue.Faits(), 10);
}

}  // namespace
