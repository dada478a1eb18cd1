#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/Notation.h"
#include "core/SearchKey.h"
#include "support/ArchiveWriter.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// The current game after the moves of a text ("F5D6--C3", "--" a pass).
// A move text turned by a symmetry ("--" stays a pass).
std::string Sym(const std::string& text, int t) {
    std::string r;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const std::string m = text.substr(i, 2);
        r += m == "--" ? m : TexteCase(CaseSym(CaseDeTexte(m), t));
    }
    return r;
}

bool Passe(const std::string& current, const std::string& stored, int n = 100) {
    const SearchKey key = CleRecherche(PartieJouee(current), n);
    return PassePar(key, CoupsDeTexte(stored).data());
}

// The position the key's own sequence reaches, replayed as stored games are.
Board Rejoue(const SearchKey& key) {
    Board b;
    PosDepart(b);
    Colour c = kNoir;
    for (int i = 1; i <= key.length; ++i) {
        const int m = key.sequence[static_cast<std::size_t>(i)];
        if (JoueCoup(b, m, c) == 0) {
            c = Adversaire(c);
            JoueCoup(b, m, c);
        }
        c = Adversaire(c);
    }
    return b;
}

}  // namespace

TEST(CleRecherche, NormalisesIntoTheStoredOrientationAndOrder) {
    struct Case {
        const char* moves;
        int n;
        const char* texte;
        int symmetry;
    };
    const Case cases[] = {
        {"", 100, "", 0},
        {"F5", 100, "F5", 0},
        {"F5D6", 100, "F5D6", 0},
        {"E6F4", 100, "F5D6", 1},
        {"D3C5", 100, "F5D6", 2},  // a stored D6 shows as C5 after D3
        {"C4E3", 100, "F5D6", 3},
        {"F5F6E6D6", 100, "F5F6E6F4", 1},
        {"F5F6E6D6E7", 100, "F5F6E6F4G5", 1},
        {"D3C3C4E3", 100, "F5F6E6F4", 2},
        {"D3C3C4C5", 100, "F5F6E6F4", 3},  // both steps
        {"F5F6E6F4", 100, "F5F6E6F4", 0},
        {"F5D6C4D3C3", 100, "F5D6C3D3C4", 0},
        {"F5D6C4D3C3F4", 100, "F5D6C3D3C4F4", 0},
        {"F5D6C3D3C4", 3, "F5D6C3", 0},  // only the first n moves
        {"F5D6C3D3C4", 0, "", 0},
    };
    for (const Case& c : cases) {
        const SearchKey key = CleRecherche(PartieJouee(c.moves), c.n);
        EXPECT_EQ(CleTexte(key), c.texte) << c.moves;
        EXPECT_EQ(key.symmetry, c.symmetry) << c.moves;
        EXPECT_EQ(key.length, static_cast<int>(std::string(c.texte).size() / 2)) << c.moves;
        EXPECT_EQ(key.position, Rejoue(key)) << c.moves;
    }
    EXPECT_EQ(CaseSym(64, 2), 53);
}

TEST(CleRecherche, GameFromAnEnteredPositionHasAnEmptyKey) {
    CurrentGame g = PartieJouee("D3C5F6");
    g.standardStart = false;
    const SearchKey key = CleRecherche(g, 100);
    EXPECT_EQ(key.length, 0);
    EXPECT_EQ(key.symmetry, 0);
    EXPECT_TRUE(PassePar(key, CoupsDeTexte("F5F4E3").data()));
}

TEST(CleRecherche, SameKeyInEveryOrientationOfTheGame) {
    // The four orientations of one game are one stored game: the key, and
    // so its position, may not depend on which the user played.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const std::string moves = TexteEntrees(PartieAuHasard(seed, 4 + seed % 60));
        const int n = 1 + static_cast<int>(seed * 7 % 64);
        const SearchKey k0 = CleRecherche(PartieJouee(moves), n);
        ASSERT_EQ(k0.position, Rejoue(k0)) << moves;
        for (int t = 1; t <= 3; ++t) {
            const SearchKey kt = CleRecherche(PartieJouee(Sym(moves, t)), n);
            ASSERT_EQ(CleTexte(kt), CleTexte(k0)) << moves << " in symmetry " << t;
            ASSERT_EQ(kt.position, k0.position) << moves << " in symmetry " << t;
            ASSERT_EQ(kt.symmetry, k0.symmetry ^ t) << moves;
        }
    }
}

TEST(PassePar, ShortKeysLetEveryGamePass) {
    for (const char* current : {"", "F5", "E6"})
        for (const char* stored : {"", "F5", "E6F4", "F5F6E6F4E3"}) EXPECT_TRUE(Passe(current, stored)) << current;
    std::array<std::uint8_t, 60> garbage;
    garbage.fill(255);
    EXPECT_TRUE(PassePar(CleRecherche(PartieJouee("F5"), 100), garbage.data()));
}

