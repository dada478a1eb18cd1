// The scores of every legal move of the position on the board: the same as
// the evaluation's and the exact solver's, and never those of another
// position than the one asked for last.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/Game.h"
#include "core/Notation.h"
#include "core/Squares.h"
#include "engine/cli/Solve.h"
#include "shell/Analysis.h"
#include "shell/ComputerTurn.h"
#include "shell/Scores.h"
#include "shell/Settings.h"
#include "shell/StringTable.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

namespace eng = velk::engine;

// A 60-move tournament game.
constexpr const char* kPartie =
    "F5D6C5F4E3C6F3G6E6F6D7B5E7C3D3C7B3E2B4G5G4C4F7A4F2D2G3H4H6F1H5H3A5A3B6A6C8H7E1A7C1D1G1G7G2D8A2A1E8F8B7"
    "C2B2B1H8G8H2H1A8B8";

// Each move in kPartie takes two characters, so a count of 20 keeps the first 40. A count past the
// end of the game gives the whole game, as substr stops at the end of the string.
CurrentGame Apres(int coups) {
    const std::string t(kPartie);
    return PartieJouee(t.substr(0, static_cast<std::size_t>(2 * coups)));
}

// The scores of a position once the search has ended by itself.
EtatScores Scores(const CurrentGame& g, ReglageScores reglage) {
    // One thread and a table of 1 match the bounds the first test gives to Analysis, so the two
    // can be compared score for score. Attend must come before Etat: Lance only starts the search,
    // and an earlier read could return a partial list.
    ScoresPlateau s;
    s.threads = 1;
    s.tableMegabytes = 1;
    s.reglage = reglage;
    s.Lance(g.board, g.CoulTrait(), {});
    s.Attend();
    return s.Etat();
}

// The result points into e.coups, so e must outlive it. A square missing from the list gives
// nullptr, which callers check before reading the score.
const ScoreCoup* Sur(const EtatScores& e, Square s) {
    for (const ScoreCoup& c : e.coups)
        if (c.coup == s) return &c;
    return nullptr;
}

TEST(Scores, EveryLegalMoveHasTheEvaluationsScoreAtTheSameDepth) {
    for (const int coups : {12, 20, 28}) {
        for (const int profondeur : {3, 6, 9}) {
            SCOPED_TRACE(std::to_string(coups) + " moves, depth " + std::to_string(profondeur));
            const CurrentGame g = Apres(coups);
            // The second field is the number of empty squares from which the search turns exact.
            // At 0 these positions, with 48, 40 and 32 empties, stay estimates, hence the check
            // that exact is false.
            const EtatScores e = Scores(g, {profondeur, 0});
            ASSERT_TRUE(e.fini);
            EXPECT_TRUE(e.De(g.board, g.CoulTrait()));
            EXPECT_EQ(e.profondeur, profondeur);
            EXPECT_FALSE(e.exact);
            EXPECT_EQ(static_cast<int>(e.coups.size()), g.NbCoupsLegaux(g.CoulTrait()));
            // The list runs from best to worst; equal neighbours are allowed.
            for (std::size_t i = 1; i < e.coups.size(); ++i) EXPECT_GE(e.coups[i - 1].score, e.coups[i].score);

            Analysis a;
            a.bornes.maxDepth = profondeur;
            a.bornes.threads = 1;
            a.bornes.tableMegabytes = 1;
            Settings illimite;
            illimite.TypNiv = 2;
            a.Lance(RequeteEvaluation(g, illimite, 5), {});
            const std::vector<LigneEvaluation> lignes = LignesEvaluation(a.Resultat(), 5);
            ASSERT_FALSE(lignes.empty());
            for (const LigneEvaluation& l : lignes) {
                // Lines are matched by square, not by rank, because two moves with equal scores
                // may come in a different order in the two lists.
                const ScoreCoup* c = Sur(e, CaseDeTexte(l.coup));
                ASSERT_NE(c, nullptr) << l.coup;
                EXPECT_EQ(TexteScore(c->score, c->exact), l.score) << l.coup;
            }
            EXPECT_EQ(TexteScore(e.Meilleur(), false), lignes.front().score);
        }
    }
}

// The schedule README.md prints, and the request that follows it.
TEST(Scores, TheSearchEndsWhereTheRowTheReadmePrintsSays) {
    EXPECT_EQ(kReglageScores, (ReglageScores{22, 24}));
    ScoresPlateau s;
    EXPECT_EQ(s.reglage, kReglageScores);
    // 20 moves leave 64 - 4 - 20 = 40 empties, more than the 24 of the schedule; the request still
    // carries both limits.
    const CurrentGame g = Apres(20);
    const eng::SearchRequest r = s.Requete(g.board, g.CoulTrait());
    EXPECT_EQ(r.limits.maxDepth, 22);
    EXPECT_EQ(r.limits.exactFromEmpties, 24);
    EXPECT_LE(r.limits.seconds, 0) << "no time limit";
    EXPECT_TRUE(r.everyMove);
}

