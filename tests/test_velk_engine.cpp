// velk-engine: the NBoard protocol session, the GGF games it is given, and
// the solve command, driven through string streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/cli/Ggf.h"
#include "engine/cli/NBoard.h"
#include "engine/cli/Solve.h"

using namespace velk;

using namespace velk::engine;
using namespace velk::engine::cli;

namespace {

// The protocol's own example game: F5 F6 D3 C5 E6 F7 E7 F4, black to move.
const std::string kExampleGame =
    "(;GM[Othello]PC[NBoard]DT[2014-02-21 20:52:27 GMT]PB[./mEdax]PW[chris]RE[?]TI[15:00]TY[8]"
    "BO[8 ---------------------------O*------*O--------------------------- *]"
    "B[F5]W[F6]B[D3]W[C5]B[E6]W[F7]B[E7]W[F4];)";

// getline yields no extra entry for the newline that ends the last line, so lines.back() is the
// last real line. Empty text gives an empty vector, on which front() and back() must not be
// called.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A carriage return before the newline would stay on the line, since getline splits at '\n'
    // alone.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Replays moves written as text to build the position a test expects, apart from the session or
// reader being tested. The start position is taken by value, so the caller's copy stays as it was.
Position Played(const std::vector<std::string>& moves, Position p = Position::start()) {
    for (const auto& m : moves) {
        const auto move = parseMove(m);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
        // A move that fails to parse is not played, and the loop goes on with the position
        // unchanged.
        EXPECT_TRUE(move && play(p, *move)) << m;
    }
    return p;
}

// The move of a "=== F5/-1.00/0.0" line, or nullopt when the line is not one.
std::optional<int> PlayedMove(const std::string& line) {
    // rfind with position 0 can match at the start of the string and nowhere else, so it is a
    // prefix test. The same form is used throughout these tests, with 0 as the wanted result.
    if (line.rfind("=== ", 0) != 0) return std::nullopt;
    // In "=== F5/-1.00/0.0" the slash is at index 6, so two characters are taken from index 4:
    // "F5". With no slash the count becomes huge and substr takes the rest of the line.
    return parseMove(line.substr(4, line.find('/') - 4));
}

// Turns a position into the value of a BO property. Black's X becomes *, the first 64 characters
// are kept as the squares, and the side to move is written anew from toMove in the property's own
// signs.
std::string BoardText(const Position& p) {
    std::string t = positionText(p);
    for (char& c : t) c = c == 'X' ? '*' : c;
    return "8 " + t.substr(0, 64) + " " + (p.toMove == Side::Black ? "*" : "O");
}

}  // namespace

TEST(NBoard, TheProtocolExampleAnswersPongAndALegalMove) {
    // The whole conversation is queued before the engine starts. It holds no quit, so runNBoard
    // has to return when the input runs out.
    std::istringstream in("nboard 2\nset game " + kExampleGame + "\nset depth 6\nping 1\ngo\n");
    std::ostringstream out;
    Engine engine(4, fastestInstructionSet(), 1);
    runNBoard(in, out, engine);

    const auto lines = Lines(out.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "set myname Velk");
    const auto pong = std::find(lines.begin(), lines.end(), "pong 1");
    ASSERT_NE(pong, lines.end());
    const auto answer =
        std::find_if(lines.begin(), lines.end(), [](const auto& l) { return PlayedMove(l).has_value(); });
    ASSERT_NE(answer, lines.end()) << out.str();
    // The ping was sent before go, so its pong has to come out before the move; a GUI can use that
    // order to tell which commands have been dealt with.
    EXPECT_LT(pong, answer);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("nodestats ", 0) == 0; }));

    // The example's eight moves are replayed here by hand, so the answer is judged against a
    // position that did not come from the GGF reader.
    const Position p = Played({"F5", "F6", "D3", "C5", "E6", "F7", "E7", "F4"});
    const int move = *PlayedMove(*answer);
    // This stops the test before bit() is given a number that is not a square.
    ASSERT_TRUE(move >= 0 && move < 64) << *answer;
    EXPECT_TRUE(legalMoves(p) & bit(move)) << *answer;
}

