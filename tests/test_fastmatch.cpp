#include <gtest/gtest.h>

#include <bit>
#include <iostream>
#include <random>

#include "core/Game.h"
#include "core/SearchKey.h"
#include "database/FastMatch.h"
#include "database/GameRecord.h"
#include "support/ArchiveWriter.h"

using namespace velk;

namespace {

using Coups = std::array<std::uint8_t, kCoupsRecord>;

CurrentGame PartieDe(const std::vector<std::uint8_t>& entries) {
    CurrentGame g;
    g.NouvPartie(25);
    for (std::uint8_t e : entries) EXPECT_TRUE(g.JoueCoupPartie(e));
    return g;
}

// Random legal moves from place `from` on; the answers are the reference
// form's anyway.
void Continue(Coups& c, int from, std::mt19937& rng) { ContinueAuHasard(c, from, rng); }

// A stored game of one of many kinds, most of them near the key, so that
// every path of the match is taken: the key's own moves, branches off them,
// two moves swapped, a byte changed, games stopped early, games from
// anywhere, and plain garbage.
Coups StoredGame(const SearchKey& key, std::mt19937& rng) {
    Coups c{};
    const int n = key.length;
    auto prefix = [&](int len) {
        for (int i = 0; i < len && i < n; ++i)
            c[static_cast<std::size_t>(i)] = key.sequence[static_cast<std::size_t>(i + 1)];
    };
    auto place = [&](int lo) { return lo + static_cast<int>(rng() % static_cast<unsigned>(std::max(1, n - lo))); };
    const unsigned kind = rng() % 10;
    switch (kind) {
        case 0:  // the key's moves and on
            prefix(n);
            Continue(c, n, rng);
            break;
        case 1:
        case 2: {  // a branch off the key
            const int j = n > 0 ? static_cast<int>(rng() % static_cast<unsigned>(n + 1)) : 0;
            prefix(j);
            Continue(c, j, rng);
            break;
        }
        case 3:
        case 4: {  // two of the key's moves the other way round
            prefix(n);
            Continue(c, n, rng);
            if (n >= 3) {
                const int a = place(1);
                const int b = place(1);
                std::swap(c[static_cast<std::size_t>(a)], c[static_cast<std::size_t>(b)]);
                if (rng() % 2) {
                    const int d = place(1);
                    const int e = place(1);
                    std::swap(c[static_cast<std::size_t>(d)], c[static_cast<std::size_t>(e)]);
                }
            }
            break;
        }
        case 5: {  // one byte changed, or the first move
            prefix(n);
            Continue(c, n, rng);
            const int a = rng() % 3 == 0 ? 0 : place(0);
            c[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(rng() % 4 == 0 ? rng() % 256 : rng() % 89);
            break;
        }
        case 6:  // any game in the stored orientation
            c[0] = 56;
            Continue(c, 1, rng);
            break;
        case 7:  // bytes near the squares
            for (auto& m : c) m = static_cast<std::uint8_t>(rng() % 100);
            break;
        case 8:  // anything
            for (auto& m : c) m = static_cast<std::uint8_t>(rng());
            break;
        default:  // the key with a pass-like hole: a move dropped
            prefix(n);
            Continue(c, n, rng);
            if (n >= 2) {
                const int a = place(1);
                for (int i = a; i + 1 < kCoupsRecord; ++i)
                    c[static_cast<std::size_t>(i)] = c[static_cast<std::size_t>(i + 1)];
                c[kCoupsRecord - 1] = 0;
            }
            break;
    }
    switch (rng() % 6) {
        case 0: {  // stopped early
            const int k = static_cast<int>(rng() % kCoupsRecord);
            for (int i = k; i < kCoupsRecord; ++i) c[static_cast<std::size_t>(i)] = 0;
            break;
        }
        case 1:  // one stray byte
            c[rng() % kCoupsRecord] = static_cast<std::uint8_t>(rng());
            break;
        default: break;
    }
    return c;
}

struct Counts {
    long games = 0;
    long passed = 0;
    long byPosition = 0;  // passed while the sequence test failed
};

bool SequenceTest(const SearchKey& key, const Coups& c) {
    for (int k = 2; k <= key.length; ++k)
        if (c[static_cast<std::size_t>(k - 1)] != key.sequence[static_cast<std::size_t>(k)]) return false;
    return true;
}

void Compare(const SearchKey& key, std::mt19937& rng, int games, Counts& counts) {
    const FastMatch fast(key);
    for (int g = 0; g < games; ++g) {
        Coups c = StoredGame(key, rng);
        for (int pass = 0; pass < 2; ++pass) {
            const bool ref = PassePar(key, c.data());
            const int valides = CoupsValides(c.data());
            ASSERT_EQ(fast.PassePar(c.data(), valides), ref)
                << "key " << CleTexte(key) << " (" << key.length << " moves, symmetry " << key.symmetry << ")\n"
                << "game " << TexteEntrees(std::vector<std::uint8_t>(c.begin(), c.end())) << ", " << valides
                << " valid moves";
            ASSERT_EQ(fast.PassePar(c.data()), ref)
                << "key " << CleTexte(key) << " (" << key.length << " moves, symmetry " << key.symmetry << ")\n"
                << "game " << TexteEntrees(std::vector<std::uint8_t>(c.begin(), c.end()));
            ++counts.games;
            counts.passed += ref;
            counts.byPosition += ref && !SequenceTest(key, c);
            CoupeCoups(c);  // as the store holds it
        }
    }
}

}  // namespace

TEST(FastMatch, AgreesWithPasseParOnKeysOfRealGames) {
    std::mt19937 rng(12345);
    Counts counts;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        const auto entries = PartieAuHasard(seed * 7919u, 100);
        const CurrentGame game = PartieDe(entries);
        const int n = static_cast<int>(rng() % 64);
        Compare(CleRecherche(game, n), rng, 200, counts);
        if (HasFatalFailure()) return;
    }
    // The generated games reach every answer, the position test's too.
    std::cout << counts.games << " games, " << counts.passed << " pass, " << counts.byPosition
              << " by the position test\n";
    EXPECT_GT(counts.passed, counts.games / 20);
    EXPECT_GT(counts.byPosition, counts.games / 200);
    EXPECT_LT(counts.passed, counts.games / 2);
}

