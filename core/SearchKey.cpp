/*
 * Builds the key by which stored games are matched against the game in progress, and tests one
 * stored game against it. CleRecherche replays the real moves, NormaliseCle turns them so that the
 * first is F5 and records the symmetry used, and the position is then turned by that same
 * symmetry. SymCle changes the moves alone, so whoever calls it must keep `symmetry` in step.
 */
#include "SearchKey.h"

#include <algorithm>

#include "Notation.h"

namespace velk {

void SymCle(SearchKey& key, int k, int t) {
    for (int i = std::max(k, 1); i <= key.length; ++i) {
        auto& s = key.sequence[static_cast<std::size_t>(i)];
        s = static_cast<std::uint8_t>(CaseSym(s, t));
    }
}

std::string CleTexte(const SearchKey& key) {
    std::string t;
    t.reserve(static_cast<std::size_t>(key.length) * 2);
    for (int i = 1; i <= key.length; ++i) t += TexteCase(key.Coup(i));
    return t;
}

void NormaliseCle(SearchKey& key) {
    if (key.length >= 1) {
        int s = 0;
        switch (key.sequence[1]) {
            case 65: s = 1; break;  // E6
            case 34: s = 2; break;  // D3
            case 43: s = 3; break;  // C4
            default: s = 0; break;
        }
        SymCle(key, 1, s);
        key.symmetry = static_cast<std::int16_t>(s);
    }
    // F5, F6 and E6 reach a position that is its own mirror image across the diagonal, so only
    // places from 4 on are turned: D6 (64) becomes F4 (46). Flipping bit 0 adds this reflection to
    // the one already held, 2 becoming 3.
    if (CleTexte(key).starts_with("F5F6E6D6")) {
        SymCle(key, 4, 1);
        key.symmetry = static_cast<std::int16_t>(key.symmetry ^ 1);
    }
    // C4 and C3 can be played in either order around D3 with the same result, so both orders share
    // one sequence and the symmetry stays as it is.
    if (CleTexte(key).starts_with("F5D6C4D3C3")) {
        key.sequence[3] = 33;
        key.sequence[5] = 43;
    }
}

SearchKey CleRecherche(const CurrentGame& game, int n) {
    SearchKey key;
    PosDepart(key.position);
    if (!game.standardStart || n < 1) return key;

    Board played;
    PosDepart(played);
    Colour c = kNoir;
    const int count = std::min<int>(game.moveCount, kMaxCoups);
    for (int i = 1; i <= count && key.length < kCoupsParPartie; ++i) {
        const Square m = game.moves[i];
        // A pass changes the side to move but takes no place in the key, so n counts real moves
        // while i counts list entries.
        if (m != 0) {
            ++key.length;
            key.sequence[static_cast<std::size_t>(key.length)] = static_cast<std::uint8_t>(m);
            JoueCoup(played, m, c);
            c = Adversaire(c);
            if (key.length >= n) break;
        } else {
            c = Adversaire(c);
        }
    }
    NormaliseCle(key);
    for (const Square s : CasesDuPlateau) key.position[s] = played[CaseSym(s, key.symmetry)];
    return key;
}

bool PassePar(const SearchKey& key, const std::uint8_t* coups) {
    const int n = key.length;
    if (n < 2) return true;

    bool same = true;
    for (int k = 2; k <= n && same; ++k) same = coups[k - 1] == key.Coup(k);
    if (same) return true;

    // Another order of moves may reach the same position, so the first n moves are replayed. A
    // move that turns nothing for one side is tried for the other, which is how a pass shows.
    Board b;
    PosDepart(b);
    Colour c = kNoir;
    for (int i = 1; i <= n; ++i) {
        const int m = coups[i - 1];
        if (JoueCoup(b, m, c) == 0) {
            c = Adversaire(c);
            JoueCoup(b, m, c);
        }
        c = Adversaire(c);
    }
    // No move names the four centre squares, filled from the start, yet their discs can be turned.
    for (int s : {44, 45, 54, 55})
        if (b[s] != key.position[s]) return false;
    for (int k = n; k >= 2; --k) {
        const int s = coups[k - 1];
        // A byte that is not a square never reaches the store; a book line
        // or any other caller may hold one, so it is not looked up.
        if (!EstCase(s)) continue;
        if (b[s] != key.position[s]) return false;
    }
    return true;
}

}  // namespace velk
