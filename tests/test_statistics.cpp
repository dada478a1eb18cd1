#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/Game.h"
#include "core/Notation.h"
#include "database/GameStore.h"
#include "database/Selection.h"
#include "database/Statistics.h"
#include "support/ArchiveWriter.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Black to move and no move for black: white has C5 and E7.
constexpr const char* kAvantPasse = "F5F6D3G5H5H4F7H6";

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(store.Reserve(5), 0); }

    void Range(const ArchiveGame& g, int fois = 1) {
        for (int i = 0; i < fois; ++i) ASSERT_TRUE(store.RangePartie(RecordDe(g), store.Count()));
    }
    void RangeBrut(const std::vector<std::uint8_t>& octets, int fois = 1) {
        for (int i = 0; i < fois; ++i) {
            GameRecord r;
            for (std::size_t k = 0; k < octets.size() && k < r.Coups.size(); ++k) r.Coups[k] = octets[k];
            ASSERT_TRUE(store.RangePartie(r, store.Count()));
        }
    }
    Statistiques Calcule(const std::string& partie) {
        return CalculeStatistiques(store, selection, PartieJouee(partie));
    }

    // Columns 0 and 1 of rows 1..9, "" for an empty row.
    static std::vector<std::string> Coups(const Statistiques& st) {
        std::vector<std::string> v;
        for (int r = 1; r < kLignesStat; ++r) {
            const auto& l = st.lignes[static_cast<std::size_t>(r)];
            v.push_back(l[0].empty() ? std::string() : l[0] + " " + l[1]);
        }
        while (!v.empty() && v.back().empty()) v.pop_back();
        return v;
    }

    GameStore store;
    Selection selection;
};

using Lignes = std::vector<std::string>;

