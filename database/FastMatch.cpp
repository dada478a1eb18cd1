#include "FastMatch.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace velk {

using namespace bitboard;

namespace {

constexpr Bits kCentre = 0x0000001818000000ULL;  // D4 E4 D5 E5

// First i in [from, to) where a and b differ; to when they agree.
inline int PremiereDifference(const std::uint8_t* a, const std::uint8_t* b, int from, int to) {
    int i = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= to; i += 8) {
            std::uint64_t x;
            std::uint64_t y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return i + std::countr_zero(x ^ y) / 8;
        }
    }
    for (; i < to; ++i)
        if (a[i] != b[i]) return i;
    return to;
}

}  // namespace

FastMatch::FastMatch(const SearchKey& key) {
    n_ = std::clamp<int>(key.length, 0, kCoupsParPartie);
    std::copy_n(key.sequence.begin() + 1, n_, suite_.begin());
    for (int bit = 0; bit < 64; ++bit) {
        const Bits m = Bits{1} << bit;
        switch (key.position[CaseDeIndex(bit)]) {
            case kNoir: noir_ |= m; break;
            case kBlanc: blanc_ |= m; break;
            case kVide: break;
            default: autre_ |= m; break;
        }
    }
    Position p;
    Bits joues = 0;
    const auto n = static_cast<std::size_t>(n_);
    for (std::size_t i = 0; i < n; ++i) {
        auto& e = etapes_[i];
        e.pos = p;
        e.joues = joues;
        e.legaux = Moves(p.noir, p.blanc) | Moves(p.blanc, p.noir);
        const std::uint8_t m = suite_[i];
        JoueOctet(p, m);
        if (i >= 1 && kBitDeCase[m] >= 0) joues |= Bits{1} << kBitDeCase[m];
    }
}

int CoupsValides(const std::uint8_t* coups) {
    Position p;
    int n = 0;
    while (n < kCoupsParPartie && JoueOctet(p, coups[n])) ++n;
    return n;
}

bool FastMatch::PassePar(const std::uint8_t* coups, int valides) const {
    if (n_ < 2) return true;

    // The sequence test: moves 2..N as in the key (index 1..N-1).
    const int k = PremiereDifference(coups, suite_.data(), 1, n_);
    if (k == n_) return true;

    // The game agrees with the key on its first k moves (the first move
    // included), so its replay stands where the key's stood: at the same
    // position, with the same squares taken by moves 2..k.
    const int l = coups[0] == suite_[0] ? k : 0;
    const Etape& e = etapes_[static_cast<std::size_t>(l)];
    if (l > 0) {
        // Move l + 1 (at least the second) is compared with the key. Played
        // on a square the key leaves empty it keeps a disc there to the
        // end: the game cannot pass.
        const int bit = kBitDeCase[coups[l]];
        if (bit >= 0) {
            const Bits m = Bits{1} << bit;
            if ((m & e.legaux) && !(m & (noir_ | blanc_))) return false;
            if (m & autre_) return false;
        }
    }
    if (valides >= n_) {
        // Every one of the first N moves puts a disc on its square, so each
        // square of moves 2..N must hold a disc in the key position.
        Bits compares = e.joues;
        for (int i = std::max(l, 1); i < n_; ++i) compares |= kMasqueDeCase[coups[i]];
        if (compares & ~(noir_ | blanc_)) return false;
    }
    return Rejoue(coups, l, e.pos, e.joues);
}

// The position test from move `from` + 1 on. Every move from the second
// on is compared, and discs never leave a square, so a move that takes a
// square the key leaves empty ends the test at once.
bool FastMatch::Rejoue(const std::uint8_t* coups, int from, Position pos, Bits compares) const {
    const Bits pleines = noir_ | blanc_;
    for (int i = from; i < n_; ++i) {
        const std::uint8_t octet = coups[i];
        const Bits joue = JoueOctet(pos, octet);
        if (i == 0) continue;
        const int bit = kBitDeCase[octet];
        if (bit < 0) continue;
        compares |= Bits{1} << bit;
        if (joue & ~pleines) return false;
    }
    compares |= kCentre;
    if (compares & autre_) return false;
    return (((pos.noir ^ noir_) | (pos.blanc ^ blanc_)) & compares) == 0;
}

}  // namespace velk
