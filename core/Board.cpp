/*
 * Sets up the starting board, tests and plays moves, and counts discs. CoupLegal and JoueCoup walk
 * the same way: from the square over a run of the other colour, which counts when a disc of the
 * mover's colour closes it. The board itself is the state, passed in by the caller.
 */
#include "Board.h"

namespace velk {

namespace {

// Reads a cell; anything outside the array counts as border, so a board
// holding unexpected values can never send a walk out of bounds.
inline std::int16_t At(const Board& b, int i) { return (i >= 0 && i < 100) ? b[i] : kBord; }

}  // namespace

Colour Adversaire(Colour c) { return c == kNoir ? kBlanc : kNoir; }

void PosDepart(Board& b) {
    b.cells.fill(kBord);
    for (const Square s : CasesDuPlateau) b[s] = kVide;
    b[44] = kBlanc;
    b[55] = kBlanc;
    b[45] = kNoir;
    b[54] = kNoir;
}

// From the starting position kNoir may play 34: 44 is kBlanc and 54 beyond it is kNoir. Ring
// squares such as 20 pass the range test but hold kBord, so the kVide test refuses them.
bool CoupLegal(const Board& b, int s, Colour c) {
    if (s < 11 || s > 88) return false;
    if (b[s] != kVide) return false;
    const Colour o = Adversaire(c);
    for (int d : kDirections) {
        int p = s + d;
        if (At(b, p) != o) continue;
        while (At(b, p) == o) p += d;
        if (At(b, p) == c) return true;
    }
    return false;
}

int NbCoupsLegaux(const Board& b, Colour c) {
    int n = 0;
    for (const Square s : CasesDuPlateau)
        if (CoupLegal(b, s, c)) ++n;
    return n;
}

int JoueCoup(Board& b, int s, Colour c) {
    if (s < 11 || s > 88 || b[s] != kVide) return 0;
    const Colour o = Adversaire(c);
    int total = 0;
    for (int d : kDirections) {
        int p = s + d;
        if (At(b, p) != o) continue;
        int n = 0;
        while (At(b, p) == o) {
            p += d;
            ++n;
        }
        // A run that ends on an empty square or the border flips nothing.
        if (At(b, p) != c) continue;
        total += n;
        // Walks back from the closing disc to s, recolouring the run.
        for (p -= d; p != s; p -= d) b[p] = c;
    }
    if (total > 0) b[s] = c;
    return total;
}

int CompteCouleur(const Board& b, Colour c) {
    int n = 0;
    for (const Square s : CasesDuPlateau)
        if (b[s] == c) ++n;
    return n;
}

}  // namespace velk
