// The engine's search: exact endgame scores of published problems, the stop
// flag, the time limit, several best moves, levels, passes and finished games.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "engine/Deepening.h"
#include "engine/Engine.h"
#include "engine/Evaluation.h"
#include "engine/ProbCut.h"
#include "engine/Root.h"
#include "engine/Search.h"
#include "engine/TranspositionTable.h"

using namespace velk;

namespace {

using namespace velk::engine;

struct Problem {
    const char* text;       // the position and its moves with exact scores, best first
    int bestMoveCount = 1;  // how many moves reach the best score
};

// Lines of the fforum-1-19 problems (14 to 16 empties).
const Problem kProblems[] = {
    {"-XXXXXX---XOOOO--XOXXOOX-OOOOOOOOOOOXXOOOOOXXOOX--XXOO----XXXXX- X; A4:+10; B2:+0; A3:-6; G7:-8; A7:-12; "
     "H7:-14; B7:-14; H2:-24;"},
    {"-OOOOO----OXXO-XXXOXOXX-XXOXOXXOXXOOXOOOXXXXOO-OX-XOOO---XXXXX-- X; G8:+32; G2:+12; B2:-20; G6:-26; G1:-32; "
     "G7:-34;"},
    {"--OXXX--OOOXXX--OOOXOXO-OOXOOOX-OOXXXXXXXOOXXOX--OOOOX---XXXXXX- X; A1:+14; H3:+14; A8:+12; H2:+8; G2:+8; "
     "H4:+4; G7:+4; A7:-22; B1:-24;",
     2},
    {"--OXXO--XOXXXX--XOOOXXXXXOOXXXXXXOOOOXXX-XXXXXXX--XXOOO----XXOO- X; A6:+8; G1:+0; A1:-2; H8:-6; H7:-14; "
     "B1:-30;"},
    {"--XXXXX--OOOXX---OOOXXXX-OXOXOXXOXXXOXXX--XOXOXX--OXOOO--OOOOO-- X; B7:+14; A4:+0; A3:-8; B1:-18; G8:-20; "
     "H7:-20; A2:-24;"},
    {"-OOOOO----OXXO-XXXOOOXX-XXOXOXXOXXOOXOOOXXXXOO-OX-XOO----XXXX--- X; F8:+8; G2:+6; G6:-24; G1:-32; F7:-32; "
     "G7:-34; B2:-38;"},
};

// The moves of a problem line with their scores, in the file's order.
std::vector<std::pair<int, int>> ScoredMoves(const std::string& text) {
    std::vector<std::pair<int, int>> moves;
    std::size_t at = text.find(';');
    while (at != std::string::npos && at + 1 < text.size()) {
        const std::size_t next = text.find(';', at + 1);
        const std::string item = text.substr(at + 2, next - at - 2);
        const auto colon = item.find(':');
        if (colon != std::string::npos)
            moves.emplace_back(*parseMove(item.substr(0, colon)), std::stoi(item.substr(colon + 1)));
        at = next;
    }
    return moves;
}

Position PositionOf(const std::string& text) { return *parsePosition(text.substr(0, text.find(';'))); }

// A position after a few opening moves, with enough moves to search.
Position Midgame() {
    Position p = Position::start();
    for (const char* m : {"f5", "d6", "c3", "d3", "c4", "f4", "f6", "f3", "e6", "e7"})
        EXPECT_TRUE(play(p, *parseMove(m)));
    return p;
}

bool IsLegal(const Position& p, int move) { return move >= 0 && move < 64 && (legalMoves(p) & bit(move)); }

}  // namespace

TEST(EngineSearch, ExactScoresOfEndgameProblems) {
    Engine engine(16, fastestInstructionSet(), 1);
    for (const Problem& problem : kProblems) {
        const auto moves = ScoredMoves(problem.text);
        SearchRequest request;
        request.position = PositionOf(problem.text);
        request.limits.exactFromEmpties = 64;
        const SearchResult r = engine.search(request);
        EXPECT_TRUE(r.exact) << problem.text;
        EXPECT_EQ(r.score, moves.front().second) << problem.text;
        EXPECT_EQ(r.depth, countEmpties(request.position));
        bool best = false;
        for (int i = 0; i < problem.bestMoveCount; ++i) best |= moves[static_cast<std::size_t>(i)].first == r.move;
        EXPECT_TRUE(best) << problem.text << " answered " << squareName(r.move);
        // The line starts with the move and is playable.
        ASSERT_FALSE(r.line.empty());
        EXPECT_EQ(r.line.front(), r.move);
        Position p = request.position;
        for (int m : r.line) ASSERT_TRUE(play(p, m)) << problem.text << " line move " << squareName(m);
    }
}

