#pragma once
// The current game turned into the key every database view and the opening
// book match stored games against: its first moves in the stored
// orientation (first move F5) and the position they reach.

#include <array>
#include <cstdint>
#include <string>

#include "Board.h"
#include "Game.h"

namespace velk {

constexpr int kCoupsParPartie = 60;  // move bytes of a stored game

struct SearchKey {
    std::array<std::uint8_t, kCoupsParPartie + 1> sequence{};  // places 1..60
    std::int16_t length = 0;
    // The position after the first `length` moves. It is kept in the stored
    // orientation (reflected by `symmetry`), so that it compares square for
    // square with the board of a stored game.
    Board position{};
    std::int16_t symmetry = 0;

    // Move k of the key (place k of the sequence); 0 for a place outside 1..60.
    std::uint8_t Coup(int k) const {
        return k >= 1 && k <= kCoupsParPartie ? sequence[static_cast<std::size_t>(k)] : 0;
    }
};

SearchKey CleRecherche(const CurrentGame& game, int n);
void NormaliseCle(SearchKey& key);
void SymCle(SearchKey& key, int k, int t);
std::string CleTexte(const SearchKey& key);

// True when a stored game (its 60 move bytes, in the order played) passes
// through the key's position. This is the reference form: plain, and the
// one any faster form must agree with.
bool PassePar(const SearchKey& key, const std::uint8_t* coups);

}  // namespace velk
