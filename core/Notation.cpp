/*
 * Turns squares, moves and clock times into text, and a square name back into its square. The move
 * texts build on TexteCase and the two-digit numbers on DeuxChiffres, so a change to either shows
 * in their callers here. No state is kept: the move counter belongs to the caller.
 */
#include "Notation.h"

namespace velk {

std::string TexteCase(int s) {
    // Only the low byte of s counts; 56 gives column 5 and row 4, "F5".
    const auto v = static_cast<std::uint8_t>(s);
    if (v == 0) return "--";
    return {static_cast<char>('A' + ColonneDeCase(v)), static_cast<char>('1' + LigneDeCase(v))};
}

Square CaseDeTexte(const std::string& t) {
    // Characters after the second are ignored, and small letters give 0.
    if (t.size() < 2) return 0;
    const char col = t[0];
    const char row = t[1];
    if (col < 'A' || col > 'H' || row < '1' || row > '8') return 0;
    return CaseDe(row - '1', col - 'A');
}

std::string DeuxChiffres(int n) {
    // The two lowest decimal digits, as "n + 10000, characters 4 and 5" gives
    // for every n the program uses.
    const int low = (n < 0 ? -(n % 100) : n % 100);
    return {static_cast<char>('0' + low / 10), static_cast<char>('0' + low % 10)};
}

std::string TexteCoup(int m, std::int16_t& compteurCoups) {
    // A pass returns before the counter moves, so it takes no number.
    if (m == 0) return "----------";
    ++compteurCoups;
    return DeuxChiffres(compteurCoups) + " - " + TexteCase(m);
}

std::string TexteSuite(std::span<const Square> coups) {
    std::string t;
    t.reserve(coups.size() * 2);
    for (Square s : coups) t += TexteCase(s);
    return t;
}

std::string TexteTemps(std::int32_t secondes) {
    // 3725 gives h = 1 and r = 125, "1:02:05"; under an hour the hours are left out.
    const std::int32_t h = secondes / 3600;
    const std::int32_t r = secondes % 3600;
    std::string t = DeuxChiffres(r / 60) + ":" + DeuxChiffres(r % 60);
    if (h > 0) t = std::to_string(h) + ":" + t;
    return t;
}

std::string NettoieTitre(std::string t) {
    if (auto p = t.find('&'); p != std::string::npos) t.erase(p, 1);
    if (auto p = t.find("..."); p != std::string::npos) t.erase(p, 3);
    return t;
}

}  // namespace velk
