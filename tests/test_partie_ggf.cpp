// Games pasted from other programs in GGF: the same game as its transcript,
// a start position of their own, and a bad text named as a transcript's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameText.h"
#include "core/Notation.h"
#include "shell/PartieGgf.h"
#include "shell/StringTable.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Black has no move after C1; the transcript leaves the pass out.
const std::string kAvecPasse = "D3C3E6D2D1E1B2C1A3A1";
// The BO value is the board size, eight rows read from A1 and the side to move, `*` for black and
// `O` for white; here the usual start with black to move.
const std::string kDepart = "BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- -------- *]";

// The game in GGF as a server writes it, one move a property, passes as PA
// unless `sansPasses`.
std::string Ggf(const std::vector<Square>& entrees, bool sansPasses = false) {
    // kDepart goes before the moves because a BO after a move is a fault, as the last bad game
    // below checks.
    std::string t = "(;GM[Othello]PC[Server]DT[2024.05.01]PB[ana]PW[bo]RE[+2.000]TI[5:00//02:00]TY[8]" + kDepart;
    bool noir = true;
    for (const Square m : entrees) {
        // The colour turns even for a pass left out, so the letters alone show it: the first game
        // runs W[C1]W[A3], with B[PA] between them when passes are written. The //1.5 after each
        // move has to be read over.
        if (m != 0 || !sansPasses) t += std::string(noir ? "B[" : "W[") + (m == 0 ? "PA" : TexteCase(m)) + "//1.5]";
        noir = !noir;
    }
    return t + ";)";
}

// Each transcript is read into entries, written back as GGF with and without its passes, and read
// again, so the expected values come from the transcript's own reader.
TEST(PartieGgf, AGameGivesTheSameGameAsItsTranscript) {
    for (const std::string& transcript :
         {kAvecPasse, std::string("F5D6C5F4E3C6F3G6E6F6D7B5E7C3D3C7B3E2B4G5G4C4F7A4F2D2G3H4H6F1H5H3A5A3B6A6C8H7E1A7C1D1"
                                  "G1G7G2D8A2A1E8F8B7C2B2B1H8G8H2H1A8B8")}) {
        const PartieLue lue = LitTextePartie(transcript);
        ASSERT_EQ(lue.faute, PartieLue::Faute::Aucune);
        for (const bool sansPasses : {false, true}) {
            const std::string texte = Ggf(lue.entrees, sansPasses);
            SCOPED_TRACE(texte);
            EXPECT_TRUE(EstTexteGgf(texte));
            const PartieGgf p = LitTexteGgf(texte);
            ASSERT_EQ(p.lue.faute, PartieLue::Faute::Aucune);
            // With the passes left out, the reader has to put the 0 entries back itself for this
            // to hold.
            EXPECT_EQ(p.lue.entrees, lue.entrees);
            EXPECT_TRUE(p.standard);

            CurrentGame parGgf, parTranscript;
            // Only parGgf starts a new game first; parTranscript is filled as constructed, and
            // both must end alike, forward list included.
            parGgf.NouvPartie(25);
            EntrePartieGgf(parGgf, p, 25);
            EntrePartie(parTranscript, lue, 25);
            EXPECT_EQ(parGgf.board, parTranscript.board);
            EXPECT_EQ(parGgf.moves, parTranscript.moves);
            EXPECT_EQ(parGgf.moveCount, parTranscript.moveCount);
            EXPECT_EQ(parGgf.reference, parTranscript.reference);
            EXPECT_EQ(parGgf.referenceLength, parTranscript.referenceLength);
            EXPECT_TRUE(parGgf.standardStart);
        }
    }
    EXPECT_FALSE(EstTexteGgf("F5D6C3"));
    EXPECT_FALSE(EstTexteGgf("23. C4 (-6 B3 ?)"));
}

