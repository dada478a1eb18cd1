/*
 * Keeps search bounds in buckets that threads read and write without locks. Each slot is two
 * atomic words, the packed entry and its key xored with that entry, so halves of two different
 * writes decode to a key that does not match. A store looks through one bucket, then merges with
 * the entry of the same position or replaces the least useful one.
 */
#include "engine/TranspositionTable.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace velk::engine {

TranspositionTable::TranspositionTable(std::size_t megabytes) {
    static_assert(sizeof(Slot) == 16 && std::atomic<std::uint64_t>::is_always_lock_free);
    const std::size_t wanted = std::max<std::size_t>(megabytes, 1) * 1024 * 1024 / sizeof(Bucket);
    // A power of two lets a mask pick the bucket: room for 1000 gives 512 and a mask of 511.
    std::size_t count = 1;
    while (count * 2 <= wanted) count *= 2;
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    const std::size_t bytes = count * sizeof(Bucket);
    const std::size_t alignment = bytes >= kLargePage ? kLargePage : alignof(Bucket);
    // bytes is a power of two times the bucket size, so a multiple of the alignment.
    void* memory = std::aligned_alloc(alignment, bytes);
    if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (alignment == kLargePage) madvise(memory, bytes, MADV_HUGEPAGE);  // a hint: failing changes nothing
#endif
    auto* buckets = static_cast<Bucket*>(memory);
    // The memory is raw, so every bucket is constructed before buckets_ takes ownership.
    for (std::size_t i = 0; i < count; ++i) new (&buckets[i]) Bucket;
    buckets_.reset(buckets);
    mask_ = count - 1;
}

// Memory from aligned_alloc goes back through free, not delete.
void TranspositionTable::FreeMemory::operator()(Bucket* p) const { std::free(p); }

void TranspositionTable::clear() {
    for (std::size_t i = 0; i < bucketCount(); ++i)
        for (Slot& s : buckets_[i].slots) write(s, TableEntry{0, 0, 0, 0, 0, 0, 0, 0});
    age_ = 0;
}

// From the low bit: lower 16, upper 16, depth 8, move 8, age 8, used 1, confidence 7. Bounds pass
// through uint16_t because a negative one would otherwise sign-extend over the fields above it.
std::uint64_t TranspositionTable::pack(const TableEntry& e) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(e.lower)) |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(e.upper)) << 16 |
           static_cast<std::uint64_t>(e.depth) << 32 | static_cast<std::uint64_t>(e.move) << 40 |
           static_cast<std::uint64_t>(e.age) << 48 | static_cast<std::uint64_t>(e.used & 1) << 56 |
           static_cast<std::uint64_t>(e.confidence & 0x7f) << 57;
}

TableEntry TranspositionTable::read(const Slot& slot) {
    // Relaxed loads: a torn pair of words fails the key check of the one
    // who reads it, and the searches need no ordering between entries.
    const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
    const std::uint64_t check = slot.check.load(std::memory_order_relaxed);
    // Xoring the data in again restores the key when both words come from the same write.
    return unpack(check ^ data, data);
}

void TranspositionTable::write(Slot& slot, const TableEntry& e) {
    const std::uint64_t data = pack(e);
    slot.check.store(e.key ^ data, std::memory_order_relaxed);
    slot.data.store(data, std::memory_order_relaxed);
}

void TranspositionTable::store(const PositionKey& key, int depth, int alpha, int beta, int score, int move,
                               int confidence) {
    Bucket& b = buckets_[key.bucket & mask_];
    TableEntry entries[kWays];
    int found = -1;
    for (int i = 0; i < kWays; ++i) {
        entries[i] = read(b.slots[i]);
        if (found < 0 && entries[i].used && entries[i].key == key.check) found = i;
    }
    // A score inside the window sets both bounds and is exact. With alpha 0 and beta 10, a score
    // of 4 gives 4 and 4, while 12 gives a lower bound of 12 and no upper one.
    const auto lower = static_cast<std::int16_t>(score > alpha ? score : -kInfinity);
    const auto upper = static_cast<std::int16_t>(score < beta ? score : kInfinity);
    // 255 stands for no move; a pass is stored that way too.
    const auto mv = static_cast<std::uint8_t>(move >= 0 && move < 64 ? move : 255);
    const auto sure = static_cast<std::uint8_t>(std::clamp(confidence, 0, kSureBounds));
    if (found >= 0) {
        TableEntry& slot = entries[found];
        slot.age = age_;
        // A shallower result that is no surer leaves the bounds alone, but renews the age and
        // fills in a missing move.
        if (depth < slot.depth && sure <= slot.confidence) {
            if (mv != 255 && slot.move == 255) slot.move = mv;
            write(b.slots[found], slot);
            return;
        }
        // At equal depth the bounds intersect: at least 4 and at most 8 become 4 to 8.
        if (depth == slot.depth && sure <= slot.confidence) {
            // Bounds together are only as sure as the less sure of them.
            slot.lower = std::max(slot.lower, lower);
            slot.upper = std::min(slot.upper, upper);
            slot.confidence = sure;
            if (slot.lower > slot.upper) {  // bounds of a changed window that disagree: keep the newest
                slot.lower = lower;
                slot.upper = upper;
            }
        } else {
            // A deeper result replaces the bounds, and so does a surer one, even if shallower.
            slot.lower = lower;
            slot.upper = upper;
            slot.depth = static_cast<std::uint8_t>(depth);
            slot.confidence = sure;
        }
        // Without a new move the old one stays, still useful for ordering.
        if (mv != 255) slot.move = mv;
        write(b.slots[found], slot);
        return;
    }
    // Replace an empty entry, else the one of least worth: old searches first, then shallow ones.
    int chosen = 0;
    int worst = 1 << 30;
    for (int i = 0; i < kWays; ++i) {
        const TableEntry& e = entries[i];
        if (!e.used) {
            chosen = i;
            break;
        }
        // Depth fits in 8 bits, so 256 puts any entry of the current age above all others: depth 2
        // now is worth 258, depth 30 from before only 30.
        const int worth = e.depth + (e.age == age_ ? 256 : 0);
        if (worth < worst) {
            worst = worth;
            chosen = i;
        }
    }
    write(b.slots[chosen], TableEntry{key.check, lower, upper, static_cast<std::uint8_t>(depth), mv, age_, 1, sure});
}

}  // namespace velk::engine