TEST(EngineSearch, ThreadsSharingTheRootsMovesFindTheBestFromTheWorstOrder) {
    // The root's moves after the first go to every thread at once; put in
    // the worst order, each better one is found above the threshold while
    // the others are still being searched, and must get its true score.
    for (const Problem& problem : kProblems) {
        const Position position = PositionOf(problem.text);
        auto scored = ScoredMoves(problem.text);
        for (const int wanted : {1, 2}) {
            SCOPED_TRACE(std::string(problem.text) + " wanted " + std::to_string(wanted));
            TranspositionTable table(16);
            Searcher searcher(table, nullptr, {}, std::numeric_limits<double>::infinity(), fastestInstructionSet());
            RootSearch root(searcher, table, nullptr, fastestInstructionSet(), 4, position.mover(),
                            position.opponent());
            std::vector<RootMove> moves = rootMoves(position.mover(), position.opponent());
            const auto exactScore = [&](int move) {
                for (const auto& [m, score] : scored)
                    if (m == move) return score;
                ADD_FAILURE() << "no score for " << squareName(move);
                return 0;
            };
            std::sort(moves.begin(), moves.end(),
                      [&](const RootMove& a, const RootMove& b) { return exactScore(a.move) < exactScore(b.move); });
            int proven = -1;
            ASSERT_TRUE(root.iterate(moves, true, 0, 0, false, wanted, 0, proven));
            sortRootMoves(moves);
            for (int i = 0; i < wanted; ++i) {
                const RootMove& m = moves[static_cast<std::size_t>(i)];
                EXPECT_TRUE(m.valid) << squareName(m.move);
                EXPECT_EQ(m.score, scored[static_cast<std::size_t>(i)].second) << squareName(m.move);
                EXPECT_EQ(m.score, exactScore(m.move)) << squareName(m.move);
                EXPECT_EQ(m.line.moves[0], m.move);
            }
            // The others are bounds at or below the wanted-th best.
            for (std::size_t i = static_cast<std::size_t>(wanted); i < moves.size(); ++i)
                EXPECT_LE(moves[i].score, moves[static_cast<std::size_t>(wanted - 1)].score);
        }
    }
}

TEST(EngineSearch, SeveralThreadsSolveToTheSameScoresAsOne) {
    // Each move of a problem solved alone, then the whole position on the
    // table they filled, then again on a cleared one: the threads split
    // the solver's nodes and share the table, so every score they leave
    // there must be true. The move chosen may differ only among equal best
    // moves. Four threads, then every core.
    Engine one(16, fastestInstructionSet(), 1);
    for (const int threads : {4, 0}) {
        Engine many(16, fastestInstructionSet(), threads);
        SCOPED_TRACE(many.threads());
        for (const Problem& problem : kProblems) {
            const Position position = PositionOf(problem.text);
            for (const auto& [move, score] : ScoredMoves(problem.text)) {
                SearchRequest child;
                child.position = position;
                ASSERT_TRUE(play(child.position, move));
                child.limits.exactFromEmpties = 64;
                EXPECT_EQ(many.search(child).score, -score) << problem.text << " after " << squareName(move);
            }
            SearchRequest request;
            request.position = position;
            request.limits.exactFromEmpties = 64;
            request.bestMoves = 2;
            const SearchResult a = one.search(request);
            for (const bool cleared : {false, true}) {
                SCOPED_TRACE(cleared ? "cleared table" : "full table");
                if (cleared) many.clear();
                const SearchResult b = many.search(request);
                EXPECT_TRUE(b.exact);
                EXPECT_EQ(a.score, b.score) << problem.text;
                EXPECT_GT(b.nodes, 0u);
                ASSERT_EQ(a.best.size(), b.best.size());
                for (std::size_t i = 0; i < a.best.size(); ++i)
                    EXPECT_EQ(a.best[i].score, b.best[i].score) << problem.text;
                const auto moves = ScoredMoves(problem.text);
                bool best = false;
                for (int i = 0; i < problem.bestMoveCount; ++i)
                    best |= moves[static_cast<std::size_t>(i)].first == b.move;
                EXPECT_TRUE(best) << problem.text << " answered " << squareName(b.move);
                Position p = position;
                for (int m : b.line) ASSERT_TRUE(play(p, m)) << problem.text << " line move " << squareName(m);
            }
        }
    }
}

TEST(EngineSearch, ASelectiveSolveLeavesTheExactOneItsTrueScores) {
    // The selective solve cuts nodes on estimates and stores them in the
    // same table; an exact solve after it must still find every move's
    // true score.
    for (const Problem& problem : kProblems) {
        const Position position = PositionOf(problem.text);
        TranspositionTable table(16);
        Searcher searcher(
            table, nullptr, [] { return 0.0; }, std::numeric_limits<double>::infinity(), fastestInstructionSet());
        for (const auto& [move, score] : ScoredMoves(problem.text)) {
            Position child = position;
            ASSERT_TRUE(play(child, move));
            Line line;
            searcher.setSelectivity(kSelectivityLevels - 1, true);
            const int estimate = searcher.endgame(child.mover(), child.opponent(), -65, 65, &line);
            EXPECT_GE(estimate, -64);
            EXPECT_LE(estimate, 64);
            // Without a line the table's bounds may end the search at once.
            searcher.setSelectivity(0, true);
            EXPECT_EQ(-searcher.endgame(child.mover(), child.opponent(), -65, 65, nullptr), score)
                << problem.text << " after " << squareName(move);
        }
    }
}

TEST(EngineSearch, FromTwentyEmptiesASelectiveSolveComesBeforeTheExactOne) {
    // fforum #40: 20 empties, A2 wins by 38. On a clock (one that stands
    // still here) a second, surer selective solve comes between.
    const Position position = *parsePosition("O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X-------- X");
    for (const double seconds : {0.0, 1000.0}) {
        SCOPED_TRACE(seconds);
        Engine engine(16, fastestInstructionSet(), 1);
        SearchRequest request;
        request.position = position;
        request.limits.exactFromEmpties = 64;
        request.limits.seconds = seconds;
        request.clock = [] { return 0.0; };
        std::vector<Progress> seen;
        request.onProgress = [&](const Progress& p) { seen.push_back(p); };
        const SearchResult r = engine.search(request);
        EXPECT_TRUE(r.exact);
        EXPECT_EQ(r.move, *parseMove("a2"));
        EXPECT_EQ(r.score, 38);
        const std::size_t estimates = seconds > 0 ? 2 : 1;
        ASSERT_GE(seen.size(), estimates + 1);
        for (std::size_t i = seen.size() - 1 - estimates; i + 1 < seen.size(); ++i) {
            EXPECT_EQ(seen[i].depth, 20);
            EXPECT_FALSE(seen[i].exact);
            EXPECT_LT(seen[i].percent, 100);
        }
        if (estimates == 2) {
            EXPECT_LT(seen[seen.size() - 3].percent, seen[seen.size() - 2].percent);
        }
        EXPECT_TRUE(seen.back().exact);
        EXPECT_EQ(seen.back().percent, 100);
        EXPECT_EQ(r.percent, 100);
    }
}

