// The opening book file: its lines read into the book list, then the book
// asked for its move along games that follow its own lines and along games
// the input's first bytes play.
#include <algorithm>
#include <random>
#include <string>

#include "core/LineReader.h"
#include "core/OpeningBook.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/Invariants.h"

using namespace velk;

namespace {

// Asks the book at every move of the game up to its end or a little past
// the book's depth: nothing but a square or nothing.
void Demande(const CurrentGame& partie, const ListeBiblio& liste, std::mt19937& rng) {
    CurrentGame g = partie;
    const int n = std::min<int>(g.moveCount, kDerniereEntreeBiblio + 3);
    for (int m = n; m >= 0; --m) {
        g.moveCount = static_cast<std::int16_t>(m);
        g.PartRestore();
        const Square s = CoupBiblio(g, liste, rng);
        VERIFIE(CaseOuPasse(s), "after " + std::to_string(m) + " moves: " + std::to_string(s));
        VERIFIE(m <= kDerniereEntreeBiblio || s == 0, "an answer past the book's depth");
    }
}

// The book line (from the second move on, first move F5) played while the rules allow.
CurrentGame PartieDeLigne(const std::string& ligne) {
    CurrentGame g;
    g.NouvPartie(25);
    g.JoueCoupPartie(56);
    for (const char c : ligne) {
        if (g.NbCoupsLegaux(g.CoulTrait()) == 0 && !g.JoueCoupPartie(0)) break;
        if (!g.JoueCoupPartie(static_cast<unsigned char>(c))) break;
    }
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzFolder& folder = FuzzFolder::Get();
    const std::string_view bytes = Texte(data, size);
    folder.Write("velk.BIB", bytes);
    ListeBiblio liste{"stale"};
    BiblioCharge(folder.Files().FicNom("BIB"), liste);

    // One entry per line of two characters or more that is not a comment.
    const std::vector<std::string> lignes = DecoupeLignes(bytes);
    const auto utiles = static_cast<std::size_t>(
        std::count_if(lignes.begin(), lignes.end(), [](const std::string& l) { return l.size() >= 2 && l[0] != ';'; }));
    VERIFIE(liste.size() == utiles, std::to_string(liste.size()) + " lines of " + std::to_string(utiles));
    for (const std::string& l : liste) {
        VERIFIE(l.size() <= kLongueurLigne / 2, std::to_string(l.size()));
        for (const char c : l) VERIFIE(EstCase(static_cast<unsigned char>(c)), std::to_string(c));
    }

    std::mt19937 rng(static_cast<std::uint32_t>(size));
    for (std::size_t i = 0; i < liste.size() && i < 4; ++i) Demande(PartieDeLigne(liste[i]), liste, rng);
    Demande(PartieDesOctets(bytes.substr(0, 48)), liste, rng);
    return 0;
}
