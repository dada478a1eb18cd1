// The match between two NBoard engines: real games between two velk-engine
// processes, stand-in engines (shell scripts) that break the protocol or
// run past their clock, the game text with its clock, and the arithmetic of
// the Elo estimate. Every wait on an engine has the
// match's own deadline, which bounds each test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Position.h"
#include "engine/cli/Ggf.h"
#include "support/TestSupport.h"
#include "tools/match/CommandLine.h"
#include "tools/match/Elo.h"
#include "tools/match/Match.h"

using namespace velk;
using namespace velk::match;
using engine::Position;

namespace {

// One thread an engine: the tests run several games and test programs at once.
const std::vector<std::string> kVelkEngine{VELK_ENGINE_EXE, "--threads", "1"};

// Parses through readOpenings, the reader the match itself uses, so the text needs its line end
// and legal moves. The checks here are EXPECT because gtest's ASSERT can only return from a void
// function. A failed read therefore falls back to an empty opening and the test runs on.
Opening OpeningOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<Opening> openings;
    std::string error;
    EXPECT_TRUE(readOpenings(in, openings, error)) << error;
    return openings.empty() ? Opening{} : openings.front();
}

// A stand-in engine: answers pings as it should, and `onGo` to "go".
std::string FakeEngine(const TempFolder& folder, const std::string& onGo, const std::string& onStart = "") {
    // The two fragments are pasted into the script as shell code. onStart runs once before the
    // first command is read, and onGo runs inside the loop, where it can use $rest and $game. Each
    // "set" overwrites $game, so it holds only the latest one. Commands with no branch, and a
    // "set" or "ping" aside, print nothing.
    const std::string script = "#!/bin/sh\n" + onStart +
                               "\nwhile read -r command rest; do\n"
                               "  case \"$command\" in\n"
                               "    ping) echo \"pong $rest\" ;;\n"
                               "    set) game=\"$rest\" ;;\n"
                               "    go) " +
                               onGo +
                               " ;;\n"
                               "    quit) exit 0 ;;\n"
                               "  esac\n"
                               "done\n";
    folder.Write("engine.sh", script);
    std::filesystem::permissions(folder.Path("engine.sh"), std::filesystem::perms::owner_all);
    return folder.Path("engine.sh");
}

}  // namespace

// The eight opening moves leave 52 empties, and depth 1 keeps each answer quick, so the 10 s
// timeout only matters if an engine hangs.
TEST(Match, TwoVelkEnginesAtDepthOnePlayALegalGameToItsEnd) {
    NBoardPlayer black(kVelkEngine);
    NBoardPlayer white(kVelkEngine);
    GameLimits limits;
    limits.depth = 1;
    limits.timeout = 10;
    const Opening opening = OpeningOf("F5D6C3D3C4F4C5B3\n");
    const GameRecord r = playGame(black, white, opening, limits);
    ASSERT_FALSE(r.forfeit) << r.reason;
    EXPECT_EQ(black.name(), "Velk");

    // Replays the record from the starting position, which works because r.moves holds the opening
    // moves as well as the engines' answers. Checking gameOver before each move catches a game
    // that was carried on too long, and the check after the loop catches one that stopped early.
    Position p = Position::start();
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
        ASSERT_FALSE(engine::gameOver(p)) << "move " << i + 1 << " after the end";
        ASSERT_TRUE(engine::play(p, r.moves[i])) << "move " << i + 1 << " " << engine::squareName(r.moves[i]);
    }
    EXPECT_TRUE(engine::gameOver(p));
    // finalScore counts from the side to move, while blackScore is always black's view, so the
    // sign flips when the game ends with white to move.
    const int toMoveScore = engine::finalScore(p);
    EXPECT_EQ(r.blackScore, p.toMove == engine::Side::Black ? toMoveScore : -toMoveScore);
    // Adds up the moves the two engines answered themselves. The bound is well under the 52
    // empties, so it only shows that the engines, and not just the opening, made the game.
    EXPECT_GT(r.answers[0] + r.answers[1], 20);
    black.quit();
    white.quit();
}