// 6 games go on with F6, 3 with D6 and 1 with F4, whichever first move the
// board shows: the rows follow the board's orientation.
TEST_F(StatisticsTest, MostPlayedFirstInTheBoardsOrientation) {
    Range({"F5F6E6F4"}, 6);
    Range({"F5D6C3D3"}, 3);
    Range({"F5F4E3F6"}, 1);
    Range({"F5"}, 2);  // ended at the position: no next move
    const struct {
        const char* premier;
        Lignes lignes;
    } cases[] = {
        {"F5", {"F6 6", "D6 3", "F4 1"}},
        {"D3", {"C3 6", "C5 3", "E3 1"}},
        {"E6", {"F6 6", "F4 3", "D6 1"}},
        {"C4", {"C3 6", "E3 3", "C5 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.premier);
        const Statistiques st = Calcule(c.premier);
        EXPECT_EQ(Coups(st), c.lignes);
        EXPECT_EQ(st.lignesMontrees, 3);
        EXPECT_EQ(st.lignes[0][0], "");
        EXPECT_EQ(st.lignes[0][1], "10");
        EXPECT_EQ(st.total, 10);
        EXPECT_TRUE(st.peutJouer);
        for (int r = 4; r < kLignesStat; ++r)
            for (const std::string& cell : st.lignes[static_cast<std::size_t>(r)]) EXPECT_EQ(cell, "");
    }
}

// Equal counts go by the lower square of the stored orientation, which
// after D3 is not the order of the board's squares.
TEST_F(StatisticsTest, TiesGoToTheLowerStoredSquare) {
    Range({"F5F6"}, 2);
    Range({"F5D6"}, 2);
    Range({"F5F4"}, 2);
    EXPECT_EQ(Coups(Calcule("F5")), (Lignes{"F4 2", "D6 2", "F6 2"}));
    EXPECT_EQ(Coups(Calcule("D3")), (Lignes{"E3 2", "C5 2", "C3 2"}));
}

// Points and discs are black's in the store and the side to move's on screen.
TEST_F(StatisticsTest, ResultsForTheSideToMove) {
    Range({"F5D6C3", 0, 0, 0, 40, 64});
    Range({"F5D6C3", 0, 0, 0, 32, 64});
    Range({"F5D6C3", 0, 0, 0, 20, 33});
    const LigneStat noir = {"C3", "3", "50.0%", "30.7", "100.0%", "53.7"};
    const LigneStat blanc = {"D6", "3", "50.0%", "33.3", "0.0%", "10.3"};
    const Statistiques apresD6 = Calcule("F5D6");  // black to move
    EXPECT_EQ(apresD6.lignes[1], noir);
    EXPECT_EQ(apresD6.lignes[0], (LigneStat{"", "3", "50.0%", "30.7", "100.0%", "53.7"}));
    const Statistiques apresF5 = Calcule("F5");  // white to move
    EXPECT_EQ(apresF5.lignes[1], blanc);
}

TEST(StatisticsTexts, PercentageAndAverage) {
    struct Cas {
        std::int32_t total;
        std::int32_t n;
        bool blanc;
        const char* texte;
    };
    const Cas pourcentages[] = {
        {3, 2, false, "75.0%"},  // a win and a draw: (3000 + 2) div 4
        {3, 2, true, "25.0%"},  {6, 3, false, "100.0%"},
        {6, 3, true, "0.0%"},   {1, 3, false, "16.7%"},  // 166.7 rounds up
        {1, 6, false, "8.3%"},                           // 83.3 rounds down
        {1, 8, false, "6.3%"},                           // 62.5: halves go up
        {1, 8, true, "93.7%"},
    };
    for (const Cas& c : pourcentages)
        EXPECT_EQ(TextePourcentage(c.total, c.n, c.blanc), c.texte) << c.total << "/" << c.n;
    const Cas moyennes[] = {
        {92, 3, false, "30.7"},       {92, 3, true, "33.3"},
        {19, 2, false, " 9.5"},  // short texts get a space in front
        {128, 2, false, "64.0"},      {128, 2, true, " 0.0"},
        {0, 5, true, "64.0"},         {1, 4, false, " 0.3"},  // 0.25: halves go up
        {2 * 200, 2, true, "-136.0"},                         // a score above 64 from a damaged file
        {65, 1, true, "-1.0"},
    };
    for (const Cas& c : moyennes) EXPECT_EQ(TexteMoyenne(c.total, c.n, c.blanc), c.texte) << c.total << "/" << c.n;
    EXPECT_EQ(TextePourcentage(5, 0, false), "");
    EXPECT_EQ(TexteMoyenne(5, 0, false), "");
}

// The side to move must pass: the stored next moves are the other side's,
// counted in the totals but not shown; once the pass is played they show.
TEST_F(StatisticsTest, PassRightAfterThePosition) {
    const std::string avant = kAvantPasse;
    Range({avant + "C5"}, 2);
    Range({avant + "E7"}, 1);
    const Statistiques st = Calcule(avant);
    EXPECT_FALSE(st.peutJouer);
    EXPECT_EQ(st.lignesMontrees, 0);
    EXPECT_EQ(Coups(st), Lignes{});
    EXPECT_EQ(st.lignes[0][1], "3");
    EXPECT_EQ(st.total, 3);

    const Statistiques apres = Calcule(avant + "--");
    EXPECT_TRUE(apres.peutJouer);
    EXPECT_EQ(Coups(apres), (Lignes{"C5 2", "E7 1"}));
}

// Before the first move every game passes: 40 different first bytes, 40
// down to 1 games each. Only the 32 most played enter the totals, the 9
// most played fill the rows, and those black cannot play leave theirs empty.
TEST_F(StatisticsTest, MoreThanNineMoves) {
    std::vector<int> rang = {11, 56, 12, 13, 34, 14, 15, 16, 43, 65};
    for (int s = 17; rang.size() < 40; ++s)
        if (EstCase(s) && std::find(rang.begin(), rang.end(), s) == rang.end() && s != 44 && s != 45 && s != 54 &&
            s != 55)
            rang.push_back(s);
    for (std::size_t k = 0; k < rang.size(); ++k)
        RangeBrut({static_cast<std::uint8_t>(rang[k])}, static_cast<int>(40 - k));
    const Statistiques st = Calcule("");
    EXPECT_EQ(Coups(st), (Lignes{"", "F5 39", "", "", "D3 36", "", "", "", "C4 32"}));
    EXPECT_EQ(st.lignesMontrees, 9);
    EXPECT_EQ(st.total, 784);  // 40 + 39 + ... + 9
    EXPECT_EQ(st.lignes[0][1], "784");
}

TEST_F(StatisticsTest, NothingToCount) {
    Range({"F5D6"});
    Range({"F5"});
    for (const char* partie : {"F5F6", "F5D6"}) {
        SCOPED_TRACE(partie);
        const Statistiques st = Calcule(partie);
        EXPECT_EQ(st.lignes[0], (LigneStat{"", "0", "", "", "", ""}));
        EXPECT_EQ(st.total, 0);
        EXPECT_EQ(st.lignesMontrees, 0);
    }
}

// The chosen players filter the count whether or not the load used them.
TEST_F(StatisticsTest, PlayerFilterAlwaysApplies) {
    Range({"F5F6", 0, 12, 30}, 2);
    Range({"F5D6", 0, 30, 12}, 1);
    Range({"F5F4", 0, 7, 8}, 4);
    selection.filtreJoueurs = false;
    selection.noirChoisi = 12;
    EXPECT_EQ(Coups(Calcule("F5")), (Lignes{"F6 2"}));
    selection.blancChoisi = 30;
    EXPECT_EQ(Coups(Calcule("F5")), (Lignes{"F6 2", "D6 1"}));
}

// A game that reaches the position by another order of moves counts too.
TEST_F(StatisticsTest, TranspositionsCount) {
    Range({"F5F6E6F4E3C5"});  // fails the sequence test, passes the position test
    Range({"F5F4E3F6E6D6"});
    Range({"F5F4E3F6D3C5"});  // another position
    EXPECT_EQ(Coups(Calcule("F5F4E3F6E6")), (Lignes{"C5 1", "D6 1"}));
}

// The fast position test counts exactly what the plain one counts, on games
// near the current game, transposed, cut short and damaged.
TEST_F(StatisticsTest, FastCountAgreesWithThePlainOne) {
    struct Jeu {
        std::vector<std::uint8_t> entrees;  // as played, 0 for a pass
        SearchKey stocke;                   // every move, in the stored orientation
    };
    std::vector<Jeu> jeux;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Jeu j;
        j.entrees = PartieAuHasard(seed);
        CurrentGame g;
        g.NouvPartie(25);
        for (std::uint8_t e : j.entrees) g.JoueCoupPartie(e);
        j.stocke = CleRecherche(g, kCoupsParPartie);
        jeux.push_back(std::move(j));
    }
    std::mt19937 rng(7);
    std::int64_t comptes = 0;
    const auto hasard = [&rng](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    for (int essai = 0; essai < 60; ++essai) {
        const Jeu& base = jeux[hasard(jeux.size())];
        CurrentGame g;
        g.NouvPartie(25);
        const std::size_t n = hasard(std::min<std::size_t>(base.entrees.size(), 45));
        for (std::size_t i = 0; i < n; ++i) g.JoueCoupPartie(base.entrees[i]);
        const SearchKey key = CleRecherche(g, g.moveCount);
        const auto len = static_cast<std::size_t>(key.length);

        store.Vide();
        while (store.Count() < 1000) {
            GameRecord r;
            const SearchKey& autre = jeux[hasard(jeux.size())].stocke;
            for (std::size_t k = 0; k < r.Coups.size(); ++k) r.Coups[k] = base.stocke.sequence[k + 1];
            switch (rng() % 5) {
                case 0: break;  // the game itself
                case 1:         // two of its first moves the other way round
                    if (len >= 3) std::swap(r.Coups[1 + hasard(len - 1)], r.Coups[1 + hasard(len - 1)]);
                    break;
                case 2:  // another game
                    for (std::size_t k = 0; k < r.Coups.size(); ++k) r.Coups[k] = autre.sequence[k + 1];
                    break;
                case 3:  // a damaged byte
                    r.Coups[hasard(r.Coups.size())] = static_cast<std::uint8_t>(rng());
                    break;
                default:  // its opening, then another game's moves
                    for (std::size_t k = hasard(len + 1); k < r.Coups.size(); ++k) r.Coups[k] = autre.sequence[k + 1];
                    break;
            }
            r.ScoreReel = static_cast<std::uint8_t>(rng() % 65);
            r.ScoreTheo = static_cast<std::uint8_t>(rng() % 65);
            ASSERT_TRUE(store.RangePartie(r, store.Count()));
        }
        const Cumuls rapide = CompteSuites(store, selection, key, Filtre::Rapide);
        const Cumuls plain = CompteSuites(store, selection, key, Filtre::Reference);
        ASSERT_EQ(rapide.nombre, plain.nombre) << "after " << n << " entries";
        ASSERT_EQ(rapide.pointsReels, plain.pointsReels);
        ASSERT_EQ(rapide.disquesReels, plain.disquesReels);
        ASSERT_EQ(rapide.pointsTheo, plain.pointsTheo);
        ASSERT_EQ(rapide.disquesTheo, plain.disquesTheo);
        for (int sq = 11; sq <= 88; ++sq) comptes += rapide.nombre[static_cast<std::size_t>(sq)];
    }
    EXPECT_GT(comptes, 10000);  // most trials find games to count
}

}  // namespace