TEST(PassePar, SequenceAndPositionTests) {
    struct Case {
        const char* current;
        const char* stored;
        bool passes;
    };
    const Case cases[] = {
        {"F5D6", "F5D6C3D3C4", true},
        {"F5D6", "F5F6E6F4", false},
        {"D3C5", "F5D6C3", true},
        {"F5D6C4D3C3", "F5D6C3D3C4F4", true},  // the stored order of the opening
        {"F5D6C3D3C4", "F5D6C4D3C3F4", true},  // the other order reaches the same position
        {"F5D6C3", "F5D6C5", false},
        {"F5D6C3", "F5D6", false},   // too short: D6 alone is not that position
        {"F5D6C3", "E6D6C3", true},  // the first move is never compared
        // Another move order: the sequence test fails and the position test passes.
        {"F5F4E3F6E6", "F5F6E6F4E3", true},
        {"F5F6E6F4E3", "F5F4E3F6E6C5", true},
        {"F5F4E3F6E6", "F5F6E6F4G5", false},
        {"F5F4E3F6D3", "F5F6E6F4E3", false},
        {"D3E3F4C3C4", "F5F6E6F4E3", true},   // compared in the stored orientation
        {"D3E3F4C3C4", "D3E3F4C3C4", false},  // a game stored as played is another game
    };
    for (const Case& c : cases) EXPECT_EQ(Passe(c.current, c.stored), c.passes) << c.current << " / " << c.stored;
}

TEST(PassePar, TranspositionFromEveryOpening) {
    // Two orders of the same moves from each first move, one of them stored.
    for (int t = 0; t <= 3; ++t) {
        const std::string current = Sym("F5F4E3F6E6", t);
        EXPECT_TRUE(Passe(current, "F5F6E6F4E3")) << current;
        EXPECT_TRUE(Passe(current, "F5F6E6F4E3D6C5")) << current;
        EXPECT_FALSE(Passe(current, "F5F6E6F4G5")) << current;
        const std::string other = Sym("F5F6E6F4E3", t);
        EXPECT_TRUE(Passe(other, "F5F4E3F6E6")) << other;
    }
}

TEST(PassePar, PassesInTheCurrentAndTheStoredGame) {
    // White has no move after F8 and passes. The stored game leaves the
    // pass out and has moves 6 and 7 the other way round.
    const std::string current = "E6F6G6G7G8H8C4E3E2F8--D6C7C3C5B8C6E1F2G2G1B5";
    const std::string other = "E6F6G6G7G8C4H8E3E2F8D6C7C3C5B8C6E1F2G2G1B5";
    const SearchKey key = CleRecherche(PartieJouee(current), 100);
    EXPECT_EQ(key.length, 21);
    EXPECT_EQ(key.symmetry, 1);
    EXPECT_EQ(key.position, Rejoue(key));
    EXPECT_TRUE(PassePar(key, CoupsDeTexte(Sym(other, 1)).data()));
    EXPECT_TRUE(PassePar(key, CoupsDeTexte(Sym(current.substr(0, 20) + current.substr(22), 1)).data()));
    // The same moves with the colours not switched at the pass are another position.
    EXPECT_FALSE(PassePar(key, CoupsDeTexte(Sym("E6F6G6G7G8C4H8E3E2F8C7D6C3C5B8C6E1F2G2G1B5", 1)).data()));

    // Up to the move before the pass, and up to the pass itself.
    EXPECT_TRUE(Passe(current.substr(0, 20), Sym(other, 1)));
    EXPECT_TRUE(Passe(current.substr(0, 22), Sym(other, 1)));
    EXPECT_TRUE(Passe(current.substr(0, 24), Sym(other, 1)));

    // Black's pass in a game begun by D3.
    const std::string d3 = "D3E3F3E2F4G4D6C4C3D7C7B2D8B8B6--G3H3H4F6F2G2";
    const std::string d3other = "D3E3F3E2G4F4D6C4C3D7C7B2D8B8B6G3H3H4F6F2G2";
    EXPECT_TRUE(Passe(d3, Sym(d3other, 2)));
    EXPECT_FALSE(Passe(d3, d3other));
}

TEST(PassePar, BytesThatAreNotSquaresReadNothingOutside) {
    const SearchKey key = CleRecherche(PartieJouee("F5F4E3F6E6"), 100);
    std::array<std::uint8_t, 60> c = CoupsDeTexte("F5F6E6F4E3");
    EXPECT_TRUE(PassePar(key, c.data()));
    for (std::uint8_t bad : {0, 9, 19, 20, 89, 90, 99, 100, 255}) {
        c[4] = bad;  // E3 missing: not the position
        EXPECT_FALSE(PassePar(key, c.data())) << int(bad);
        c[1] = bad;
        EXPECT_FALSE(PassePar(key, c.data())) << int(bad);
        c = CoupsDeTexte("F5F6E6F4E3");
    }
}
