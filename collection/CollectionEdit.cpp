/*
 * Edits the collection in memory and writes it back only on Ok. An EditionStk is opened with
 * Ouvre, changed by Inserer, Ecrire and Supprimer, written by Ok and emptied by Ferme. Its lines
 * and titles run in parallel, with the end place last in both, so every edit touches both at the
 * same index. The result of the load is remembered and decides whether Ok may write at all. The
 * free functions at the end serve reading an entry into the game.
 */
#include "CollectionEdit.h"

#include "core/LineReader.h"
#include "core/Messages.h"
#include "shell/StringTable.h"
#include "core/Text1252.h"

namespace velk {

std::string TitreChange(const std::string& text) {
    if (!text.empty() && text[0] == ' ') return {};
    return text;
}

std::string TitreEntree(const std::string& text) {
    std::string t;
    for (char ch : text) {
        if (static_cast<unsigned char>(ch) < 32) continue;
        if (t.size() == kLongueurTitre) break;
        t += ch;
    }
    // Tested after the control characters are gone, so a tab followed by " abc" is refused too. No
    // title stored through here can then look like the end place.
    if (!t.empty() && t[0] == ' ') return {};
    return t;
}

std::string DescriptionStk(const std::string& title) { return ("STK:" + title).substr(0, kLongueurDescription); }

bool ChargeCollection(const FileNames& files, ListeCollection& liste, std::vector<std::string>& titres,
                      const StringTable& textes, Messages& messages, bool* entier) {
    bool lu = true;
    liste.clear();
    // A missing file counts as read and whole, so a first save can create it.
    if (entier) *entier = true;
    if (FicExiste(files, "STK")) lu = LitLignes(files.FicNom("STK"), liste, entier);
    if (!lu) liste.clear();
    titres.clear();
    titres.reserve(liste.size());
    for (const auto& line : liste) titres.push_back(StkTitre(line));
    if (!lu) messages.Erreur(textes.sLectureRefusee + TexteChemin(files.FicNom("STK")));
    return lu;
}

void EditionStk::Ouvre(const FileNames& files, Messages& messages) {
    lu_ = ChargeCollection(files, liste_, titres_, textes_, messages, &entier_);
    if (lu_ && !entier_) Refuse(files, messages);
    titreStocke_.clear();
    liste_.push_back(kPlaceFin);
    titres_.push_back(kPlaceFin);
}

void EditionStk::Ferme() {
    liste_.clear();
    titres_.clear();
}

// Needs i from 0 to Fin(). The title is moved into titreStocke_ last because both insertions still
// use it; the latest entry placed is the one that names the game in Ok.
void EditionStk::Place(int i, std::string titre, const CurrentGame& game, const Settings& settings) {
    const auto at = static_cast<std::ptrdiff_t>(i);
    liste_.insert(liste_.begin() + at, StkLigne(game, settings) + titre);
    titres_.insert(titres_.begin() + at, titre);
    titreStocke_ = std::move(titre);
}

int EditionStk::Inserer(int i, const std::string& titre, const CurrentGame& game, const Settings& settings) {
    // i equal to Fin() is allowed: with three entries, inserting at 3 puts the game before the end
    // place, which moves to 4. After Ferme, Fin() is -1 and every index is refused.
    if (i < 0 || i > Fin()) return -1;
    std::string t = TitreEntree(titre);
    if (t.empty()) return -1;
    Place(i, std::move(t), game, settings);
    return i;
}

EditionStk::Ecriture EditionStk::Ecrire(int i, const std::string& titre, const CurrentGame& game,
                                        const Settings& settings) {
    if (i < 0 || i > Fin()) return {};
    std::string t = TitreEntree(titre);
    // The old title must be fetched before Supprimer erases it. It goes through TitreEntree again,
    // since a title read from the file can have 36 characters.
    if (t.empty() && EstPartieStockee(i)) t = TitreEntree(titres_[static_cast<std::size_t>(i)]);
    if (t.empty()) return {};
    // Settled before the deletion, which lowers Fin(). With three entries, rewriting entry 2
    // brings Fin() down to 2, where i would pass for the end place, yet inserting there is still
    // valid.
    Ecriture e{i, EstPartieStockee(i)};
    if (e.supprime) Supprimer(i);
    Place(i, std::move(t), game, settings);
    return e;
}

bool EditionStk::Supprimer(int i) {
    if (!EstPartieStockee(i)) return false;
    liste_.erase(liste_.begin() + i);
    titres_.erase(titres_.begin() + i);
    return true;
}

bool EditionStk::Refuse(const FileNames& files, Messages& messages) const {
    messages.Erreur((lu_ ? textes_.sLecturePartielle : textes_.sLectureRefusee) + files.FicNom("STK"));
    return false;
}

bool EditionStk::Ok(const FileNames& files, CurrentGame& game, Messages& messages) {
    // Writing what could not be read would replace the user's games with nothing.
    if (!lu_ || !entier_) return Refuse(files, messages);
    const bool fin = !titres_.empty() && !liste_.empty();
    // The end place is only a list item and must not reach the file. It is put back whatever the
    // outcome, so the lines match the titles again and the dialog can go on after a failure.
    if (fin) liste_.pop_back();
    const bool ok = StkEcrit(files, liste_, textes_, messages);
    if (fin) liste_.push_back(kPlaceFin);
    if (!ok) return false;
    // Empty when nothing was inserted or rewritten since Ouvre; after deletions alone the file is
    // written but the game keeps its name and history.
    if (!titreStocke_.empty()) {
        game.HistoFixe();
        game.description = DescriptionStk(titreStocke_);
    }
    return true;
}

bool LitEntree(const ListeCollection& liste, int i, CurrentGame& game, Settings& settings) {
    if (i < 0 || static_cast<std::size_t>(i) >= liste.size()) return false;
    const std::string& line = liste[static_cast<std::size_t>(i)];
    if (!StkLit(line, game, settings)) return false;
    game.description = DescriptionStk(StkTitre(line));
    game.HistoFixe();
    return true;
}

bool ChargePourLecture(const FileNames& files, ListeCollection& liste, std::vector<std::string>& titres,
                       const StringTable& textes, Messages& messages) {
    bool entier = true;
    const bool lu = ChargeCollection(files, liste, titres, textes, messages, &entier);
    // Only for a partial read, as ChargeCollection has already shown the box for a refused one.
    // The lines that were read stay available to pick.
    if (lu && !entier) messages.Erreur(textes.sLecturePartielle + TexteChemin(files.FicNom("STK")));
    return lu;
}

bool LitEntreeChoisie(const FileNames& files, const ListeCollection& liste, int i, CurrentGame& game,
                      Settings& settings, const StringTable& textes, Messages& messages) {
    // No selection ends quietly here, so a failure of LitEntree below can only mean a line too
    // short to hold a game.
    if (i < 0 || static_cast<std::size_t>(i) >= liste.size()) return false;
    if (LitEntree(liste, i, game, settings)) return true;
    messages.Erreur(textes.sLigneSansPartie + TexteChemin(files.FicNom("STK")));
    return false;
}

}  // namespace velk