// Each move's exact score is the exact solver's score of the position after
// it, seen from the other side.
TEST(Scores, NearTheEndEveryScoreIsExactAndTheSolversOwn) {
    // These counts leave 14, 13 and 11 empties, all under the threshold of 24, so the search goes
    // to the end of the game and the depth reported equals the number of empties.
    for (const int coups : {46, 47, 49}) {
        SCOPED_TRACE(std::to_string(coups) + " moves");
        const CurrentGame g = Apres(coups);
        const EtatScores e = Scores(g, {22, 24});
        ASSERT_TRUE(e.fini);
        EXPECT_TRUE(e.exact);
        EXPECT_EQ(e.profondeur, CompteCouleur(g.board, kVide));
        ASSERT_EQ(static_cast<int>(e.coups.size()), g.NbCoupsLegaux(g.CoulTrait()));
        std::string positions;
        for (const ScoreCoup& c : e.coups) {
            EXPECT_TRUE(c.exact);
            // Each move is played on a fresh copy, so that every line of the solver's input is one
            // move away from the same position. JoueCoup returns 0 for a refused move, which would
            // leave the board unchanged and make the comparison meaningless.
            Board b = g.board;
            ASSERT_GT(JoueCoup(b, c.coup, g.CoulTrait()), 0);
            positions += eng::positionText(EnginePosition(b, Adversaire(g.CoulTrait()))) + "\n";
        }
        eng::Engine moteur(1, eng::fastestInstructionSet(), 1);
        std::istringstream in(positions);
        std::ostringstream out, err;
        eng::cli::SolveOptions exact;
        exact.exact = true;
        ASSERT_EQ(eng::cli::solvePositions(in, "positions", exact, moteur, out, err), 0) << err.str();
        std::istringstream lignes(out.str());
        // The solver's answers are read in the order the positions were written, that of e.coups.
        // getline takes the rest of each line, so the next round starts on the next position's
        // answer.
        for (const ScoreCoup& c : e.coups) {
            std::string coup, qualite;
            int score = 0;
            lignes >> coup >> score >> qualite;
            std::string reste;
            std::getline(lignes, reste);
            EXPECT_EQ(qualite, "exact");
            // The solver scores for the opponent, who is to move after c.coup: its -6 is +6 for
            // the player who made the move.
            EXPECT_EQ(c.score, -score) << TexteCase(c.coup);
        }
    }
}

// A search the test holds: it reports, for the position it was given, every
// legal move with the position's disc count as its score; the second search
// waits for the test's word before it reports; every search waits for its
// stop flag and then reports once more, late, as an engine could.
class Retenue {
public:
    // The function returned keeps a pointer to this object, which must therefore outlive the
    // searches using it; the test declares it before the ScoresPlateau.
    ScoresPlateau::Cherche Cherche() {
        return [this](const eng::SearchRequest& r) {
            const int n = ++recherches_;
            {
                std::unique_lock lock(mutex_);
                commence_ = n;
                cv_.notify_all();
                // The wait releases the mutex, so AttendCommence and Permet can still take it
                // while a search is held here. Search 1 passes straight through.
                cv_.wait(lock, [&] { return n == 1 || permis_; });
            }
            Rapporte(r);
            while (!r.stop->load()) std::this_thread::yield();
            Rapporte(r);
            return eng::SearchResult{};
        };
    }
    void AttendCommence(int n) {
        std::unique_lock lock(mutex_);
        // The comparison is >=, so a caller arriving after a later search has begun does not wait
        // forever.
        cv_.wait(lock, [&] { return commence_ >= n; });
    }
    void Permet() {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so a search between its check and its sleep cannot miss the
        // notification. It is not reset: later searches pass freely.
        permis_ = true;
        cv_.notify_all();
    }

private:
    static void Rapporte(const eng::SearchRequest& r) {
        eng::Progress p;
        p.depth = 4;
        // The disc count marks which position a report belongs to: 24 after 20 moves, 25 after 21.
        const int disques = 64 - eng::countEmpties(r.position);
        // m &= m - 1 clears the lowest set bit, so each legal move is visited once.
        for (eng::Bitboard m = eng::legalMoves(r.position); m; m &= m - 1)
            p.best.push_back({std::countr_zero(m), disques, false, {}});
        r.onProgress(p);
    }
    std::atomic<int> recherches_{0};
    std::mutex mutex_;
    std::condition_variable cv_;
    int commence_ = 0;
    bool permis_ = false;
};

