// The opening book that comes with the program (data/velk.BIB): the
// program's own reader takes every line whole, every line is a legal game,
// and well-known openings get an answer from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Game.h"
#include "core/LineReader.h"
#include "core/Notation.h"
#include "core/OpeningBook.h"
#include "tests/support/TestSupport.h"

#ifndef VELK_BOOK_FILE
#error "VELK_BOOK_FILE names the book that comes with the program"
#endif

using namespace velk;

TEST(ShippedBook, EveryLineReadsWholeAndIsALegalGame) {
    std::vector<std::string> lines;
    ASSERT_TRUE(LitLignes(VELK_BOOK_FILE, lines));
    std::vector<std::string> openingLines;
    for (const auto& l : lines)
        if (l.size() >= 2 && l[0] != ';') openingLines.push_back(l);

    ListeBiblio book;
    BiblioCharge(VELK_BOOK_FILE, book);
    ASSERT_EQ(book.size(), openingLines.size());
    ASSERT_GT(book.size(), 500u);
    for (std::size_t i = 0; i < book.size(); ++i) {
        const std::string& line = openingLines[i];
        ASSERT_EQ(line.size() % 2, 0u) << line;
        ASSERT_EQ(book[i].size(), line.size() / 2) << "a move of the line was dropped: " << line;
        ASSERT_LE(book[i].size(), 39u) << line;  // the book answers up to the 40th move
        Board b;
        PosDepart(b);
        ASSERT_GT(JoueCoup(b, 56, kNoir), 0);
        Colour c = kBlanc;
        for (char code : book[i]) {
            ASSERT_GT(JoueCoup(b, static_cast<unsigned char>(code), c), 0) << "illegal move in " << line;
            c = Adversaire(c);
        }
    }
}

TEST(ShippedBook, KnownOpeningsGetABookAnswer) {
    ListeBiblio book;
    BiblioCharge(VELK_BOOK_FILE, book);
    // Past the built-in table, in several orientations (the first move C4,
    // D3 and E6 are F5 turned), and one move order the book stores otherwise.
    const char* games[] = {
        "F5D6C3D3C4F4C5",  // tiger
        "F5D6C3D3C4F4F6F3E6", "F5F6E6F4E3",
        "F5D6C5F4E3C6D3",  // buffalo
        "C4E3F6E6F5",      // F5 D6 C3 D3 C4 in half a turn
        "D3C5F6F5E6E3C3",  // F5 D6 C3 D3 C4 F4 F6 mirrored
        "E6F4C3C4D3",      // F5 D6 C3 D3 C4 mirrored the other way
        "F5D6C4D3C3",      // the book stores it as F5 D6 C3 D3 C4
    };
    for (const char* moves : games) {
        CurrentGame g = PartieJouee(moves);
        std::mt19937 rng(1);
        const Square answer = CoupBiblio(g, book, rng);
        EXPECT_NE(answer, 0) << moves;
        EXPECT_TRUE(g.CoupLegal(answer, g.CoulTrait())) << moves << ": " << TexteCase(answer);
    }
}

// The build step that puts the book beside the program.
TEST(ShippedBook, TheBuildCopiesItOnlyWhereNoBookIs) {
    TempFolder folder;
    auto install = [&folder] {
        const std::string command = std::string("\"") + VELK_CMAKE + "\" -DSOURCE=\"" + VELK_BOOK_FILE +
                                    "\" -DTARGET=\"" + folder.Path("velk.BIB") + "\" -P \"" + VELK_COPY_SCRIPT +
                                    "\" > /dev/null";
        return std::system(command.c_str());
    };
    ASSERT_EQ(install(), 0);
    std::vector<std::string> shipped;
    ASSERT_TRUE(LitLignes(VELK_BOOK_FILE, shipped));
    std::vector<std::string> copied;
    ASSERT_TRUE(LitLignes(folder.Path("velk.BIB"), copied));
    EXPECT_EQ(copied, shipped);

    folder.Write("velk.BIB", "; my own lines\r\nD6C5\r\n");
    ASSERT_EQ(install(), 0);
    EXPECT_EQ(folder.Read("velk.BIB"), "; my own lines\r\nD6C5\r\n");
}
