#pragma once
// Perft on the core board's rules, the reference for the tests and benchmarks of the rules.

#include <cstdint>

#include "core/Board.h"

namespace velk {

// Leaves at a depth; a forced pass is a ply of its own, a finished game counts 0.
inline std::uint64_t CorePerft(const Board& b, Colour c, int depth) {
    std::uint64_t n = 0;
    bool any = false;
    for (const Square s : CasesDuPlateau) {
        if (!CoupLegal(b, s, c)) continue;
        any = true;
        if (depth == 1) {
            ++n;
            continue;
        }
        Board next = b;
        JoueCoup(next, s, c);
        n += CorePerft(next, Adversaire(c), depth - 1);
    }
    if (!any && NbCoupsLegaux(b, Adversaire(c)) > 0) n = depth == 1 ? 1 : CorePerft(b, Adversaire(c), depth - 1);
    return n;
}

}  // namespace velk