TEST(Scores, AMoveDuringASearchDropsTheOldScoresAtOnceAndNeverShowsThemOnTheNewPosition) {
    const CurrentGame a = Apres(20);
    const CurrentGame b = Apres(21);
    Retenue retenue;
    ScoresPlateau s;
    s.cherche = retenue.Cherche();
    std::atomic<int> rapports{0};
    s.Lance(a.board, a.CoulTrait(), [&] { ++rapports; });
    while (s.Etat().coups.empty()) std::this_thread::yield();
    EXPECT_TRUE(s.Etat().De(a.board, a.CoulTrait()));
    EXPECT_EQ(s.Etat().coups.front().score, CompteCouleur(a.board, kNoir) + CompteCouleur(a.board, kBlanc));

    s.Lance(b.board, b.CoulTrait(), [&] { ++rapports; });
    // One snapshot serves the three checks. The second search is held before its report, so the
    // empty list does not depend on timing.
    const EtatScores aussitot = s.Etat();
    EXPECT_TRUE(aussitot.De(b.board, b.CoulTrait()));
    EXPECT_FALSE(aussitot.De(a.board, a.CoulTrait()));
    EXPECT_TRUE(aussitot.coups.empty()) << "the old scores go at once";
    // The first search has ended, its late report made: dropped.
    retenue.AttendCommence(2);
    // With the second search still held, an entry here could only come from the first one's late
    // report.
    EXPECT_TRUE(s.Etat().coups.empty());
    EXPECT_EQ(rapports, 1);

    retenue.Permet();
    while (s.Etat().coups.empty()) std::this_thread::yield();
    const EtatScores e = s.Etat();
    EXPECT_TRUE(e.De(b.board, b.CoulTrait()));
    EXPECT_EQ(static_cast<int>(e.coups.size()), b.NbCoupsLegaux(b.CoulTrait()));
    for (const ScoreCoup& c : e.coups) {
        EXPECT_TRUE(b.CoupLegal(c.coup, b.CoulTrait())) << TexteCase(c.coup);
        EXPECT_EQ(c.score, CompteCouleur(b.board, kNoir) + CompteCouleur(b.board, kBlanc));
    }
    // The second search spins until its stop flag is set, so it has reported but cannot have
    // ended.
    EXPECT_FALSE(e.fini);
    EXPECT_TRUE(s.Actif());

    // Stopped, the scores are forgotten, the late report too.
    s.Arrete();
    // Checked again after Attend, since the late report is made between the two.
    EXPECT_EQ(s.Etat().numero, 0u);
    EXPECT_FALSE(s.Actif());
    s.Attend();
    EXPECT_EQ(s.Etat().numero, 0u);
    // One report counted per search; neither late one reached the callback.
    EXPECT_EQ(rapports, 2);
}

TEST(Scores, StatusLineSaysTheDepthAndWhetherTheScoresAreExact) {
    StringTable t;
    LangueEN(t);
    // The same state is carried from step to step, each changing only the fields that should alter
    // the text.
    EtatScores e;
    EXPECT_EQ(TexteEtatScores(t, e), "") << "nothing asked";
    e.numero = 3;
    EXPECT_EQ(TexteEtatScores(t, e), "...") << "before the first iteration";
    e.coups = {{56, 4, false}};
    e.profondeur = 14;
    e.pourcent = 81;
    EXPECT_EQ(TexteEtatScores(t, e), "Depth 14 (81%)...\nEstimated scores");
    e.fini = true;
    // Once the search has ended, the percentage and the dots go.
    e.pourcent = 100;
    EXPECT_EQ(TexteEtatScores(t, e), "Depth 14\nEstimated scores");
    e.exact = true;
    e.profondeur = 18;
    EXPECT_EQ(TexteEtatScores(t, e), "Depth 18\nExact scores");
    LangueFR(t);
    EXPECT_EQ(TexteEtatScores(t, e), "Prof. 18\nScores exacts");
}

TEST(Scores, TheirStateIsKeptInTheSettingsFile) {
    TempFolder folder;
    const FileNames files(folder.Executable());
    EXPECT_FALSE(LitScores(files)) << "off without a settings file";
    ScriptedMessages messages;
    ASSERT_TRUE(EcritScores(files, true, TextesFrancais(), messages));
    EXPECT_TRUE(LitScores(files));
    // Reading the file itself shows that the state is stored on disk and not merely remembered.
    const std::string ini = folder.Read("velk.INI");
    EXPECT_NE(ini.find("[SCORES]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Montrer=1"), std::string::npos) << ini;
    // Writing false must replace the stored 1, or the next read would still say on.
    ASSERT_TRUE(EcritScores(files, false, TextesFrancais(), messages));
    EXPECT_FALSE(LitScores(files));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
