// The computer's turn without a window: squares and positions handed to the
// engine, the texts of its results, the limits of a move, and the turn
// itself (book, pass, engine, stop, game clock, suggestion), with a scripted
// search or the engine kept shallow.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Game.h"
#include "core/Notation.h"
#include "engine/Engine.h"
#include "shell/Analysis.h"
#include "shell/ComputerTurn.h"
#include "shell/Settings.h"
#include "shell/StringTable.h"
#include "shell/ThinkingClock.h"
#include "support/ArchiveWriter.h"
#include "support/ScriptedSearch.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

namespace eng = velk::engine;

TEST(EngineSquares, CornersCentreAndEverySquareBack) {
    struct Cas {
        int board;
        int engine;
    };
    // Board squares are ten times the row plus the column, both counted from 1; engine squares run
    // from 0 to 63 row by row. So 56 is row 5, column 6, and gives (5 - 1) * 8 + (6 - 1) = 37, the
    // square F5.
    const Cas cases[] = {{11, 0}, {18, 7}, {81, 56}, {88, 63}, {56, 37}, {44, 27}};
    for (const Cas& c : cases) {
        SCOPED_TRACE(c.board);
        EXPECT_EQ(EngineSquare(c.board), c.engine);
        EXPECT_EQ(BoardSquare(c.engine), c.board);
        EXPECT_EQ(eng::squareName(c.engine), TexteCase(c.board));
    }
    for (int e = 0; e < 64; ++e) EXPECT_EQ(EngineSquare(BoardSquare(e)), e) << e;
    // Except for -5, these lie on the border around the 8 by 8 board, where the row or the column
    // is 0 or 9. A plain range test from 11 to 88 would wrongly let 19 through.
    for (int s : {0, 10, 19, 89, 90, -5}) EXPECT_EQ(EngineSquare(s), -1) << s;
    // A pass and the absence of a move must stay distinct on the way back: 0 is a pass, which a
    // game can play, while -1 leaves nothing to play.
    EXPECT_EQ(BoardSquare(eng::kPass), 0);
    EXPECT_EQ(BoardSquare(eng::kNoMove), -1);
    EXPECT_EQ(BoardSquare(65), -1);
}

TEST(EngineSquares, PositionsAgreeWithTheBoardsRules) {
    CurrentGame start;
    EXPECT_EQ(EnginePosition(start.board, kNoir), eng::Position::start());
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        CurrentGame g;
        for (std::uint8_t m : PartieAuHasard(seed, 30 + static_cast<int>(seed))) ASSERT_TRUE(g.JoueCoupPartie(m));
        // The side to move is asked of the game, not worked out from the parity of the move count,
        // because a pass can shift the alternation.
        const Colour c = g.CoulTrait();
        const eng::Position p = EnginePosition(g.board, c);
        EXPECT_EQ(p.toMove, c == kNoir ? eng::Side::Black : eng::Side::White);
        eng::Bitboard attendus = 0;
        // The range also crosses border squares such as 19 and 20, for which EngineSquare gives
        // -1. CoupLegal is asked first, so that only squares it accepts are turned into bits.
        for (int s = 11; s <= 88; ++s)
            if (CoupLegal(g.board, s, c)) attendus |= eng::bit(EngineSquare(s));
        EXPECT_EQ(eng::legalMoves(p), attendus);
        // Both differences are taken from the side to move, so the sign turns round when White is
        // to play.
        EXPECT_EQ(eng::discDifference(p), CompteCouleur(g.board, c) - CompteCouleur(g.board, Adversaire(c)));
    }
}

TEST(AnalysisTexts, ScoresLinesAndIterations) {
    EXPECT_EQ(TexteScore(6, false), "+6");
    EXPECT_EQ(TexteScore(-4, false), "-4");
    // Zero carries a plus sign too, so that a score shows a sign whatever its value; the equals
    // sign in front marks an exact one.
    EXPECT_EQ(TexteScore(0, false), "+0");
    EXPECT_EQ(TexteScore(12, true), "=+12");
    EXPECT_EQ(TexteScore(-2, true), "=-2");
    const int f5 = EngineSquare(56), d6 = EngineSquare(64), c3 = EngineSquare(33);
    EXPECT_EQ(TexteLigneMoteur({f5, d6, eng::kPass, c3}), "F5 D6 -- C3");
    EXPECT_EQ(TexteLigneMoteur({}), "");

    StringTable t;
    LangueFR(t);
    eng::Progress p;
    p.depth = 14;
    p.score = 6;
    p.line = {f5, d6, c3};
    EXPECT_EQ(LigneIteration(p, t), "Prof. 14 : +6 F5 D6 C3");
    p.exact = true;
    p.depth = 20;
    p.score = -2;
    EXPECT_EQ(LigneIteration(p, t), "Prof. 20 : =-2 F5 D6 C3");
    LangueEN(t);
    // With no line to show, the text must end right after the score, without a trailing space.
    p.line.clear();
    EXPECT_EQ(LigneIteration(p, t), "Depth 20 : =-2");
}

