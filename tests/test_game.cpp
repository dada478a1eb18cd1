// The current game: entering moves and passes, replay, take back, forward,
// symmetries and the move list box.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/Notation.h"
#include "tests/support/TestSupport.h"

using namespace velk;

namespace {

// Counts the game's callbacks, so that a test can check how many notices a call sent as well as
// the state it left behind.
struct CountingListener : GameListener {
    int refreshes = 0;
    int stats = 0;
    int transcriptLeft = 0;
    void ToutAffiche() override { ++refreshes; }
    void StatistiquesRefresh() override { ++stats; }
    void HistoriqueQuitte() override { ++transcriptLeft; }
};

// Reads two characters per move and enters "--" as 0, the entry for a pass. A failed ASSERT_TRUE
// leaves only this helper, so the calling test goes on with the moves entered so far.
void Play(CurrentGame& g, const std::string& moves) {
    for (std::size_t i = 0; i + 1 < moves.size(); i += 2) {
        const std::string m = moves.substr(i, 2);
        ASSERT_TRUE(g.JoueCoupPartie(m == "--" ? 0 : CaseDeTexte(m))) << m;
    }
}

// Black has nothing to flank; white can take B1 from C1.
constexpr const char* kCornerPair =
    "OX......"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........"
    "........";

// A game set up from a drawn position, black or white to move.
void StartFrom(CurrentGame& g, const std::string& picture, Colour toMove) {
    // The order matters: the new game comes first, its start is then replaced, and PartRestore
    // comes last because it rebuilds the board from the start fields and the stored entries.
    g.NouvPartie(25);
    g.startPosition = BoardFromPicture(picture);
    g.startColour = toMove;
    g.standardStart = false;
    g.PartRestore();
}

}  // namespace

TEST(Game, NewGameAndFirstMove) {
    CurrentGame g;
    CountingListener l;
    g.SetListener(&l);
    g.NouvPartie(25);
    EXPECT_EQ(g.CoulTrait(), kNoir);
    EXPECT_EQ(g.moveCount, 0);
    EXPECT_TRUE(g.moveListBox.lines.empty());
    // The 25 given to NouvPartie is in minutes and the time left in seconds: 25 * 60 = 1500.
    EXPECT_EQ(g.tempsRestant, 1500);
    EXPECT_EQ(l.refreshes, 0);  // a new game does not redraw

    // Entry 0 is a pass, accepted only when the side to move has no legal move. Other entries are
    // row * 10 + column, so 55 is E5, a centre square, and 56 is F5.
    EXPECT_FALSE(g.JoueCoupPartie(0));   // black has moves
    EXPECT_FALSE(g.JoueCoupPartie(55));  // occupied
    EXPECT_EQ(l.refreshes, 0);
    EXPECT_TRUE(g.JoueCoupPartie(56));
    EXPECT_EQ(g.moveCount, 1);
    EXPECT_EQ(g.moves[1], 56);
    EXPECT_EQ(g.moveListBox.lines, std::vector<std::string>{"01 - F5"});
    EXPECT_EQ(g.moveListBox.selected, 0);
    EXPECT_EQ(g.CoulTrait(), kBlanc);
    EXPECT_EQ(l.refreshes, 1);
}

TEST(Game, PassesAndTheEndOfTheGame) {
    CurrentGame g;
    StartFrom(g, kCornerPair, kNoir);
    EXPECT_FALSE(g.JoueCoupPartie(13));
    EXPECT_TRUE(g.JoueCoupPartie(0));
    EXPECT_EQ(g.moveListBox.lines.front(), "----------");
    // A pass takes a line and an entry but no move number: C1 is the second entry, yet it is
    // listed as "01", and moveCount ends at 2.
    EXPECT_EQ(g.moveNumberCounter, 0);
    EXPECT_EQ(g.CoulTrait(), kBlanc);
    EXPECT_FALSE(g.JoueCoupPartie(0));  // white has a move
    EXPECT_TRUE(g.JoueCoupPartie(13));
    EXPECT_EQ(g.moveListBox.lines.front(), "01 - C1");
    // Only white discs now: neither side can move, so nothing is accepted.
    EXPECT_FALSE(g.JoueCoupPartie(0));
    // The range also runs over numbers that are not squares, such as 19 and 20, which must be
    // refused too.
    for (int s = 11; s <= 88; ++s) EXPECT_FALSE(g.JoueCoupPartie(s));
    EXPECT_EQ(g.moveCount, 2);
}

TEST(Game, MoveListLinesAfterReplay) {
    CurrentGame g;
    g.NouvPartie(25);
    Play(g, "F5D6C3");
    g.moves[4] = 0;  // a pass in the stored entries is replayed as a pass line
    g.moves[5] = 34;
    g.moveCount = 5;
    g.PartRestore();
    // The newest line comes first. Five entries end at number 04 because the pass has none.
    const std::vector<std::string> expected = {"04 - D3", "----------", "03 - C3", "02 - D6", "01 - F5"};
    EXPECT_EQ(g.moveListBox.lines, expected);
    EXPECT_EQ(g.moveListBox.selected, 0);
}

