/*
 * Builds the application object, loads it at start-up, switches it to another archive folder on
 * request and empties it at the end. Demarrage and ChoisitDossierBase both finish in OuvreBase,
 * which replaces the stored games, the selection and the names tables together. A change of folder
 * leaves the game on the board alone.
 */
#include "Velk.h"

#include "core/FileReplace.h"

namespace velk {

Velk::Velk(std::string executablePath, Messages& msgs) : Velk(FileNames(std::move(executablePath)), msgs) {}

Velk::Velk(FileNames f, Messages& msgs) : files(std::move(f)), rng(std::random_device{}()), messages(msgs) {
    game.NouvPartie(settings.FixTot);
}

void Demarrage(Velk& v, const StartupHooks& hooks) {
    const auto step = [&] {
        if (hooks.step) hooks.step();
    };
    BiblioCharge(v.files.FicNom("BIB"), v.bookList);
    v.collectionList.clear();
    step();

    // Kept for Fermeture, which leaves out the review's place if this is still false by then.
    v.placeRevue = LitConfig(v.settings, v.files, hooks.windows, hooks.screen);
    v.files.SetDossierBase(LitDossierBase(v.files));
    v.store.Libere();
    AppliqueLangue(v.settings, v.files, v.strings);
    if (const std::string d = v.files.CreeDossiers(); !d.empty())
        v.messages.Erreur(TexteEcritureRefusee(v.strings, d, {}));
    v.game.NouvPartie(v.settings.FixTot);
    v.analysis.bornes.threads = LitProcesseurs(v.files);
    v.revue.processeurs = v.analysis.bornes.threads;
    v.scores.threads = v.analysis.bornes.threads;
    v.montreScores = LitScores(v.files);
    v.revue.seuils = LitSeuilsRevue(v.files);
    step();

    // Gives the last three progress steps; with the two above that makes the five that
    // StartupHooks announces.
    OuvreBase(v, step);
}

void OuvreBase(Velk& v, const std::function<void()>& step) {
    const auto etape = [&] {
        if (step) step();
    };
    // Loaded games and chosen players refer to the numbers of the tables read before.
    v.store.Vide();
    v.selection = Selection{};
    LitNoms(v.tournaments, v.files, "TRN", kLongueurTournoi);
    etape();
    LitNoms(v.players, v.files, "JOU", kLongueurJoueur);
    etape();
    if (v.store.Reserve(LitBlocs(v.files, kBlocsDefaut, kBlocsMin, kBlocsMax)) == 0) {
        v.players.Clear();
        v.tournaments.Clear();
    }
    etape();
}

bool ChoisitDossierBase(Velk& v, const std::string& dossier) {
    // The trial uses a copy of the file names and its own tables, so a refused folder leaves the
    // open archive as it was.
    FileNames essai = v.files;
    essai.SetDossierBase(dossier);
    NameTable tournois;
    NameTable joueurs;
    LitNoms(tournois, essai, "TRN", kLongueurTournoi);
    LitNoms(joueurs, essai, "JOU", kLongueurJoueur);
    // With 0 tournaments and 300 players this is {true, false}, and the folder is refused.
    const ManqueBase manque{tournois.Count() == 0, joueurs.Count() == 0};
    if (!manque.Rien()) {
        v.messages.Information(TexteDossierRefuse(v.strings, essai, manque));
        return false;
    }
    if (!EcritDossierBase(v.files, dossier, v.strings, v.messages)) return false;
    // From the settings, as the next start will read them.
    v.files.SetDossierBase(LitDossierBase(v.files));
    // The empty function makes etape do nothing, so no progress is reported here.
    OuvreBase(v, {});
    return true;
}

void Fermeture(Velk& v, const RememberedWindows& windows) {
    RememberedWindows places = windows;
    // The caller's windows are const, so the entry is dropped from a copy.
    if (!v.placeRevue) places.revu = nullptr;
    EcritEcrans(v.files, places, v.strings, v.messages);
    v.store.Libere();
    v.players.Clear();
    v.tournaments.Clear();
    v.strings.ListeMsg.clear();
    v.collectionList.clear();
    v.bookList.clear();
}

}  // namespace velk
