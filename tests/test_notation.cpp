// Text forms of squares, moves, numbers, times and captions.
#include <gtest/gtest.h>

#include "core/Notation.h"

using namespace velk;

// A square is ten times its row plus its column, both from 1, so F5 is 5 * 10 + 6 = 56. Zero is no
// square: it is written "--", and every unreadable text gives it back. Only capitals are read, and
// text after the second character is ignored.
TEST(Notation, SquareNames) {
    const std::pair<int, const char*> cases[] = {{0, "--"}, {11, "A1"}, {18, "H1"}, {81, "A8"}, {56, "F5"}, {88, "H8"}};
    for (auto [s, t] : cases) {
        EXPECT_EQ(TexteCase(s), t);
        if (s != 0) {
            EXPECT_EQ(CaseDeTexte(t), s);
        }
    }
    for (const char* bad : {"f5", "I1", "A9", "C", "", "A0", "@1"}) EXPECT_EQ(CaseDeTexte(bad), 0) << bad;
    EXPECT_EQ(CaseDeTexte("F5 and more"), 56);
}

// DeuxChiffres keeps the last two digits, so 100 gives "00". Hours appear from 3600 s on, without
// padding: 3725 is 1 h, 2 min and 5 s.
TEST(Notation, NumbersAndTimes) {
    const std::pair<int, const char*> two[] = {{0, "00"},   {9, "09"},   {60, "60"},
                                               {100, "00"}, {123, "23"}, {22767, "67"}};
    for (auto [n, t] : two) EXPECT_EQ(DeuxChiffres(n), t) << n;
    const std::pair<int, const char*> times[] = {{0, "00:00"},     {59, "00:59"},     {247, "04:07"},
                                                 {3599, "59:59"},  {3600, "1:00:00"}, {3725, "1:02:05"},
                                                 {5940, "1:39:00"}};
    for (auto [t, s] : times) EXPECT_EQ(TexteTemps(t), s) << t;
}

TEST(Notation, MoveLinesNumberRealMovesOnly) {
    // TexteCoup advances the counter it is handed, except for square 0, so C3 is still number 3.
    std::int16_t counter = 0;
    EXPECT_EQ(TexteCoup(56, counter), "01 - F5");
    EXPECT_EQ(TexteCoup(64, counter), "02 - D6");
    EXPECT_EQ(TexteCoup(0, counter), "----------");
    EXPECT_EQ(TexteCoup(33, counter), "03 - C3");
    EXPECT_EQ(counter, 3);
    const Square seq[] = {56, 64, 33, 34, 43, 46};
    EXPECT_EQ(TexteSuite(seq), "F5D6C3D3C4F4");
}

TEST(Notation, CleanedCaptions) {
    EXPECT_EQ(NettoieTitre("&Ecrire la Partie..."), "Ecrire la Partie");
    EXPECT_EQ(NettoieTitre("Entrer une &Position..."), "Entrer une Position");
    EXPECT_EQ(NettoieTitre("Symétrie A1-H8"), "Symétrie A1-H8");
    // A doubled ampersand leaves one, and only one group of three dots is cut from the end.
    EXPECT_EQ(NettoieTitre("a&&b......"), "a&b...");
}
