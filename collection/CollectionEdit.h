#pragma once
// What the save and pick dialogs do to the collection list: loading it with
// its titles, inserting, rewriting and deleting entries, writing it back,
// and reading one entry into the current game. The dialogs' list boxes
// repeat every change at the same index, so line i and item i stay one entry.

#include <string>
#include <vector>

#include "collection/Collection.h"
#include "core/Game.h"
#include "shell/Settings.h"

namespace velk {

class Messages;
struct StringTable;

constexpr std::size_t kLongueurTitre = 35;
constexpr std::size_t kLongueurDescription = 50;
// The save dialog's last item: the end of the collection.
inline constexpr const char* kPlaceFin = " ";

// The title field after a change: a text that begins with a space is emptied whole.
std::string TitreChange(const std::string& text);

// A title as it is stored: control characters dropped (a line break or an
// end-of-file byte would split or end the file), cut to 35 characters, and
// nothing when it begins with a space.
std::string TitreEntree(const std::string& text);

// "STK:" and the title, cut to the length of a game description.
std::string DescriptionStk(const std::string& title);

// Loads the collection file into the list as StkCharge does and gives the
// titles. False, with the error box naming the file, when the file exists
// but cannot be read; the list is then empty. `entier`, when given, tells
// whether the lines hold the whole file (LitLignes).
bool ChargeCollection(const FileNames& files, ListeCollection& liste, std::vector<std::string>& titres,
                      const StringTable& textes, Messages& messages, bool* entier = nullptr);

// The save dialog's edits. The list is the program's collection list; while
// the dialog is open it ends with the end place, and so do the titles.
class EditionStk {
public:
    EditionStk(ListeCollection& liste, const StringTable& textes) : liste_(liste), textes_(textes) {}

    // Reloads the file, empties the stored title, appends the end place. A
    // file read only in part is said so at once: it will not be rewritten.
    void Ouvre(const FileNames& files, Messages& messages);
    // Empties the list and the titles.
    void Ferme();

    const std::vector<std::string>& Titres() const { return titres_; }
    const std::string& TitreStocke() const { return titreStocke_; }
    int Fin() const { return static_cast<int>(titres_.size()) - 1; }
    // A stored entry, not the end place.
    bool EstPartieStockee(int i) const { return i >= 0 && i < Fin(); }

    // Inserts the game before item i (after the last entry for the end
    // place). The index, or -1 when nothing was done.
    int Inserer(int i, const std::string& titre, const CurrentGame& game, const Settings& settings);

    struct Ecriture {
        int index = -1;         // where the entry now stands; -1: nothing done
        bool supprime = false;  // the old entry i was removed first
    };
    // Rewrites entry i with the game, under its old title when none is
    // given; with the end place, appends when a title is given.
    Ecriture Ecrire(int i, const std::string& titre, const CurrentGame& game, const Settings& settings);

    // Deletes entry i; false for the end place or no item.
    bool Supprimer(int i);

    // Writes the entries to the file; after an insertion or a rewrite, the
    // current moves become the whole game under the stored title. False when
    // the file was not written: the lists and the game are as before. A file
    // that was not read whole is never written, which would lose its end.
    bool Ok(const FileNames& files, CurrentGame& game, Messages& messages);

private:
    void Place(int i, std::string titre, const CurrentGame& game, const Settings& settings);

    // The error box for a file this dialog will not rewrite, false.
    bool Refuse(const FileNames& files, Messages& messages) const;

    ListeCollection& liste_;
    const StringTable& textes_;
    std::vector<std::string> titres_;
    std::string titreStocke_;
    bool lu_ = true;      // the file, if any, could be read
    bool entier_ = true;  // and its lines hold all of it
};

// The pick dialog's choice: reads entry i into the game, names the game
// after its title and makes its moves the whole game. False, with nothing
// changed, when i is no entry or the line is too short to be one.
bool LitEntree(const ListeCollection& liste, int i, CurrentGame& game, Settings& settings);

// The pick dialog's opening: loads as ChargeCollection, and a file read
// only in part is said so at once, as the save dialog says it.
bool ChargePourLecture(const FileNames& files, ListeCollection& liste, std::vector<std::string>& titres,
                       const StringTable& textes, Messages& messages);

// The pick dialog's "Ok": LitEntree, and a line that holds no game (a cut
// file's last piece, a blank line) is said so, with the file named.
bool LitEntreeChoisie(const FileNames& files, const ListeCollection& liste, int i, CurrentGame& game,
                      Settings& settings, const StringTable& textes, Messages& messages);

}  // namespace velk