TEST(AnalysisTexts, EvaluationRowsAreTheBestMovesAsked) {
    const int f5 = EngineSquare(56), d6 = EngineSquare(64), c3 = EngineSquare(33), e6 = EngineSquare(65);
    eng::SearchResult r;
    r.best = {{f5, 6, true, {f5, d6, c3}},
              {e6, 2, false, {e6}},
              {c3, -4, false, {c3, eng::kPass, d6}},
              {d6, -8, false, {d6, f5}}};
    // The first square of a move's line is the move itself, so it goes to the first column and is
    // left out of the third: F5 D6 C3 becomes "F5" and "D6 C3", and E6 alone leaves an empty text.
    // Three rows are asked, so the fourth move, D6, is dropped.
    EXPECT_EQ(LignesEvaluation(r, 3),
              (std::vector<LigneEvaluation>{{"F5", "=+6", "D6 C3"}, {"E6", "+2", ""}, {"C3", "-4", "-- D6"}}));
    EXPECT_EQ(LignesEvaluation(r, 5).size(), 4u) << "no more rows than moves found";
    r.best = {{eng::kNoMove, 0, true, {}}};
    EXPECT_TRUE(LignesEvaluation(r, 3).empty()) << "a finished game has no move";
}

TEST(MoveLimits, LevelAndTimeComeFromTheSettings) {
    Settings s;
    struct Cas {
        const char* what;
        int typNiv;
        int fixCp;
        int tempsRestant;
        double seconds;  // -1: a shallow search at once
    };
    // TypNiv picks the rule: 0 takes FixCp seconds, 1 shares out the game clock, 2 sets no limit,
    // written as 0 seconds. The last two rows keep FixCp at 25 to show that it is ignored there.
    const Cas cases[] = {
        {"fixed 25 s", 0, 25, 1500, 25}, {"fixed 1 s", 0, 1, 1500, 1},         {"fixed 0: at once", 0, 0, 1500, -1},
        {"unlimited", 2, 25, 1500, 0},   {"global clock spent", 1, 25, 0, -1},
    };
    for (const Cas& c : cases) {
        SCOPED_TRACE(c.what);
        s.TypNiv = static_cast<std::uint8_t>(c.typNiv);
        s.FixCp = static_cast<std::int16_t>(c.fixCp);
        const eng::Limits l = LimitesDuCoup(s, c.tempsRestant, 40);
        // Since 0 seconds means no limit, a move that has no time left must get a small positive
        // time, with a depth of 2 at most; passing the 0 on would let the search run on.
        if (c.seconds < 0) {
            EXPECT_GT(l.seconds, 0);
            EXPECT_LT(l.seconds, 1);
            EXPECT_LE(l.maxDepth, 2);
            EXPECT_GE(l.exactFromEmpties, 0);
        } else {
            EXPECT_EQ(l.seconds, c.seconds);
        }
    }
    // The global clock: a share of what is left, never all of it.
    s.TypNiv = 1;
    for (int restant : {1, 5, 60, 1500}) {
        SCOPED_TRACE(restant);
        const eng::Limits l = LimitesDuCoup(s, restant, 30);
        EXPECT_GT(l.seconds, 0);
        EXPECT_LT(l.seconds, restant);
        EXPECT_EQ(l.seconds, eng::timeForMove(restant, 30));
    }
    const eng::Level niveaux[] = {eng::Level::Expert, eng::Level::Confirmed, eng::Level::Beginner};
    for (int n = 0; n < 3; ++n) {
        s.TypJeu = static_cast<std::uint8_t>(n);
        EXPECT_EQ(LimitesDuCoup(s, 600, 40).level, niveaux[n]) << n;
    }

    // The evaluation plays at full strength whatever the level.
    CurrentGame g = PartieJouee("F5D6");
    // TypJeu is still 2, the beginner level, from the loop above, which is what gives the Expert
    // check below its meaning.
    s.TypNiv = 0;
    s.FixCp = 7;
    const eng::SearchRequest r = RequeteEvaluation(g, s, 4);
    EXPECT_EQ(r.bestMoves, 4);
    EXPECT_EQ(r.limits.level, eng::Level::Expert);
    EXPECT_EQ(r.limits.seconds, 7);
    EXPECT_EQ(r.position, EnginePosition(g.board, kNoir));
    // The number of moves asked is held between 2 and 5: 4 stays as it is, 9 becomes 5 and 0
    // becomes 2.
    EXPECT_EQ(RequeteEvaluation(g, s, 9).bestMoves, 5);
    EXPECT_EQ(RequeteEvaluation(g, s, 0).bestMoves, 2);
}

