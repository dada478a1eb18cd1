// The engine's bitboard rules against the core board's rules: random games
// (with passes and games that end early) compared move by move, and perft.
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "core/Board.h"
#include "engine/Engine.h"
#include "engine/Position.h"
#include "engine/RulesAvx2.h"
#include "testdata/CorePerft.h"

using namespace velk;

namespace {

using namespace velk::engine;

// PosDepart first gives the whole board a defined content, then the loop overwrites the 64 playing
// squares. This matters because the tests compare the complete cells array, including any cell the
// loop does not reach.
Board CoreBoard(const Position& p) {
    Board b;
    PosDepart(b);
    for (int sq = 0; sq < 64; ++sq) {
        const int s = CaseDeIndex(sq);
        b[s] = (p.black & bit(sq)) ? kNoir : (p.white & bit(sq)) ? kBlanc : kVide;
    }
    return b;
}

Colour CoreColour(Side s) { return s == Side::Black ? kNoir : kBlanc; }

// Compares legal moves and the flips of every legal move of p with the core.
void ExpectSameRules(const Position& p) {
    const Board b = CoreBoard(p);
    const Colour c = CoreColour(p.toMove);
    const Bitboard legal = legalMoves(p);
    for (int sq = 0; sq < 64; ++sq) {
        const int s = CaseDeIndex(sq);
        // Every square is tried, occupied ones included, so a move wrongly allowed is caught as
        // well as one that is missed.
        ASSERT_EQ((legal & bit(sq)) != 0, CoupLegal(b, s, c)) << positionText(p) << " " << squareName(sq);
        // JoueCoup changes the board it is given, so each square is played on its own copy.
        Board after = b;
        const int flipped = JoueCoup(after, s, c);
        ASSERT_EQ(std::popcount(flips(p.mover(), p.opponent(), sq)), flipped) << positionText(p) << squareName(sq);
        Position q = p;
        ASSERT_EQ(play(q, sq), flipped > 0);
        if (flipped > 0) {
            ASSERT_EQ(CoreBoard(q).cells, after.cells) << positionText(p) << " " << squareName(sq);
            ASSERT_EQ(q.toMove, other(p.toMove));
        } else {
            // A refused move must leave the discs and the side to move as they were.
            ASSERT_EQ(q, p);
        }
    }
    ASSERT_EQ(std::popcount(legal), NbCoupsLegaux(b, c));
}

}  // namespace

TEST(EngineRules, RandomGamesAgreeWithTheCoreBoard) {
    std::mt19937_64 rng(20240611);
    int passes = 0;
    int earlyEnds = 0;
    for (int game = 0; game < 300; ++game) {
        Position p = Position::start();
        // Some games take the move that flips most: they end early more often.
        const bool greedy = game % 3 == 0;
        for (;;) {
            ExpectSameRules(p);
            // A failed ASSERT leaves only the helper it is in, so the failure has to be tested
            // here to end the game loop too.
            if (HasFatalFailure()) return;
            const Bitboard legal = legalMoves(p);
            const Board b = CoreBoard(p);
            const Colour c = CoreColour(p.toMove);
            if (!legal) {
                const bool opponentCan = NbCoupsLegaux(b, Adversaire(c)) > 0;
                ASSERT_EQ(gameOver(p), !opponentCan);
                if (!opponentCan) {
                    // Only a game that ends with squares still empty counts as an early end.
                    earlyEnds += countEmpties(p) > 0;
                    ASSERT_FALSE(play(p, kPass));
                    break;
                }
                ++passes;
                ASSERT_TRUE(play(p, kPass));
                continue;
            }
            ASSERT_FALSE(gameOver(p));
            ASSERT_FALSE(play(p, kPass)) << "a pass while a move exists";
            std::vector<int> moves;
            // Clearing the lowest set bit each time visits the legal squares in rising order.
            for (Bitboard m = legal; m; m &= m - 1) moves.push_back(std::countr_zero(m));
            int chosen = moves[static_cast<std::size_t>(rng() % moves.size())];
            if (greedy) {
                for (int m : moves)
                    if (std::popcount(flips(p.mover(), p.opponent(), m)) >
                        std::popcount(flips(p.mover(), p.opponent(), chosen)))
                        chosen = m;
            }
            ASSERT_TRUE(play(p, chosen));
        }
    }
    // These counts make sure the random games really went through passes and early ends; without
    // them the comparisons above could pass without testing either.
    EXPECT_GT(passes, 10);
    EXPECT_GT(earlyEnds, 3);
}

