// The game diagram: its editing rules and its check against the rules from
// the standard initial position, and the loading of what the check found.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/Diagram.h"
#include "core/Game.h"
#include "core/Notation.h"
#include "shell/StringTable.h"

using namespace velk;

namespace {

// Played by the program against itself: 60 moves, no pass, 33-31.
constexpr const char* kPartie60 =
    "D3E3F6C6F2C2D6F3B6C5E2F4F5G4C3G2B5D2D1G6G5B7B8A5B2A2G7H6B4C4G1E7C7C8H5A4E6F7E8A7A3F1C1D7A1H7"
    "H2B1B3A8A6H4F8D8E1G3H8H1H3G8";
// 60 moves with two passes of black near the end.
constexpr const char* kPartiePasses =
    "D3E3F4C3D6G4F3F2D2C6E2C2C1D7F1C4B5B4H5G3H2G5B3A6E1B2G6D1A2F6F5H6C5G1G7F7E7H3B6B1E8A4A3A7B7E6"
    "H4D8C8A8G2H7F8A1C7A5H8B8--H1--G8";
// Black has no move after these; white then has C5 and E7.
constexpr const char* kAvantPasse = "F5F6D3G5H5H4F7H6";
// White has no disc left after move 9.
constexpr const char* kBalayage = "D3C3B3D2E1D6D7E3F4";
// Ends with one empty square, neither side able to move.
constexpr const char* kPartie59 =
    "D3E3F5C5F3G5C6E2H5C2D1G6C4G3H3G4F7E6D7G7B3B6G8F2G2B1A6A4D2C3B4H7B2E8D6C1A1B7B5G1H2E7C8C7D8A7"
    "F8A5A8H1F1A2A3H4F6H6B8E1F4";

// The moves of a transcript, 0 for "--".
std::vector<Square> Coups(const std::string& t) {
    std::vector<Square> v;
    for (std::size_t i = 0; i + 1 < t.size(); i += 2)
        v.push_back(t.substr(i, 2) == "--" ? 0 : CaseDeTexte(t.substr(i, 2)));
    return v;
}

// The diagram of a transcript: the n-th real move numbered n on its square.
DiagrammeDg Diagramme(const std::string& t) {
    DiagrammeDg d;
    std::int16_t m = 0;
    for (Square s : Coups(t))
        if (s != 0) d.valeurs[static_cast<std::size_t>(IndexDeCase(s))] = ++m;
    return d;
}

std::int16_t& Sur(DiagrammeDg& d, const char* square) {
    return d.valeurs[static_cast<std::size_t>(IndexDeCase(CaseDeTexte(square)))];
}

// Diagram values as rows of two figures, ".." for a centre square.
std::vector<std::string> Lignes(const DiagrammeDg& d) {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
        std::string row;
        for (int c = 0; c < 8; ++c) {
            const int v = d.valeurs[static_cast<std::size_t>(IndexDe(r, c))];
            row += (c ? " " : "") + (v == kCentreDg ? std::string("..") : DeuxChiffres(v));
        }
        rows.push_back(row);
    }
    return rows;
}

// Values 1, 2, 3... on the 60 non-centre squares in reading order.
DiagrammeDg Numerote() {
    DiagrammeDg d;
    std::int16_t n = 0;
    for (int k = 0; k < kCasesDg; ++k)
        if (!EstCentreDg(k)) d.valeurs[static_cast<std::size_t>(k)] = ++n;
    return d;
}

class DiagramCheck : public ::testing::Test {
protected:
    DiagramCheck() { LangueFR(t); }

    VerifDg Verifie(const DiagrammeDg& d) { return DgVerif(d, board, t); }

    StringTable t;
    Board board{};
};

}  // namespace

