#pragma once
// A fixed-size transposition table: buckets of four entries, each holding
// the bounds a search found for a position at some depth, and its best move.
// Its memory is chosen once and never grows.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Position.h"

namespace velk::engine {

// Scores in the table and in the search stay inside (-kInfinity, kInfinity).
constexpr int kInfinity = 32000;

struct TableEntry {
    std::uint64_t key = 0;
    std::int16_t lower = -kInfinity;
    std::int16_t upper = kInfinity;
    std::uint8_t depth = 0;
    std::uint8_t move = 255;  // 255: none
    std::uint8_t age = 0;
    std::uint8_t used = 0;
};

class TranspositionTable {
public:
    explicit TranspositionTable(std::size_t megabytes);

    void clear();
    // A new search makes earlier entries the first to be replaced.
    void nextAge() { ++age_; }

    // The entry of key, or nullptr.
    const TableEntry* probe(std::uint64_t key) const;
    // Records that a search of the given depth in the window (alpha, beta)
    // returned score with its best move (or -1).
    void store(std::uint64_t key, int depth, int alpha, int beta, int score, int move);

    std::size_t bytes() const { return buckets_.size() * sizeof(Bucket); }

private:
    static constexpr int kWays = 4;
    struct Bucket {
        TableEntry entries[kWays];
    };
    std::vector<Bucket> buckets_;
    std::uint64_t mask_ = 0;
    std::uint8_t age_ = 0;
};

// A 64-bit hash of the discs of the side to move and of its opponent.
inline std::uint64_t positionKey(Bitboard player, Bitboard opponent) {
    std::uint64_t h = player * 0x9E3779B97F4A7C15ULL;
    h ^= (opponent * 0xC2B2AE3D27D4EB4FULL) + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return h == 0 ? 1 : h;
}

}  // namespace velk::engine