TEST(EngineSearch, OnMoreThreadsTheSolveTakesOverEarlierOnTheClock) {
    // fforum #40 again, on a clock that stands still. 0.03 s is too little
    // for one thread to expect the solve to finish (about 0.2 s at 20
    // empties), so the midgame goes on to 10 plies from the end; four
    // threads solve about three times faster and start at 14 plies from it.
    const Position position = *parsePosition("O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X-------- X");
    for (const auto& [threads, lastMidgameDepth] : {std::pair{1, 9}, std::pair{4, 5}}) {
        SCOPED_TRACE(threads);
        Engine engine(16, fastestInstructionSet(), threads);
        SearchRequest request;
        request.position = position;
        request.limits.exactFromEmpties = 64;
        request.limits.seconds = 0.03;
        request.clock = [] { return 0.0; };
        int deepestMidgame = 0;
        request.onProgress = [&](const Progress& p) {
            if (p.depth < 20) deepestMidgame = std::max(deepestMidgame, p.depth);
        };
        const SearchResult r = engine.search(request);
        EXPECT_TRUE(r.exact);
        EXPECT_EQ(r.score, 38);
        EXPECT_EQ(deepestMidgame, lastMidgameDepth);
    }
}

TEST(EngineSearch, ASelectiveSearchSaysHowSureItIsAndNeverCallsItsResultExact) {
    // Full strength cuts from depth 4 on; the weaker levels never do.
    for (const Level level : {Level::Expert, Level::Confirmed}) {
        Engine engine(16, fastestInstructionSet(), 1);
        SearchRequest request;
        request.position = Midgame();
        request.limits.maxDepth = 8;
        request.limits.level = level;
        std::vector<Progress> seen;
        request.onProgress = [&](const Progress& p) { seen.push_back(p); };
        const SearchResult r = engine.search(request);
        ASSERT_FALSE(seen.empty());
        for (const Progress& p : seen) {
            EXPECT_FALSE(p.exact) << p.depth;
            const bool cuts = level == Level::Expert && p.depth > kProbCutMidgameFrom;
            if (cuts) {
                EXPECT_LT(p.percent, 100) << p.depth;
            } else {
                EXPECT_EQ(p.percent, 100) << p.depth;
            }
        }
        EXPECT_FALSE(r.exact);
        EXPECT_EQ(r.percent, seen.back().percent);
    }
}

TEST(EngineSearch, NoSearchTakesTheBoundsOfALessSureOne) {
    // Every move of the root leads to a position whose entry claims, from
    // a deep search whose cuts were 87% sure, that it scores 5000. A search
    // that is surer leaves those bounds alone and scores as on an empty
    // table; one as selective takes them.
    const Position root = Midgame();
    const auto searchAt = [&](int level, bool poisoned) {
        TranspositionTable table(16);
        if (poisoned) {
            for (Bitboard m = legalMoves(root); m; m &= m - 1) {
                Position child = root;
                EXPECT_TRUE(play(child, std::countr_zero(m)));
                table.store(positionKey(child.mover(), child.opponent()), 60, -kInfinity, kInfinity, 5000, -1,
                            selectivityPercent(3));
            }
        }
        Searcher searcher(
            table, nullptr, [] { return 0.0; }, std::numeric_limits<double>::infinity(), fastestInstructionSet());
        searcher.setSelectivity(level, false);
        return searcher.midgame(root.mover(), root.opponent(), 6, -kInfinity + 1, kInfinity - 1, nullptr);
    };
    for (const int level : {0, 1, 2}) EXPECT_EQ(searchAt(level, true), searchAt(level, false)) << "level " << level;
    for (const int level : {3, 4}) EXPECT_EQ(searchAt(level, true), -5000) << "level " << level;
}

TEST(EngineSearch, AnExactSolveTakesOnlyMovesFromEvenTheDeepestMidgameEntries) {
    // Every position one to three plies below the root gets a midgame entry
    // as sure and as deep as any (9 plies, its empties, 60) claiming a
    // wipe-out for one side or the other, with a legal move. The solver may
    // sort by that move but must score as on a clean table.
    for (const Problem& problem : {kProblems[0], kProblems[2], kProblems[4]}) {
        const Position root = PositionOf(problem.text);
        const auto solve = [&](int plantedDepth, int claim) {
            TranspositionTable table(16);
            const auto plant = [&](const auto& self, const Position& p, int plies) -> void {
                if (plies > 0) {
                    const Bitboard moves = legalMoves(p);
                    const int move = moves ? 63 - std::countl_zero(moves) : -1;
                    const int depth = plantedDepth > 0 ? plantedDepth : countEmpties(p);
                    table.store(positionKey(p.mover(), p.opponent()), depth, -kInfinity, kInfinity, claim, move);
                }
                if (plies == 3) return;
                for (Bitboard m = legalMoves(p); m; m &= m - 1) {
                    Position child = p;
                    play(child, std::countr_zero(m));
                    self(self, child, plies + 1);
                }
            };
            if (claim != 0) plant(plant, root, 0);
            Searcher searcher(
                table, nullptr, [] { return 0.0; }, std::numeric_limits<double>::infinity(), fastestInstructionSet());
            Line line;
            return searcher.endgame(root.mover(), root.opponent(), -65, 65, &line);
        };
        const int clean = solve(0, 0);
        EXPECT_EQ(clean, ScoredMoves(problem.text).front().second) << problem.text;
        for (const int depth : {9, 0, 60}) {
            for (const int claim : {64 * kEvalScale, -64 * kEvalScale}) {
                EXPECT_EQ(solve(depth, claim), clean)
                    << problem.text << " planted at depth " << (depth ? std::to_string(depth) : "= empties")
                    << ", claiming " << claim;
            }
        }
    }
}

