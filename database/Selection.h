#pragma once
// What the load and players dialogs choose; kept for the whole run, never
// saved.

#include <cstdint>

#include "database/GameRecord.h"

namespace velk {

struct Selection {
    std::int16_t premiereAnnee = 1980;
    std::int16_t derniereAnnee = 2079;
    std::int16_t longueurOuverture = 0;  // 0..15
    bool filtreJoueurs = false;
    // Player numbers; 0 means none, so the first player of the file can
    // never be selected.
    std::int16_t noirChoisi = 0;
    std::int16_t blancChoisi = 0;
};

// The player filter. With both players chosen a game between them passes
// with either on either side, and when they are the same player every game
// of that player passes.
constexpr bool JoueursOk(const Selection& s, const GameRecord& r) {
    const int b = s.noirChoisi;
    const int w = s.blancChoisi;
    if (b == 0 && w == 0) return true;
    if (b == 0) return r.Blanc == w;
    if (w == 0) return r.Noir == b;
    const int n = (r.Noir == b) + (r.Blanc == w) + (r.Blanc == b) + (r.Noir == w);
    return n >= 2;
}

}  // namespace velk