TEST(EngineRules, IllegalMovesChangeNothing) {
    Position p = Position::start();
    const Position before = p;
    // Squares 27 and 28 hold discs at the start, 0 and 63 are empty corners where nothing would be
    // flipped, and the others lie off the board. Those must be rejected before they are used as a
    // shift count.
    for (int move : {-5, -1, 27, 28, 0, 63, 65, 100}) {
        EXPECT_FALSE(play(p, move)) << move;
        EXPECT_EQ(p, before);
        EXPECT_EQ(flips(p.mover(), p.opponent(), move), 0u) << move;
    }
}

TEST(EngineRules, PerftFromTheStart) {
    // The index is the depth. Depth 2 gives 12 because each of the 4 first moves has 3 replies.
    const std::uint64_t expected[] = {1, 4, 12, 56, 244, 1396, 8200, 55092, 390216};
    for (int depth = 0; depth <= 8; ++depth) EXPECT_EQ(perft(Position::start(), depth), expected[depth]) << depth;
}

// Positions just before passes, from seeded random games: perft equals the
// core board's, passes counted as plies.
TEST(EngineRules, PerftThroughPassesAgreesWithTheCore) {
    std::mt19937_64 rng(77);
    int checked = 0;
    // The limit of six is tested only between games, while one game may add several checks. The
    // exact count expected below therefore depends on the seed and on the order in which moves are
    // listed.
    for (int game = 0; game < 200 && checked < 6; ++game) {
        std::vector<Position> history;
        Position p = Position::start();
        while (!gameOver(p)) {
            history.push_back(p);
            const Bitboard legal = legalMoves(p);
            if (!legal) {
                // A pass now: check the position three plies earlier.
                if (history.size() > 3) {
                    // The last entry is the position that must pass, so the fourth from the end is
                    // three plies earlier. Depth 5 then covers those three plies, the pass and one
                    // move after it.
                    const Position& q = history[history.size() - 4];
                    ASSERT_EQ(perft(q, 5), CorePerft(CoreBoard(q), CoreColour(q.toMove), 5)) << positionText(q);
                    ++checked;
                }
                play(p, kPass);
                continue;
            }
            std::vector<int> moves;
            for (Bitboard m = legal; m; m &= m - 1) moves.push_back(std::countr_zero(m));
            play(p, moves[static_cast<std::size_t>(rng() % moves.size())]);
        }
    }
    EXPECT_EQ(checked, 6);
    // A finished game has no leaves; a forced pass is one.
    const Position over{bit(0) | bit(1), bit(63), Side::Black};
    EXPECT_EQ(perft(over, 1), 0u);
    // White's disc on B1 cannot flip the corner, so white's only ply is a pass. Black's only reply
    // is C1, so depth 2 also has a single leaf.
    const Position mustPass{bit(0), bit(1), Side::White};
    EXPECT_EQ(perft(mustPass, 1), 1u);
    EXPECT_EQ(perft(mustPass, 2), 1u);
}

TEST(EngineRules, VectorRulesAgreeWithTheBaseRules) {
#ifdef VELK_HAVE_AVX2_RULES
    if (fastestInstructionSet() != InstructionSet::Avx2) GTEST_SKIP() << "this processor has no AVX2";
    // Random boards, sparse to nearly full, so that runs reach every edge
    // and wrap-around of the masks.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Joining two random words fills about 48 squares and three about 56. The boards need not
        // be reachable in a game, since both versions only have to agree.
        const Bitboard occupied = rng() | rng() | (i % 2 ? rng() : 0);
        const Bitboard black = occupied & rng();
        // White takes what black left of the occupied squares, so no square ever holds both
        // colours.
        const Bitboard white = occupied & ~black;
        ASSERT_EQ(rules_avx2::legalMoves(black, white), rules::legalMoves(black, white)) << black << " " << white;
        // Flips are compared on empty squares only, the ones where a disc could be placed.
        for (Bitboard e = ~occupied; e; e &= e - 1) {
            const int sq = std::countr_zero(e);
            ASSERT_EQ(rules_avx2::flipsOn(black, white, sq), rules::flipsOn(black, white, sq))
                << black << " " << white << " " << squareName(sq);
        }
        ASSERT_EQ(rules_avx2::popCount(occupied), rules::popCount(occupied));
    }
#else
    GTEST_SKIP() << "built without the AVX2 rules";
#endif
}
