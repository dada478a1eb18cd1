#pragma once
// The games of the last load, in blocks of 400 records reserved once, so
// that a load never allocates.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "database/GameRecord.h"

namespace velk {

constexpr int kPartiesParBloc = 400;
constexpr int kBlocsDefaut = 50;  // 20,000 games
constexpr int kBlocsMin = 50;
constexpr int kBlocsMax = 1000;  // 400,000 games

class GameStore {
public:
    // Reserves up to `blocks` blocks (at most kBlocsMax), once; stops at the
    // first block the system refuses. Returns the capacity.
    int Reserve(int blocks = kBlocsDefaut);
    // Gives the blocks back (at shutdown); the store holds nothing after.
    void Libere();

    int Count() const { return count_; }
    int Capacity() const { return static_cast<int>(blocs_.size()) * kPartiesParBloc; }
    bool Full() const { return count_ >= Capacity(); }

    // A new load starts from record 0.
    void Vide() { count_ = 0; }

    // Copies record n (0 <= n < Count()) into dest; false, dest untouched, otherwise.
    bool LitPartie(int n, GameRecord& dest) const;
    // Copies r to place n. The records have no gaps: n is at most Count(),
    // and n == Count() appends. False, nothing changed, otherwise or when full.
    bool RangePartie(const GameRecord& r, int n);

    // Record n without a copy, for the views' walks (0 <= n < Count()).
    const GameRecord& Partie(int n) const { return blocs_[BlocDe(n)]->records[PlaceDe(n)]; }
    // CoupsValides of record n, worked out once when it was stored, for FastMatch.
    int Valides(int n) const { return blocs_[BlocDe(n)]->valides[PlaceDe(n)]; }

private:
    struct Block {
        std::array<GameRecord, kPartiesParBloc> records;
        std::array<std::uint8_t, kPartiesParBloc> valides;
    };
    // The block of record n and its place there (0 <= n < Capacity()).
    static std::size_t BlocDe(int n) { return static_cast<std::size_t>(n / kPartiesParBloc); }
    static std::size_t PlaceDe(int n) { return static_cast<std::size_t>(n % kPartiesParBloc); }

    std::vector<std::unique_ptr<Block>> blocs_;
    int count_ = 0;
};

}  // namespace velk