TEST(Game, TheHundredAndFirstEntryIsRefused) {
    CurrentGame g;
    g.NouvPartie(25);
    // Entries not yet played read as 0, so raising the count alone fills the list with passes.
    // Their even number gives the move back to black, for whom F5 is legal, so only the full list
    // can refuse it.
    g.moveCount = kMaxCoups;  // one hundred passes
    g.PartRestore();
    const Board before = g.board;
    EXPECT_FALSE(g.JoueCoupPartie(56));
    EXPECT_EQ(g.board, before);
    EXPECT_EQ(g.moveCount, kMaxCoups);
}

TEST(Game, TakeBack) {
    struct Case {
        int selected;
        int expectedCount;
    };
    const Case cases[] = {{0, 5}, {2, 3}, {5, 0}, {-1, 6}, {40, 0}};
    for (const Case& c : cases) {
        CurrentGame g;
        CountingListener l;
        g.SetListener(&l);
        g.NouvPartie(25);
        Play(g, "F5D6C3D3C4F4");
        g.moveListBox.selected = c.selected;
        g.Arriere();
        EXPECT_EQ(g.moveCount, c.expectedCount) << "selected " << c.selected;
        CurrentGame replay;
        replay.NouvPartie(25);
        Play(replay, std::string("F5D6C3D3C4F4").substr(0, 2 * static_cast<std::size_t>(c.expectedCount)));
        EXPECT_EQ(g.board, replay.board);
        EXPECT_EQ(l.stats, c.selected < 0 ? 0 : 1);
    }
}

TEST(Game, ForwardFollowsTheReferenceListOnly) {
    CurrentGame g;
    g.NouvPartie(25);
    Play(g, "F5D6C3");
    g.Avance();  // no reference list: nothing
    EXPECT_EQ(g.moveCount, 3);

    // Makes the moves played so far, F5 D6 C3, the reference list that Avance steps through.
    g.HistoFixe();
    g.NouvPartie(25);  // keeps the reference list
    g.Avance();
    EXPECT_EQ(g.moveCount, 1);
    EXPECT_EQ(g.moves[1], 56);
    g.Avance();
    g.Avance();
    g.Avance();  // past the end: nothing
    EXPECT_EQ(g.moveCount, 3);

    g.moveListBox.selected = 0;
    g.Arriere();
    ASSERT_TRUE(g.JoueCoupPartie(43));  // F5 D6 C4 leaves the reference line
    g.Avance();
    EXPECT_EQ(g.moveCount, 3);
    EXPECT_EQ(g.moves[3], 43);
}

TEST(Game, CaseSymTable) {
    // With row r and column c, symmetry 1 swaps the two digits (65 to 56), 3 gives 99 - s (43 to
    // 56), and 2 does both (34 to 43 to 56). A pass, 0, must stay 0 under each.
    const int cases[][3] = {{11, 1, 11}, {18, 1, 81}, {11, 2, 88}, {18, 2, 18}, {11, 3, 88}, {56, 0, 56},
                            {34, 2, 56}, {43, 3, 56}, {65, 1, 56}, {0, 1, 0},   {0, 2, 0},   {0, 3, 0}};
    for (const auto& c : cases) EXPECT_EQ(CaseSym(c[0], c[1]), c[2]) << c[0] << " " << c[1];
    for (int s = 11; s <= 88; ++s) {
        if (!EstCase(s)) continue;
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(CaseSym(CaseSym(s, t), t), s);
            // Symmetries combine by exclusive or: 1 then 2 equals 3, and one applied twice gives
            // 0, the identity.
            for (int u = 0; u < 4; ++u) EXPECT_EQ(CaseSym(CaseSym(s, t), u), CaseSym(s, t ^ u));
        }
    }
}

TEST(Game, SymmetriesMirrorTheWholeGame) {
    CurrentGame base;
    base.NouvPartie(25);
    Play(base, "F5F6E6F4E3");
    for (int t = 1; t <= 3; ++t) {
        CurrentGame g = base;
        CountingListener l;
        g.SetListener(&l);
        g.Symetrie(t);
        EXPECT_EQ(g.moves[1], CaseSym(56, t));
        EXPECT_EQ(l.stats, 1);
        EXPECT_EQ(g.moveCount, 5);
        g.Symetrie(t);
        EXPECT_EQ(g.board, base.board) << t;
        EXPECT_EQ(g.moves, base.moves) << t;
    }
    CurrentGame viaTwo = base;
    viaTwo.Symetrie(1);
    viaTwo.Symetrie(2);
    CurrentGame viaCentre = base;
    viaCentre.Symetrie(3);
    EXPECT_EQ(viaTwo.board, viaCentre.board);
    EXPECT_EQ(viaTwo.moves, viaCentre.moves);
}

TEST(Game, SymmetryMirrorsAnEnteredStartAndKeepsPasses) {
    CurrentGame g;
    StartFrom(g, kCornerPair, kNoir);
    ASSERT_TRUE(g.JoueCoupPartie(0));
    ASSERT_TRUE(g.JoueCoupPartie(13));
    g.Symetrie(3);
    EXPECT_EQ(g.startPosition[88], kBlanc);
    EXPECT_EQ(g.startPosition[87], kNoir);
    EXPECT_EQ(g.startPosition[11], kVide);
    EXPECT_EQ(g.moves[1], 0);
    // C1 is 13, so its mirror is 99 - 13 = 86.
    EXPECT_EQ(g.moves[2], 86);
    EXPECT_EQ(g.board[87], kBlanc);  // the replayed capture, mirrored
}