TEST(DiagramGeometry, SquaresAndSteps) {
    EXPECT_EQ(CaseDeIndex(0), 11);
    EXPECT_EQ(CaseDeIndex(63), 88);
    EXPECT_EQ(IndexDeCase(44), 27);
    EXPECT_EQ(IndexDeCase(55), 36);
    // Steps pass over the centre squares and wrap round the 64 squares.
    EXPECT_EQ(CaseAjuste(26, 1), 29);
    EXPECT_EQ(CaseAjuste(29, -1), 26);
    EXPECT_EQ(CaseAjuste(19, 8), 43);
    EXPECT_EQ(CaseAjuste(43, -8), 19);
    EXPECT_EQ(CaseAjuste(63, 1), 0);
    EXPECT_EQ(CaseAjuste(0, -1), 63);
    EXPECT_EQ(CaseAjuste(3, -8), 59);
}

TEST_F(DiagramCheck, FullGameIsCompleteAndLoads) {
    const VerifDg v = Verifie(Diagramme(kPartie60));
    EXPECT_EQ(v.erreur, "");
    EXPECT_EQ(DgResultat(v, board, t), "Partie compl\xEAte(33-31)");
    EXPECT_EQ(v.listeTest, Coups(kPartie60));

    CurrentGame g;
    g.description = "Ancienne";
    g.startPosition[44] = kNoir;
    g.standardStart = false;
    g.startColour = kBlanc;
    ASSERT_TRUE(DgCharge(v, g, 25));
    EXPECT_EQ(g.moveCount, 60);
    EXPECT_EQ(std::vector<Square>(g.moves.begin() + 1, g.moves.begin() + 61), Coups(kPartie60));
    EXPECT_EQ(g.referenceLength, 60);
    EXPECT_EQ(g.reference, g.moves);
    EXPECT_TRUE(g.standardStart);
    EXPECT_EQ(g.startColour, kNoir);
    EXPECT_EQ(g.description, "");
    EXPECT_EQ(g.tempsRestant, 25 * 60);
    g.PartRestore();
    EXPECT_EQ(g.board, board);  // the position the check reached
}

TEST_F(DiagramCheck, ForcedPassesAreInsertedWhereTheRulesWantThem) {
    const VerifDg v = Verifie(Diagramme(kPartiePasses));
    EXPECT_EQ(v.erreur, "");
    EXPECT_EQ(v.listeTest, Coups(kPartiePasses));
    EXPECT_EQ(v.listeTest.size(), 62u);

    // A pass in the middle: white's move 9 follows black's pass.
    DiagrammeDg d = Diagramme(kAvantPasse);
    Sur(d, "C5") = 9;
    const VerifDg w = Verifie(d);
    EXPECT_EQ(w.erreur, "Coup manquant: 10");
    EXPECT_EQ(w.listeTest, Coups(std::string(kAvantPasse) + "--C5"));
    EXPECT_EQ(board[CaseDeTexte("C5")], kBlanc);
}

TEST_F(DiagramCheck, NumbersAfterTheEndOfTheGameAreIgnored) {
    DiagrammeDg d = Diagramme(kBalayage);
    Sur(d, "A1") = 10;
    Sur(d, "H8") = 12;
    Sur(d, "H1") = 12;
    const VerifDg v = Verifie(d);
    EXPECT_EQ(DgResultat(v, board, t), "Partie compl\xEAte(13-0)");
    EXPECT_EQ(v.listeTest, Coups(kBalayage));

    const VerifDg w = Verifie(Diagramme(kPartie59));
    EXPECT_EQ(DgResultat(w, board, t), "Partie compl\xEAte(41-22)");
    EXPECT_EQ(w.listeTest.size(), 59u);
}