TEST(EngineSearch, MidgameSearchesEndOnTheEvaluationTheyAreSetTo) {
    // One ply: the best child by the search's evaluation, or by the
    // endgame order's once the searcher is set to it (fforum #40, 20
    // empties, where the two keep weights of their own; and a midgame
    // position, where they share them).
    const Position late = *parsePosition("O--OOOOX-OOOOOOXOOXXOOOXOOXOOOXXOOOOOOXX---OOOOX----O--X-------- X");
    for (const Position& p : {late, Midgame()}) {
        TranspositionTable table(1);
        Searcher searcher(
            table, nullptr, [] { return 0.0; }, std::numeric_limits<double>::infinity(), fastestInstructionSet());
        for (bool order : {false, true}) {
            int best = -kInfinity;
            for (Bitboard m = legalMoves(p); m; m &= m - 1) {
                Position child = p;
                play(child, std::countr_zero(m));
                const int e = order ? evaluateForEndgameOrder(child.mover(), child.opponent())
                                    : evaluate(child.mover(), child.opponent());
                best = std::max(best, -e);
            }
            searcher.setEndgameOrderLeaves(order);
            EXPECT_EQ(searcher.midgame(p.mover(), p.opponent(), 1, -kInfinity, kInfinity, nullptr), best)
                << positionText(p) << (order ? " endgame order" : " search");
        }
    }
}

TEST(EngineSearch, BothInstructionSetsSearchTheSameTree) {
    if (fastestInstructionSet() != InstructionSet::Avx2) GTEST_SKIP() << "this processor has only the base set";
    Engine base(16, InstructionSet::Base, 1);
    Engine vector(16, InstructionSet::Avx2, 1);
    // An exact solve, and a midgame search with its table moves and evaluations.
    SearchRequest endgame;
    endgame.position = PositionOf(kProblems[3].text);
    endgame.limits.exactFromEmpties = 64;
    SearchRequest midgame;
    midgame.position = Midgame();
    midgame.limits.maxDepth = 7;
    midgame.bestMoves = 3;
    for (const SearchRequest& request : {endgame, midgame}) {
        const SearchResult a = base.search(request);
        const SearchResult b = vector.search(request);
        EXPECT_EQ(a.move, b.move);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.line, b.line);
        EXPECT_EQ(a.nodes, b.nodes);
        ASSERT_EQ(a.best.size(), b.best.size());
        for (std::size_t i = 0; i < a.best.size(); ++i) EXPECT_EQ(a.best[i].score, b.best[i].score);
    }
}

TEST(EngineSearch, SeveralBestMovesWithTheirExactScores) {
    Engine engine(16, fastestInstructionSet(), 1);
    for (const Problem& problem : {kProblems[1], kProblems[5]}) {
        const auto moves = ScoredMoves(problem.text);
        SearchRequest request;
        request.position = PositionOf(problem.text);
        request.limits.exactFromEmpties = 64;
        request.bestMoves = 4;
        const SearchResult r = engine.search(request);
        ASSERT_EQ(r.best.size(), 4u);
        std::set<int> distinct;
        for (std::size_t i = 0; i < r.best.size(); ++i) {
            const MoveLine& m = r.best[i];
            distinct.insert(m.move);
            // The i-th best score, and the file's score of the move given (moves may tie).
            EXPECT_EQ(m.score, moves[i].second) << problem.text << " #" << i;
            const auto listed = std::find_if(moves.begin(), moves.end(), [&](auto& x) { return x.first == m.move; });
            ASSERT_NE(listed, moves.end());
            EXPECT_EQ(listed->second, m.score) << problem.text << " " << squareName(m.move);
            EXPECT_TRUE(m.exact);
            ASSERT_FALSE(m.line.empty());
            EXPECT_EQ(m.line.front(), m.move);
        }
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_EQ(r.move, r.best.front().move);
        EXPECT_EQ(r.score, r.best.front().score);
    }
}

// Plain alpha-beta to the end, without table or cuts: the reference.
int PlainScore(const Position& p, int alpha, int beta) {
    const Bitboard moves = legalMoves(p);
    if (!moves) {
        if (gameOver(p)) return finalScore(p);
        Position passed = p;
        play(passed, kPass);
        return -PlainScore(passed, -beta, -alpha);
    }
    int best = -65;
    for (Bitboard m = moves; m; m &= m - 1) {
        Position child = p;
        play(child, std::countr_zero(m));
        best = std::max(best, -PlainScore(child, -beta, -std::max(alpha, best)));
        if (best >= beta) break;
    }
    return best;
}