TEST(Match, TheGameClockLimitsEachMoveOnTheTimeGiven) {
    // Without a clock the engine read, depth 60 would take far longer
    // than the timeout.
    MatchSettings settings;
    // Both sides run the same command, so neither the result nor the score is checked, only that
    // the games end without a forfeit.
    settings.first = settings.second = kVelkEngine;
    settings.openings = {OpeningOf("F5D6C5F4E3C6D3F6\n")};
    settings.limits.seconds = 0.02;
    settings.limits.timeout = 5;
    settings.jobs = 2;
    std::vector<GameReport> games;
    // One opening yields two games, one with each choice of colours. With two jobs they may run
    // side by side, and the callback appends to a plain vector without a lock, so it relies on
    // reports being delivered one at a time.
    const MatchTotals t = runMatch(settings, [&](const GameReport& g) { games.push_back(g); });
    ASSERT_EQ(games.size(), 2u);
    // forfeitBy is 0 when nobody forfeited, 1 for the first engine and 2 for the second.
    for (const auto& g : games) EXPECT_EQ(g.forfeitBy, 0) << g.reason;
    EXPECT_EQ(t.wins + t.draws + t.losses, 2);
    EXPECT_GT(t.answers[0], 20);
}

// Each case breaks the protocol at a different point, and the reason must say which. A1 and PA are
// readable moves that the position does not allow, while Z9 is no square at all and so counts as
// out of protocol. The greeting is printed before any command is read, which is why its reason
// begins with "before the game".
TEST(Match, AnEngineThatBreaksTheProtocolLosesEveryGameWithTheReason) {
    struct Case {
        const char* name;
        std::string onGo;
        std::string onStart;
        std::string reason;
        double timeout = 10;  // the stand-ins that answer do so at once
    };
    const std::vector<Case> cases = {
        {"garbage", "echo 'hello there'", "", "out of protocol: \"hello there\" where a move was due"},
        {"illegal move", "echo '=== A1/0.00/0.1'", "", "it played A1, which is not legal there"},
        {"pass with moves", "echo '=== PA'", "", "it played PA, which is not legal there"},
        {"unreadable move", "echo '=== Z9'", "", "out of protocol: \"=== Z9\""},
        {"crash", "exit 3", "", "the engine ended (exit status 3) before it answered go"},
        {"silence", ":", "", "no answer to go within 0.3 s", 0.3},
        {"greeting", ":", "echo 'Welcome!'", "before the game: out of protocol: \"Welcome!\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MatchSettings settings;
        settings.first = {FakeEngine(folder, c.onGo, c.onStart)};
        settings.second = kVelkEngine;
        settings.openings = {OpeningOf("F5D6C3D3C4F4C5B3\n")};
        // The limits hold for both engines, so the real opponent also plays at depth 1 and has to
        // answer within the case's timeout, even the 0.3 s one.
        settings.limits.depth = 1;
        settings.limits.timeout = c.timeout;
        std::vector<std::string> lines;
        const MatchTotals t = runMatch(settings, [&](const GameReport& g) { lines.push_back(gameLine(g)); });
        // Both games: the engine was killed after the first and started anew.
        EXPECT_EQ(t.losses, 2);
        // Index 0 counts the first engine's forfeits and index 1 the second's. A forfeit is also
        // counted as a loss, so both totals are 2 for the same two games.
        EXPECT_EQ(t.forfeits[0], 2);
        EXPECT_EQ(t.forfeits[1], 0);
        ASSERT_EQ(lines.size(), 2u);
        for (const auto& line : lines) {
            // The result in a game line is told from the first engine's side whichever colour it
            // had, so both lines read "loss".
            EXPECT_NE(line.find("loss, first forfeits"), std::string::npos) << line;
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        }
    }
}

// Two openings with two games each make four games. The second engine's program does not exist, so
// every game is decided before a move is played, and the count of 4 shows that the failed start is
// reported anew for each game instead of ending the match.
TEST(Match, AnEngineThatCannotStartLosesAndTheMatchGoesOn) {
    MatchSettings settings;
    settings.first = kVelkEngine;
    settings.second = {"/nonexistent/velk-engine", "--threads", "4"};
    settings.openings = {OpeningOf("F5D6C3D3C4F4C5B3\n"), OpeningOf("F5F6E6F4E3C5C4E7\n")};
    settings.limits.depth = 1;
    settings.limits.timeout = 10;
    std::vector<std::string> lines;
    const MatchTotals t = runMatch(settings, [&](const GameReport& g) { lines.push_back(gameLine(g)); });
    EXPECT_EQ(t.wins, 4);
    EXPECT_EQ(t.forfeits[1], 4);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("win, second forfeits before the game: cannot start \"/nonexistent/velk-engine\": "
                            "No such file or directory"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(summaryText(t).find("4 games: first won 4, drew 0, lost 0, score 100.0%"), std::string::npos)
        << summaryText(t);
}

TEST(Match, AnEngineThatRunsPastItsGameClockLosesOnTimeAndTheMatchGoesOn) {
    // 52 empties: 26 moves each on 0.01 s, a 0.26 s clock. The stand-in
    // plays black's first legal move, late or never.
    Position p = Position::start();
    const Opening opening = OpeningOf("F5D6C3D3C4F4C5B3\n");
    for (int m : opening.moves) engine::play(p, m);
    const std::string move = engine::squareName(std::countr_zero(engine::legalMoves(p)));
    for (const std::string& onGo : {"sleep 0.5; echo '=== " + move + "'", std::string(":")}) {
        SCOPED_TRACE(onGo);
        TempFolder folder;
        MatchSettings settings;
        // The stand-in is black in both games: first in the first game,
        // second in the other.
        settings.first = settings.second = {FakeEngine(folder, onGo)};
        settings.openings = {opening};
        settings.limits.clockSeconds = 0.01;
        std::vector<std::string> lines;
        const MatchTotals t = runMatch(settings, [&](const GameReport& g) { lines.push_back(gameLine(g)); });
        ASSERT_EQ(lines.size(), 2u);
        // The opening has eight moves, so the first move asked of an engine is number 9. Black
        // loses both games, which makes the first engine lose one and win the other.
        EXPECT_NE(lines[0].find("loss, first loses on time at move 9: "), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("win, second loses on time at move 9: "), std::string::npos) << lines[1];
        for (const auto& line : lines) EXPECT_NE(line.find(" s used of its 0.260 s clock"), std::string::npos) << line;
        EXPECT_EQ(t.timeLosses[0], 1);
        EXPECT_EQ(t.timeLosses[1], 1);
        // A loss on time is kept apart from a forfeit: it raises timeLosses and leaves both
        // forfeit counts at zero.
        EXPECT_EQ(t.forfeits[0] + t.forfeits[1], 0);
        EXPECT_NE(summaryText(t).find("lost on time: first 1, second 1"), std::string::npos) << summaryText(t);
    }
}

// The game text has a single TI clock for two sides that may have different amounts. In the
// seven-move case 53 empties remain, 27 moves for white and 26 for black, or 2.7 s and 2.6 s at
// 0.1 s a move. TI carries the larger, and the 0.1 s black lacks is written as time spent on C5,
// so a reader that subtracts move times finds 2.6 s.
TEST(Match, TheGameOnAClockTellsEachSideItsOwnTimeLeft) {
    const struct {
        const char* opening;
        double black, white;  // the clocks at the opening's end
        const char* clockText;
        const char* openingEnd;
    } cases[] = {
        {"F5D6C3D3C4F4C5B3", 2.6, 2.6, "TI[0:02.60]", "B[F5]W[D6]B[C3]W[D3]B[C4]W[F4]B[C5]W[B3]"},
        // White to move with 27 moves to come, black with 26: black's
        // smaller clock is written on its last opening move.
        {"F5D6C3D3C4F4C5", 2.6, 2.7, "TI[0:02.70]", "W[F4]B[C5//0.100]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening);
        const Opening opening = OpeningOf(std::string(c.opening) + "\n");
        GameClock clock(opening.moves, 0.1);
        EXPECT_NEAR(clock.start(engine::Side::Black), c.black, 1e-9);
        EXPECT_NEAR(clock.start(engine::Side::White), c.white, 1e-9);
        Position p = Position::start();
        for (int m : opening.moves) engine::play(p, m);
        std::vector<int> moves = opening.moves;
        // Times that round away to nothing one by one must still add up.
        double used[2] = {0, 0};
        // With turns alternating, each side spends 0.1234 s once and 0.0004 s five times, 0.1254 s
        // in all. Rounding every move alone to milliseconds would write 0.123 and five zeros,
        // losing 0.0024 s, which is more than the 0.001 s allowed below.
        for (int i = 0; i < 12; ++i) {
            const double seconds = i < 2 ? 0.1234 : 0.0004;
            used[p.toMove == engine::Side::Black ? 0 : 1] += seconds;
            const int move = std::countr_zero(engine::legalMoves(p));
            clock.record(p.toMove, seconds);
            engine::play(p, move);
            moves.push_back(move);
        }
        const std::string text = clock.ggf(moves);
        EXPECT_NE(text.find(c.clockText), std::string::npos) << text;
        EXPECT_NE(text.find(c.openingEnd), std::string::npos) << text;
        EXPECT_NE(text.find("//0.123]"), std::string::npos) << text;
        // Reads the text back with the engine's own parser, so the check covers what an engine
        // would make of it: the same position, and each side's time left to within a millisecond.
        // The clock object itself is held to 1e-9 because it must not round.
        engine::cli::GgfError error;
        const auto game = engine::cli::parseGgf(text, error);
        ASSERT_TRUE(game) << error.message << "\n" << text;
        EXPECT_EQ(game->position, p);
        EXPECT_NEAR(game->secondsLeft(engine::Side::Black), c.black - used[0], 0.001) << text;
        EXPECT_NEAR(game->secondsLeft(engine::Side::White), c.white - used[1], 0.001) << text;
        EXPECT_NEAR(clock.left(engine::Side::Black), c.black - used[0], 1e-9);
        EXPECT_NEAR(clock.left(engine::Side::White), c.white - used[1], 1e-9);
    }
}

TEST(Match, TimeOddsGiveTheFirstEngineMoreTimeWhicheverColourItPlays) {
    // The stand-in answers "go" with the clock of the game it was sent,
    // which the match prints as the reason it loses. 52 empties: 26 moves
    // of black to come, at 1 s a move, three times that for the first.
    TempFolder folder;
    MatchSettings settings;
    // The sed command cuts out what stands between the brackets of TI in the last "set" received,
    // so the game has to be the last thing set before "go". A time is not a readable move, so the
    // match forfeits the engine and quotes its line.
    settings.first = settings.second = {
        FakeEngine(folder, "echo \"=== $(echo \"$game\" | sed -n 's/.*TI\\[\\([^]]*\\)\\].*/\\1/p')\"")};
    settings.openings = {OpeningOf("F5D6C3D3C4F4C5B3\n")};
    settings.limits.seconds = 1;
    settings.firstTimeOdds = 3;
    std::vector<GameReport> games;
    runMatch(settings, [&](const GameReport& g) { games.push_back(g); });
    ASSERT_EQ(games.size(), 2u);
    // As black the first engine gets 26 moves at 1 s times 3, which is 78 s or 1:18.00. In the
    // other game the second engine is black and gets the plain 26 s, so the odds follow the engine
    // and not the colour.
    EXPECT_EQ(games[0].forfeitBy, 1);
    EXPECT_NE(games[0].reason.find("\"=== 1:18.00\""), std::string::npos) << games[0].reason;
    EXPECT_EQ(games[1].forfeitBy, 2);
    EXPECT_NE(games[1].reason.find("\"=== 0:26.00\""), std::string::npos) << games[1].reason;
    GameLimits limits;
    limits.seconds = 1;
    // The deadline grows with the odds too: going from 1 to 3 at 1 s a move adds 4 s, two for each
    // extra second. Taking the difference cancels any fixed part.
    EXPECT_DOUBLE_EQ(limits.moveTimeout(0, 3) - limits.moveTimeout(0, 1), 4.0);
}

TEST(Match, OpeningsAreReadOneALineAndABadLineIsNamed) {
    {
        // Comment lines and blank lines give no opening, a carriage return before the line end is
        // dropped, and moves may be in lower case with spaces between them.
        std::istringstream in("; comment\n\nF5D6C3D3\r\nf5 f6 e6 f4\n");
        std::vector<Opening> openings;
        std::string error;
        ASSERT_TRUE(readOpenings(in, openings, error)) << error;
        ASSERT_EQ(openings.size(), 2u);
        EXPECT_EQ(openings[1].moves.size(), 4u);
        EXPECT_EQ(openings[1].moves[0], *engine::parseMove("F5"));
    }
    // The second line fails in four ways: a square played twice, a letter without its digit, a
    // pass while moves exist, and squares off the board. The good first line shows that the number
    // in the message counts lines of the text.
    for (const char* bad : {"F5D6\nF5F5\n", "F5D6\nF5D\n", "F5D6\nF5PA\n", "F5D6\nZ9Z9\n"}) {
        std::istringstream in(bad);
        std::vector<Opening> openings;
        std::string error;
        EXPECT_FALSE(readOpenings(in, openings, error)) << bad;
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
    // A text that holds only comments is an error, so a match cannot begin without an opening.
    std::istringstream empty("; nothing\n");
    std::vector<Opening> openings;
    std::string error;
    EXPECT_FALSE(readOpenings(empty, openings, error));
}

TEST(Match, TheGameIsSentWithItsPassesAndAClockInMinutesAndSeconds) {
    // 75.5 s is written as one minute and 15.50 s. The moves follow straight after the board's
    // closing bracket with colours alternating from black, and a clock of 0 leaves TI out
    // altogether.
    const std::string ggf = ggfText({*engine::parseMove("F5"), *engine::parseMove("D6")}, 75.5);
    EXPECT_NE(ggf.find("TI[1:15.50]"), std::string::npos) << ggf;
    EXPECT_NE(ggf.find("*]B[F5]W[D6];)"), std::string::npos) << ggf;
    EXPECT_EQ(ggfText({}, 0).find("TI["), std::string::npos);
    // Black has no move after C1; white plays on.
    Position p = Position::start();
    std::vector<int> moves;
    // The pass is a move of its own in the list, which keeps the colours alternating. Playing the
    // moves as well proves the pass is legal at that point.
    for (const char* m : {"D3", "C3", "B3", "B2", "F5", "A3", "A1", "C1", "PA"}) {
        moves.push_back(*engine::parseMove(m));
        ASSERT_TRUE(engine::play(p, moves.back())) << m;
    }
    EXPECT_NE(ggfText(moves, 0).find("B[A1]W[C1]B[PA];)"), std::string::npos) << ggfText(moves, 0);
    // The start has 60 empties, so each side is given time for 30 moves, 15 s here.
    EXPECT_NEAR(clockFor(Position::start(), 0.5), 0.5 * 30, 1e-9);
}

TEST(Match, EngineLinesAreReadByTheirFirstWord) {
    using Kind = EngineLine::Kind;
    const struct {
        const char* line;
        Kind kind;
        // The defaults are checked as well: a row that leaves out text or move requires those
        // fields to stay empty and -1.
        std::string text = "";
        int move = -1;
    } cases[] = {
        {"pong 12", Kind::Pong, "12"},
        {"=== F5/-1.00/0.3", Kind::Move, "", *engine::parseMove("F5")},
        {"=== d3", Kind::Move, "", *engine::parseMove("D3")},
        {"=== PA", Kind::Move, "", engine::kPass},
        {"set myname Velk", Kind::Name, "Velk"},
        {"status Velk is thinking", Kind::Other},
        {"nodestats 1234 0.1", Kind::Other},
        {"search F5D6 1.00 0 12 Velk", Kind::Other},
        {"", Kind::Other},
        {"=== ", Kind::Garbage},
        {"=== Z9/0.0", Kind::Garbage},
        {"hello", Kind::Garbage},
        {"pongs", Kind::Garbage},
    };
    // The first word must match whole, so "pongs" is garbage although it begins with "pong". After
    // "===" a readable square or PA is needed, and what follows the slash is not part of the move.
    // An empty line is harmless and counts as Other.
    for (const auto& c : cases) {
        const EngineLine l = classifyEngineLine(c.line);
        EXPECT_EQ(l.kind, c.kind) << c.line;
        EXPECT_EQ(l.text, c.text) << c.line;
        EXPECT_EQ(l.move, c.move) << c.line;
    }
}

TEST(Match, CommandLinesAreSplitIntoWordsWithQuotes) {
    // Quotes group characters without ending a word, so x'y z'w is the one word "xy zw". A pair of
    // empty quotes still makes a word, an empty one, and a backslash keeps the next quote or space
    // literal.
    const struct {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"build/main/velk-engine", {"build/main/velk-engine"}},
        {"  velk-engine   --threads 4 ", {"velk-engine", "--threads", "4"}},
        {"'/tmp/my engine/run' -x", {"/tmp/my engine/run", "-x"}},
        {"\"a \\\"b\\\" c\" d\\ e", {"a \"b\" c", "d e"}},
        {"x'y z'w \"\"", {"xy zw", ""}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto words = splitCommandLine(c.text, error);
        ASSERT_TRUE(words) << c.text << ": " << error;
        EXPECT_EQ(*words, c.words) << c.text;
    }
    // Text without a single word is refused just as an unclosed quote is, since there would be no
    // program to start.
    for (const char* bad : {"", "   ", "engine 'open", "engine \"open"}) {
        std::string error;
        EXPECT_FALSE(splitCommandLine(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(Match, EloAndItsIntervalFollowTheTrinomialScore) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The expected bounds are the score plus and minus 1.96 standard errors, turned into Elo by
    // 400 log10(s / (1 - s)). For 10 wins and 10 losses the error is 0.5 / sqrt(20) = 0.1118, the
    // upper score 0.7191 and its Elo 163.32. With ten draws the deviation falls to 0.3536 and the
    // bound to 111.33. When all results are equal the spread is zero and both bounds meet the
    // estimate.
    const struct {
        int wins, draws, losses;
        double score, elo, low, high;
    } cases[] = {
        {10, 0, 10, 0.5, 0, -163.32, 163.32},
        {5, 10, 5, 0.5, 0, -111.33, 111.33},  // draws narrow the interval
        {0, 20, 0, 0.5, 0, 0, 0},
        {15, 0, 5, 0.75, 190.85, 42.05, 477.30},
        {6, 3, 1, 0.75, 190.85, 29.33, 542.77},
        {9, 0, 1, 0.9, 381.70, 158.98, inf},  // the interval clamped at a score of 1
        {1, 0, 9, 0.1, -381.70, -inf, -158.98},
        {20, 0, 0, 1.0, inf, inf, inf},
        {0, 0, 3, 0.0, -inf, -inf, -inf},
    };
    // Infinities are compared for equality, sign included, because inf minus inf is NaN and would
    // fail any tolerance test.
    auto near = [](double actual, double expected) {
        return std::isinf(expected) ? actual == expected : std::abs(actual - expected) < 0.01;
    };
    for (const auto& c : cases) {
        const auto e = estimateElo(c.wins, c.draws, c.losses);
        ASSERT_TRUE(e);
        SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.draws) + "/" + std::to_string(c.losses));
        EXPECT_DOUBLE_EQ(e->score, c.score);
        EXPECT_TRUE(near(e->elo, c.elo)) << e->elo;
        EXPECT_TRUE(near(e->low, c.low)) << e->low;
        EXPECT_TRUE(near(e->high, c.high)) << e->high;
    }
    // Without games there is no score to convert, so the result is empty rather than an Elo of
    // zero.
    EXPECT_FALSE(estimateElo(0, 0, 0));
    MatchTotals t;
    t.wins = 10;
    t.losses = 10;
    EXPECT_NE(summaryText(t).find("Elo difference (first - second): +0.0, 95% interval [-163.3, +163.3]"),
              std::string::npos)
        << summaryText(t);
}
