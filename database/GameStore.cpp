#include "GameStore.h"

#include <algorithm>
#include <new>

#include "database/FastMatch.h"

int GameStore::Reserve(int blocks) {
    const int wanted = std::min(blocks, kBlocsMax);
    if (nbBlocs_ == 0) {
        for (int i = 0; i < wanted; ++i) {
            auto b = std::unique_ptr<Block>(new (std::nothrow) Block);
            if (!b) break;
            blocs_[static_cast<std::size_t>(i)] = std::move(b);
            ++nbBlocs_;
        }
    }
    return Capacity();
}

void GameStore::Libere() {
    for (auto& b : blocs_) b.reset();
    nbBlocs_ = 0;
    count_ = 0;
}

bool GameStore::LitPartie(int n, GameRecord& dest) const {
    if (n < 0 || n >= count_) return false;
    dest = Partie(n);
    return true;
}

bool GameStore::RangePartie(const GameRecord& r, int n) {
    if (n < 0 || n > count_ || n >= Capacity()) return false;
    Block& b = *blocs_[static_cast<std::size_t>(n / kPartiesParBloc)];
    const auto i = static_cast<std::size_t>(n % kPartiesParBloc);
    b.records[i] = r;
    b.valides[i] = static_cast<std::uint8_t>(CoupsValides(r.Coups.data()));
    if (n == count_) ++count_;
    return true;
}
