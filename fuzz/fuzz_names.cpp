// The players and tournaments files: the bytes read as either, then every
// name looked up by number, by name and by a part of it, and the names put
// in the order of the players choice.
#include <algorithm>
#include <string>
#include <vector>

#include "database/ArchiveFormat.h"
#include "database/GameList.h"
#include "database/LoadFilter.h"
#include "database/NameTable.h"
#include "fuzz/FuzzSupport.h"

using namespace velk;

namespace {

// What a names file holds: one name per whole record after the header,
// when the header announces at least one.
void VerifieTable(const NameTable& t, std::string_view bytes, int len) {
    const std::size_t record = static_cast<std::size_t>(len);
    const bool annonce =
        bytes.size() >= kTailleEnTete && EnTeteNbNoms(reinterpret_cast<const std::uint8_t*>(bytes.data())) > 0;
    const std::size_t attendus = annonce ? (bytes.size() - kTailleEnTete) / record : 0;
    VERIFIE(static_cast<std::size_t>(t.Count()) == attendus, std::to_string(t.Count()) + " names");
    for (int i = 0; i < t.Count(); ++i) {
        const std::string_view rec = bytes.substr(kTailleEnTete + static_cast<std::size_t>(i) * record, record);
        VERIFIE(t.Name(i) == rec.substr(0, rec.find('\0')), "name " + std::to_string(i));
    }
    VERIFIE(t.Name(-1).empty() && t.Name(t.Count()).empty(), "a number outside the table");
    VERIFIE(NomAffiche(t, t.Count()) == kNomInconnu, NomAffiche(t, t.Count()));
}

// The table's lookup and the load filter's comparison fold names alike.
void VerifieRecherches(const NameTable& t) {
    const int n = std::min(t.Count(), 40);
    std::vector<std::string> noms;
    for (int i = 0; i < n; ++i) {
        const std::string& nom = t.Name(i);
        const int j = t.Numero(nom);
        VERIFIE(j >= 0 && j <= i && MemeNom(t.Name(j), nom), "lookup of name " + std::to_string(i));
        VERIFIE(NomAffiche(t, i) == nom, nom);
        noms.push_back(nom);
    }
    if (n == 0) return;
    const std::string partie = t.Name(0).substr(t.Name(0).size() / 3, 3);
    const std::vector<std::string> trouves = NomsContenant(t, partie);
    VERIFIE(static_cast<int>(trouves.size()) <= t.Count(), partie);
    VERIFIE(std::find(trouves.begin(), trouves.end(), t.Name(0)) != trouves.end(), partie);
    std::sort(noms.begin(), noms.end(), AvantDansListe);
    for (std::size_t i = 1; i < noms.size(); ++i)
        VERIFIE(!AvantDansListe(noms[i], noms[i - 1]), "sorted names " + std::to_string(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzFolder& folder = FuzzFolder::Get();
    const std::string_view bytes = Texte(data, size);
    for (const auto& [ext, len] : {std::pair{"JOU", kLongueurJoueur}, std::pair{"TRN", kLongueurTournoi}}) {
        folder.Write(std::string("velk.") + ext, bytes);
        NameTable t;
        t.Add("stale");
        LitNoms(t, folder.Files(), ext, len);
        VerifieTable(t, bytes, len);
        VerifieRecherches(t);
    }
    return 0;
}
