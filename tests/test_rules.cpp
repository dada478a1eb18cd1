// The rules engine: the squares, initial position, legality, flips, and perft counts.
#include <gtest/gtest.h>

#include <vector>

#include "core/Board.h"
#include "testdata/CorePerft.h"
#include "tests/support/TestSupport.h"

using namespace velk;

namespace {}  // namespace

TEST(Rules, InitialPosition) {
    Board b;
    PosDepart(b);
    EXPECT_EQ(NbCoupsLegaux(b, kNoir), 4);
    EXPECT_EQ(NbCoupsLegaux(b, kBlanc), 4);
    for (int s : {34, 43, 56, 65}) EXPECT_TRUE(CoupLegal(b, s, kNoir)) << s;
    for (int s : {35, 46, 53, 64}) EXPECT_TRUE(CoupLegal(b, s, kBlanc)) << s;
    EXPECT_FALSE(CoupLegal(b, 55, kNoir));
    int border = 0;
    for (int i = 0; i < 100; ++i) border += b[i] == kBord;
    EXPECT_EQ(border, 36);
}

TEST(Rules, PlayF5FlipsE5) {
    Board b;
    PosDepart(b);
    EXPECT_EQ(JoueCoup(b, 56, kNoir), 1);
    EXPECT_EQ(b[55], kNoir);
    EXPECT_EQ(b[56], kNoir);
    EXPECT_EQ(CompteCouleur(b, kNoir), 4);
    EXPECT_EQ(CompteCouleur(b, kBlanc), 1);
}

TEST(Rules, RefusedMovesLeaveTheBoardAlone) {
    Board b;
    PosDepart(b);
    const Board before = b;
    for (int s : {0, 10, 19, 89, 9, 90, 99, -5, 100, 200, 11, 55}) EXPECT_EQ(JoueCoup(b, s, kNoir), 0) << s;
    for (int s : {0, 10, 19, 89, -1, 100}) EXPECT_FALSE(CoupLegal(b, s, kNoir)) << s;
    EXPECT_EQ(b, before);
}

TEST(Rules, SeveralDirectionsAndBlockedLines) {
    // Black on D4 closes three lines at once; the line towards H4 runs into
    // the border and the one towards D8 into an empty square: no flips there.
    Board b = BoardFromPicture(
        "X..X..X."
        ".O.O.O.."
        "..OOO..."
        "XOO.OOOO"
        "..OOO..."
        ".X.O.O.."
        "...O...."
        "........");
    const int flipped = JoueCoup(b, 44, kNoir);
    EXPECT_EQ(flipped, 2 /*left*/ + 2 /*up*/ + 2 /*up-right*/ + 1 /*down-left*/ + 2 /*up-left*/);
    EXPECT_EQ(b[44], kNoir);
    EXPECT_EQ(b[45], kBlanc);  // row 4 to the right ends on the border
    EXPECT_EQ(b[54], kBlanc);  // column D downwards ends on an empty square
    EXPECT_EQ(b[55], kBlanc);  // diagonal to the bottom right ends empty
}

TEST(Rules, Adversaire) {
    EXPECT_EQ(Adversaire(kBlanc), kNoir);
    EXPECT_EQ(Adversaire(kNoir), kBlanc);
    EXPECT_EQ(Adversaire(0), kNoir);
}

// Every walk over the board goes through this range: its order is the order
// of the counts, lists and files made from it.
TEST(Rules, BoardSquaresAreTheSixtyFourInIncreasingOrder) {
    std::vector<int> expected;
    for (int i = 0; i < 100; ++i)
        if (EstCase(i)) expected.push_back(i);
    ASSERT_EQ(expected.size(), 64u);
    const std::vector<int> squares(CasesDuPlateau.begin(), CasesDuPlateau.end());
    EXPECT_EQ(squares, expected);
}

TEST(Rules, PerftFromTheInitialPosition) {
    const std::uint64_t expected[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288};
    Board b;
    PosDepart(b);
    for (int depth = 1; depth <= 9; ++depth)
        EXPECT_EQ(CorePerft(b, kNoir, depth), expected[depth - 1]) << "depth " << depth;
}