TEST(FastMatch, AgreesWithPasseParOnKeysThatNoGameGives) {
    // Sequences with bytes that are not squares or illegal moves, and
    // positions holding values that are neither discs nor empty.
    std::mt19937 rng(777);
    Counts counts;
    for (int k = 0; k < 200; ++k) {
        SearchKey key = CleRecherche(PartieDe(PartieAuHasard(rng(), 70)), static_cast<int>(rng() % 61));
        const unsigned what = rng() % 4;
        if (what == 0 && key.length > 0) {
            key.sequence[1 + rng() % static_cast<unsigned>(key.length)] = static_cast<std::uint8_t>(rng());
        } else if (what == 1) {
            key.position[11 + static_cast<int>(rng() % 78)] = static_cast<std::int16_t>(rng() % 2 ? 5 : kBord);
        } else if (what == 2) {
            key.length = static_cast<std::int16_t>(rng() % 61);
            for (int i = 1; i <= 60; ++i)
                key.sequence[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rng() % 100);
        }
        Compare(key, rng, 150, counts);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(counts.passed, 0);
}

TEST(FastMatch, CoupsValidesCountsTheMovesThatReplay) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int valides;
    };
    const Case cases[] = {
        {{}, 0},
        {{56, 64, 33}, 3},
        {{56, 64, 11, 33}, 2},  // A1: legal for neither side
        {{56, 64, 9, 33}, 2},
        {{56, 56}, 1},  // a square already taken
        {{45}, 0},      // a centre square
    };
    for (const Case& c : cases) {
        Coups k{};
        std::copy(c.bytes.begin(), c.bytes.end(), k.begin());
        EXPECT_EQ(CoupsValides(k.data()), c.valides) << TexteEntrees(c.bytes);
    }
    // A pass the file left out: white has no move after F8 and black plays on.
    const Coups pass = CoupsDeTexte("E6F6G6G7G8H8C4E3E2F8D6C7C3C5B8C6E1F2G2G1B5");
    EXPECT_EQ(CoupsValides(pass.data()), 21);
}

TEST(FastMatch, KnownCases) {
    struct Case {
        std::vector<std::uint8_t> current;
        const char* stored;
        bool passes;
    };
    const Case cases[] = {
        {{56, 46, 35, 66, 65}, "F5F6E6F4E3", true},   // F5 F4 E3 F6 E6: another order
        {{56, 46, 35, 66, 65}, "F5F6E6F4G5", false},  // branch on a square the key leaves empty
        {{56, 46, 35, 66, 65}, "F5F4E3F6", false},    // one move short
        {{56, 46}, "", false},
        {{56}, "", true},
    };
    for (const Case& c : cases) {
        const SearchKey key = CleRecherche(PartieDe(c.current), 100);
        const Coups stored = CoupsDeTexte(c.stored);
        EXPECT_EQ(FastMatch(key).PassePar(stored.data()), c.passes) << c.stored;
        EXPECT_EQ(PassePar(key, stored.data()), c.passes) << c.stored;
    }
}
