// A yearly games file: the bytes after two control bytes are the file. It
// is read record by record, loaded into the store for a short game taken
// from its own first record, and the store is then counted, listed, chosen
// from and exported. The fast position test must give the reference one's
// answer for every record and every length of the key.
#include <algorithm>
#include <string>
#include <vector>

#include "core/SearchKey.h"
#include "database/ArchiveFormat.h"
#include "database/AsciiExport.h"
#include "database/FastMatch.h"
#include "database/GameList.h"
#include "database/GamesFile.h"
#include "database/LoadFilter.h"
#include "database/Statistics.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/Invariants.h"

using namespace velk;

namespace {

constexpr int kAnnee = 1990;

// Whole records up to the header's count, each cut at its first byte that is not a square.
std::vector<GameRecord> LitFichier(const FileNames& files, std::string_view bytes) {
    std::vector<GameRecord> lus;
    const AnneeLue a = LitAnnee(files, kAnnee, [&lus](const GameRecord& r) {
        lus.push_back(r);
        return true;
    });
    const bool entete = bytes.size() >= kTailleEnTete;
    VERIFIE(a.existe == entete, "a file of " + std::to_string(bytes.size()) + " bytes");
    const auto* h = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::int64_t nb = entete ? EnTeteNbParties(h) : 0;
    const std::int64_t entiers = entete ? (bytes.size() - kTailleEnTete) / kTailleRecordFichier : 0;
    const std::int64_t attendus = nb > 0 ? std::min(nb, entiers) : 0;
    VERIFIE(a.lues == attendus && static_cast<std::int64_t>(lus.size()) == attendus,
            std::to_string(a.lues) + " records of " + std::to_string(attendus));
    for (const GameRecord& r : lus) {
        VERIFIE_SAIN(DefautCoups(r));
        VERIFIE(r.Annee == static_cast<std::uint16_t>(EnTeteAnnee(h)), std::to_string(r.Annee));
    }
    return lus;
}

// The first n moves of a record played on the board, with the passes the
// file leaves out; it stops at a move the rules refuse.
CurrentGame Debut(const GameRecord& r, int n) {
    CurrentGame g;
    g.NouvPartie(25);
    for (int i = 0; i < n && i < kCoupsRecord && r.Coups[static_cast<std::size_t>(i)] != 0; ++i) {
        if (g.NbCoupsLegaux(g.CoulTrait()) == 0 && !g.JoueCoupPartie(0)) break;
        if (!g.JoueCoupPartie(r.Coups[static_cast<std::size_t>(i)])) break;
    }
    return g;
}

void VerifieTestRapide(const CurrentGame& game, const std::vector<GameRecord>& records) {
    for (int m = 0; m <= game.moveCount; ++m) {
        const SearchKey key = CleRecherche(game, m);
        const FastMatch match(key);
        for (const GameRecord& r : records) {
            const std::uint8_t* coups = r.Coups.data();
            const int valides = CoupsValides(coups);
            VERIFIE(valides >= 0 && valides <= kCoupsRecord, std::to_string(valides));
            const bool ref = PassePar(key, coups);
            for (const int v : {valides, valides / 2, 0})
                VERIFIE(match.PassePar(coups, v) == ref,
                        "key " + CleTexte(key) + ", " + std::to_string(v) + " moves known valid");
        }
    }
}

bool MemesCumuls(const Cumuls& a, const Cumuls& b) {
    return a.nombre == b.nombre && a.pointsReels == b.pointsReels && a.disquesReels == b.disquesReels &&
           a.pointsTheo == b.pointsTheo && a.disquesTheo == b.disquesTheo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t choix = data[0];
    const std::uint8_t joueurs = data[1];
    const std::string_view bytes = Texte(data + 2, size - 2);
    const FuzzFolder& folder = FuzzFolder::Get();
    folder.Write("ZNL_1990.ZNB", bytes);

    const std::vector<GameRecord> records = LitFichier(folder.Files(), bytes);
    CurrentGame game = records.empty() ? CurrentGame() : Debut(records.front(), choix & 15);
    if (records.empty()) game.NouvPartie(25);
    if (const int t = (choix >> 4) & 3) game.Symetrie(t);
    VERIFIE_SAIN(DefautPartie(game));
    VerifieTestRapide(game, records);

    static GameStore store;
    static const int capacite = store.Reserve(1);
    NameTable players;
    for (const char* n : {"???", "Alice", "Bob", "Carl"}) players.Add(n);
    NameTable tournaments;
    for (const char* n : {"Open", "Cup"}) tournaments.Add(n);
    Selection sel;
    sel.premiereAnnee = sel.derniereAnnee = kAnnee;
    sel.longueurOuverture = static_cast<std::int16_t>(joueurs & 15);
    sel.filtreJoueurs = (choix & 128) != 0;
    sel.noirChoisi = static_cast<std::int16_t>((joueurs >> 4) & 3);
    sel.blancChoisi = static_cast<std::int16_t>(joueurs >> 6);
    std::vector<std::string> tournois;
    if (choix & 64) tournois.push_back("Cup");

    const int n = ChargeParties({folder.Files(), store, players, tournaments}, sel, game, tournois);
    VERIFIE(n == store.Count() && n <= capacite && n <= static_cast<int>(records.size()), std::to_string(n));
    VERIFIE(sel.longueurOuverture >= 0 && sel.longueurOuverture <= game.moveCount, "opening length");
    for (int i = 0; i < n; ++i) {
        const GameRecord& r = store.Partie(i);
        VERIFIE_SAIN(DefautCoups(r));
        VERIFIE(r.Noir < players.Count() && r.Blanc < players.Count(), "players of record " + std::to_string(i));
        VERIFIE(store.Valides(i) == CoupsValides(r.Coups.data()), "valid moves of record " + std::to_string(i));
    }

    // Statistics: the fast walk counts what the reference walk counts.
    const SearchKey key = CleRecherche(game, game.moveCount);
    VERIFIE(MemesCumuls(CompteSuites(store, sel, key), CompteSuites(store, sel, key, Filtre::Reference)),
            CleTexte(key));
    const Statistiques st = CalculeStatistiques(store, sel, game);
    const Statistiques ref = CalculeStatistiques(store, sel, game, Filtre::Reference);
    VERIFIE(st.total == ref.total && st.lignes == ref.lignes, CleTexte(key));
    VERIFIE(st.total >= 0 && st.total <= n, std::to_string(st.total));
    VERIFIE(st.lignesMontrees >= 0 && st.lignesMontrees < kLignesStat, std::to_string(st.lignesMontrees));
    for (int r = 1; r <= st.lignesMontrees; ++r) {
        const std::string& coup = st.lignes[static_cast<std::size_t>(r)][0];
        VERIFIE(coup.empty() || game.CoupLegal(CaseDeTexte(coup), game.CoulTrait()), coup);
    }

    // The game list, and its first rows chosen and replayed to their end.
    const ListeParties liste = RemplitListe(store, players, tournaments, sel, game);
    VERIFIE(
        liste.records.size() <= static_cast<std::size_t>(kLignesListe) && liste.records.size() == liste.lignes.size(),
        std::to_string(liste.records.size()));
    for (std::size_t k = 0; k < liste.records.size(); ++k)
        VERIFIE(liste.records[k] >= 0 && liste.records[k] < n, std::to_string(liste.records[k]));
    for (std::size_t k = 0; k < liste.records.size() && k < 3; ++k) {
        CurrentGame choisie = game;
        ChoisitPartie(choisie, store.Partie(liste.records[k]), liste.symetrie, players);
        VERIFIE_SAIN(DefautPartie(choisie));
        for (int pas = 0; pas < kMaxCoups && choisie.moveCount < choisie.referenceLength; ++pas) {
            const int avant = choisie.moveCount;
            choisie.Avance();
            if (choisie.moveCount == avant) break;
        }
        VERIFIE_SAIN(DefautPartie(choisie));
    }

    // The export, sorted or not; with no move and no player chosen every game passes.
    const bool tous = game.moveCount == 0 && sel.noirChoisi == 0 && sel.blancChoisi == 0;
    for (const OptionsExport& options : {OptionsExport{2, 3, false}, OptionsExport{3, 4, true}}) {
        const std::string texte = ExporteAscii({store, players, tournaments}, sel, game, options);
        VERIFIE(!tous || n == 0 || !texte.empty(), "empty export");
    }
    return 0;
}