// Runs a turn with a scripted search and a hand-driven clock, so that texts, limits and times can
// be checked exactly. The search is declared before the analysis and is therefore destroyed after
// it.
class Turn : public ::testing::Test {
protected:
    Turn() {
        LangueFR(strings);
        clock.ticks = [this] { return now; };
        analysis.cherche = search.Searcher();
    }
    // The turn as the main window runs it, the engine's thread waited for.
    ComputerTurn::Decision Joue(CurrentGame& g) {
        // Debut settles a book move or a pass by itself, and the turn is then over. Only the
        // Moteur decision needs CoupOrdi, then Suivi to collect the log lines, then Fin to take
        // the move.
        const ComputerTurn::Decision d = turn.Debut(g, book, rng, strings);
        if (d != ComputerTurn::Decision::Moteur) return d;
        turn.CoupOrdi(analysis, g, settings, strings, clock, 99, [this] { ++notifications; });
        analysis.Attend();
        EXPECT_TRUE(turn.Suivi(analysis, strings, settings.Bavard));
        // The clock moves on by 7400 ticks between CoupOrdi and Fin, so the turn measures 7.4
        // seconds without the test waiting for them.
        now += 7400;
        turn.Fin(analysis, g, settings, strings, clock);
        return d;
    }

    StringTable strings;
    Settings settings;
    ListeBiblio book;
    std::mt19937 rng{7};
    std::uint32_t now = 1000;
    ThinkingClock clock;
    ScriptedSearch search;
    // Atomic because the callback that counts may run on the engine's thread while the test reads
    // it.
    std::atomic<int> notifications{0};
    Analysis analysis;
    ComputerTurn turn;
};

TEST_F(Turn, TheBookAnswersFirst) {
    CurrentGame g = PartieJouee("F5");
    EXPECT_EQ(Joue(g), ComputerTurn::Decision::Biblio);
    // White has three replies to F5: D6 (64), F6 (66) and F4 (46). The book may pick either of the
    // first two.
    EXPECT_TRUE(turn.Coup() == 64 || turn.Coup() == 66) << turn.Coup();
    // The literals are Latin-1 and cut after \xE9 because the b that follows is a hexadecimal
    // digit and would be read as part of the escape.
    EXPECT_EQ(turn.Journal(), (std::vector<std::string>{"Coups possibles :3",
                                                        "Biblioth\xE8que de d\xE9"
                                                        "buts"}));
    EXPECT_TRUE(search.Requests().empty()) << "the engine was not asked";
    EXPECT_EQ(turn.Suggestion(), 0);
}

TEST_F(Turn, ThePassNeedsNeitherBookNorEngine) {
    CurrentGame g;
    g.startPosition =
        BoardFromPicture("XO......\n........\n........\n........\n........\n........\n........\n........");
    g.startColour = kBlanc;
    // Setting startPosition does not touch the board; PartRestore rebuilds it from there. White
    // cannot enclose the disc in the corner A1, while Black could still play C1, so this is a pass
    // and not the end of the game.
    g.PartRestore();
    EXPECT_EQ(Joue(g), ComputerTurn::Decision::Passe);
    EXPECT_EQ(turn.Coup(), 0);
    EXPECT_EQ(turn.Journal(), (std::vector<std::string>{"Coups possibles :0"}));
    EXPECT_TRUE(search.Requests().empty());
}

