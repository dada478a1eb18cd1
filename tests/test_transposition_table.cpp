// The transposition table: positions must never share an entry, since one
// confused entry is enough to give a wrong exact score.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/TranspositionTable.h"

using namespace velk::engine;

namespace {

// Every position one or two discs away from a base: 8,256 of them.
std::vector<std::pair<Bitboard, Bitboard>> Neighbours(Bitboard player, Bitboard opponent) {
    std::vector<std::pair<Bitboard, Bitboard>> out;
    const auto flip = [&](int i, std::pair<Bitboard, Bitboard> p) {
        if (i < 64)
            p.first ^= Bitboard{1} << i;
        else
            p.second ^= Bitboard{1} << (i - 64);
        return p;
    };
    for (int i = 0; i < 128; ++i) {
        out.push_back(flip(i, {player, opponent}));
        for (int j = i + 1; j < 128; ++j) out.push_back(flip(j, flip(i, {player, opponent})));
    }
    return out;
}

}  // namespace

TEST(TranspositionTable, NearbyPositionsGetDistinctKeysAndEntries) {
    // These two positions once hashed alike and made a 27-empties solve
    // answer -2 for a drawn position.
    const PositionKey a = positionKey(0x402018080408007eULL, 0x10dce7f7fbf7bf00ULL);
    const PositionKey b = positionKey(0x602018080408007eULL, 0x18dce7f7fbf7bf00ULL);
    EXPECT_NE(a.check, b.check);

    for (const auto& [player, opponent] : {std::pair<Bitboard, Bitboard>{0x402018080408007eULL, 0x10dce7f7fbf7bf00ULL},
                                           {0x0000000810000000ULL, 0x0000001008000000ULL},
                                           {0xffffffff00000000ULL, 0x00000000fffffffeULL}}) {
        std::set<std::pair<std::uint64_t, std::uint64_t>> keys;
        std::set<std::uint64_t> checks;
        const auto positions = Neighbours(player, opponent);
        for (const auto& [p, o] : positions) {
            const PositionKey k = positionKey(p, o);
            keys.emplace(k.check, k.bucket);
            checks.insert(k.check);
        }
        EXPECT_EQ(keys.size(), positions.size());
        EXPECT_EQ(checks.size(), positions.size());
    }
}

TEST(TranspositionTable, StoresBoundsAndMovesPerPositionAndKind) {
    TranspositionTable table(1);
    const PositionKey key = positionKey(0x0000000810000000ULL, 0x0000001008000000ULL);
    const PositionKey other = key.salted(0x5bd1e9955bd1e995ULL);
    EXPECT_FALSE(table.probe(key));

    table.store(key, 10, -5, 5, 3, 19);   // inside the window: exact
    table.store(other, 10, 0, 1, 4, 20);  // above a null window: a lower bound
    const auto exact = table.probe(key);
    const auto lower = table.probe(other);
    ASSERT_TRUE(exact);
    ASSERT_TRUE(lower);
    EXPECT_EQ(exact->lower, 3);
    EXPECT_EQ(exact->upper, 3);
    EXPECT_EQ(exact->move, 19);
    EXPECT_EQ(lower->lower, 4);
    EXPECT_EQ(lower->upper, kInfinity);
    EXPECT_EQ(lower->move, 20);

    // A later search of the same depth narrows what is known.
    table.store(other, 10, 4, 6, 5, 21);
    EXPECT_EQ(table.probe(other)->lower, 5);
    EXPECT_EQ(table.probe(other)->upper, 5);
    EXPECT_EQ(table.probe(other)->move, 21);

    table.clear();
    EXPECT_FALSE(table.probe(key));
}

TEST(TranspositionTable, BoundsKeepHowSureTheyAre) {
    // An entry at depth 10 holding a lower bound of 4, 87% sure, then one
    // more store: what the entry holds after it.
    const struct {
        int depth;
        int alpha, beta, score;
        int confidence;
        int lower, upper;  // the entry's bounds after
        int depthAfter;
        int confidenceAfter;
    } cases[] = {
        {10, 4, 6, 5, 87, 5, 5, 10, 87},            // as sure: the bounds narrow
        {10, -10, 10, 2, 100, 2, 2, 10, 100},       // surer: its bounds alone
        {10, 4, 6, 5, 73, 5, 5, 10, 73},            // less sure: narrowed, only as sure as it
        {8, -10, 10, 2, 87, 4, kInfinity, 10, 87},  // shallower, no surer: kept
        {8, -10, 10, 2, 100, 2, 2, 8, 100},         // shallower but surer: replaced
        {12, -10, 10, 2, 0, 2, 2, 12, 0},           // deeper: replaced
    };
    const PositionKey key = positionKey(0x0000000810000000ULL, 0x0000001008000000ULL);
    for (const auto& c : cases) {
        TranspositionTable table(1);
        table.store(key, 10, 0, 1, 4, 19, 87);
        ASSERT_EQ(table.probe(key)->confidence, 87);
        table.store(key, c.depth, c.alpha, c.beta, c.score, -1, c.confidence);
        const auto e = table.probe(key);
        ASSERT_TRUE(e);
        const std::string label = std::to_string(c.depth) + " " + std::to_string(c.confidence);
        EXPECT_EQ(e->lower, c.lower) << label;
        EXPECT_EQ(e->upper, c.upper) << label;
        EXPECT_EQ(e->depth, c.depthAfter) << label;
        EXPECT_EQ(e->confidence, c.confidenceAfter) << label;
        EXPECT_EQ(e->move, 19) << label;
    }
}
