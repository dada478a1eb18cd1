// The collection file: each of its lines read into a game, replayed on the
// board, written back and read again; the whole file loaded, every entry
// picked, and the list written back and loaded again.
#include <algorithm>
#include <random>
#include <string>

#include "collection/Collection.h"
#include "collection/CollectionEdit.h"
#include "core/LineReader.h"
#include "core/OpeningBook.h"
#include <QFile>

#include "fuzz/FuzzSupport.h"
#include "shell/StringTable.h"
#include "tests/support/Invariants.h"

using namespace velk;

namespace {

// Takes one line through reading, replay, writing and a second reading. A line that is too short
// is not skipped: StkLit must return false for it and still leave a game and settings that pass
// every check below.
void VerifieLigne(const std::string& line) {
    CurrentGame g;
    g.NouvPartie(25);
    Settings s;
    const bool lu = StkLit(line, g, s);
    VERIFIE(lu == (line.size() >= kLongueurEntree), std::to_string(line.size()));
    VERIFIE_SAIN(DefautSettings(s));
    VERIFIE_SAIN(DefautPartie(g));
    g.PartRestore();
    VERIFIE_SAIN(DefautPartie(g));
    VERIFIE(g.moveListBox.lines.size() == static_cast<std::size_t>(g.moveCount), "move list lines");
    // A fixed seed makes a failing input fail again the same way. The list is empty, so this asks
    // the book with no lines to answer from.
    std::mt19937 rng(1);
    VERIFIE(CaseOuPasse(CoupBiblio(g, ListeBiblio{}, rng)), "book answer");

    // Written back and read again, the entry is the same.
    const std::string back = StkLigne(g, s);
    VERIFIE(back.size() == kLongueurEntree, std::to_string(back.size()));
    // Without the cast, bytes above 127 would be negative where char is signed and fail the test.
    for (const char c : back) VERIFIE(static_cast<unsigned char>(c) >= 32, back);
    CurrentGame again;
    Settings s2;
    // The added character makes the line longer than the bare entry, so the second reading meets
    // text after it.
    VERIFIE(StkLit(back + "T", again, s2), back);
    VERIFIE(again.startPosition == g.startPosition && again.startColour == g.startColour, back);
    VERIFIE(again.moveCount == g.moveCount, back);
    // Moves are numbered from 1, so slot 0 and the slots past moveCount are not compared.
    for (int n = 1; n <= g.moveCount; ++n)
        VERIFIE(again.moves[static_cast<std::size_t>(n)] == g.moves[static_cast<std::size_t>(n)], back);
    VERIFIE(again.suggested == g.suggested && again.standardStart == g.standardStart, back);
    // The written time is limited to 0..22399: -5 must come back as 0, and 30000 as 22399.
    VERIFIE(again.tempsRestant == std::clamp<int>(g.tempsRestant, 0, 223 * 100 + 99), back);
    // Each disc count is one character counted up from the space: 2 discs are code 34.
    VERIFIE(back[71] == ' ' + CompteCouleur(g.board, kNoir) && back[72] == ' ' + CompteCouleur(g.board, kBlanc), back);
    VERIFIE(s2.FixCp == s.FixCp && s2.FixTot == s.FixTot && s2.Jeu == s.Jeu && s2.TypNiv == s.TypNiv &&
                s2.TypJeu == s.TypJeu,
            back);
    // The original title is put behind the rewritten entry. The min keeps substr from throwing on
    // a line that ends before kDebutTitre.
    VERIFIE(StkTitre(back + line.substr(std::min(line.size(), kDebutTitre))) == StkTitre(line), back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = Texte(data, size);
    const std::vector<std::string> lignes = DecoupeLignes(bytes);
    for (const std::string& l : lignes) VerifieLigne(l);

    const FuzzFolder& folder = FuzzFolder::Get();
    folder.Write("velk.STK", bytes);
    MessagesMuets messages;
    static const StringTable textes = [] {
        StringTable t;
        LangueFR(t);
        return t;
    }();
    ListeCollection liste;
    std::vector<std::string> titres;
    // Set by the load; the list has to equal the file's lines only when the whole file was read.
    bool entier = false;
    VERIFIE(ChargeCollection(folder.Files(), liste, titres, textes, messages, &entier), "load");
    if (entier) VERIFIE(liste == lignes, "the file's lines");
    VERIFIE(titres.size() == liste.size(), "titles");
    for (const std::string& t : titres) VERIFIE(t.size() <= kLongueurTitreLu, t);
    for (int i = 0; i < static_cast<int>(liste.size()); ++i) {
        CurrentGame g;
        Settings s;
        // The game and settings are checked even when the entry is refused as too short.
        VERIFIE(LitEntree(liste, i, g, s) == (liste[static_cast<std::size_t>(i)].size() >= kLongueurEntree),
                "entry " + std::to_string(i));
        VERIFIE_SAIN(DefautPartie(g));
        VERIFIE_SAIN(DefautSettings(s));
    }

    // Written back through the save dialog's edits, the file reads as the
    // same lines; a file read only in part is never rewritten.
    const ListeCollection avant = liste;
    EditionStk edition(liste, textes);
    edition.Ouvre(folder.Files(), messages);
    CurrentGame g;
    if (!entier) {
        VERIFIE(!edition.Ok(folder.Files(), g, messages), "a file read in part was rewritten");
        QFile fichier(QString::fromStdString(folder.Files().FicNom("STK")));
        // Compared byte for byte, since a refused save must leave the file as it was.
        VERIFIE(fichier.open(QIODevice::ReadOnly) && fichier.readAll() == QByteArray(bytes.data(), bytes.size()),
                "the file read in part changed");
        return 0;
    }
    VERIFIE(edition.Ok(folder.Files(), g, messages), "write back");
    // This refills liste, hence the copy in avant to compare with.
    VERIFIE(ChargeCollection(folder.Files(), liste, titres, textes, messages), "reload");
    VERIFIE(liste == avant, "lines written back");
    // The same counter served the first load, the edit, the save and the reload, so a box at any
    // of these steps fails here.
    VERIFIE(messages.erreurs == 0 && messages.infos == 0, "a box was shown");
    return 0;
}