TEST_F(Turn, OutOfTheBookTheEngineChoosesAndSuggestsTheReply) {
    CurrentGame g = PartieJouee("F5F6");
    settings.TypJeu = 1;
    eng::Progress p;
    p.depth = 4;
    p.score = 6;
    // The log prints this line as it is given, so it need not be playable: E4 is a centre square,
    // occupied from the start.
    p.line = {EngineSquare(45), EngineSquare(33)};
    search.iterations = {p};
    const std::int16_t avant = g.tempsRestant;
    EXPECT_EQ(Joue(g), ComputerTurn::Decision::Moteur);
    EXPECT_FALSE(turn.Pense());
    EXPECT_EQ(notifications, 2) << "one iteration and the answer";
    // The scripted search answers the first legal move in square order.
    Square premier = 0;
    for (int s = 11; s <= 88 && !premier; ++s)
        if (g.CoupLegal(s, kNoir)) premier = static_cast<Square>(s);
    EXPECT_EQ(turn.Coup(), premier);
    // The move is played on a copy, because the request is compared below with the board as it was
    // before the move.
    CurrentGame apres = g;
    ASSERT_TRUE(apres.JoueCoupPartie(premier));
    EXPECT_GT(turn.Suggestion(), 0);
    EXPECT_TRUE(apres.CoupLegal(turn.Suggestion(), kBlanc)) << "a reply for the user";
    EXPECT_EQ(turn.Journal(),
              (std::vector<std::string>{"Coups possibles :" + std::to_string(g.NbCoupsLegaux(kNoir)),
                                        "Biblioth\xE8que de d\xE9"
                                        "buts",
                                        "Analyse: Confirm\xE9", "Prof. 4 : +6 E4 C3", "Positions : 1234"}));
    ASSERT_EQ(search.Requests().size(), 1u);
    const eng::SearchRequest r = search.Requests()[0];
    EXPECT_EQ(r.position, EnginePosition(g.board, kNoir));
    EXPECT_EQ(r.limits.level, eng::Level::Confirmed);
    EXPECT_EQ(r.limits.seconds, 25) << "FixCp seconds a move";
    EXPECT_EQ(r.seed, 99u);
    EXPECT_EQ(g.tempsRestant, avant) << "the game clock counts only in the global-time mode";
    EXPECT_TRUE(analysis.StopCalcul) << "set once the computation ended";
}

TEST_F(Turn, WithoutBavardTheLogKeepsItsOwnLinesOnly) {
    CurrentGame g = PartieJouee("F5F6");
    settings.Bavard = false;
    // Three reports are made, yet neither they nor the count of positions may reach the log; its
    // three lines are the number of moves, the book and the level.
    search.iterations.resize(3);
    Joue(g);
    EXPECT_EQ(turn.Journal().size(), 3u);
    EXPECT_EQ(turn.Journal().back(), "Analyse: Expert");
}

TEST_F(Turn, TheStopFlagMakesTheEngineAnswerAtOnce) {
    CurrentGame g = PartieJouee("F5F6");
    search.waitForStop = true;
    settings.TypNiv = 2;
    ASSERT_EQ(turn.Debut(g, book, rng, strings), ComputerTurn::Decision::Moteur);
    // The steps are called one by one, since Joue would wait for a search that itself waits for
    // the stop flag.
    turn.CoupOrdi(analysis, g, settings, strings, clock, 1, {});
    EXPECT_TRUE(turn.Pense());
    EXPECT_FALSE(analysis.StopCalcul);
    EXPECT_FALSE(analysis.Fini());
    EXPECT_FALSE(turn.Suivi(analysis, strings, true));

    analysis.Arrete();
    analysis.Attend();
    EXPECT_TRUE(turn.Suivi(analysis, strings, true));
    turn.Fin(analysis, g, settings, strings, clock);
    EXPECT_GT(turn.Coup(), 0);
    EXPECT_TRUE(g.CoupLegal(turn.Coup(), kNoir));
    // The interruption is noted just before the last line of the log, and a stopped search still
    // gives a legal move.
    EXPECT_EQ(turn.Journal()[turn.Journal().size() - 2], "Calcul interrompu");
    EXPECT_EQ(search.Requests()[0].limits.seconds, 0) << "no limit: until exact or stopped";
}