TEST_F(DiagramCheck, FirstFaultIsReportedWithTheMovesBeforeIt) {
    struct Cas {
        const char* nom;
        DiagrammeDg diagramme;
        std::string erreur;
        std::size_t coupsJoues;
    };
    std::vector<Cas> cas;
    cas.push_back({"empty", DiagrammeDg{}, "Coup manquant: 1", 0});
    {
        DiagrammeDg d = Diagramme(kPartie60);
        std::replace(d.valeurs.begin(), d.valeurs.end(), std::int16_t{23}, std::int16_t{0});
        cas.push_back({"move 23 missing", d, "Coup manquant: 23", 22});
    }
    {
        // 13 (F5) and 31 (G1) renumbered: two 12s and two 30s, and 13 gone.
        DiagrammeDg d = Diagramme(kPartie60);
        Sur(d, "F5") = 12;
        Sur(d, "G1") = 30;
        cas.push_back({"two doubles", d, "Coup en double: 12 (F4-F5)", 11});
    }
    {
        DiagrammeDg d = Diagramme(std::string(kPartie60).substr(0, 32));
        Sur(d, "H8") = 17;
        cas.push_back({"illegal move", d, "Coup ill\xE9gal: 17", 16});
    }
    {
        DiagrammeDg d;
        Sur(d, "A1") = 1;
        cas.push_back({"illegal first move", d, "Coup ill\xE9gal: 1", 0});
    }
    {
        // A missing number is found before an illegal one that follows it.
        DiagrammeDg d = Diagramme(std::string(kPartie60).substr(0, 8));
        Sur(d, "H8") = 6;
        cas.push_back({"missing before illegal", d, "Coup manquant: 5", 4});
    }
    {
        // Three squares of 12: the first two in reading order are named.
        DiagrammeDg d = Diagramme(kPartie60);
        Sur(d, "F5") = 12;
        Sur(d, "G1") = 12;
        cas.push_back({"three of a number", d, "Coup en double: 12 (G1-F4)", 11});
    }
    for (const Cas& c : cas) {
        const VerifDg v = Verifie(c.diagramme);
        EXPECT_EQ(v.erreur, c.erreur) << c.nom;
        EXPECT_EQ(DgResultat(v, board, t), c.erreur) << c.nom;
        const std::vector<Square> partie = Coups(kPartie60);
        EXPECT_EQ(v.listeTest, std::vector<Square>(partie.begin(), partie.begin() + static_cast<long>(c.coupsJoues)))
            << c.nom;
    }
}

TEST_F(DiagramCheck, PartialTestListLoadsAndAnEmptyOneChangesNothing) {
    DiagrammeDg d = Diagramme(kAvantPasse);
    Sur(d, "C5") = 9;
    CurrentGame g;
    ASSERT_TRUE(DgCharge(Verifie(d), g, 10));
    EXPECT_EQ(g.moveCount, 10);
    EXPECT_EQ(g.moves[9], 0);
    EXPECT_EQ(g.moves[10], CaseDeTexte("C5"));
    EXPECT_EQ(g.moves[11], 0);
    EXPECT_EQ(g.referenceLength, 10);

    CurrentGame h;
    h.JoueCoupPartie(CaseDeTexte("F5"));
    h.description = "Garde";
    EXPECT_FALSE(DgCharge(Verifie(DiagrammeDg{}), h, 10));
    EXPECT_EQ(h.moveCount, 1);
    EXPECT_EQ(h.description, "Garde");
}

TEST(DiagramEditing, TypingReplacesOneFigureAndMovesOn) {
    DiagrammeDg d;
    DgChiffre(d, 7);
    DgChiffre(d, 5);
    EXPECT_EQ(d.curseur, 1);
    EXPECT_EQ(d.chiffre, 0);
    EXPECT_EQ(DgARepeindre(d).front(), 0);
    EXPECT_EQ(d.valeurs[0], 60);  // lowered when shown
    EXPECT_EQ(d.peint[0], 60);

    d.valeurs[1] = 23;
    d.chiffre = 1;
    DgChiffre(d, 4);
    EXPECT_EQ(d.valeurs[1], 24);
    EXPECT_EQ(d.curseur, 2);
    d.curseur = 1;
    d.chiffre = 0;
    DgChiffre(d, 4);
    EXPECT_EQ(d.valeurs[1], 44);
    EXPECT_EQ(d.curseur, 1);
    EXPECT_EQ(d.chiffre, 1);

    // The units of square 26 move on past the centre; the last square wraps.
    d.curseur = 26;
    d.chiffre = 1;
    DgChiffre(d, 1);
    EXPECT_EQ(d.curseur, 29);
    d.curseur = 63;
    d.chiffre = 1;
    DgChiffre(d, 1);
    EXPECT_EQ(d.curseur, 0);
    EXPECT_EQ(d.valeurs[27], kCentreDg);
}