TEST(EngineSearch, EveryMoveHasItsExactScoreDownToHeavyLosses) {
    // Positions of 9 to 11 empties from the problems, every move scored:
    // losing moves are proved on windows below a draw, where the
    // opponent's stable discs cut, and a bound too tight gives a wrong score.
    Engine engine(16, fastestInstructionSet(), 1);
    int checked = 0;
    for (const Problem& problem : kProblems) {
        for (int variant = 0; variant < 3; ++variant) {
            Position p = PositionOf(problem.text);
            for (int ply = 0; countEmpties(p) > 9 + variant && !gameOver(p); ++ply) {
                const Bitboard moves = legalMoves(p);
                if (!moves) {
                    play(p, kPass);
                    continue;
                }
                // A different legal move each ply and each variant.
                Bitboard m = moves;
                for (int k = (ply + variant) % std::popcount(moves); k > 0; --k) m &= m - 1;
                play(p, std::countr_zero(m));
            }
            if (!legalMoves(p)) continue;
            SearchRequest request;
            request.position = p;
            request.limits.exactFromEmpties = 64;
            request.everyMove = true;
            const SearchResult r = engine.search(request);
            ASSERT_EQ(r.best.size(), static_cast<std::size_t>(std::popcount(legalMoves(p))));
            for (const MoveLine& line : r.best) {
                Position child = p;
                ASSERT_TRUE(play(child, line.move));
                EXPECT_EQ(line.score, -PlainScore(child, -64, 64)) << positionText(p) << " " << squareName(line.move);
                EXPECT_TRUE(line.exact);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 50);
}

TEST(EngineSearch, SeveralBestMovesInTheMidgameAreDistinctAndInOrder) {
    Engine engine(16, fastestInstructionSet(), 1);
    SearchRequest request;
    request.position = Midgame();
    request.limits.maxDepth = 5;
    for (int wanted : {2, 5}) {
        request.bestMoves = wanted;
        const SearchResult r = engine.search(request);
        ASSERT_EQ(static_cast<int>(r.best.size()), wanted);
        std::set<int> distinct;
        for (std::size_t i = 0; i < r.best.size(); ++i) {
            distinct.insert(r.best[i].move);
            EXPECT_TRUE(IsLegal(request.position, r.best[i].move));
            if (i > 0) {
                EXPECT_GE(r.best[i - 1].score, r.best[i].score);
            }
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), wanted);
        EXPECT_EQ(r.depth, 5);
        // One best move searched alone agrees with the first of several.
        SearchRequest single = request;
        single.bestMoves = 1;
        const SearchResult one = engine.search(single);
        EXPECT_EQ(one.score, r.best.front().score);
    }
}

TEST(EngineSearch, StopFromTheProgressCallbackAnswersTheLastFinishedIteration) {
    Engine engine(16, fastestInstructionSet(), 1);
    std::atomic<bool> stop{false};
    SearchRequest request;
    request.position = Midgame();
    request.stop = &stop;
    std::vector<Progress> seen;
    request.onProgress = [&](const Progress& p) {
        seen.push_back(p);
        if (p.depth == 3) stop = true;
    };
    const SearchResult r = engine.search(request);
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)].depth, i + 1);
    EXPECT_EQ(r.depth, 3);
    EXPECT_TRUE(IsLegal(request.position, r.move));
    EXPECT_EQ(r.move, seen.back().line.front());
    EXPECT_EQ(r.score, seen.back().score);
    EXPECT_FALSE(r.exact);
}

TEST(EngineSearch, StopFromAnotherThreadOrBeforeTheStartStillGivesALegalMove) {
    // With several threads the deeper iterations run on all of them, and
    // the search returns only once every one has stopped.
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        Engine engine(16, fastestInstructionSet(), threads);
        std::atomic<bool> stop{true};
        SearchRequest request;
        request.position = Midgame();
        request.stop = &stop;
        const SearchResult stoppedAtOnce = engine.search(request);
        EXPECT_TRUE(IsLegal(request.position, stoppedAtOnce.move));
        EXPECT_EQ(stoppedAtOnce.depth, 0);

        // Another thread sets the flag once the search has reached depth 7,
        // when the helpers are at work.
        stop = false;
        std::atomic<bool> deepEnough{false};
        request.onProgress = [&](const Progress& p) {
            if (p.depth >= 7) deepEnough = true;
        };
        std::thread stopper([&] {
            while (!deepEnough) std::this_thread::yield();
            stop = true;
        });
        const SearchResult r = engine.search(request);
        stopper.join();
        EXPECT_TRUE(IsLegal(request.position, r.move));
        EXPECT_GE(r.depth, 7);
        EXPECT_LT(r.depth, 60);
    }
}

TEST(EngineSearch, StopFromAnotherThreadEndsASolveOnEveryCoreAtOnce) {
    // fforum #45 (24 empties, some seconds on one thread) on every core:
    // the flag is set once the selective solve is done, while the threads
    // share out the exact one; every helper must have left its part within
    // 50 ms.
    Engine engine(16, fastestInstructionSet(), 0);
    std::atomic<bool> stop{false};
    std::atomic<bool> solving{false};
    SearchRequest request;
    request.position = *parsePosition("---XXXX-X-XXXO--XXOXOO--XXXOXO--XXOXXO---OXXXOO-O-OOOO------OO-- X");
    request.limits.exactFromEmpties = 64;
    request.stop = &stop;
    request.onProgress = [&](const Progress& p) {
        if (p.depth == 24) solving = true;
    };
    std::chrono::steady_clock::time_point stopped;
    std::thread stopper([&] {
        while (!solving) std::this_thread::yield();
        stopped = std::chrono::steady_clock::now();
        stop = true;
    });
    const SearchResult r = engine.search(request);
    const auto returned = std::chrono::steady_clock::now();
    stopper.join();
    EXPECT_TRUE(IsLegal(request.position, r.move));
    EXPECT_FALSE(r.exact);
    EXPECT_LT(std::chrono::duration<double>(returned - stopped).count(), 0.05);
}

