// Games as text: the copy's move sequence and the paste's reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameText.h"
#include "core/Notation.h"
#include "shell/StringTable.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Black has no move after C1: the text leaves the pass out.
const std::string kAvecPasse = "D3C3E6D2D1E1B2C1A3A1";

// Joins the entries read, two characters each. A pass the reader has put in shows as "--", so the
// expected texts can check its place as well as the moves.
std::string Entrees(const PartieLue& l) {
    std::string t;
    for (const Square m : l.entrees) t += TexteCase(m);
    return t;
}

TEST(GameText, WaysOfWritingAGameReadAlike) {
    // The spellings differ in case, separators, move numbers and line ends. The digits of "1."
    // must not be taken for part of a move, nor the dash in C3-D3 for a pass.
    for (const std::string texte :
         {"F5D6C3D3C4", "f5 d6 c3 d3 c4", "1. F5 2. D6 3. C3 4. D3 5. C4", "F5, D6, C3, D3, C4",
          "1.f5 2.d6 3.c3 4.d3 5.c4\r\n", "01 - F5\n02 - D6 C3-D3 c4", "  F5d6C3 d3,C4  "}) {
        const PartieLue l = LitTextePartie(texte);
        EXPECT_EQ(l.faute, PartieLue::Faute::Aucune) << texte;
        EXPECT_EQ(Entrees(l), "F5D6C3D3C4") << texte;
    }
}

TEST(GameText, APassTheTextLeavesOutIsFound) {
    // Ten moves are written but eleven entries come back: after C1, the eighth move, black is
    // stuck, so a pass goes in and A3 is white's second move in a row.
    const PartieLue l = LitTextePartie(kAvecPasse);
    ASSERT_EQ(l.faute, PartieLue::Faute::Aucune);
    EXPECT_EQ(Entrees(l), "D3C3E6D2D1E1B2C1--A3A1");
}

TEST(GameText, TheFirstWordOrMoveThatFailsIsNamed) {
    // numero counts the moves from 1 and ignores written move numbers, so " 1. 2. ," holds no move
    // and gives 0. In the H8 case eight moves come first and H8 is the 9th: no pass is counted
    // before a move that neither side can play.
    const struct {
        std::string texte;
        PartieLue::Faute faute;
        std::string fautif;
        int numero;
    } cases[] = {
        {"", PartieLue::Faute::Vide, "", 0},
        {" 1. 2. ,", PartieLue::Faute::Vide, "", 0},
        {"F5 D6 A1 D3", PartieLue::Faute::Illegal, "A1", 3},
        {"F5 F5", PartieLue::Faute::Illegal, "F5", 2},
        {"A1", PartieLue::Faute::Illegal, "A1", 1},
        {"D3C3E6D2D1E1B2C1H8", PartieLue::Faute::Illegal, "H8", 9},  // illegal for both sides
        {"F5 D6 hello", PartieLue::Faute::Illisible, "hello", 3},
        {"F5 I1", PartieLue::Faute::Illisible, "I1", 2},
        {"F5 D9", PartieLue::Faute::Illisible, "D9", 2},
        {"F5 D", PartieLue::Faute::Illisible, "D", 2},
        {"Dear friend, here is my game", PartieLue::Faute::Illisible, "Dear", 1},
    };
    for (const auto& c : cases) {
        const PartieLue l = LitTextePartie(c.texte);
        EXPECT_EQ(l.faute, c.faute) << c.texte;
        EXPECT_EQ(l.fautif, c.fautif) << c.texte;
        EXPECT_EQ(l.numero, c.numero) << c.texte;
    }
    // The pasted text may hold a word of any length; what is kept to be quoted stops at 20
    // characters.
    EXPECT_EQ(LitTextePartie(std::string(5000, 'x')).fautif.size(), 20u) << "a long word is cut";
}

TEST(GameText, TheUserIsToldWhereAPastedTextFails) {
    StringTable t;
    LangueFR(t);
    EXPECT_EQ(TexteFautePartie(t, LitTextePartie("F5 D6 A1")), "Coup ill\xE9gal : 3. A1");
    EXPECT_EQ(TexteFautePartie(t, LitTextePartie("F5 D6 hello")), t.sPasUnePartie + " : 3. hello");
    // With no word to quote, the message stands alone, without a number. A text that reads well
    // gives an empty message.
    EXPECT_EQ(TexteFautePartie(t, LitTextePartie("")), t.sPasUnePartie);
    EXPECT_EQ(TexteFautePartie(t, LitTextePartie("F5 D6")), "");
}

TEST(GameText, CopiedTextReadsBackAsTheSameGame) {
    CurrentGame g = PartieJouee("D3C3E6D2D1E1B2C1--A3A1");
    EXPECT_EQ(TextePartie(g), kAvecPasse);
    CurrentGame lue;
    // The 25 and the old description are there to be replaced: the 10 given to EntrePartie becomes
    // 600 in tempsRestant, and the description is emptied.
    lue.NouvPartie(25);
    lue.description = "old";
    EntrePartie(lue, LitTextePartie(TextePartie(g)), 10);
    EXPECT_EQ(lue.moveCount, g.moveCount);
    EXPECT_EQ(lue.moves, g.moves);
    EXPECT_EQ(lue.board, g.board);
    EXPECT_EQ(lue.referenceLength, g.moveCount) << "forward replays the pasted game";
    EXPECT_TRUE(lue.description.empty());
    EXPECT_EQ(lue.tempsRestant, 600);

    g.moveCount = 3;  // taken back: the moves up to the board only
    EXPECT_EQ(TextePartie(g), "D3C3E6");
    g.standardStart = false;
    EXPECT_EQ(TextePartie(g), "") << "moves alone cannot give back a set-up position";

    // A text that is not a game leaves the game as it was.
    const auto avant = lue.moves;
    EntrePartie(lue, LitTextePartie("F5 C7"), 25);
    EXPECT_EQ(lue.moves, avant);
}

}  // namespace
