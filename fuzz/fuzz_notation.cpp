// Move texts: the input read as square names, book lines, move list lines,
// clock times and captions, and through the crossing to Qt's strings.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/Notation.h"
#include "core/OpeningBook.h"
#include "core/Text1252.h"
#include "fuzz/FuzzSupport.h"

using namespace velk;

namespace {

bool NomDeCase(std::string_view t) { return t.size() >= 2 && t[0] >= 'A' && t[0] <= 'H' && t[1] >= '1' && t[1] <= '8'; }

std::int32_t Entier(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<std::int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = Texte(data, size);
    const std::string texte(bytes);

    // Every two characters as a square name.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string paire(bytes.substr(i, 2));
        const Square s = CaseDeTexte(paire);
        VERIFIE(s == 0 || EstCase(s), paire);
        VERIFIE((s != 0) == NomDeCase(paire), paire);
        if (s != 0) VERIFIE(TexteCase(s) == paire.substr(0, 2), paire);
    }

    // A book line: squares only, those of its leading square names first.
    const std::string ligne = LigneBiblio(bytes);
    VERIFIE(ligne.size() <= bytes.size() / 2, std::to_string(ligne.size()));
    for (std::size_t k = 0; k < ligne.size(); ++k) {
        const int s = static_cast<unsigned char>(ligne[k]);
        VERIFIE(EstCase(s), std::to_string(s));
        if (NomDeCase(bytes.substr(2 * k, 2))) VERIFIE(s == CaseDeTexte(std::string(bytes.substr(2 * k, 2))), ligne);
    }

    // Each byte as a move of the move list, and all of them as a sequence.
    std::int16_t compteur = static_cast<std::int16_t>(size > 0 ? data[0] : 0);
    std::vector<Square> coups;
    for (const std::uint8_t b : bytes) {
        const std::int16_t avant = compteur;
        const std::string l = TexteCoup(b, compteur);
        VERIFIE(b == 0 ? l == "----------" && compteur == avant : l.size() == 7 && compteur == avant + 1, l);
        VERIFIE(TexteCase(b).size() == 2, std::to_string(b));
        if (EstCase(b)) {
            VERIFIE(CaseDeTexte(TexteCase(b)) == b, std::to_string(b));
            coups.push_back(b);
        }
        if (compteur > 30000) compteur = 0;
    }
    VERIFIE(TexteSuite(coups).size() == 2 * coups.size(), "sequence text");

    // Four bytes at a time as a number of seconds or a number to show in two figures.
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        const std::int32_t v = Entier(data + i);
        const std::string deux = DeuxChiffres(v);
        VERIFIE(deux.size() == 2 && deux[0] >= '0' && deux[0] <= '9' && deux[1] >= '0' && deux[1] <= '9', deux);
        VERIFIE(TexteTemps(v).size() >= 5, TexteTemps(v));
    }
    for (const std::int32_t v : {INT32_MIN, INT32_MAX, -1, 0}) VERIFIE(TexteTemps(v).size() >= 5, std::to_string(v));

    VERIFIE(NettoieTitre(texte).size() + 4 >= texte.size(), "cleaned caption");
    // The single-byte texts cross to Qt and back unchanged.
    VERIFIE(DepuisQString(VersQString(texte)) == texte, "Windows-1252 round trip");
    return 0;
}