TEST(EngineSearch, TimeLimitIsKeptOnItsClock) {
    // A clock that moves half a millisecond each time it is read: the
    // search must stop by itself, long before a search without limit could
    // end. Only the calling thread reads it.
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        Engine engine(16, fastestInstructionSet(), threads);
        double now = 1000.0;
        int reads = 0;
        SearchRequest request;
        request.position = Midgame();
        request.limits.seconds = 0.05;
        request.clock = [&] {
            ++reads;
            return now += 0.0005;
        };
        const SearchResult r = engine.search(request);
        EXPECT_TRUE(IsLegal(request.position, r.move));
        EXPECT_GE(r.depth, 1);
        EXPECT_LE(now - 1000.0, 0.05 + 0.002);
        EXPECT_LE(r.milliseconds, 52.0);
        EXPECT_GT(reads, 30);
        EXPECT_GE(r.depth, 7);  // deep enough for the helpers to have searched
    }
}

TEST(EngineSearch, TheTimeLimitHoldsForAForcedMoveAndAPassAndAnswersThemAtOnce) {
    // The same clock, half a millisecond a reading. A forced move or a pass
    // is answered after one iteration, where the midgame goes on to its limit.
    const struct {
        const char* what;
        Position position;
        const char* move;  // the answer expected, or nullptr
        bool atOnce;
    } cases[] = {
        {"midgame", Midgame(), nullptr, false},
        {"one legal move", *parsePosition("--------X--------X-X-O--X-XXX----XXXXX----O-------O------------- O"), "C3",
         true},
        {"pass", *parsePosition("-------------X---XXXXXXO---XXXXO---XXOXO---XXOOO---XXOOO--X--OOO X"), "PA", true},
    };
    Engine engine(16, fastestInstructionSet(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr double kStart = 1000.0;
        constexpr double kSeconds = 0.05;
        double now = kStart;
        SearchRequest request;
        request.position = c.position;
        request.limits.seconds = kSeconds;
        request.clock = [&] { return now += 0.0005; };
        const SearchResult r = engine.search(request);
        EXPECT_LE(now - kStart, kSeconds + 0.002);
        if (c.move) {
            EXPECT_EQ(squareName(r.move), c.move);
        }
        if (c.atOnce) {
            EXPECT_EQ(r.depth, 1);
            EXPECT_LT(now - kStart, 0.01);
        } else {
            EXPECT_GT(r.depth, 1);
        }
    }
}

TEST(EngineSearch, AnIterationStartsOnlyWhenItIsExpectedToEndInTime) {
    // The clock moves only between iterations, by what the test says the
    // next one takes; it reads the first iteration's time before the search.
    const struct {
        const char* what;
        std::vector<double> iterationSeconds;  // from depth 1
        int depth;                             // reached, of at most 4
    } cases[] = {
        // Depth 4 is expected to take 1.5 s (five times depth 3, as depth 2
        // took five times depth 1) and to end past the second: it does not
        // start, though half the time is not gone and it would take 0.05 s.
        {"past the time", {0.01, 0.05, 0.3, 0.05}, 3},
        {"in time", {0.01, 0.02, 0.04, 0.08}, 4},
    };
    Engine engine(16, fastestInstructionSet(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double now = 1000.0;
        bool started = false;
        std::size_t finished = 0;
        SearchRequest request;
        request.position = Midgame();
        request.limits.seconds = 1.0;
        request.limits.maxDepth = 4;
        request.clock = [&] {
            if (started) return now;
            started = true;
            return now - c.iterationSeconds[0];
        };
        request.onProgress = [&](const Progress&) {
            if (++finished < c.iterationSeconds.size()) now += c.iterationSeconds[finished];
        };
        EXPECT_EQ(engine.search(request).depth, c.depth);
    }
}

TEST(EngineSearch, TheIterationClockPredictsTheNextIterationFromTheGrowthOfTheSameParity) {
    const struct {
        const char* what;
        std::vector<double> iterationSeconds;
        double next;
    } cases[] = {
        {"before any iteration", {}, 0.0},
        {"too short to measure: four times the last", {0.0002, 0.0004, 0.0008}, 0.0032},
        {"the growth into the last of the same parity", {0.01, 0.05, 0.075, 0.375}, 0.375 * 1.5},
        {"two of the same parity averaged", {0.01, 0.02, 0.06, 0.12, 0.48, 0.96}, 0.96 * std::sqrt(4.0 * 3.0)},
        {"no more than eight times", {0.01, 0.5}, 4.0},
        {"a little longer at least", {0.5, 0.01}, 0.012},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IterationClock timing(1.0);
        for (const double s : c.iterationSeconds) timing.midgameDone(s, 19);
        EXPECT_NEAR(timing.nextMidgameSeconds(), c.next, 1e-9);
    }
}

TEST(EngineSearch, TheIterationClockSpendsMoreWhileTheBestMoveChanges) {
    // Iterations of 0.01 and 0.02 s: the next one is expected to take 0.04 s.
    const struct {
        const char* what;
        std::vector<int> bestMoves;  // of the two iterations, and of solves after them
        double elapsed;
        bool starts;
    } cases[] = {
        {"changed: the whole time", {19, 26}, 0.95, true},
        {"changed: not past the time", {19, 26}, 0.97, false},
        {"unsettled", {26, 26}, 0.7, true},
        {"unsettled: less than the whole time", {26, 26}, 0.9, false},
        {"steady: up to half the time", {26, 26, 26, 26}, 0.45, true},
        {"steady: not past half", {26, 26, 26, 26}, 0.55, false},
        {"changed again", {26, 26, 26, 19}, 0.9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IterationClock timing(1.0);
        timing.midgameDone(0.01, c.bestMoves[0]);
        timing.midgameDone(0.02, c.bestMoves[1]);
        for (std::size_t i = 2; i < c.bestMoves.size(); ++i) timing.solveDone(c.bestMoves[i]);
        EXPECT_EQ(timing.startsMidgame(c.elapsed), c.starts);
        // A solve is not held back by the midgame's growth: only by the budget.
        EXPECT_EQ(timing.startsSolve(c.elapsed), c.elapsed < timing.budget());
    }
    // Without a limit everything starts.
    IterationClock unlimited(0);
    unlimited.midgameDone(100.0, 19);
    EXPECT_TRUE(unlimited.startsMidgame(1e9));
    EXPECT_TRUE(unlimited.startsSolve(1e9));
}

TEST(EngineSearch, TimeForMoveKeepsAReserveAndNeverMeansNoLimit) {
    for (double remaining : {0.0, 0.001, 1.0, 60.0, 900.0}) {
        for (int empties : {60, 30, 12, 1}) {
            const double t = timeForMove(remaining, empties);
            EXPECT_GT(t, 0.0) << remaining << " " << empties;
            if (remaining >= 1.0) {
                EXPECT_LT(t, remaining / 2) << remaining << " " << empties;
            }
        }
    }
    // Playing a whole game on its allocations never runs out of time.
    double clock = 300.0;
    for (int empties = 60; empties > 0; empties -= 2) clock -= timeForMove(clock, empties);
    EXPECT_GT(clock, 1.0);
}

TEST(EngineSearch, EachLevelsScheduleIsTheRowTheReadmePrints) {
    const struct {
        Level level;
        int midgameDepth;
        int midgamePercent;  // 100: no cuts
        int exactFrom, exactLead, exactLeadShort;
        int selectiveFrom;
        std::array<int, 2> clockSolvePercents;
        int noiseDiscs;
    } rows[] = {
        {Level::Expert, 60, 81, 64, 14, 10, 20, {73, 95}, 0},
        {Level::Confirmed, 4, 100, 12, 14, 10, 20, {73, 95}, 0},
        {Level::Beginner, 2, 100, 8, 14, 10, 20, {73, 95}, 3},
    };
    ASSERT_EQ(kLevelSchedules.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& want = rows[i];
        const LevelSchedule& row = kLevelSchedules[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.level, want.level);
        EXPECT_EQ(&levelSchedule(want.level), &row);
        EXPECT_EQ(row.midgameDepth, want.midgameDepth);
        EXPECT_EQ(selectivityPercent(row.midgameSelectivity), want.midgamePercent);
        EXPECT_EQ(row.exactFrom, want.exactFrom);
        EXPECT_EQ(row.exactLead, want.exactLead);
        EXPECT_EQ(row.exactLeadShort, want.exactLeadShort);
        EXPECT_EQ(row.selectiveFrom, want.selectiveFrom);
        for (std::size_t k = 0; k < row.clockSolves.size(); ++k)
            EXPECT_EQ(selectivityPercent(row.clockSolves[k]), want.clockSolvePercents[k]) << k;
        EXPECT_EQ(row.noiseDiscs, want.noiseDiscs);
    }
    // Without a clock the one selective solve only prepares the exact one.
    EXPECT_EQ(selectivityPercent(kPreparingSolve), 73);
}

TEST(EngineSearch, LevelsGiveLegalMovesAndWeakerLevelsSearchLess) {
    Engine engine(16, fastestInstructionSet(), 1);
    const Position positions[] = {Position::start(), Midgame(), PositionOf(kProblems[0].text)};
    for (const Position& p : positions) {
        for (Level level : {Level::Expert, Level::Confirmed, Level::Beginner}) {
            SearchRequest request;
            request.position = p;
            request.limits.level = level;
            request.limits.maxDepth = 6;
            request.seed = 42;
            engine.clear();
            const SearchResult r = engine.search(request);
            EXPECT_TRUE(IsLegal(p, r.move)) << static_cast<int>(level);
            if (!r.exact) {
                EXPECT_LE(r.depth, level == Level::Beginner ? 2 : level == Level::Confirmed ? 4 : 6);
            }
            // The same seed gives the same move (from the same table: a
            // selective search cuts where its table's bounds lead it).
            engine.clear();
            EXPECT_EQ(engine.search(request).move, r.move);
        }
    }
    // Beginner's noise picks different moves from different seeds somewhere.
    std::set<int> chosen;
    for (std::uint64_t seed = 0; seed < 16; ++seed) {
        SearchRequest request;
        request.position = Midgame();
        request.limits.level = Level::Beginner;
        request.seed = seed;
        chosen.insert(engine.search(request).move);
    }
    EXPECT_GT(chosen.size(), 1u);
}

TEST(EngineSearch, PassAndFinishedGame) {
    Engine engine(16, fastestInstructionSet(), 1);
    SearchRequest request;
    // White cannot play next to a black corner; black can.
    request.position = Position{bit(0), bit(1), Side::White};
    SearchResult r = engine.search(request);
    EXPECT_EQ(r.move, kPass);
    ASSERT_GE(r.line.size(), 2u);
    EXPECT_EQ(r.line[0], kPass);
    EXPECT_EQ(r.line[1], 2);  // black's C1 takes the last white disc
    EXPECT_TRUE(r.exact);
    EXPECT_EQ(r.score, -64);
    ASSERT_EQ(r.best.size(), 1u);
    EXPECT_EQ(r.best.front().move, kPass);

    request.position = Position{bit(0) | bit(1), bit(63), Side::Black};
    r = engine.search(request);
    EXPECT_EQ(r.move, kNoMove);
    EXPECT_TRUE(r.exact);
    EXPECT_EQ(r.score, 62);
    EXPECT_TRUE(r.line.empty());
}

TEST(EngineSearch, AWipeOutSeenByTwoMidgameIterationsIsProvedByTheSolve) {
    // fforum #59: 34 empties, H4, G8 and E8 take every disc. Without the
    // solve the midgame would go on until one of its iterations saw every
    // line end (15 plies), or stop where it was asked to.
    const Position position = *parsePosition("-----------------------O--OOOOO---OOOOOXOOOOXXXX--XXOOXX--XX-O-X X");
    for (const int maxDepth : {60, 5}) {
        SCOPED_TRACE(maxDepth);
        Engine engine(16, fastestInstructionSet(), 1);
        SearchRequest request;
        request.position = position;
        request.limits.maxDepth = maxDepth;
        std::vector<Progress> seen;
        request.onProgress = [&](const Progress& p) { seen.push_back(p); };
        const SearchResult r = engine.search(request);
        EXPECT_EQ(r.score, 64);
        ASSERT_GE(seen.size(), 3u);
        if (maxDepth == 5) {
            EXPECT_FALSE(r.exact);
            EXPECT_EQ(r.depth, 5);
            continue;
        }
        EXPECT_TRUE(r.exact);
        EXPECT_EQ(r.depth, 34);
        EXPECT_TRUE(r.move == *parseMove("h4") || r.move == *parseMove("g8") || r.move == *parseMove("e8"));
        // The last midgame iteration, before the selective solve.
        EXPECT_LT(seen[seen.size() - 3].depth, 15);
    }
}

TEST(EngineSearch, AWipeOutAtTheHorizonIsAFinishedGame) {
    // From the start: E6 F6 C4 C5 C6 E7 E8, then white's D6 lets black's G6
    // take every disc.
    const char* beforeD6 = "--------------------------XXX-----XXX-----X-XO------X-------X--- O";
    const char* beforeG6 = "--------------------------XXX-----XXX-----XOOO------X-------X--- X";
    // Every move of the side to move lets the opponent take every disc.
    const char* everyMoveLoses = "-----------O-O-----OOO-----OXO-----OOO-----OOO------------------ X";
    const char* onlyMoveLoses = "---X------XX-----O-X------XXX----XXXXX-------X-------X---------- O";
    // White must pass, and black's C1 takes its last disc.
    const char* passThenWipedOut = "XO-------------------------------------------------------------- O";
    const struct {
        const char* position;
        Level level;
        int depth;
        const char* move;     // the move answered, or nullptr
        const char* avoided;  // a move that must not be answered, or nullptr
        int score;            // 0: any score above -64
    } cases[] = {
        {beforeG6, Level::Expert, 1, "G6", nullptr, 64},
        {beforeG6, Level::Expert, 2, "G6", nullptr, 64},
        {beforeG6, Level::Beginner, 60, "G6", nullptr, 64},
        {beforeD6, Level::Expert, 2, nullptr, "D6", 0},
        {beforeD6, Level::Confirmed, 60, nullptr, "D6", 0},
        {beforeD6, Level::Beginner, 60, nullptr, "D6", 0},
        {everyMoveLoses, Level::Expert, 2, nullptr, nullptr, -64},
        {onlyMoveLoses, Level::Expert, 2, "E6", nullptr, -64},
        {passThenWipedOut, Level::Expert, 1, "PA", nullptr, -64},
    };
    Engine engine(16, fastestInstructionSet(), 1);
    for (const auto& c : cases) {
        SearchRequest request;
        request.position = *parsePosition(c.position);
        request.limits.level = c.level;
        request.limits.maxDepth = c.depth;
        request.seed = 7;
        const SearchResult r = engine.search(request);
        const std::string label = std::string(c.position) + " depth " + std::to_string(c.depth) + " level " +
                                  std::to_string(static_cast<int>(c.level));
        if (c.move) {
            EXPECT_EQ(squareName(r.move), c.move) << label;
        }
        if (c.avoided) {
            EXPECT_NE(squareName(r.move), c.avoided) << label;
        }
        if (c.score != 0) {
            EXPECT_EQ(r.score, c.score) << label;
            // Beginner's noise keeps it searching, so it never calls a score proved.
            if (c.level != Level::Beginner) {
                EXPECT_TRUE(r.exact) << label;
            }
        } else {
            EXPECT_GT(r.score, -64) << label;
            EXPECT_FALSE(r.exact) << label;
        }
    }
    // Stopped before its first iteration, the search still takes every disc
    // (F5), though F4 and E5 also leave white without a move.
    std::atomic<bool> stop{true};
    SearchRequest request;
    request.position = *parsePosition("--X--X-X--X---XX---XX------XO-XXX-------X-X---O-----X--X---X---- X");
    request.stop = &stop;
    EXPECT_EQ(squareName(engine.search(request).move), "F5");
}
