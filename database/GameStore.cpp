/*
 * Manages the blocks that hold the loaded games. Reserving fixes the capacity, and storing then
 * fills places in order, working out each game's count of valid moves as it goes in.
 */
#include "GameStore.h"

#include <algorithm>
#include <new>

#include "database/FastMatch.h"

namespace velk {

int GameStore::Reserve(int blocks) {
    const int wanted = std::min(blocks, kBlocsMax);
    // A later call with blocks already held changes nothing and returns the present capacity.
    if (blocs_.empty() && wanted > 0) {
        try {
            blocs_.reserve(static_cast<std::size_t>(wanted));
        } catch (const std::bad_alloc&) {
            return Capacity();
        }
        for (int i = 0; i < wanted; ++i) {
            auto b = std::unique_ptr<Block>(new (std::nothrow) Block);
            if (!b) break;
            blocs_.push_back(std::move(b));
        }
    }
    return Capacity();
}

void GameStore::Libere() {
    // The last block first, as they were reserved.
    while (!blocs_.empty()) blocs_.pop_back();
    blocs_.shrink_to_fit();
    count_ = 0;
}

bool GameStore::LitPartie(int n, GameRecord& dest) const {
    if (n < 0 || n >= count_) return false;
    dest = Partie(n);
    return true;
}

bool GameStore::RangePartie(const GameRecord& r, int n) {
    // Place n may equal the count, which appends, but never exceed it, so no gap can form.
    if (n < 0 || n > count_ || n >= Capacity()) return false;
    Block& b = *blocs_[BlocDe(n)];
    const std::size_t i = PlaceDe(n);
    b.records[i] = r;
    // Kept in step with the record, also when an existing place is overwritten.
    b.valides[i] = static_cast<std::uint8_t>(CoupsValides(r.Coups.data()));
    if (n == count_) ++count_;
    return true;
}

}  // namespace velk
