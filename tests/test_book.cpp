// The opening book: fixed answers, the built-in table, the book file and
// its lines, and the limits on when the book answers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/Game.h"
#include "core/Notation.h"
#include "core/OpeningBook.h"
#include "core/SearchKey.h"
#include "tests/support/TestSupport.h"

using namespace velk;

namespace {

// Checks which reply the opening book gives, and how often, once a game has reached a given
// position. Play brings a CurrentGame there, turned by a symmetry if asked, and CoupBiblio then
// draws from the built-in table or from the lines of a ListeBiblio, with 0 for no answer. Answers
// and Keys gather many draws into counts and a set, so that random picks can be tested by their
// share. A book line starts at the second move and takes F5 as the first, so D6C5 stands for F5 D6
// C5.
void Play(CurrentGame& g, const std::string& moves, int symmetry = 0) {
    for (std::size_t i = 0; i + 1 < moves.size(); i += 2)
        ASSERT_TRUE(g.JoueCoupPartie(CaseSym(CaseDeTexte(moves.substr(i, 2)), symmetry))) << moves.substr(i, 2);
}

// A book-list text from square names ("D6C3" gives the codes 64, 33).
std::string Codes(const std::string& names) {
    std::string t;
    for (std::size_t i = 0; i + 1 < names.size(); i += 2) t += static_cast<char>(CaseDeTexte(names.substr(i, 2)));
    return t;
}

// How often each answer comes in `draws` lookups.
std::map<Square, int> Answers(const CurrentGame& g, const ListeBiblio& book, int draws, unsigned seed = 7) {
    // One generator serves the whole run; seeding it inside the loop would repeat the first
    // answer.
    std::mt19937 rng(seed);
    std::map<Square, int> seen;
    for (int i = 0; i < draws; ++i) ++seen[CoupBiblio(g, book, rng)];
    return seen;
}

std::set<Square> Keys(const std::map<Square, int>& m) {
    std::set<Square> k;
    for (const auto& [s, n] : m) k.insert(s);
    return k;
}

Square Sq(const char* name) { return CaseDeTexte(name); }

}  // namespace

TEST(OpeningBook, TableLookupIsExact) {
    EXPECT_EQ(SuiteConnue("F5D6"), "C3C5C4_321");
    EXPECT_EQ(SuiteConnue("F5F6E6F4"), "G5G6C3E3_2111");
    EXPECT_EQ(SuiteConnue("F5D6C5F4E3C6D3F6E6D7"), "G3G4_11");
    for (const char* t : {"", "F5", "F5D", "F5D6C3", "F5D6C3D3C4F4E3", "f5d6"})
        EXPECT_TRUE(SuiteConnue(t).empty()) << t;
}

