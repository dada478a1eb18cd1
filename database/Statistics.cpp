/*
 * Turns the loaded games into a table of next moves for the current position. CalculeStatistiques
 * builds a search key, CompteSuites walks the store and fills a Cumuls indexed by square, and
 * PlusJoue then picks squares in descending count. Each pick is added to the totals place and, if
 * it is legal on the board, formatted into a row. Sums stay in black's terms until the text
 * functions flip them for white.
 */
#include "Statistics.h"

#include <cstdio>

#include "core/Game.h"
#include "core/Notation.h"
#include "database/FastMatch.h"

namespace velk {

void Cumuls::Ajoute(int dest, int source) {
    const auto d = static_cast<std::size_t>(dest);
    const auto s = static_cast<std::size_t>(source);
    nombre[d] += nombre[s];
    pointsReels[d] += pointsReels[s];
    disquesReels[d] += disquesReels[s];
    pointsTheo[d] += pointsTheo[s];
    disquesTheo[d] += disquesTheo[s];
}

namespace {

// Black's points for a final score: 2 a win, 1 a draw.
constexpr std::int32_t Points(std::uint8_t noirs) { return (noirs > 32) + (noirs >= 32); }

template <class Test>
void Parcours(const GameStore& store, const Selection& selection, int n, const Test& passe, Cumuls& c) {
    const bool tousJoueurs = selection.noirChoisi == 0 && selection.blancChoisi == 0;
    const int count = store.Count();
    for (int i = 0; i < count; ++i) {
        const GameRecord& r = store.Partie(i);
        if (!tousJoueurs && !JoueursOk(selection, r)) continue;
        const std::uint8_t s = r.Coup(n);
        // A game that ends here has no next move; the test is cheaper than
        // the position test, and a byte that is not a square has no place.
        if (!EstCase(s)) continue;
        if (!passe(r.Coups.data(), store.Valides(i))) continue;
        c.nombre[s] += 1;
        c.pointsReels[s] += Points(r.ScoreReel);
        c.disquesReels[s] += r.ScoreReel;
        c.pointsTheo[s] += Points(r.ScoreTheo);
        c.disquesTheo[s] += r.ScoreTheo;
    }
}

// Tenths, with the sign in front of the whole value.
std::string Dixiemes(std::int32_t v) {
    const bool negatif = v < 0;
    // Negating as unsigned stays defined even for the smallest int32. Splitting the magnitude also
    // keeps the sign of small values: -5 gives "-0.5".
    const std::uint32_t a = negatif ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    char texte[16];
    std::snprintf(texte, sizeof texte, "%s%u.%u", negatif ? "-" : "", a / 10, a % 10);
    return texte;
}

}  // namespace

Cumuls CompteSuites(const GameStore& store, const Selection& selection, const SearchKey& key, Filtre filtre) {
    Cumuls c;
    const int n = key.length;
    // The length doubles as the index of the next move, so a key outside the game's move range
    // yields all-zero counts.
    if (n < 0 || n >= kCoupsParPartie) return c;
    if (filtre == Filtre::Reference) {
        Parcours(
            store, selection, n, [&key](const std::uint8_t* coups, int) { return PassePar(key, coups); }, c);
    } else {
        const FastMatch match(key);
        Parcours(
            store, selection, n,
            [&match](const std::uint8_t* coups, int valides) { return match.PassePar(coups, valides); }, c);
    }
    return c;
}

Square PlusJoue(const Cumuls& c) {
    Square meilleur = 0;
    std::int32_t plus = 0;
    // The strict comparison keeps the first square met on a tie, and starting from 0 makes an
    // empty table return 0.
    for (const Square s : CasesDuPlateau) {
        const std::int32_t v = c.nombre[static_cast<std::size_t>(s)];
        if (v > plus) {
            plus = v;
            meilleur = s;
        }
    }
    return meilleur;
}

std::string TextePourcentage(std::int32_t points, std::int32_t n, bool blancJoue) {
    if (n < 1) return {};
    // Tenths of a percent of the 2n points at stake, rounded half up: 9 points in 8 games give
    // 9008 / 16 = 563, "56.3%"; for white, 1000 - 563 gives "43.7%".
    std::int32_t p = (1000 * points + n) / (2 * n);
    if (blancJoue) p = 1000 - p;
    return Dixiemes(p) + "%";
}

std::string TexteMoyenne(std::int32_t disques, std::int32_t n, bool blancJoue) {
    if (n < 1) return {};
    // Tenths of a disc, rounded: 141 discs in 4 games give 2824 / 8 = 353, "35.3". White gets the
    // rest of 64, "28.7".
    std::int32_t v = (20 * disques + n) / (2 * n);
    if (blancJoue) v = 640 - v;
    std::string t = Dixiemes(v);
    if (t.size() < 4) t.insert(t.begin(), ' ');
    return t;
}

void Affecte(LigneStat& ligne, const Cumuls& c, int s, bool blancJoue) {
    const auto i = static_cast<std::size_t>(s);
    const std::int32_t n = c.nombre[i];
    ligne[1] = std::to_string(n);
    if (n < 1) return;
    ligne[2] = TextePourcentage(c.pointsReels[i], n, blancJoue);
    ligne[3] = TexteMoyenne(c.disquesReels[i], n, blancJoue);
    ligne[4] = TextePourcentage(c.pointsTheo[i], n, blancJoue);
    ligne[5] = TexteMoyenne(c.disquesTheo[i], n, blancJoue);
}

Statistiques CalculeStatistiques(const GameStore& store, const Selection& selection, const CurrentGame& game,
                                 Filtre filtre) {
    Statistiques st;
    const SearchKey key = CleRecherche(game, game.moveCount);
    Cumuls c = CompteSuites(store, selection, key, filtre);
    const Colour trait = game.CoulTrait();
    const bool blanc = trait == kBlanc;

    for (int r = 1; r <= kCoupsAuTotal; ++r) {
        const Square s = PlusJoue(c);
        if (s < 11) break;
        // Added before the row and legality tests, so moves without a row still count in the
        // totals.
        c.Ajoute(kPlaceTotal, s);
        if (r < kLignesStat) {
            // Counts are in the stored orientation; only the displayed square and the legality
            // test use the board's.
            const Square b = CaseSym(s, key.symmetry);
            if (game.CoupLegal(b, trait)) {
                auto& ligne = st.lignes[static_cast<std::size_t>(r)];
                ligne[0] = TexteCase(b);
                Affecte(ligne, c, s, blanc);
                st.lignesMontrees = r;
            }
        }
        // Clearing the count lets PlusJoue find the next square, so it must follow both Ajoute and
        // Affecte, which still read it.
        c.nombre[static_cast<std::size_t>(s)] = 0;
    }
    Affecte(st.lignes[0], c, kPlaceTotal, blanc);
    st.total = c.nombre[kPlaceTotal];
    st.peutJouer = game.NbCoupsLegaux(trait) > 0;
    return st;
}

}  // namespace velk
