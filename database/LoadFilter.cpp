#include "LoadFilter.h"

#include <algorithm>

#include "database/GamesFile.h"
#include "core/FileNames.h"
#include "core/NameFolding.h"

namespace velk {

namespace {

bool Contient(const std::string& nom, const std::string& texte) {
    if (texte.size() > nom.size()) return false;
    for (std::size_t at = 0; at + texte.size() <= nom.size(); ++at) {
        std::size_t i = 0;
        while (i < texte.size() && MinusculeAZ(nom[at + i]) == MinusculeAZ(texte[i])) ++i;
        if (i == texte.size()) return true;
    }
    return false;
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
    for (int i = 0; i < table.Count(); ++i)
        if (Contient(table.Name(i), texte)) noms.push_back(table.Name(i));
    return noms;
}

bool AvantDansListe(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(MinusculeAZ(a[i]));
        const auto y = static_cast<unsigned char>(MinusculeAZ(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // bytes compare unsigned
}

LoadFilter::LoadFilter(GameStore& store, const NameTable& players, const Selection& selection,
                       const SearchKey& key, std::vector<int> tournois)
    : store_(store), nbJoueurs_(players.Count()), selection_(selection), match_(key), tournois_(std::move(tournois)) {}

bool LoadFilter::ValidTrn(const GameRecord& r) const {
    if (tournois_.empty()) return true;
    return std::find(tournois_.begin(), tournois_.end(), static_cast<int>(r.Tournoi)) != tournois_.end();
}

bool LoadFilter::Garde(const GameRecord& r) const {
    return ValidTrn(r) && (!selection_.filtreJoueurs || JoueursOk(selection_, r)) && match_.PassePar(r.Coups.data());
}

bool LoadFilter::DbCharge(const FileNames& files, int year, const ProgresChargement& progres) {
    if (store_.Full()) return false;
    // The records carry the header's year already.
    bool coupe = false;
    LitAnnee(files, year, [&](const GameRecord& lu) {
        if (!Garde(lu)) return true;
        if (store_.Full()) {
            coupe = true;  // a game passing the filter is left out
            return false;
        }
        GameRecord r = lu;
        if (r.Noir >= nbJoueurs_) r.Noir = 0;
        if (r.Blanc >= nbJoueurs_) r.Blanc = 0;
        store_.RangePartie(r, store_.Count());
        return true;
    }, progres);
    return coupe;
}

int ChargeParties(const Chargement& c, Selection& selection, const CurrentGame& game,
                  const std::vector<std::string>& tournois, const ProgresChargement& progres, int* anneeArret) {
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
    for (int y = selection.premiereAnnee; y <= selection.derniereAnnee && !coupe; ++y) {
        // A year left when the store is full is a year not read.
        coupe = c.store.Full() || filtre.DbCharge(c.files, y, suivi);
    }
    if (anneeArret) *anneeArret = coupe ? derniere : 0;
    return c.store.Count();
}

}  // namespace velk
