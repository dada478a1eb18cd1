/*
 * Searches a player table for a typed text, names that begin with it first, and turns a picked
 * name back into a player number.
 */
#include "PlayerChoice.h"

#include <algorithm>
#include <limits>

#include "core/NameFolding.h"

namespace velk {

std::vector<std::string> NomsTrouves(const NameTable& players, const std::string& texte) {
    std::vector<std::string> noms;
    const int count = players.Count();
    if (texte.empty()) {
        for (int i = 0; i < std::min(count, kNomsCourts); ++i) noms.push_back(players.Name(i));
        return noms;
    }
    const std::string t = MinusculesAZ(texte);
    for (int i = 0; i < count; ++i)
        if (players.NomReplie(i).starts_with(t)) noms.push_back(players.Name(i));
    // With 14 names found the second pass runs and adds every further match, so the list may grow
    // past 15.
    if (static_cast<int>(noms.size()) < kNomsCourts) {
        for (int i = 0; i < count; ++i) {
            // find gives the first occurrence, so a name that begins with the text gives 0 and is
            // not listed twice.
            const std::size_t p = players.NomReplie(i).find(t);
            if (p != std::string::npos && p > 0) noms.push_back(players.Name(i));
        }
    }
    return noms;
}

bool ChoisitNom(ChoixJoueurs& choix, const NameTable& players, const std::string& nom, bool pourNoir) {
    const int n = players.Numero(nom);
    // A selection holds 16-bit numbers; a name past them cannot be chosen.
    if (n < 0 || n > std::numeric_limits<std::int16_t>::max()) return false;
    (pourNoir ? choix.noir : choix.blanc) = static_cast<std::int16_t>(n);
    return true;
}

}  // namespace velk
