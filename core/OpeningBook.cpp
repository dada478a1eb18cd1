/*
 * Finds a book reply by trying its sources in turn: fixed choices for the first two moves, the
 * built-in table by exact move order, then the loaded lines by the position they reach. The fixed
 * choices and the table draw at random by weight, while the loaded lines give the first match.
 * BiblioCharge has to fill the list beforehand for that last step to find anything.
 */
#include "OpeningBook.h"

#include <QFileInfo>

#include "LineReader.h"
#include "Notation.h"
#include "SearchKey.h"

namespace velk {

namespace {

int Poids(char ch) { return (ch >= '0' && ch <= '9') ? ch - '0' : 0; }

// 0-based place of the first weight digit.
std::size_t DebutPoids(std::string_view t) { return 2 * (t.size() / 3) + 1; }

}  // namespace

std::string_view SuiteConnue(std::string_view t) {
    for (const auto& e : TableOuvertures) {
        if (e.cle.empty()) break;
        if (e.cle == t) return e.choix;
    }
    return {};
}

Square CoupTire(std::string_view t, int r) {
    // In "C3C5C4_321" the weights start at place 7. With r = 4, the 3 leaves 1 and the 2 leaves -1
    // at place 8, so the name at 2 * (8 - 7) = 2 is taken, C5. Draws 0 to 2 give C3 and 5 gives
    // C4.
    for (std::size_t p = DebutPoids(t); p < t.size(); ++p) {
        r -= Poids(t[p]);
        if (r < 0) {
            const std::size_t at = 2 * (p - DebutPoids(t));
            if (at + 2 > t.size()) return 0;
            return CaseDeTexte(std::string(t.substr(at, 2)));
        }
    }
    return 0;
}

Square ChoixPondere(std::string_view t, std::mt19937& rng) {
    int total = 0;
    for (std::size_t p = DebutPoids(t); p < t.size(); ++p) total += Poids(t[p]);
    // Without this the distribution would get the range 0 to -1, which it does not allow.
    if (total == 0) return 0;
    std::uniform_int_distribution<int> tirage(0, total - 1);
    return CoupTire(t, tirage(rng));
}

std::string LigneBiblio(std::string_view line) {
    std::string t;
    // Characters go in pairs, "D6" becoming the byte 64; a last odd character is dropped.
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
        const int letter = static_cast<unsigned char>(line[i]);
        const int digit = static_cast<unsigned char>(line[i + 1]);
        const int code = CaseDe(digit - '1', letter - 'A');
        // Anything else would send the position test outside the board.
        if (!EstCase(code)) break;
        t += static_cast<char>(code);
    }
    return t;
}

void BiblioCharge(const std::string& path, ListeBiblio& liste) {
    // Cleared before the file test, so a missing file leaves an empty list rather than the former
    // one.
    liste.clear();
    if (!QFileInfo(QString::fromLocal8Bit(path.c_str())).isFile()) return;
    std::vector<std::string> lines;
    LitLignes(path, lines);
    for (const auto& line : lines) {
        if (line.size() < 2 || line[0] == ';') continue;
        liste.push_back(LigneBiblio(line));
    }
}

Square CoupBiblio(const CurrentGame& game, const ListeBiblio& liste, std::mt19937& rng) {
    const int m = game.moveCount;
    if (!game.standardStart || m < 0 || m > kDerniereEntreeBiblio) return 0;
    if (m == 0) return ChoixPondere("F5E6D3C4_1111", rng);

    const SearchKey key = CleRecherche(game, m);
    const int s = key.symmetry;
    if (m == 1) return CaseSym(ChoixPondere("D6F6_11", rng), s);

    if (const auto choix = SuiteConnue(CleTexte(key)); !choix.empty()) return CaseSym(ChoixPondere(choix, rng), s);

    const auto n = static_cast<std::size_t>(m);
    std::array<std::uint8_t, kCoupsParPartie> coups{};
    for (const auto& line : liste) {
        // The line must hold moves 2 to m and the one after them.
        if (line.size() < n) continue;
        coups.fill(0);
        coups[0] = 56;  // F5
        // A line starts at move 2, so move i + 1 is line[i - 1] and the reply to n moves is line[n
        // - 1]: for n = 2, line[1] is move 3.
        for (std::size_t i = 1; i < n; ++i) coups[i] = static_cast<std::uint8_t>(line[i - 1]);
        if (PassePar(key, coups.data())) return CaseSym(static_cast<unsigned char>(line[n - 1]), s);
    }
    return 0;
}

}  // namespace velk
