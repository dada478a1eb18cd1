#pragma once
// PassePar for the walks over the whole store: the same answers as the
// reference form for every game, well-formed or not, at a fraction of its
// cost. Build one per view from the search key, then test each record.

#include <array>
#include <cstdint>

#include "core/SearchKey.h"
#include "database/Bitboard.h"

namespace velk {

// How many of a game's first moves the position test plays, each legal for
// the side to move or, after a pass the file left out, for the other; the
// count stops at a 0, at a byte that is not a square and at a move illegal
// for both. All moves of a well-formed game count.
int CoupsValides(const std::uint8_t* coups);

class FastMatch {
public:
    explicit FastMatch(const SearchKey& key);

    // The 60 move bytes of a game, in the order played. `valides` is what
    // CoupsValides gives for them, or anything lower (0 when unknown): the
    // more of the game is known to replay move for move, the less of it
    // needs replaying.
    bool PassePar(const std::uint8_t* coups, int valides = 0) const;

private:
    // The key's own moves replayed: the position before move i + 1, the
    // squares its moves 2..i took, and where either side may play next.
    struct Etape {
        bitboard::Position pos;
        Bits joues = 0;
        Bits legaux = 0;
    };

    bool Rejoue(const std::uint8_t* coups, int from, bitboard::Position pos, Bits compares) const;

    int n_ = 0;
    std::array<std::uint8_t, kCoupsParPartie> suite_{};  // the key's moves 1..60 at 0..59
    Bits noir_ = 0;                                      // the key position's discs
    Bits blanc_ = 0;
    Bits autre_ = 0;  // cells holding neither a disc nor empty: never equal
    std::array<Etape, kCoupsParPartie> etapes_{};
};

}  // namespace velk