TEST(PartieGgf, ItsOwnStartPositionAndSideToMoveStartTheGame) {
    // Black on A1, white on H8 beside the four middle discs, white to move.
    const std::string texte =
        "(;GM[Othello]BO[8 *------- -------- -------- ---O*--- ---*O--- -------- -------- -------O O]W[F4]B[f5];)";
    const PartieGgf p = LitTexteGgf(texte);
    ASSERT_EQ(p.lue.faute, PartieLue::Faute::Aucune) << TexteFautePartie(TextesFrancais(), p.lue);
    EXPECT_FALSE(p.standard);
    EXPECT_EQ(p.trait, kBlanc);
    Board depart;
    PosDepart(depart);
    // Squares are 10 x row + column, so A1 is 11 and H8 is 88; below, 46 is F4 and 56 is F5.
    depart[11] = kNoir;
    depart[88] = kBlanc;
    EXPECT_EQ(p.depart, depart);
    EXPECT_EQ(p.lue.entrees, (std::vector<Square>{46, 56}));

    CurrentGame g;
    g.NouvPartie(25);
    EntrePartieGgf(g, p, 25);
    EXPECT_FALSE(g.standardStart);
    EXPECT_EQ(g.startPosition, depart);
    EXPECT_EQ(g.startColour, kBlanc);
    EXPECT_EQ(g.moveCount, 2);
    Board apres = depart;
    // The expected board is played from the start position move by move, so that a wrong start or
    // a wrong first colour in the game shows.
    ASSERT_GT(JoueCoup(apres, 46, kBlanc), 0);
    ASSERT_GT(JoueCoup(apres, 56, kNoir), 0);
    EXPECT_EQ(g.board, apres);
    EXPECT_EQ(g.CoulTrait(), kBlanc);
    EXPECT_EQ(g.referenceLength, 2);

    // Only a start position: a game without moves.
    const PartieGgf seul = LitTexteGgf("(;GM[Othello]" + kDepart + ";)");
    EXPECT_EQ(seul.lue.faute, PartieLue::Faute::Aucune);
    EXPECT_TRUE(seul.lue.entrees.empty());
    EXPECT_TRUE(seul.standard);
}

// A bad game is named as the transcript with the same fault would be.
TEST(PartieGgf, ABadGameIsNamedAsATranscriptWouldBe) {
    // `transcript` is empty where the GGF itself is at fault rather than a move: another game, no
    // closing, a short board, size 10, a board after a move. Those are reported like an empty
    // paste.
    const struct {
        std::string ggf;
        std::string transcript;
    } cases[] = {
        {"(;GM[Othello]B[F5]W[A1];)", "F5 A1"},
        {"(;GM[Othello]B[f5]W[a1];)", "F5 A1"},
        {"(;GM[Othello]B[F5]W[D6]B[F5];)", "F5 D6 F5"},
        {"(;GM[Othello]B[F5]W[Z9];)", "F5 Z9"},
        {"(;GM[Othello]B[F5]W[hello];)", "F5 hello"},
        {"(;GM[Chess]B[F5];)", ""},
        {"(;GM[Othello]B[F5]W[D6]", ""},
        {"(;GM[Othello]BO[8 ---];)", ""},
        {"(;GM[Othello]TY[10]B[F5];)", ""},
        {"(;GM[Othello]B[F5]BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- -------- *];)", ""},
    };
    for (int langue = 0; langue < NbLangues; ++langue) {
        Settings s;
        s.Langue = static_cast<std::uint8_t>(langue);
        StringTable t;
        AppliqueLangue(s, FileNames("velk"), t);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.ggf);
            const PartieGgf p = LitTexteGgf(c.ggf);
            EXPECT_NE(p.lue.faute, PartieLue::Faute::Aucune);
            // Compares the sentences the user reads, in each language, so what they quote has to
            // match too.
            EXPECT_EQ(TexteFautePartie(t, p.lue), TexteFautePartie(t, LitTextePartie(c.transcript)));
            CurrentGame g;
            g.NouvPartie(25);
            // F5 is played first so that an unwanted reset by the bad game would show.
            g.JoueCoupPartie(56);
            const CurrentGame avant = g;
            EntrePartieGgf(g, p, 25);
            EXPECT_EQ(g.board, avant.board) << "a bad game changes nothing";
            EXPECT_EQ(g.moves, avant.moves);
        }
    }
}

}  // namespace