TEST(DiagramEditing, ArrowsMoveOneFigureAtATime) {
    struct Cas {
        int curseur, chiffre;
        ToucheDg touche;
        int curseurApres, chiffreApres;
    };
    const Cas cas[] = {
        {26, 1, ToucheDg::Droite, 29, 0}, {26, 0, ToucheDg::Droite, 26, 1}, {29, 0, ToucheDg::Gauche, 26, 1},
        {29, 1, ToucheDg::Gauche, 29, 0}, {0, 0, ToucheDg::Gauche, 63, 1},  {63, 1, ToucheDg::Droite, 0, 0},
        {19, 1, ToucheDg::Bas, 43, 1},    {43, 0, ToucheDg::Haut, 19, 0},   {3, 0, ToucheDg::Haut, 59, 0},
        {45, 1, ToucheDg::Debut, 0, 0},
    };
    for (const Cas& c : cas) {
        DiagrammeDg d;
        d.curseur = static_cast<std::int16_t>(c.curseur);
        d.chiffre = static_cast<std::int16_t>(c.chiffre);
        EXPECT_TRUE(DgDeplace(d, c.touche)) << c.curseur;
        EXPECT_EQ(d.curseur, c.curseurApres) << c.curseur;
        EXPECT_EQ(d.chiffre, c.chiffreApres) << c.curseur;
    }
    DiagrammeDg d;
    EXPECT_FALSE(DgDeplace(d, ToucheDg::Debut));
}

TEST(DiagramEditing, ClicksOnGridLinesAndCentreSquaresDoNothing) {
    DiagrammeDg d;
    d.curseur = 5;
    d.chiffre = 1;
    for (auto [x, y] : {std::pair{30, 15}, {15, 60}, {0, 0}, {105, 105}, {135, 135}, {240, 15}, {15, 241}}) {
        EXPECT_FALSE(DgClic(d, x, y)) << x << "," << y;
        EXPECT_EQ(d.curseur, 5);
        EXPECT_EQ(d.chiffre, 1);
    }
    EXPECT_TRUE(DgClic(d, 31, 239));
    EXPECT_EQ(d.curseur, 57);
    EXPECT_EQ(d.chiffre, 0);
}

TEST(DiagramEditing, RaiseAndLowerShiftTheNumbers) {
    DiagrammeDg d;
    d.valeurs[0] = 60;
    d.valeurs[1] = 12;
    d.valeurs[2] = 11;
    d.valeurs[3] = 59;
    d.valeurs[4] = 1;
    const auto avant = d.valeurs;
    DgPlus(d);  // the cursor's 60 has nowhere to go
    EXPECT_EQ(d.valeurs, avant);

    d.curseur = 1;
    DgPlus(d);
    EXPECT_EQ(Lignes(d)[0], "60 13 11 60 01 00 00 00");
    d.curseur = 5;
    DgPlus(d);  // an empty square changes nothing
    DgMoins(d);
    EXPECT_EQ(Lignes(d)[0], "60 13 11 60 01 00 00 00");

    d.curseur = 4;
    DgMoins(d);
    EXPECT_EQ(Lignes(d)[0], "59 12 10 59 00 00 00 00");
    EXPECT_EQ(Lignes(d)[3], "00 00 00 .. .. 00 00 00");
}

