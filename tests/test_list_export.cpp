// The game list's rows and choice, and the ASCII export's bytes, on small
// stores made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include <QDir>

#include "core/Game.h"
#include "core/Notation.h"
#include "core/SearchKey.h"
#include "database/AsciiExport.h"
#include "database/GameList.h"
#include "database/GamesFile.h"
#include "shell/Settings.h"
#include "support/ArchiveWriter.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Black to move and no move for black: white has C5 and E7.
constexpr const char* kAvantPasse = "F5F6D3G5H5H4F7H6";

// A random whole game in the stored orientation (first move F5, none of the
// openings the key rewrites) for which `accepte` holds.
std::vector<std::uint8_t> PartieLongue(const std::function<bool(const std::vector<std::uint8_t>&)>& accepte) {
    // The loop has no upper bound: it ends only when a game is accepted, so the condition must be
    // one that random games do meet. Seeds start at 1 each time, so the same condition finds the
    // same game in every run.
    for (std::uint32_t seed = 1;; ++seed) {
        const std::vector<std::uint8_t> e = PartieAuHasard(seed);
        const std::string t = TexteEntrees(e);
        // 56 is F5. Games in another orientation, or with one of the two openings, would be stored
        // with other moves than those played, and the tests compare the stored moves with these.
        if (e[0] != 56 || t.rfind("F5F6E6D6", 0) == 0 || t.rfind("F5D6C4D3C3", 0) == 0) continue;
        if (accepte(e)) return e;
    }
}

// Passes are entries of 0, so this can be less than e.size().
int Coups(const std::vector<std::uint8_t>& e) {
    return static_cast<int>(std::count_if(e.begin(), e.end(), [](auto m) { return m != 0; }));
}

// The move text of the entries without their passes, at most n moves.
std::string SansPasses(const std::vector<std::uint8_t>& e, int n = 60) {
    // Each move takes two characters, so the text is full at 2 * n. Passes are dropped because a
    // stored game leaves them out; they are worked out again when it is replayed.
    std::string t;
    for (std::uint8_t m : e)
        if (m != 0 && static_cast<int>(t.size()) < 2 * n) t += TexteCase(m);
    return t;
}

// Store, name tables and selection shared by the list, choice and export tests. GoogleTest builds
// a new fixture for each test, so the records of a test are numbered from 0 in the order of its
// Range calls.
class Base : public ::testing::Test {
protected:
    void SetUp() override {
        // Room must be reserved before the first Range. Names are numbered in the order they are
        // added: Martin Jean is 1, Petit Anne 2, Durand Paul 3, Open de Paris 0 and Championnat 1.
        ASSERT_GT(store.Reserve(5), 0);
        for (const char* n : {"Personne", "Martin Jean", "Petit Anne", "Durand Paul"}) players.Add(n);
        for (const char* n : {"Open de Paris", "Championnat"}) tournaments.Add(n);
    }
    // Adds the game at the end of the store, fois times. The fields of ArchiveGame are moves,
    // tournament, black, white, real score and theoretical score, both scores being black's discs.
    void Range(const ArchiveGame& g, std::uint16_t annee = 1996, int fois = 1) {
        for (int i = 0; i < fois; ++i) ASSERT_TRUE(store.RangePartie(RecordDe(g, annee), store.Count()));
    }

    GameStore store;
    NameTable players;
    NameTable tournaments;
    Selection selection;
};

// ---- Game list ----

using ListRows = Base;

TEST(ScoreText, FiveCharactersWithTheDashInTheMiddle) {
    // The argument is black's discs; white's are what is left of 64. Both are padded to two
    // characters, so 5 gives " 5-59" and 55 gives "55- 9".
    const std::pair<int, const char*> cases[] = {{0, " 0-64"},  {5, " 5-59"},  {9, " 9-55"},
                                                 {10, "10-54"}, {32, "32-32"}, {54, "54-10"},
                                                 {55, "55- 9"}, {60, "60- 4"}, {64, "64- 0"}};
    for (const auto& [b, texte] : cases) EXPECT_EQ(TexteScore(b), texte) << b;
}