TEST(NBoard, SessionFollowsMovesAndAnswersEachCommand) {
    std::ostringstream out;
    Engine engine(4, fastestInstructionSet(), 1);
    NBoardSession session(engine, out);
    session.handle("nboard 2");
    session.handle("set depth 4");
    session.handle("set contempt 150");
    session.handle(
        "set game (;GM[Othello]PC[x]TY[8]BO[8 ---------------------------O*------*O--------------------------- *];)");
    // The first move carries two further fields after the square and the second is in lower case.
    // Both have to be read as plain moves, which the comparison with F5 D6 shows.
    session.handle("move F5/0.50/1.2");
    session.handle("move d6");
    ASSERT_TRUE(session.hasGame());
    EXPECT_EQ(session.position(), Played({"F5", "D6"}));
    // Depth and contempt were given before the game arrived, so these checks also show that set
    // game leaves both settings alone.
    EXPECT_EQ(session.depth(), 4);
    EXPECT_EQ(session.contempt(), 150);

    // Emptying the stream makes the checks that follow see the output of the next commands alone.
    out.str("");
    session.handle("hint 3");
    const auto lines = Lines(out.str());
    int searches = 0;
    for (const auto& l : lines) {
        if (l.rfind("search ", 0) != 0) continue;
        ++searches;
        // "search " is seven characters long, and the two after it are the square.
        const auto move = parseMove(l.substr(7, 2));
        ASSERT_TRUE(move) << l;
        EXPECT_TRUE(legalMoves(session.position()) & bit(*move)) << l;
    }
    // The number given to hint is an upper limit on the moves shown, so fewer than three are
    // accepted, but not none.
    EXPECT_GE(searches, 1);
    EXPECT_LE(searches, 3);
    EXPECT_EQ(lines.back(), "status Velk is waiting");

    out.str("");
    session.handle("learn");
    session.handle("ping 7");
    session.handle("some command of a later version");
    session.handle("ping");
    // Comparing the whole output shows that the unknown command printed nothing at all, and that a
    // ping without a number gets a bare pong.
    EXPECT_EQ(out.str(), "learned\npong 7\npong\n");

    out.str("");
    session.handle("analyze");
    const auto analysis = Lines(out.str());
    ASSERT_EQ(analysis.size(), 4u);  // the positions after 2, 1 and 0 moves, then the status
    EXPECT_EQ(analysis[0].rfind("analysis 2 ", 0), 0u);
    EXPECT_EQ(analysis[2].rfind("analysis 0 ", 0), 0u);

    // A move it cannot play is refused with a reason, and the GUI that
    // waits for an answer to "go" still gets one, from the position before.
    for (const char* bad : {"move A1", "move Z9", "move"}) {
        out.str("");
        session.handle(bad);
        ASSERT_TRUE(session.hasGame()) << bad;
        EXPECT_EQ(session.position(), Played({"F5", "D6"})) << bad;
        EXPECT_EQ(out.str().rfind("status Velk refuses the move", 0), 0u) << bad << ": " << out.str();
        session.handle("go");
        // The refusal is still in the stream, so the move is looked for from the end: it is the
        // last line but one. The index needs at least two lines, as size() - 2 is unsigned and
        // would wrap round.
        const auto answer = PlayedMove(Lines(out.str())[Lines(out.str()).size() - 2]);
        ASSERT_TRUE(answer) << bad << ": " << out.str();
        EXPECT_TRUE(legalMoves(session.position()) & bit(*answer)) << out.str();
    }
    // handle returns false to say that the session is over.
    EXPECT_FALSE(session.handle("quit"));
}