TEST(DiagramEditing, InsertAndDeleteShiftAlongTheSquares) {
    DiagrammeDg d = Numerote();
    DgInserer(d);
    EXPECT_EQ(Lignes(d),
              (std::vector<std::string>{"00 01 02 03 04 05 06 07", "08 09 10 11 12 13 14 15", "16 17 18 19 20 21 22 23",
                                        "24 25 26 .. .. 27 28 29", "30 31 32 .. .. 33 34 35", "36 37 38 39 40 41 42 43",
                                        "44 45 46 47 48 49 50 51", "52 53 54 55 56 57 58 59"}));
    DgSupprimer(d);
    DiagrammeDg attendu = Numerote();
    attendu.valeurs[63] = 0;  // the number pushed off the end is lost
    EXPECT_EQ(d.valeurs, attendu.valeurs);

    // From the middle: only the squares from the cursor on move.
    d = Numerote();
    d.curseur = 26;
    DgInserer(d);
    EXPECT_EQ(Lignes(d)[3], "25 26 00 .. .. 27 28 29");
    EXPECT_EQ(Lignes(d)[2], "17 18 19 20 21 22 23 24");
    DgSupprimer(d);
    EXPECT_EQ(Lignes(d)[3], "25 26 27 .. .. 28 29 30");
    EXPECT_EQ(d.valeurs[63], 0);

    // On the last square both just empty it.
    d = Numerote();
    d.curseur = 63;
    DgInserer(d);
    EXPECT_EQ(Lignes(d)[7], "53 54 55 56 57 58 59 00");
    d = Numerote();
    d.curseur = 63;
    DgSupprimer(d);
    EXPECT_EQ(Lignes(d)[7], "53 54 55 56 57 58 59 00");
}

TEST(DiagramEditing, UpsideDownSwapsRowsAndTwiceGivesItBack) {
    DiagrammeDg d = Numerote();
    DgInverser(d);
    EXPECT_EQ(Lignes(d)[0], "53 54 55 56 57 58 59 60");
    EXPECT_EQ(Lignes(d)[3], "31 32 33 .. .. 34 35 36");
    EXPECT_EQ(Lignes(d)[7], "01 02 03 04 05 06 07 08");
    DgInverser(d);
    EXPECT_EQ(d.valeurs, Numerote().valeurs);

    // A game written with the other starting orientation tests once turned.
    DiagrammeDg e = Diagramme(kPartie60);
    DgInverser(e);
    StringTable t;
    LangueFR(t);
    Board b{};
    EXPECT_EQ(DgVerif(e, b, t).erreur, "Coup ill\xE9gal: 1");
    DgInverser(e);
    EXPECT_EQ(DgVerif(e, b, t).erreur, "");
}

TEST(DiagramEditing, GameMovesAreNumberedWithoutGaps) {
    CurrentGame g;
    for (Square s : Coups(std::string(kAvantPasse) + "--C5")) ASSERT_TRUE(g.JoueCoupPartie(s));
    DiagrammeDg d;
    DgNumerote(d, g);
    EXPECT_EQ(Sur(d, "H6"), 8);
    EXPECT_EQ(Sur(d, "C5"), 9);
    std::vector<int> numeros;
    for (auto v : d.valeurs)
        if (v > 0) numeros.push_back(v);
    std::sort(numeros.begin(), numeros.end());
    EXPECT_EQ(numeros, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Moves past the move count are not part of the game.
    g.moveCount = 3;
    DiagrammeDg e;
    DgNumerote(e, g);
    EXPECT_EQ(Sur(e, "H5"), 0);
    EXPECT_EQ(Sur(e, "D3"), 3);
}

TEST(DiagramEditing, OnlyChangedSquaresAreRepainted) {
    DiagrammeDg d;
    EXPECT_EQ(DgARepeindre(d).size(), 60u);  // the centre squares keep their discs
    EXPECT_TRUE(DgARepeindre(d).empty());
    d.valeurs[5] = 7;
    EXPECT_EQ(DgARepeindre(d), std::vector<int>{5});
    d.curseur = 9;
    d.peint[9] = kRepeindre;  // where the cursor was drawn
    EXPECT_EQ(DgARepeindre(d), std::vector<int>{9});
}