// The newest game is the last one stored, whatever its year, so lignes[0] is record 4 and
// lignes[4] record 0. The columns are tournament, year, black, white, next move, real score and
// theoretical score.
TEST_F(ListRows, ColumnsNewestFirstAndUnknownNumbers) {
    Range({"F5D6C3D3C4", 0, 1, 2, 35, 33}, 1995);
    Range({"F5F4E3F6D3", 1, 2, 3, 5, 60}, 1996);
    Range({"F5F6E6F4E3", 7, 9, 1, 40, 40}, 1997);  // numbers outside the tables
    Range({"F5"}, 1998);                           // ends at the position
    Range({"F5F6E6F4G5", 0, 1, 2}, 1999);
    selection.noirChoisi = 0;
    const ListeParties l = RemplitListe(store, players, tournaments, selection, PartieJouee("F5"));
    EXPECT_EQ(l.records, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(l.lignes[0], (LigneListe{"Open de Paris", "1999", "Martin Jean", "Petit Anne", "F6", "32-32", "32-32"}));
    // Record 3 has no move after F5, so the column for the next move shows dashes; the game stays
    // in the list.
    EXPECT_EQ(l.lignes[1][4], "--");
    EXPECT_EQ(l.lignes[2], (LigneListe{"???", "1997", "???", "Martin Jean", "F6", "40-24", "40-24"}));
    EXPECT_EQ(l.lignes[3], (LigneListe{"Championnat", "1996", "Petit Anne", "Durand Paul", "F4", " 5-59", "60- 4"}));
    EXPECT_EQ(l.lignes[4][4], "D6");
}

// The list compares positions and not move orders, so records 1 and 2 both match. The chosen black
// player counts although filtreJoueurs is false, and only as black: record 2, where player 1 is
// white, is left out.
TEST_F(ListRows, PositionAndPlayerFilterWhateverTheFlag) {
    Range({"F5D6C3D3C4", 0, 1, 2});
    Range({"F5F6E6F4E3", 0, 1, 3});
    Range({"F5F4E3F6E6", 0, 2, 1});  // the same position by another order
    Range({"F5F6E6F4G5", 0, 1, 2});  // another position
    selection.filtreJoueurs = false;
    selection.noirChoisi = 1;
    const ListeParties l = RemplitListe(store, players, tournaments, selection, PartieJouee("F5F6E6F4E3"));
    EXPECT_EQ(l.records, (std::vector<int>{1}));
    selection.noirChoisi = 0;
    EXPECT_EQ(RemplitListe(store, players, tournaments, selection, PartieJouee("F5F6E6F4E3")).records,
              (std::vector<int>{2, 1}));
}

// Years follow record numbers, 1900 + i, so the oldest line kept, record 50, must show 1950. Line
// and record lists are cut together.
TEST_F(ListRows, AtMostTheHundredNewest) {
    for (int i = 0; i < 150; ++i) Range({"F5D6C3", 0, 1, 2}, static_cast<std::uint16_t>(1900 + i));
    const ListeParties l = RemplitListe(store, players, tournaments, selection, PartieJouee("F5D6"));
    ASSERT_EQ(l.records.size(), 100u);
    EXPECT_EQ(l.records.front(), 149);
    EXPECT_EQ(l.records.back(), 50);
    EXPECT_EQ(l.lignes.back()[1], "1950");
}

// The next move in the board's orientation; none past the last move.
TEST_F(ListRows, NextMoveShownOnTheBoard) {
    // The stored game begins F5 D6, and each board opens with another image of F5. Symmetry 1
    // swaps column and row, turning F5 into E6 and D6 into F4; symmetry 2 reflects in the other
    // diagonal (D6 to C5); symmetry 3 is a half turn (D6 to E3).
    Range({"F5D6C3"});
    for (const auto& [partie, suite, symetrie] :
         {std::tuple{"D3", "C5", 2}, std::tuple{"E6", "F4", 1}, std::tuple{"C4", "E3", 3}}) {
        const ListeParties l = RemplitListe(store, players, tournaments, selection, PartieJouee(partie));
        ASSERT_EQ(l.lignes.size(), 1u);
        EXPECT_EQ(l.lignes[0][4], suite) << partie;
        EXPECT_EQ(l.symetrie, symetrie);
    }

    const auto e60 = PartieLongue([](const auto& e) { return Coups(e) == 60; });
    // The two games must differ, as each board below has to find exactly one line.
    const auto e58 = PartieLongue([&e60](const auto& e) { return Coups(e) >= 58 && e != e60; });
    store.Vide();
    Range({SansPasses(e58, 58)});
    Range({SansPasses(e60)});
    std::vector<std::uint8_t> jusqua58;
    // Entries are copied with their passes until 58 real moves are in, since PartieJouee needs the
    // passes while the store had the same moves without them.
    for (std::uint8_t m : e58)
        if (Coups(jusqua58) < 58) jusqua58.push_back(m);
    // Both boards stand after the last stored move, one at 58 moves and one at the full 60, where
    // there is no entry left to read in the record.
    for (const auto& entrees : {jusqua58, e60}) {
        const ListeParties l = RemplitListe(store, players, tournaments, selection, PartieJouee(TexteEntrees(entrees)));
        ASSERT_EQ(l.lignes.size(), 1u);
        EXPECT_EQ(l.lignes[0][4], "--");
    }
}

using ChooseGame = Base;

std::string Reference(const CurrentGame& g) {
    std::string t;
    // Entry 0 is not part of the list: the moves run from 1 to referenceLength.
    for (int i = 1; i <= g.referenceLength; ++i) t += TexteCase(g.reference[static_cast<std::size_t>(i)]);
    return t;
}

TEST_F(ChooseGame, ContinuationWithThePassesTheStoredMovesImply) {
    // Eight moves lead to black's pass, so the stored C5 is the ninth move of the record but the
    // tenth entry of the reference.
    Range({std::string(kAvantPasse) + "C5", 0, 1, 2});
    CurrentGame g = PartieJouee("F5");
    ChoisitPartie(g, store.Partie(0), 0, players);
    EXPECT_EQ(g.description, "DB:Martin Jean-Petit Anne");
    EXPECT_EQ(Reference(g), "F5F6D3G5H5H4F7H6--C5");
    // The board already holds F5, so eight steps reach entry 9, the pass. It takes a step of its
    // own, counts in moveCount and leaves white to move; the next step plays C5.
    for (int i = 0; i < 8; ++i) g.Avance();
    EXPECT_EQ(g.moveCount, 9);
    EXPECT_EQ(g.moves[9], 0);
    EXPECT_EQ(g.CoulTrait(), kBlanc);
    g.Avance();
    EXPECT_EQ(g.moves[10], CaseDeTexte("C5"));
}

TEST_F(ChooseGame, ReflectedLikeTheBoardAndBeginningWithTheCurrentMoves) {
    Range({"F5D6C3D3C4F4", 0, 1, 2});
    Range({"F5F6E6F4E3C5", 0, 2, 1});
    {
        // First move D3: the stored game is entered reflected by symmetry 2.
        CurrentGame g = PartieJouee("D3");
        const ListeParties l = RemplitListe(store, players, tournaments, selection, g);
        // Both games match after D3, the newest first, so records[1] is record 0. The symmetry
        // found by the list must be the one passed on: it turns D6 into C5 and C3 into F6, in the
        // orientation of the board.
        ChoisitPartie(g, store.Partie(l.records[1]), l.symetrie, players);
        EXPECT_EQ(Reference(g), "D3C5F6F5E6E3");
    }
    {
        // Reached by another order of the moves: the current moves come first.
        CurrentGame g = PartieJouee("F5F4E3F6E6");
        const ListeParties l = RemplitListe(store, players, tournaments, selection, g);
        ASSERT_EQ(l.records, (std::vector<int>{1}));
        ChoisitPartie(g, store.Partie(1), l.symetrie, players);
        // The five moves on the board replace the first five of the record, which reach the same
        // position in another order. Only C5 comes from the stored game; keeping the record's own
        // order would no longer agree with the moves already played.
        EXPECT_EQ(Reference(g), "F5F4E3F6E6C5");
        g.Avance();
        EXPECT_EQ(g.moves[6], CaseDeTexte("C5"));
        EXPECT_EQ(g.description, "DB:Petit Anne-Martin Jean");
    }
}

TEST_F(ChooseGame, DescriptionCutTo50) {
    // This name becomes player 4. "DB:" and 47 letters make the 50 characters, so neither the dash
    // nor the white player, whose number 99 is in no table, can be seen.
    players.Add(std::string(60, 'a'));
    GameRecord r = RecordDe({"F5", 0, 4, 99});
    CurrentGame g = PartieJouee("");
    ChoisitPartie(g, r, 0, players);
    EXPECT_EQ(g.description, "DB:" + std::string(47, 'a'));
    EXPECT_EQ(g.description.size(), 50u);
}

// Moves illegal for both sides (bad data) put a pass before each of them;
// the list never grows past its 100 entries.
TEST_F(ChooseGame, ReferenceListStaysInsideItsEntries) {
    // With every move bad, each takes two entries, a 0 and an 11. Some 60 moves would then need
    // about 120 entries, more than the list has.
    GameRecord r;
    std::fill(r.Coups.begin(), r.Coups.end(), std::uint8_t{11});
    CurrentGame g = PartieJouee("F5D6");
    ChoisitPartie(g, r, 0, players);
    EXPECT_EQ(g.referenceLength, kMaxCoups);
    EXPECT_EQ(g.reference[1], CaseDeTexte("F5"));
    EXPECT_EQ(g.reference[2], CaseDeTexte("D6"));
    EXPECT_EQ(g.reference[3], 0);
    EXPECT_EQ(g.reference[4], 11);
}

// ---- ASCII export ----

std::string Lignes(std::initializer_list<std::string> lignes) {
    std::string t;
    for (const std::string& l : lignes) t += l + "\r\n";
    return t;
}

// Runs the whole export on the fixture's store and returns its text without touching a file, so
// layout, filter and order can be checked byte for byte.
class Export : public Base {
protected:
    std::string Exporte(const std::string& partie, OptionsExport o = {}, ProgresExport p = {}) {
        return ExporteAscii({store, players, tournaments}, selection, PartieJouee(partie), o, p);
    }
};

// In the grid black's moves are positive and white's negative: 1 on F5, -2 on D6, 3 on C3. X and O
// are the black and white discs of the start, and 0 is a square never played. White's scores are
// 64 less black's: 35 (33) gives 29 (31).
TEST_F(Export, GoldenBandOfOneDiagram) {
    Range({"F5D6C3", 0, 1, 2, 35, 33}, 1996);
    const std::string sep = "  +---+---+---+---+---+---+---+---+   ";
    const std::string vide = "  |  0|  0|  0|  0|  0|  0|  0|  0|   ";
    const std::string attendu = Lignes({
        "   Open de Paris 1996                 ",
        sep,
        vide,
        sep,
        vide,
        sep,
        "  |  0|  0|  3|  0|  0|  0|  0|  0|   ",
        sep,
        "  |  0|  0|  0| O | X |  0|  0|  0|   ",
        sep,
        "  |  0|  0|  0| X | O |  1|  0|  0|   ",
        sep,
        "  |  0|  0|  0| -2|  0|  0|  0|  0|   ",
        sep,
        vide,
        sep,
        vide,
        sep,
        "   Martin Jean              35 (33)   ",
        "   Petit Anne               29 (31)   ",
        "",
    });
    EXPECT_EQ(Exporte("F5"), attendu);
    // The sort is announced once, before the first game, and games are counted from 1. Neither
    // sorting nor reporting may change the text of a single game.
    ProgresExport p;
    std::vector<std::string> vus;
    p.partie = [&vus](int j, int n) { vus.push_back(std::to_string(j) + "/" + std::to_string(n)); };
    p.tri = [&vus] { vus.push_back("tri"); };
    EXPECT_EQ(Exporte("F5", {2, 3, true}, p), attendu);
    EXPECT_EQ(vus, (std::vector<std::string>{"tri", "1/1"}));
}

// The bands of a file: diagrams per band, and whether a form feed follows.
std::vector<std::string> Bandes(const std::string& out) {
    std::vector<std::string> v;
    std::size_t p = 0;
    while (p < out.size()) {
        // A band ends with an empty line, seen as two line ends in a row. Its number of diagrams
        // is the length of its title line divided by the width of one, so this reading needs
        // titles padded to that width.
        const std::size_t fin = out.find("\r\n\r\n", p);
        if (fin == std::string::npos) return v;
        const std::size_t ligne = out.find("\r\n", p) - p;
        std::string b = std::to_string(ligne / kLargeurDiagramme);
        p = fin + 4;
        // A form feed stands right after the empty line. It is skipped here, or it would be
        // counted in the next title line.
        if (p < out.size() && out[p] == '\f') {
            b += "|";
            ++p;
        }
        v.push_back(b);
    }
    return v;
}

// A page is full after hor times ver diagrams, and the form feed follows a full page even when
// nothing comes after it: 6 games by 2x3 end with one, 5 do not. 13 games by 3x3 fill a page of 9
// and leave bands of 3 and 1.
TEST_F(Export, BandsAndPages) {
    const struct {
        int parties, hor, ver;
        std::vector<std::string> bandes;
    } cases[] = {
        {5, 2, 3, {"2", "2", "1"}},
        {6, 2, 3, {"2", "2", "2|"}},
        {7, 3, 4, {"3", "3", "1"}},
        {13, 3, 3, {"3", "3", "3|", "3", "1"}},
        {16, 2, 4, {"2", "2", "2", "2|", "2", "2", "2", "2|"}},
        {1, 3, 3, {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parties << " by " << c.hor << "x" << c.ver);
        store.Vide();
        Range({"F5D6"}, 2000, c.parties);
        const std::string out = Exporte("", {c.hor, c.ver, false});
        EXPECT_EQ(Bandes(out), c.bandes);
        std::size_t pages = 0;
        for (const std::string& b : c.bandes) pages += b.back() == '|';
        // Counting in the whole text also catches a form feed that Bandes would not see, such as
        // one inside a band.
        EXPECT_EQ(static_cast<std::size_t>(std::count(out.begin(), out.end(), '\f')), pages);
    }
}

// The result is empty, with no title or blank band, both when no game reaches the position and
// when the chosen player leaves none.
TEST_F(Export, NothingPassesNothingToWrite) {
    Range({"F5D6C3"});
    EXPECT_EQ(Exporte("F5F6"), "");
    selection.blancChoisi = 3;
    EXPECT_EQ(Exporte("F5"), "");
}

TEST_F(Export, TitleColumnsAndUnknownNames) {
    // This tournament becomes number 2. With its margin and year the title takes 3 + 31 + 5 = 39
    // characters, one more than a diagram is wide; it is neither cut nor padded.
    tournaments.Add(std::string(31, 'T'));
    Range({"F5D6", 1, 1, 2, 32, 32}, 1996);
    Range({"F5D6", 9, 8, 2, 64, 0}, 2001);     // numbers outside the tables
    Range({"F5D6", 2, 3, 1, 200, 100}, 1999);  // a name past its column, scores past 64
    const std::string out = Exporte("", {3, 3, false});
    // Each line has its own CR LF, so find succeeds for every turn and p ends exactly at
    // out.size().
    const auto lignes = [&out] {
        std::vector<std::string> v;
        for (std::size_t p = 0; p < out.size();) {
            const std::size_t f = out.find("\r\n", p);
            v.push_back(out.substr(p, f - p));
            p = f + 2;
        }
        return v;
    }();
    // One band: a title, 17 lines of board, two players and an empty line. The checks below index
    // into it, so a wrong count has to stop the test.
    ASSERT_EQ(lignes.size(), 21u);
    const auto sp = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    EXPECT_EQ(lignes[0],
              "   Championnat 1996" + sp(19) + "   ??? 2001" + sp(27) + "   " + std::string(31, 'T') + " 1999");
    // The real score ends at the 30th character of its diagram, however long it is: 28 characters
    // then "32", 27 then "200". What follows is not cut, so (100) makes its diagram one wider.
    EXPECT_EQ(lignes[18], "   Martin Jean" + sp(14) + "32 (32)   " + "   ???" + sp(22) + "64 ( 0)   " +
                              "   Durand Paul" + sp(13) + "200 (100)   ");
    // White's scores are plain differences with no lower limit: 64 - 200 is -136 and 64 - 100 is
    // -36.
    EXPECT_EQ(lignes[19], "   Petit Anne" + sp(15) + "32 (32)   " + "   Petit Anne" + sp(16) + "0 (64)   " +
                              "   Martin Jean" + sp(12) + "-136 (-36)   ");
    EXPECT_EQ(lignes[20], "");
}

TEST_F(Export, MoveGrids) {
    // Sixty entries for sixty moves means a game without a pass, so the colours alternate:
    // Coups[1] is white's move 2 and Coups[59] white's move 60.
    const auto e60 = PartieLongue([](const auto& e) { return Coups(e) == 60 && e.size() == 60; });
    const GameRecord complete = RecordDe({SansPasses(e60)});
    const Diagramme d = DiagrammeDePartie(complete);
    EXPECT_EQ(d.grille[56], 1);
    EXPECT_EQ(d.grille[complete.Coups[1]], -2);
    EXPECT_EQ(d.grille[complete.Coups[59]], -60);
    EXPECT_EQ(d.grille[44], kDisqueBlanc);
    EXPECT_EQ(d.grille[45], kDisqueNoir);
    const std::string bande = VlanFic({d}, players, tournaments);
    EXPECT_NE(bande.find("-60|"), std::string::npos);
    // The 60 moves and the 4 discs of the start cover all 64 squares. The two spaces in the
    // pattern keep 10 or 20 from matching.
    EXPECT_EQ(bande.find("  0|"), std::string::npos);

    // 58 moves: two squares stay 0.
    GameRecord courte = complete;
    // A 0 in the record ends the moves, so the two squares played last go back to 0 in the grid.
    courte.Coups[58] = courte.Coups[59] = 0;
    const std::string b58 = VlanFic({DiagrammeDePartie(courte)}, players, tournaments);
    std::size_t zeros = 0;
    for (std::size_t p = b58.find("  0|"); p != std::string::npos; p = b58.find("  0|", p + 1)) ++zeros;
    EXPECT_EQ(zeros, 2u);

    // After black's pass, white plays twice in a row.
    const Diagramme passe = DiagrammeDePartie(RecordDe({std::string(kAvantPasse) + "C5"}));
    // H6 is white's eighth move of the game. The pass takes no number, so C5 is 9, and negative
    // because white plays it: the sign comes from the side to move and not from odd or even.
    EXPECT_EQ(passe.grille[CaseDeTexte("H6")], -8);
    EXPECT_EQ(passe.grille[CaseDeTexte("C5")], -9);
}

TEST_F(Export, SortedByTheirMoves) {
    Range({"F5F6E6F4"}, 1991);
    Range({"F5F4E3F6"}, 1992);
    Range({"F5D6C3D3"}, 1993);
    Range({"F5D6"}, 1994);  // a beginning of another comes first
    // The unsorted run must fail the same order check, which shows that the games were not stored
    // in sorted order by chance.
    for (const bool trie : {false, true}) {
        const std::string out = Exporte("", {2, 3, trie});
        std::vector<std::size_t> at;
        // Moves compare by square number and not by their letters: F4 is 46, D6 is 64 and F6 is
        // 66, so F5F4 comes first and F5F6 last. F5D6 goes before F5D6C3 because the 0 after its
        // last move is smaller than a square.
        for (const char* annee : {"1992", "1994", "1993", "1991"}) at.push_back(out.find(annee));
        EXPECT_EQ(std::is_sorted(at.begin(), at.end()), trie) << out;
    }
    std::vector<int> sel = {0, 1, 2, 3};
    Triage(store, sel);
    EXPECT_EQ(sel, (std::vector<int>{1, 3, 2, 0}));
}

TEST_F(Export, SortOrdersEveryGameOfALargerSelection) {
    // Lengths run from 1 to 20 entries, so the selection holds many games that repeat or begin
    // others.
    for (std::uint32_t seed = 1; static_cast<int>(store.Count()) < 300; ++seed)
        Range({SansPasses(PartieAuHasard(seed, 1 + static_cast<int>(seed % 20)))});
    std::vector<int> sel(static_cast<std::size_t>(store.Count()));
    std::iota(sel.begin(), sel.end(), 0);
    Triage(store, sel);
    std::vector<int> tous = sel;
    // Sorted again by number, the selection must give 0 to 299: the order check alone would not
    // notice a game lost and another doubled.
    std::sort(tous.begin(), tous.end());
    std::vector<int> attendu(sel.size());
    std::iota(attendu.begin(), attendu.end(), 0);
    ASSERT_EQ(tous, attendu);
    // Equal games may stand side by side, so each one has only to be no smaller than the one
    // before it.
    for (std::size_t i = 1; i < sel.size(); ++i) EXPECT_GE(CmpFct(store, sel[i], store.Partie(sel[i - 1])), 0) << i;
}

TEST_F(Export, SelectionStopsAt1500InStoreOrder) {
    // Odd records hold F5D6 and even ones F5F6. After F5 all 1600 match and the first 1500 are
    // taken.
    for (int i = 0; i < 1600; ++i) Range({i % 2 ? "F5D6" : "F5F6"});
    const std::vector<int> sel = SelectionExport(store, selection, CleRecherche(PartieJouee("F5"), 1));
    ASSERT_EQ(sel.size(), 1500u);
    EXPECT_EQ(sel.back(), 1499);
    const std::vector<int> d6 = SelectionExport(store, selection, CleRecherche(PartieJouee("F5D6"), 2));
    // The limit counts games found and not records looked at: the 800 matches run up to record
    // 1599, and stopping at record 1499 would give 750.
    ASSERT_EQ(d6.size(), 800u);
    EXPECT_EQ(d6.front(), 1);
}

// The year of a games file's header is signed; the list and the export show
// it so, read from a file as a load stores it.
TEST_F(Export, YearOfTheFileShownSigned) {
    TempFolder folder;
    const FileNames files(folder.Executable());
    const std::pair<std::int16_t, const char*> cases[] = {
        {INT16_MIN, "-32768"}, {-1, "-1"}, {0, "0"}, {1996, "1996"}, {INT16_MAX, "32767"}};
    for (const auto& [annee, texte] : cases) {
        // The file is named for 1990 while its header holds the year tested, so the texts below
        // can only come from the header.
        ArchiveWriter(folder).Annee(1990, {{"F5D6", 0, 1, 2}}, YearOptions().Annee(annee));
        store.Vide();
        LitAnnee(files, 1990, [this](const GameRecord& r) { return store.RangePartie(r, store.Count()); });
        ASSERT_EQ(store.Count(), 1) << texte;
        const ListeParties l = RemplitListe(store, players, tournaments, selection, PartieJouee("F5"));
        ASSERT_EQ(l.lignes.size(), 1u) << texte;
        EXPECT_EQ(l.lignes[0][1], texte);
        const std::string sortie = Exporte("F5");
        // The 17 spaces are the same for every year: the padding depends on the name and takes the
        // year as four characters, so "-32768" makes a longer title and "0" a shorter one.
        EXPECT_EQ(sortie.substr(0, sortie.find("\r\n")),
                  "   Open de Paris " + std::string(texte) + std::string(17, ' '));
    }
}

TEST(ExportFile, ReplacedWholeOrReported) {
    TempFolder folder;
    ScriptedMessages messages;
    const FileNames files(folder.Executable());
    // The old content shows that the file is replaced and not added to, and the form feed must
    // reach it unchanged.
    folder.Write("velk.TXT", "ancien");
    EXPECT_TRUE(EcritExport(files, "nouveau\r\n\f", TextesFrancais(), messages));
    EXPECT_EQ(folder.Read("velk.TXT"), "nouveau\r\n\f");
    EXPECT_TRUE(messages.shown.empty());

    TempFolder bloque;
    const FileNames autres(bloque.Executable());
    // A folder with the name of the export file makes the write fail. The user must then get one
    // error message that names the path, and the caller gets false.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(bloque.Path("velk.TXT"))));
    EXPECT_FALSE(EcritExport(autres, "x", TextesFrancais(), messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
    EXPECT_NE(messages.shown[0].text.find(autres.FicNom("TXT")), std::string::npos);
}

}  // namespace
