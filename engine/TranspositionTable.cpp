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
    const std::size_t wanted = std::max<std::size_t>(megabytes, 1) * 1024 * 1024 / sizeof(Bucket);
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
    buckets_.reset(static_cast<Bucket*>(memory));
    mask_ = count - 1;
    std::uninitialized_fill_n(buckets_.get(), count, Bucket{});
}

void TranspositionTable::FreeMemory::operator()(Bucket* p) const { std::free(p); }

void TranspositionTable::clear() {
    std::fill_n(buckets_.get(), bucketCount(), Bucket{});
    age_ = 0;
}

const TableEntry* TranspositionTable::probe(const PositionKey& key) const {
    const Bucket& b = buckets_[key.bucket & mask_];
    for (const TableEntry& e : b.entries)
        if (e.used && e.key == key.check) return &e;
    return nullptr;
}

void TranspositionTable::store(const PositionKey& key, int depth, int alpha, int beta, int score, int move) {
    Bucket& b = buckets_[key.bucket & mask_];
    TableEntry* slot = nullptr;
    for (TableEntry& e : b.entries) {
        if (e.used && e.key == key.check) {
            slot = &e;
            break;
        }
    }
    const auto lower = static_cast<std::int16_t>(score > alpha ? score : -kInfinity);
    const auto upper = static_cast<std::int16_t>(score < beta ? score : kInfinity);
    const auto mv = static_cast<std::uint8_t>(move >= 0 && move < 64 ? move : 255);
    if (slot) {
        slot->age = age_;
        if (depth < slot->depth) {
            if (mv != 255 && slot->move == 255) slot->move = mv;
            return;
        }
        if (depth == slot->depth) {
            slot->lower = std::max(slot->lower, lower);
            slot->upper = std::min(slot->upper, upper);
            if (slot->lower > slot->upper) {  // bounds of a changed window that disagree: keep the newest
                slot->lower = lower;
                slot->upper = upper;
            }
        } else {
            slot->lower = lower;
            slot->upper = upper;
            slot->depth = static_cast<std::uint8_t>(depth);
        }
        if (mv != 255) slot->move = mv;
        return;
    }
    // Replace an empty entry, else the one of least worth: old searches first, then shallow ones.
    slot = &b.entries[0];
    int worst = 1 << 30;
    for (TableEntry& e : b.entries) {
        if (!e.used) {
            slot = &e;
            break;
        }
        const int worth = e.depth + (e.age == age_ ? 256 : 0);
        if (worth < worst) {
            worst = worth;
            slot = &e;
        }
    }
    *slot = TableEntry{key.check, lower, upper, static_cast<std::uint8_t>(depth), mv, age_, 1};
}

}  // namespace velk::engine