TEST(NBoard, BookPositionsAreAnsweredFromTheBookInEverySymmetry) {
    std::istringstream text("; a small book\r\nD6C3D3\r\nD6C5\r\nF6E6Z9F4\r\nD6\r\nF6E6\r\n");
    const OpeningLines book = OpeningLines::read(text);
    // The comment line is not counted. The line holding Z9 is, though it is kept just as far as F6
    // E6.
    EXPECT_EQ(book.lineCount(), 5u);
    // Book lines leave out the first move and take it to be F5, so their first entries are the
    // replies to it.
    const auto afterF5 = book.movesFor(Played({"F5"}));
    ASSERT_EQ(afterF5.size(), 2u);
    EXPECT_EQ(afterF5[0].move, *parseMove("D6"));  // the first line's first
    // D6C3D3, D6C5 and D6 all begin with D6, which makes three. F6 begins two lines and comes
    // second.
    EXPECT_EQ(afterF5[0].lines, 3);
    EXPECT_EQ(afterF5[1].move, *parseMove("F6"));
    EXPECT_TRUE(book.movesFor(Played({"F5", "F6", "E6"})).empty());  // Z9 ended that line
    // E6 is F5 seen in the A1-H8 diagonal: D6 comes back as F4.
    const auto afterE6 = book.movesFor(Played({"E6"}));
    ASSERT_FALSE(afterE6.empty());
    EXPECT_EQ(afterE6[0].move, *parseMove("F4"));
    // F4 is a legal reply to F5, but no line begins with it, so the book has nothing to say.
    EXPECT_TRUE(book.movesFor(Played({"F5", "F4"})).empty());

    std::ostringstream out;
    Engine engine(4, fastestInstructionSet(), 1);
    NBoardSession session(engine, out);
    // The book is handed over by address. It is declared before the session and so outlives it.
    session.setBook(&book);
    session.handle("set depth 4");
    session.handle("set game (;GM[Othello]B[C4]W[E3];)");  // F5 D6 in half a turn
    session.handle("go");
    // A book answer is the very first thing printed, with no line ahead of it.
    EXPECT_EQ(out.str().rfind("=== ", 0), 0u) << out.str();
    const auto move = PlayedMove(Lines(out.str()).front());
    ASSERT_TRUE(move);
    // C3 and C5 turned half round are F6 and F4; C3's line comes first.
    EXPECT_EQ(*move, *parseMove("F6")) << out.str();
    out.str("");
    session.handle("hint 5");
    const auto lines = Lines(out.str());
    // Five hints were asked for but the book knows two moves here, so there are two book lines and
    // one closing line, with no searched moves to fill up the number.
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0].rfind("book F6 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("book F4 ", 0), 0u) << lines[1];
}

