/*
 * Empties the store and refills it with the games of a range of yearly files that pass a
 * tournament, player and opening filter; it also searches and sorts name tables for lists.
 * ChargeParties builds the search key and one LoadFilter, then calls DbCharge year by year, which
 * appends the records that Garde accepts. A full store stops both the reading of a file and the
 * loop over the years.
 */
#include "LoadFilter.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "database/GamesFile.h"
#include "core/FileNames.h"
#include "core/NameFolding.h"

namespace velk {

namespace {

std::vector<int> TousLesNumeros(const NameTable& table) {
    std::vector<int> n(static_cast<std::size_t>(table.Count()));
    std::iota(n.begin(), n.end(), 0);
    return n;
}

}  // namespace

std::vector<int> NumerosTournois(const NameTable& tournaments, const std::vector<std::string>& names) {
    std::vector<int> numeros;
    numeros.reserve(names.size());
    for (const std::string& n : names) numeros.push_back(tournaments.Numero(n));
    return numeros;
}

std::vector<std::string> NomsContenant(const NameTable& table, const std::string& texte) {
    std::vector<std::string> noms;
    for (const int i : PlacesContenant(table, TousLesNumeros(table), texte)) noms.push_back(table.Name(i));
    return noms;
}

std::vector<int> PlacesContenant(const NameTable& table, const std::vector<int>& numeros, const std::string& texte) {
    // Only the text is folded here, as the table keeps its names folded. For an empty text find
    // returns 0, so every place is kept.
    const std::string t = MinusculesAZ(texte);
    std::vector<int> places;
    for (std::size_t p = 0; p < numeros.size(); ++p)
        if (table.NomReplie(numeros[p]).find(t) != std::string::npos) places.push_back(static_cast<int>(p));
    return places;
}

std::vector<int> OrdreDeListe(const NameTable& table) {
    // Each name's first 8 folded bytes as one number decide most comparisons
    // (names hold no 0 byte, so the 0 padding sorts a shorter name first);
    // the folded names, then the names, decide the rest as AvantDansListe
    // does, without folding again.
    struct Cle {
        std::uint64_t debut;
        int numero;
    };
    std::vector<Cle> cles;
    cles.reserve(static_cast<std::size_t>(table.Count()));
    for (int i = 0; i < table.Count(); ++i) {
        const std::string& r = table.NomReplie(i);
        std::uint64_t debut = 0;
        // The first byte ends up highest, so comparing the numbers compares the bytes in order:
        // "ab" gives 0x6162000000000000. The unsigned cast keeps a byte above 127 from spreading
        // its sign over the bytes before it.
        for (std::size_t k = 0; k < 8; ++k)
            debut = (debut << 8) | (k < r.size() ? static_cast<unsigned char>(r[k]) : 0u);
        cles.push_back({debut, i});
    }
    std::sort(cles.begin(), cles.end(), [&table](const Cle& a, const Cle& b) {
        if (a.debut != b.debut) return a.debut < b.debut;
        if (const int c = table.NomReplie(a.numero).compare(table.NomReplie(b.numero)); c != 0) return c < 0;
        if (const int c = table.Name(a.numero).compare(table.Name(b.numero)); c != 0) return c < 0;
        // std::sort may reorder equal elements, so the number settles equal names.
        return a.numero < b.numero;
    });
    std::vector<int> ordre;
    ordre.reserve(cles.size());
    for (const Cle& c : cles) ordre.push_back(c.numero);
    return ordre;
}

bool AvantDansListe(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(MinusculeAZ(a[i]));
        const auto y = static_cast<unsigned char>(MinusculeAZ(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Reached when the folded names are equal: "ABC" comes before "abc", since 65 is less than 97.
    return a < b;  // bytes compare unsigned
}

LoadFilter::LoadFilter(GameStore& store, const NameTable& players, const Selection& selection, const SearchKey& key,
                       std::vector<int> tournois)
    : store_(store), nbJoueurs_(players.Count()), selection_(selection), match_(key), tournois_(std::move(tournois)) {}

bool LoadFilter::ValidTrn(const GameRecord& r) const {
    if (tournois_.empty()) return true;
    // A chosen name the table lacks is here as -1, so a list of nothing but such names rejects
    // every game, unlike an empty list.
    return std::find(tournois_.begin(), tournois_.end(), static_cast<int>(r.Tournoi)) != tournois_.end();
}

bool LoadFilter::Garde(const GameRecord& r) const {
    return ValidTrn(r) && (!selection_.filtreJoueurs || JoueursOk(selection_, r)) && match_.PassePar(r.Coups.data());
}

bool LoadFilter::DbCharge(const FileNames& files, int year, const ProgresChargement& progres) {
    if (store_.Full()) return false;
    // The records carry the header's year already.
    bool coupe = false;
    LitAnnee(
        files, year,
        [&](const GameRecord& lu) {
            if (!Garde(lu)) return true;
            // Fullness is tested once a game has passed: with room for 3 games and 3 passing, the
            // file does not count as cut; a 4th makes it so.
            if (store_.Full()) {
                coupe = true;  // a game passing the filter is left out
                return false;
            }
            GameRecord r = lu;
            // Done after the filter, so Garde compares the numbers of the file. With 100 players,
            // 0 to 99 stay and 100 becomes 0.
            if (r.Noir >= nbJoueurs_) r.Noir = 0;
            if (r.Blanc >= nbJoueurs_) r.Blanc = 0;
            store_.RangePartie(r, store_.Count());
            return true;
        },
        progres);
    return coupe;
}

int ChargeParties(const Chargement& c, Selection& selection, const CurrentGame& game,
                  const std::vector<std::string>& tournois, const ProgresChargement& progres, int* anneeArret) {
    // Cut before the key is built and before LoadFilter copies the selection, so that both see the
    // shortened length.
    if (selection.longueurOuverture > game.moveCount) selection.longueurOuverture = game.moveCount;
    const SearchKey key = CleRecherche(game, selection.longueurOuverture);
    LoadFilter filtre(c.store, c.players, selection, key, NumerosTournois(c.tournaments, tournois));
    c.store.Vide();
    int derniere = 0;
    bool coupe = false;
    const ProgresChargement suivi = [&](int annee) {
        derniere = annee;
        if (progres) progres(annee);
    };
    // Say the years are 1980 to 1982 and the file of 1981 fills the store exactly: DbCharge
    // returns false, then the turn of 1982 finds the store full and the header year of 1981 is
    // reported. A first year after the last reads nothing and leaves the store empty.
    for (int y = selection.premiereAnnee; y <= selection.derniereAnnee && !coupe; ++y) {
        // A year left when the store is full is a year not read.
        coupe = c.store.Full() || filtre.DbCharge(c.files, y, suivi);
    }
    if (anneeArret) *anneeArret = coupe ? derniere : 0;
    return c.store.Count();
}

}  // namespace velk
