/*
 * Sets up the application object, fills it from the files at start-up and empties it at the end.
 * The order in Demarrage matters: the settings are read before the language is applied, and the
 * archive folder is set before the names tables are read.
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

    LitConfig(v.settings, v.files, hooks.windows, hooks.screen);
    v.files.SetDossierBase(LitDossierBase(v.files));
    v.store.Libere();
    v.selection = Selection{};
    AppliqueLangue(v.settings, v.files, v.strings);
    if (const std::string d = v.files.CreeDossiers(); !d.empty())
        SignaleEcritureRefusee(v.messages, v.strings.sEcritureRefusee, d);
    // The constructor began a game with the default FixTot; the settings read above may have
    // changed it.
    v.game.NouvPartie(v.settings.FixTot);
    step();

    LitNoms(v.tournaments, v.files, "TRN", kLongueurTournoi);
    step();
    LitNoms(v.players, v.files, "JOU", kLongueurJoueur);
    step();

    v.analysis.caps.threads = LitProcesseurs(v.files);
    v.revue.threads = v.analysis.caps.threads;
    v.scores.threads = v.analysis.caps.threads;
    v.montreScores = LitScores(v.files);
    v.revue.seuils = LitSeuilsRevue(v.files);
    // Without a single block no game can be held, so the names are dropped too.
    if (v.store.Reserve(LitBlocs(v.files, kBlocsDefaut, kBlocsMin, kBlocsMax)) == 0) {
        v.players.Clear();
        v.tournaments.Clear();
    }
    step();
}

void Fermeture(Velk& v, const RememberedWindows& windows) {
    // Takes strings and messages, so it runs before ListeMsg is cleared.
    EcritEcrans(v.files, windows, v.strings, v.messages);
    v.store.Libere();
    v.players.Clear();
    v.tournaments.Clear();
    v.strings.ListeMsg.clear();
    v.collectionList.clear();
    v.bookList.clear();
}

}  // namespace velk