TEST_F(Turn, TheGlobalClockLosesTheComputersThinkingTime) {
    settings.TypNiv = 1;
    struct Cas {
        int avant;
        int apres;  // 7.4 s of thinking count 7
    };
    // Seven seconds are taken off: 600 leaves 593, 8 leaves 1, and 5 stops at 0 instead of going
    // below it.
    for (const Cas& c : {Cas{600, 593}, Cas{8, 1}, Cas{5, 0}}) {
        SCOPED_TRACE(c.avant);
        CurrentGame g = PartieJouee("F5F6");
        g.tempsRestant = static_cast<std::int16_t>(c.avant);
        Joue(g);
        EXPECT_EQ(g.tempsRestant, c.apres);
        // Requests pile up over the three cases, so the last one belongs to this turn. Its limit
        // was set from the clock before the thinking time was taken off.
        const eng::SearchRequest r = search.Requests().back();
        EXPECT_GT(r.limits.seconds, 0);
        EXPECT_LT(r.limits.seconds, c.avant) << "never the whole clock";
    }
}

TEST_F(Turn, AbandonStopsTheEngineAndPlaysNothing) {
    CurrentGame g = PartieJouee("F5F6");
    search.waitForStop = true;
    turn.Debut(g, book, rng, strings);
    turn.CoupOrdi(analysis, g, settings, strings, clock, 1, {});
    // Neither Arrete nor Attend is called first: Abandon has to raise the flag and see the
    // computation ended by itself. The move is then -1, not 0, which would be a pass.
    turn.Abandon(analysis);
    EXPECT_FALSE(turn.Pense());
    EXPECT_EQ(turn.Coup(), -1);
    EXPECT_TRUE(analysis.StopCalcul);
    EXPECT_FALSE(analysis.EnCours());
}

TEST(TurnWithTheEngine, ShallowSearchesPlayLegalMovesToTheEnd) {
    StringTable strings;
    LangueFR(strings);
    Settings settings;
    settings.TypNiv = 2;  // no time limit: the bounds alone end every search
    ListeBiblio book;
    std::mt19937 rng{3};
    ThinkingClock clock;
    Analysis analysis;
    analysis.bornes = {2, 6, 1};
    ComputerTurn turn;
    CurrentGame g;
    int coups = 0;
    // One turn object plays both colours until neither can move. A pass also counts as a turn, and
    // the bound of 100 keeps a faulty game from looping for ever.
    while (g.NbCoupsLegaux(kNoir) + g.NbCoupsLegaux(kBlanc) > 0 && coups < 100) {
        ++coups;
        if (turn.Debut(g, book, rng, strings) == ComputerTurn::Decision::Moteur) {
            turn.CoupOrdi(analysis, g, settings, strings, clock, 5, {});
            // No Attend comes before Fin here, so the test relies on Fin to wait for the engine's
            // answer.
            turn.Fin(analysis, g, settings, strings, clock);
        }
        // A missing move, -1, is played as 0, a pass, while the message keeps the raw value.
        ASSERT_TRUE(g.JoueCoupPartie(std::max<int>(0, turn.Coup()))) << "move " << coups << ": " << turn.Coup();
    }
    EXPECT_EQ(g.NbCoupsLegaux(kNoir) + g.NbCoupsLegaux(kBlanc), 0);
    EXPECT_GE(g.moveCount, 30);
}

TEST(TurnWithTheEngine, TheSecondsOfAMoveAreKept) {
    StringTable strings;
    LangueFR(strings);
    Settings settings;
    settings.FixCp = 3;
    ListeBiblio book;
    std::mt19937 rng{3};
    ThinkingClock clock;
    Analysis analysis;
    analysis.bornes.tableMegabytes = 1;
    // Each look at the engine's clock finds it 50 ms later.
    std::atomic<int> regards{0};
    // Time depends only on the number of looks, not on the speed of the machine: 60 looks make 3
    // seconds.
    analysis.horloge = [&regards] { return 0.05 * ++regards; };
    ComputerTurn turn;
    CurrentGame g = PartieJouee("F5F6");
    ASSERT_EQ(turn.Debut(g, book, rng, strings), ComputerTurn::Decision::Moteur);
    turn.CoupOrdi(analysis, g, settings, strings, clock, 5, {});
    turn.Fin(analysis, g, settings, strings, clock);
    EXPECT_TRUE(g.CoupLegal(turn.Coup(), kNoir));
    // 3 / 0.05 is 60 looks, and 3 more are allowed for the first look, which starts the count, and
    // those made while the search ends.
    EXPECT_LE(regards, 3 / 0.05 + 3) << "no look at the clock long after the 3 seconds";
}

}  // namespace