TEST(OpeningBook, DrawsPickMovesInProportionToTheirWeights) {
    // The weights cut 0 to 5 into shares: C3 takes 0 to 2, C5 takes 3 and 4, C4 takes 5. A draw of
    // 6 equals the total, falls past the last share and gives 0.
    const std::vector<Square> expected = {Sq("C3"), Sq("C3"), Sq("C3"), Sq("C5"), Sq("C5"), Sq("C4")};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(CoupTire("C3C5C4_321", r), expected[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(CoupTire("C3C5C4_321", 6), 0);
    EXPECT_EQ(CoupTire("G5G6C3E3_2111", 2), Sq("G6"));

    std::mt19937 rng(1);
    // A total weight of 0 leaves nothing to draw. A single square of weight 0 is not drawn either,
    // which leaves C5 alone in the loop.
    EXPECT_EQ(ChoixPondere("C3C5_00", rng), 0);
    EXPECT_EQ(ChoixPondere("", rng), 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ChoixPondere("C3C5C4_030", rng), Sq("C5"));
}

TEST(OpeningBook, SameSeedSameAnswers) {
    CurrentGame g;
    std::mt19937 a(42);
    std::mt19937 b(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(CoupBiblio(g, {}, a), CoupBiblio(g, {}, b));
}

TEST(OpeningBook, FirstMoveIsAnyOfTheFourAboutEquallyOften) {
    CurrentGame g;
    const auto seen = Answers(g, {}, 800);
    EXPECT_EQ(Keys(seen), (std::set<Square>{Sq("F5"), Sq("E6"), Sq("D3"), Sq("C4")}));
    // The standard deviation here is about 12, so a margin of 60 is wide for chance but still
    // shows a bias.
    for (const auto& [s, n] : seen) EXPECT_NEAR(n, 200, 60) << TexteCase(s);
}

TEST(OpeningBook, AnswerToD3IsC5OrC3) {
    CurrentGame g;
    Play(g, "D3");
    const auto seen = Answers(g, {}, 200);
    EXPECT_EQ(Keys(seen), (std::set<Square>{Sq("C5"), Sq("C3")}));
}

TEST(OpeningBook, AfterF5D6TheTableWeightsHold) {
    CurrentGame g;
    Play(g, "F5D6");
    const auto seen = Answers(g, {}, 1200);
    EXPECT_EQ(Keys(seen), (std::set<Square>{Sq("C3"), Sq("C5"), Sq("C4")}));
    // Weights 3, 2 and 1 out of 6 split 1200 draws into 600, 400 and 200.
    EXPECT_NEAR(seen.at(Sq("C3")), 600, 90);
    EXPECT_NEAR(seen.at(Sq("C5")), 400, 90);
    EXPECT_NEAR(seen.at(Sq("C4")), 200, 90);
}

TEST(OpeningBook, TableEntryReachedInTheMirrorComesBackMirrored) {
    CurrentGame g;
    Play(g, "F5F6E6D6");
    // The position after F5 F6 E6 is its own mirror image, so D6 and its reflection F4 share one
    // key. The table is searched under F4, and the reply must be turned back to suit the D6 on the
    // board.
    ASSERT_EQ(CleTexte(CleRecherche(g, 4)), "F5F6E6F4");
    const auto seen = Answers(g, {}, 400);
    // G5 G6 C3 E3 reflected in the A1-H8 diagonal.
    EXPECT_EQ(Keys(seen), (std::set<Square>{Sq("E7"), Sq("F7"), Sq("C3"), Sq("C5")}));
    for (const auto& [s, n] : seen) EXPECT_TRUE(g.CoupLegal(s, g.CoulTrait())) << TexteCase(s);
    // Weight 2 of G5 against 1 each for the others.
    EXPECT_GT(seen.at(Sq("E7")), seen.at(Sq("F7")));
}

TEST(OpeningBook, BookLineFollowedExactly) {
    // Both lines open with D6, but the game went on with C5, which rules out the first. Four codes
    // of the second cover moves 2 to 5, and the fifth is the reply.
    const ListeBiblio book = {Codes("D6C3D3C4F4"), Codes("D6C5F4E3C6D3")};
    CurrentGame g;
    Play(g, "F5D6C5F4E3");
    std::mt19937 rng(3);
    EXPECT_EQ(CoupBiblio(g, book, rng), Sq("C6"));
}

TEST(OpeningBook, BookLineReachingThePositionByAnotherOrder) {
    // F5 F6 E6 F4 E3 and F5 F4 E3 F6 E6 reach the same position.
    const ListeBiblio book = {Codes("F6E6F4E3D6")};
    for (int sym : {0, 1, 2, 3}) {
        CurrentGame g;
        Play(g, "F5F4E3F6E6", sym);
        std::mt19937 rng(3);
        const Square s = CoupBiblio(g, book, rng);
        EXPECT_EQ(s, CaseSym(Sq("D6"), sym)) << "symmetry " << sym;
        EXPECT_TRUE(g.CoupLegal(s, g.CoulTrait()));
    }
}

TEST(OpeningBook, LineShorterThanTheGameIsNeverUsed) {
    CurrentGame g;
    Play(g, "F5F4E3F6E6");
    std::mt19937 rng(3);
    // Moves 2 to 5 but nothing after them.
    EXPECT_EQ(CoupBiblio(g, {Codes("F6E6F4E3")}, rng), 0);
    // The short line and the empty one must be passed over without ending the search.
    EXPECT_EQ(CoupBiblio(g, {Codes("F6E6F4E3"), std::string(), Codes("F6E6F4E3D6")}, rng), Sq("D6"));
    EXPECT_EQ(CoupBiblio(g, {}, rng), 0);
}

TEST(OpeningBook, AnswersUpToTheFortiethEntryOnly) {
    // A long game without passes: random legal moves, the first seed that gives one.
    CurrentGame g;
    // When a side has no move the attempt is dropped and the next seed starts a new game; the
    // limit of 1000 keeps this from running forever.
    for (unsigned seed = 1; g.moveCount < 41; ++seed) {
        ASSERT_LT(seed, 1000u);
        std::mt19937 pick(seed);
        g.NouvPartie(25);
        while (g.moveCount < 41) {
            std::vector<Square> legal;
            for (int s = 11; s <= 88; ++s)
                if (g.CoupLegal(s, g.CoulTrait())) legal.push_back(static_cast<Square>(s));
            if (legal.empty()) break;
            ASSERT_TRUE(g.JoueCoupPartie(legal[pick() % legal.size()]));
        }
    }
    const SearchKey whole = CleRecherche(g, 41);
    std::string line;
    // Move 1 is left out as in any book line, so move n stands at index n - 2 and the last code is
    // move 41.
    for (int k = 2; k <= 41; ++k) line += static_cast<char>(whole.sequence[static_cast<std::size_t>(k)]);
    const ListeBiblio book = {line};

    std::mt19937 rng(5);
    // Only the count is set back, so moves[40] still holds the expected reply. With the count at
    // 40 the line still has a code for move 41, so the 0 comes from the limit and not from the
    // length of the line.
    g.moveCount = 39;
    EXPECT_EQ(CoupBiblio(g, book, rng), g.moves[40]);
    g.moveCount = 40;
    EXPECT_EQ(CoupBiblio(g, book, rng), 0);
}

TEST(OpeningBook, NothingAfterPositionEntry) {
    CurrentGame g;
    // After F5D6 both the table and this book line would have a reply, so the 0 is due to
    // standardStart.
    g.standardStart = false;
    std::mt19937 rng(5);
    EXPECT_EQ(CoupBiblio(g, {Codes("D6C3")}, rng), 0);
    Play(g, "F5D6");
    EXPECT_EQ(CoupBiblio(g, {Codes("D6C3")}, rng), 0);
}

TEST(OpeningBook, BookLinesFromText) {
    // A pair that is no square ends the line instead of being skipped, so D6C3I9D3 loses its valid
    // D3 as well. A1H8 tries the lowest and highest codes, 11 and 88.
    const struct {
        const char* text;
        std::string codes;
    } cases[] = {
        {"D6C3D3C4F4", Codes("D6C3D3C4F4")},
        {"D6C3X", Codes("D6C3")},     // odd last character
        {"D6C3I9D3", Codes("D6C3")},  // I9 is no square: the line ends there
        {"D6A9", Codes("D6")},        // row 9
        {"D6@1", Codes("D6")},        // column left of A
        {"d6C3", ""},                 // small letters are no squares
        {"A1H8", std::string{char(11), char(88)}},
        {"\xFF\xFF", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LigneBiblio(c.text), c.codes) << c.text;
}

TEST(OpeningBook, BookFileSkipsCommentsAndShortLines) {
    TempFolder dir;
    ListeBiblio book = {"stale"};
    BiblioCharge(dir.Path("velk.BIB"), book);
    EXPECT_TRUE(book.empty()) << "missing file";

    // Mixes CR LF, a lone LF and a lone CR as line ends. The single D holds no full pair and
    // leaves no entry.
    dir.Write("velk.BIB", "; openings\r\nD6C3D3C4F4\r\nD\r\n\r\n;D6C5\r\nF6E6F4E3D6\nD6C5F4\r");
    BiblioCharge(dir.Path("velk.BIB"), book);
    EXPECT_EQ(book, (ListeBiblio{Codes("D6C3D3C4F4"), Codes("F6E6F4E3D6"), Codes("D6C5F4")}));

    dir.Write("velk.BIB", ";a\r\n;D6C3D3\r\n;\r\n");
    BiblioCharge(dir.Path("velk.BIB"), book);
    EXPECT_TRUE(book.empty()) << "comments only";
}

TEST(OpeningBook, BookFileDrivesTheComputer) {
    TempFolder dir;
    dir.Write("velk.BIB", ";\r\nD6C5F4E3C6D3\r\n");
    ListeBiblio book;
    BiblioCharge(dir.Path("velk.BIB"), book);
    // The same line reached from the first move C4 comes back in that orientation.
    CurrentGame g;
    // Symmetry 3 takes F5 to C4, a half turn, so the C6 of the book line must come back as F3.
    Play(g, "F5D6C5F4E3", 3);
    std::mt19937 rng(9);
    EXPECT_EQ(CoupBiblio(g, book, rng), CaseSym(Sq("C6"), 3));
}