// Installed, the engine finds the book where the install put it.
TEST(NBoard, TheBookIsLookedForBesideTheEngineThenWhereAnInstallPutsIt) {
    // An engine in /usr/games pairs with share/games under /usr. The other two take the share
    // folder beside the folder that holds the engine, so /usr/local/bin leads to /usr/local/share.
    const struct {
        const char *executable, *shared;
    } cases[] = {
        {"/usr/games/velk-engine", "/usr/share/games/velk/velk.BIB"},
        {"/usr/local/bin/velk-engine", "/usr/local/share/velk/velk.BIB"},
        {"/home/ana/velk/velk-engine", "/home/ana/share/velk/velk.BIB"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path exe = c.executable;
        const auto places = bookPlaces(exe);
        ASSERT_EQ(places.size(), 2u) << c.executable;
        // The order matters: a book beside the engine is to be tried before the installed one.
        EXPECT_EQ(places[0], exe.parent_path() / "velk.BIB") << c.executable;
        EXPECT_EQ(places[1], c.shared) << c.executable;
    }
}

TEST(NBoard, PassesAndAGivenStartPosition) {
    // White to move with no move: black's discs block every line.
    Position blocked;
    // Bits 0, 1 and 9 are A1, B1 and B2. Black's discs lie on the edge with no square beyond them,
    // so white cannot enclose either. Black can enclose B2, for instance from B1 by playing B3.
    blocked.black = bit(0) | bit(1);
    blocked.white = bit(9);
    blocked.toMove = Side::White;
    // These two check the set-up itself: the side to move is stuck while the other side, passed in
    // as the mover, has a move. So this is a pass and not the end of the game.
    ASSERT_EQ(legalMoves(blocked), 0u);
    ASSERT_NE(legalMoves(blocked.opponent(), blocked.mover()), 0u);

    const std::string start = "BO[" + BoardText(blocked) + "]";
    // The same two moves in three spellings. The middle one leaves the pass out, and the reader
    // has to put it in, since two moves are expected from all three.
    for (const std::string moves : {"W[PA]B[B3]", "B[B3]", "W[pass]B[b3//0.5]"}) {
        GgfError error;
        const auto game = parseGgf("(;GM[Othello]" + start + moves + ";)", error);
        ASSERT_TRUE(game) << moves << ": " << error.message;
        ASSERT_EQ(game->moves.size(), 2u) << moves;
        EXPECT_EQ(game->moves[0].move, kPass);
        EXPECT_EQ(game->start, blocked);
        Position expected = blocked;
        // The pass has to be played here too, because it hands the turn to black, who then plays
        // B3.
        play(expected, kPass);
        play(expected, *parseMove("B3"));
        EXPECT_EQ(game->position, expected) << moves;
    }

    // The engine passes when it has no move.
    std::ostringstream out;
    Engine engine(4, fastestInstructionSet(), 1);
    NBoardSession session(engine, out);
    session.handle("set game (;GM[Othello]" + start + ";)");
    session.handle("go");
    EXPECT_NE(out.str().find("=== PA/"), std::string::npos) << out.str();
}

TEST(NBoard, AHintSearchesToTheDepthSetWhateverTheGameClock) {
    // A clock that jumps ten minutes each time it is read: any limit the
    // game's clock set would stop the search before its first iteration.
    double now = 0;
    std::ostringstream out;
    Engine engine(4, fastestInstructionSet(), 1);
    NBoardSession session(engine, out);
    // The lambda changes now by reference, so now must live as long as the session; it is declared
    // first for that reason. One reading adds 600 seconds, while each side has 300 - 100 = 200
    // left.
    session.setClock([&] { return now += 600; });
    session.handle("set depth 5");
    session.handle("set game (;GM[Othello]TI[5:00]B[F5//100]W[D6//100];)");
    session.handle("hint 2");
    const auto lines = Lines(out.str());
    int searches = 0;
    for (const auto& l : lines) {
        if (l.rfind("search ", 0) != 0) continue;
        ++searches;
        // Depth 5 reached, with the cuts' confidence.
        EXPECT_NE(l.find(" 0 5@"), std::string::npos) << l;
        EXPECT_NE(l.find("% Velk"), std::string::npos) << l;
    }
    // With no book set, both requested moves must come from the search, and neither may be lost to
    // the clock.
    EXPECT_EQ(searches, 2) << out.str();
    // "go" plays on the clock, and stops at once.
    out.str("");
    session.handle("go");
    // The newline in the pattern ties the match to the start of a line, and the 0 says that no
    // nodes were counted before the search stopped.
    EXPECT_NE(out.str().find("\nnodestats 0 "), std::string::npos) << out.str();
}

TEST(NBoard, HintDepthsSayHowSureTheSearchWas) {
    // An exact score shows as 100% whatever its depth and percentage. Otherwise the depth is
    // shown, followed by the confidence when that is below 100.
    const struct {
        bool exact;
        int depth;
        int percent;
        const char* text;
    } forms[] = {
        {true, 20, 100, "100%"},   {true, 20, 95, "100%"}, {false, 12, 87, "12@87%"},
        {false, 20, 95, "20@95%"}, {false, 3, 100, "3"},
    };
    for (const auto& f : forms) EXPECT_EQ(depthText(f.exact, f.depth, f.percent), f.text) << f.text;

    // Through a session: too shallow to cut, selective, and solved (fforum
    // #1, 14 empties, solved from 16 at depth 8).
    const Position solved = *parsePosition("--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X");
    const struct {
        Position position;
        const char* depth;
        const char* shown;  // after the score's " 0 "
    } hints[] = {
        {Played({"F5", "D6"}), "3", " 0 3 Velk"},
        {Played({"F5", "D6"}), "6", " 0 6@"},
        {solved, "8", " 0 100% Velk"},
    };
    for (const auto& h : hints) {
        std::ostringstream out;
        Engine engine(4, fastestInstructionSet(), 1);
        NBoardSession session(engine, out);
        session.handle(std::string("set depth ") + h.depth);
        // The position is sent as a starting board without moves, so the solved position needs no
        // game leading up to it.
        session.handle("set game (;GM[Othello]BO[" + BoardText(h.position) + "];)");
        session.handle("hint 1");
        const auto lines = Lines(out.str());
        ASSERT_GE(lines.size(), 2u) << out.str();
        // One other line comes before the search line, hence index 1.
        EXPECT_EQ(lines[1].rfind("search ", 0), 0u) << out.str();
        EXPECT_NE(lines[1].find(h.shown), std::string::npos) << lines[1];
    }
}

TEST(NBoard, GameClockAndTimes) {
    GgfError error;
    const auto game = parseGgf("(;GM[Othello]TI[5:00//2:00]B[F5/1.0/10]W[D6//20.5]B[C3/0/1:00];)", error);
    ASSERT_TRUE(game) << error.message;
    // The first field of TI gives the total, so 5:00//2:00 counts as 300 seconds and the 2:00 is
    // not added.
    EXPECT_DOUBLE_EQ(game->totalSeconds, 300);
    // The third field of a move is the time it took. Black used 10 and 1:00, so 300 - 70 = 230;
    // white used 20.5, which leaves 279.5.
    EXPECT_DOUBLE_EQ(game->secondsLeft(Side::Black), 230);
    EXPECT_DOUBLE_EQ(game->secondsLeft(Side::White), 279.5);
    // 1:02:03 is 3600 + 120 + 3 = 3723 seconds. An empty result compares unequal to a number, so a
    // failed parse fails the check without being dereferenced.
    EXPECT_EQ(parseClock("1:02:03"), 3723);
    EXPECT_EQ(parseClock("12.5"), 12.5);
    // "-3" and "nan" are listed because common number parsers accept them, though neither can be a
    // time on a clock.
    for (const char* bad : {"", "x", "1:x", "-3", "1:2:3:4", "nan"}) EXPECT_FALSE(parseClock(bad)) << bad;
}

TEST(NBoard, MalformedGamesAreRefusedWithAReason) {
    // Most entries differ from a readable game in one detail. The row of q has the right length
    // but the wrong characters, and the BO that follows B[F5] holds a good board in the wrong
    // place, after a move.
    const std::string bad[] = {
        "",
        "set",
        "(;GM[Othello]B[F5]",          // never closed
        "(;GM[Chess]B[F5];)",          // another game
        "(;GM[Othello]TY[10]B[F5];)",  // another board
        "(;GM[Othello]B[F4];)",        // illegal move
        "(;GM[Othello]B[F5]B[F4];)",   // white had a move
        "(;GM[Othello]B[Z9];)",        // not a square
        "(;GM[Othello]B[F5",           // value not closed
        "(;GM[Othello]BO[8 ---];)",    // short board
        "(;GM[Othello]BO[8 " + std::string(64, 'q') + " *];)",
        "(;GM[Othello]B[F5]BO[8 ---------------------------O*------*O--------------------------- *];)",
        "(;GM[Othello]TI[soon];)",
        "(;GM[Othello]b[F5];)",  // lower-case property
        "(;GM[Othello]B;)",      // no value
    };
    for (const std::string& text : bad) {
        GgfError error;
        EXPECT_FALSE(parseGgf(text, error)) << text;
        EXPECT_FALSE(error.message.empty()) << text;
    }

    // A session given such a game before any other says so and plays nothing.
    std::ostringstream out;
    Engine engine(4, fastestInstructionSet(), 1);
    NBoardSession session(engine, out);
    session.handle("set depth 2");
    session.handle("set game (;GM[Othello]B[F4];)");
    session.handle("go");
    session.handle("hint 2");
    // The stream is not emptied between the commands, so these two searches cover both go and
    // hint.
    EXPECT_EQ(out.str().find("==="), std::string::npos);
    EXPECT_EQ(out.str().find("search"), std::string::npos);
    EXPECT_NE(out.str().find("status Velk cannot read this game: move 1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("status Velk has no game to play"), std::string::npos) << out.str();

    // A good game after it is played as usual; a bad one after that leaves
    // the good one in place, and "go" answers from it.
    for (const char* game : {"(;GM[Othello]B[F5];)", "(;GM[Othello]B[F5]W[F5];)", "(;GM[Othello]"}) {
        out.str("");
        session.handle(std::string("set game ") + game);
        ASSERT_TRUE(session.hasGame()) << game;
        EXPECT_EQ(session.position(), Played({"F5"})) << game;
        session.handle("go");
        const auto lines = Lines(out.str());
        ASSERT_GE(lines.size(), 2u) << out.str();
        const auto answer = PlayedMove(lines[lines.size() - 2]);
        ASSERT_TRUE(answer) << game << ": " << out.str();
        EXPECT_TRUE(legalMoves(Played({"F5"})) & bit(*answer)) << out.str();
    }
    // The stream is emptied at the start of each pass, so this looks at the reply to the last,
    // unclosed game.
    EXPECT_NE(out.str().find("status Velk cannot read this game: "), std::string::npos) << out.str();
}

TEST(NBoard, ABoardsSideToMoveIsStarOrOAndNothingElse) {
    // The start position's squares, then its side to move; a guessed side
    // would have the engine play for the wrong one.
    const std::string squares = "---------------------------O*------*O---------------------------";
    const struct {
        std::string side;
        const char* why;
    } bad[] = {
        {"X", "is \"X\": it must be * (black) or O (white)"},    {"x", "is \"x\": it must be * (black) or O (white)"},
        {"o", "is \"o\": it must be * (black) or O (white)"},    {"#", "is \"#\": it must be * (black) or O (white)"},
        {"-", "is \"-\": it must be * (black) or O (white)"},    {"B", "is \"B\": it must be * (black) or O (white)"},
        {"W", "is \"W\": it must be * (black) or O (white)"},    {"0", "is \"0\": it must be * (black) or O (white)"},
        {"\x01", "is \"?\": it must be * (black) or O (white)"}, {"", "has no side to move after its 64 squares"},
        {"  \t ", "has no side to move after its 64 squares"},
    };
    for (const auto& c : bad) {
        // B[F5] is legal for black on this board, so a reader that took black for granted would
        // accept the game. The refusal therefore has to come from the side itself.
        const std::string game = "(;GM[Othello]BO[8 " + squares + " " + c.side + "]B[F5];)";
        GgfError error;
        EXPECT_FALSE(parseGgf(game, error)) << c.side;
        EXPECT_NE(error.message.find(c.why), std::string::npos) << c.side << ": " << error.message;

        // The protocol says so on a status line and keeps the game it had.
        std::ostringstream out;
        Engine engine(4, fastestInstructionSet(), 1);
        NBoardSession session(engine, out);
        session.handle("set game (;GM[Othello]B[F5];)");
        session.handle("set game " + game);
        // The prefix has to be the first output, which also shows that the good game before it was
        // taken in silence.
        EXPECT_EQ(out.str().rfind("status Velk cannot read this game: ", 0), 0u) << out.str();
        EXPECT_NE(out.str().find(c.why), std::string::npos) << out.str();
        EXPECT_EQ(session.position(), Played({"F5"})) << c.side;
    }
    for (const auto& [side, toMove] : {std::pair{"*", Side::Black}, std::pair{"O", Side::White}}) {
        GgfError error;
        const auto game = parseGgf("(;GM[Othello]BO[8 " + squares + " " + side + "];)", error);
        ASSERT_TRUE(game) << side << ": " << error.message;
        EXPECT_EQ(game->start.toMove, toMove) << side;
    }
}

TEST(NBoard, DamagedGamesNeverBreakTheReader) {
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round comes
    // back with the same text on the next run.
    std::mt19937 rng(2024);
    const std::string alphabet = "()[];\\/ BWOX*-.PAF5GMTY8:0123456789abcdefgh";
    for (int round = 0; round < 400; ++round) {
        std::string text = kExampleGame;
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            // The extra 1 lets an insertion land at the very end. Erasing and overwriting need an
            // existing character, which is why both test at against the size first.
            const std::size_t at = rng() % (text.size() + 1);
            switch (rng() % 3) {
                case 0: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                case 1:
                    if (at < text.size()) text.erase(at, 1 + rng() % 8);
                    break;
                default:
                    // Any byte may be written, zero bytes and those above 127 included, beyond the
                    // characters of the alphabet above.
                    if (at < text.size()) text[at] = static_cast<char>(rng() % 256);
                    break;
            }
        }
        GgfError error;
        const auto game = parseGgf(text, error);
        // A damaged text may still be a readable game. Either outcome is accepted, as long as a
        // game agrees with its own moves or a refusal gives its reason.
        if (game) {
            // Whatever was read plays out legally from its start.
            Position p = game->start;
            for (const auto& m : game->moves) ASSERT_TRUE(play(p, m.move)) << text;
            EXPECT_EQ(p, game->position);
        } else {
            EXPECT_FALSE(error.message.empty()) << text;
        }
    }
}

TEST(Solve, AnswerLines) {
    SearchResult r;
    r.move = *parseMove("A2");
    r.score = 38;
    r.exact = true;
    r.depth = 20;
    r.nodes = 1234567;
    r.milliseconds = 849.6;
    // Milliseconds are rounded to whole numbers: 849.6 becomes 850, and 0.2 further down becomes
    // 0.
    EXPECT_EQ(solveLine(r), "A2 +38 exact 20 1234567 850");
    r.move = kPass;
    r.score = -4;
    r.exact = false;
    r.depth = 9;
    r.nodes = 10;
    r.milliseconds = 0.2;
    // The percentage has not been set yet, and its default adds no @ part to the depth.
    EXPECT_EQ(solveLine(r), "PA -4 estimate 9 10 0");
    r.percent = 87;
    EXPECT_EQ(solveLine(r), "PA -4 estimate 9@87% 10 0");
    r.exact = true;
    r.percent = 100;
    EXPECT_EQ(solveLine(r), "PA -4 exact 9 10 0");
    r.exact = false;
    r.move = *parseMove("H8");
    r.score = 0;
    // Zero is written with a plus sign; the trailing space in the pattern makes sure that no other
    // digit follows.
    EXPECT_EQ(solveLine(r).substr(0, 6), "H8 +0 ");
}

TEST(Solve, EndgameProblemsGetTheirExactScores) {
    // Problems 1 and 2 of the federation's endgame set, 14 empties each,
    // and a position where black must pass and white then takes A1.
    std::istringstream in(
        "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X; G8:+18; H1:+12; H7:+6; A2:+6;\r\n"
        "-XXXXXX---XOOOO--XOXXOOX-OOOOOOOOOOOXXOOOOOXXOOX--XXOO----XXXXX- X; A4:+10; B2:+0; A3:-6; G7:-8;\r\n"
        "-XXXXXXO" +
        std::string(56, 'X') + " X\n");
    std::ostringstream out;
    std::ostringstream err;
    Engine engine(4, fastestInstructionSet(), 1);
    SolveOptions options;
    options.exact = true;
    ASSERT_EQ(solvePositions(in, "fforum.obf", options, engine, out, err), 0) << err.str();
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    // Fourteen is the number of empty squares, so the depth shown is that of a search to the end
    // of the game.
    EXPECT_EQ(lines[0].rfind("G8 +18 exact 14 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("A4 +10 exact 14 ", 0), 0u) << lines[1];
    // A1 is the one empty square. After black's pass, white takes it and turns B1 to G1, which
    // leaves 62 - 6 = 56 black discs against 2 + 6 = 8, so +48 for black.
    EXPECT_EQ(lines[2].rfind("PA +48 exact", 0), 0u) << lines[2];
}

TEST(Solve, MalformedFilesNameTheirLineAndSolveNothing) {
    const std::string good = "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X; G8:+18;";
    const struct {
        std::string line;
    } cases[] = {
        {"--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- Z; G8:+18;"},  // no side
        {"--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO- X;"},           // 63 squares
        {"--XXXXX--OOOQX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X;"},          // a Q
        {"; only a comment"},
        {"X"},
        {std::string(300, '\xff')},
    };
    for (const auto& c : cases) {
        // The empty line counts in the numbering, which puts the bad line third.
        std::istringstream in(good + "\n\n" + c.line + "\n" + good + "\n");
        std::ostringstream out;
        std::ostringstream err;
        Engine engine(4, fastestInstructionSet(), 1);
        EXPECT_EQ(solvePositions(in, "problems.obf", SolveOptions{}, engine, out, err), 1) << c.line;
        // A good position stands before the bad one, yet nothing is printed, so the whole input
        // has to be checked before the first answer goes out.
        EXPECT_EQ(out.str(), "") << c.line;
        EXPECT_EQ(err.str().rfind("problems.obf:3: not a position", 0), 0u) << err.str();
    }
}

TEST(Solve, DamagedLinesAreAnsweredOrNamedNeverMisread) {
    const std::string good = "--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X; G8:+18;";
    std::mt19937 rng(99);
    Engine engine(4, fastestInstructionSet(), 1);
    SolveOptions quick;
    // Depth 1 keeps 200 rounds short; what matters here is how the line is read, not the score.
    quick.depth = 1;
    for (int round = 0; round < 200; ++round) {
        std::string line = good;
        for (int e = 0; e < 3; ++e) {
            const std::size_t at = rng() % line.size();
            if (rng() % 2)
                line[at] = "XO-; \t\r\0x*."[rng() % 12];
            else
                line.erase(at, 1);
        }
        std::istringstream in(line + "\n");
        std::ostringstream out;
        std::ostringstream err;
        const int status = solvePositions(in, "f", quick, engine, out, err);
        // On success there must be exactly one answer and no complaint; on failure, a complaint
        // naming the line and no answer.
        if (status == 0) {
            EXPECT_EQ(Lines(out.str()).size(), 1u) << line;
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_EQ(out.str(), "");
            EXPECT_EQ(err.str().rfind("f:1: not a position", 0), 0u) << err.str();
        }
    }
}

TEST(Solve, ArgumentsAndMissingFiles) {
    std::ostringstream err;
    const auto o = parseSolveArguments({"--time", "2.5", "--depth", "12", "f.obf"}, err);
    ASSERT_TRUE(o);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->depth, 12);
    EXPECT_FALSE(o->exact);
    EXPECT_EQ(o->file, "f.obf");
    // A time limit may go with --exact, unlike a depth.
    const auto exact = parseSolveArguments({"--exact", "--time", "2", "f.obf"}, err);
    ASSERT_TRUE(exact) << err.str();
    EXPECT_TRUE(exact->exact);
    EXPECT_DOUBLE_EQ(exact->seconds, 2);

    // The depths 0 and 61 are refused for their value, while the 60 used further down gets as far
    // as the complaint about --exact.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--time"},
        {"--time", "-1", "f"},
        {"--time", "abc", "f"},
        {"--depth", "0", "f"},
        {"--depth", "61", "f"},
        {"--depth", "1.5", "f"},
        {"--fast", "f"},
        {"a.obf", "b.obf"},
    };
    for (const auto& args : bad) {
        std::ostringstream e;
        EXPECT_FALSE(parseSolveArguments(args, e));
        EXPECT_FALSE(e.str().empty());
    }
    // An exact solve cut at a depth would give an estimate: refused, as any
    // other mistake, before the file is opened.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--exact", "--depth", "3", "problems.obf"},
                                                 {"--depth", "60", "--exact", "problems.obf"}}) {
        Engine engine(4, fastestInstructionSet(), 1);
        std::ostringstream out;
        std::ostringstream e;
        // The two lists give the options in opposite orders, and the result has to be the same.
        EXPECT_EQ(runSolve(args, engine, out, e), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(e.str().rfind("velk-engine solve: --exact and --depth cannot go together", 0), 0u) << e.str();
    }

    Engine engine(4, fastestInstructionSet(), 1);
    std::ostringstream out;
    std::ostringstream e;
    // A file that cannot be opened returns 2, as wrong arguments do; 1 is the status for a file
    // whose contents cannot be read as positions.
    EXPECT_EQ(runSolve({"/nonexistent/folder/problems.obf"}, engine, out, e), 2);
    EXPECT_NE(e.str().find("cannot open /nonexistent/folder/problems.obf"), std::string::npos);
}
