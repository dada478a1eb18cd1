#pragma once
// A fixed-size transposition table: buckets of four entries, each holding
// the bounds a search found for a position at some depth, and its best move.
// Its memory is chosen once and never grows. Several threads probe and
// store at once without locks: an entry is two words, the key stored
// xor-ed with the data, so an entry half written by one thread while
// another reads it fails the key check and reads as absent.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Position.h"

namespace velk::engine {

// Scores in the table and in the search stay inside (-kInfinity, kInfinity).
constexpr int kInfinity = 32000;

// A 64-bit mixer in which every input bit moves every output bit.
inline std::uint64_t mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Two hashes of the discs of the side to move and of its opponent: the
// bucket a position's entries go to, and the 64 bits an entry must match.
// Two positions are confused only when both agree.
struct PositionKey {
    std::uint64_t check = 0;
    std::uint64_t bucket = 0;

    // The same position's entries of another kind, in the same bucket.
    PositionKey salted(std::uint64_t salt) const { return {check ^ salt, bucket}; }
};

inline PositionKey positionKey(Bitboard player, Bitboard opponent) {
    const std::uint64_t a = mix64(player);
    const std::uint64_t b = mix64(opponent ^ 0x5851F42D4C957F2DULL);
    return {a ^ ((b << 32) | (b >> 32)), a + b};
}

// Bounds found with cuts that are right this often, in percent (100:
// none made); a search takes only bounds at least as sure as its own.
constexpr int kSureBounds = 100;

struct TableEntry {
    std::uint64_t key = 0;
    std::int16_t lower = -kInfinity;
    std::int16_t upper = kInfinity;
    std::uint8_t depth = 0;
    std::uint8_t move = 255;  // 255: none
    std::uint8_t age = 0;
    std::uint8_t used = 0;
    std::uint8_t confidence = kSureBounds;  // 0..100
};

class TranspositionTable {
public:
    explicit TranspositionTable(std::size_t megabytes);

    void clear();
    // A new search makes earlier entries the first to be replaced.
    void nextAge() { ++age_; }

    // A copy of the entry of key, or nothing. Inline: the solver probes at
    // almost every node of the table, and a slot whose key differs is
    // skipped before it is unpacked.
    std::optional<TableEntry> probe(const PositionKey& key) const {
        const Bucket& b = buckets_[key.bucket & mask_];
        for (const Slot& s : b.slots) {
            const std::uint64_t data = s.data.load(std::memory_order_relaxed);
            if ((s.check.load(std::memory_order_relaxed) ^ data) == key.check && (data >> 56 & 1))
                return unpack(key.check, data);
        }
        return std::nullopt;
    }
    // Records that a search of the given depth in the window (alpha, beta)
    // returned score with its best move (or -1), its cuts right
    // `confidence` percent of the time. An entry keeps its bounds against
    // a search both shallower and no surer.
    void store(const PositionKey& key, int depth, int alpha, int beta, int score, int move,
               int confidence = kSureBounds);

    // Starts loading the key's bucket into the cache, for a probe soon.
    void prefetch(const PositionKey& key) const { __builtin_prefetch(&buckets_[key.bucket & mask_]); }

    std::size_t bytes() const { return bucketCount() * sizeof(Bucket); }

private:
    static constexpr int kWays = 4;
    std::size_t bucketCount() const { return static_cast<std::size_t>(mask_) + 1; }
    // key ^ data, and data: the entry's other fields packed in 64 bits.
    struct Slot {
        std::atomic<std::uint64_t> check{0};
        std::atomic<std::uint64_t> data{0};
    };
    struct Bucket {
        Slot slots[kWays];
    };
    static std::uint64_t pack(const TableEntry& e);
    static TableEntry unpack(std::uint64_t key, std::uint64_t data) {
        TableEntry e;
        e.key = key;
        e.lower = static_cast<std::int16_t>(static_cast<std::uint16_t>(data));
        e.upper = static_cast<std::int16_t>(static_cast<std::uint16_t>(data >> 16));
        e.depth = static_cast<std::uint8_t>(data >> 32);
        e.move = static_cast<std::uint8_t>(data >> 40);
        e.age = static_cast<std::uint8_t>(data >> 48);
        e.used = static_cast<std::uint8_t>((data >> 56) & 1);
        e.confidence = static_cast<std::uint8_t>(data >> 57);
        return e;
    }
    // The slot's entry when it is whole and in use, else an unused one.
    static TableEntry read(const Slot& slot);
    static void write(Slot& slot, const TableEntry& e);
    struct FreeMemory {
        void operator()(Bucket* p) const;
    };
    // Aligned on large pages, which the system is asked to use: a probe
    // lands anywhere in the table, and small pages would miss the address
    // cache almost every time.
    std::unique_ptr<Bucket[], FreeMemory> buckets_;
    std::uint64_t mask_ = 0;  // the bucket count, a power of two, less one
    std::uint8_t age_ = 0;
};

}  // namespace velk::engine
