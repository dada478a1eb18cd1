/*
 * Draws the stored games that pass through the current position as text diagrams, set side by side
 * in bands and stacked in pages. ExporteAscii makes the search key, collects store indices, sorts
 * them if asked, then turns each into a Diagramme and has VlanFic write a band whenever enough are
 * gathered. The sort moves indices only, never the games. EcritExport is a separate step that puts
 * the finished bytes in a file.
 */
#include "AsciiExport.h"

#include <QString>

#include <algorithm>

#include "core/Board.h"
#include "core/FileReplace.h"
#include "core/Game.h"
#include "core/Messages.h"
#include "core/SearchKey.h"
#include "database/FastMatch.h"
#include "database/GameList.h"
#include "shell/StringTable.h"
#include "core/FileNames.h"

namespace velk {

namespace {

constexpr const char* kFinLigne = "\r\n";
// Two blanks, a 33-character frame and three blanks make 38 characters. Cell rows (3 + 8 x 4 + 3)
// and player lines (3 + 27 + 8) have the same width, so a change to one must be made to all or the
// diagrams of a band no longer line up.
constexpr const char* kSeparateur = "  +---+---+---+---+---+---+---+---+   ";

// A number right-aligned in `largeur` characters; a wider one is written whole.
std::string Cadre(int v, int largeur) {
    std::string t = std::to_string(v);
    // The size is compared as an int because FmtJou passes a negative width for a name longer than
    // 27 characters; nothing is then inserted.
    if (static_cast<int>(t.size()) < largeur) t.insert(0, static_cast<std::size_t>(largeur) - t.size(), ' ');
    return t;
}

// Four characters for each value: 7 gives "  7|" and -12 gives "-12|". The disc codes are tested
// first, otherwise they would be printed as move numbers.
std::string Cellule(int v) {
    if (v == kDisqueBlanc) return " O |";
    if (v == kDisqueNoir) return " X |";
    return Cadre(v, 3) + "|";
}

}  // namespace

std::vector<int> SelectionExport(const GameStore& store, const Selection& selection, const SearchKey& key) {
    std::vector<int> sel;
    const FastMatch match(key);
    // The limit applies in store order and before any sort, so a later game is left out even if it
    // would sort first.
    for (int i = 0; i < store.Count() && static_cast<int>(sel.size()) < kSelectionExportMax; ++i) {
        const GameRecord& r = store.Partie(i);
        if (JoueursOk(selection, r) && match.PassePar(r.Coups.data(), store.Valides(i))) sel.push_back(i);
    }
    return sel;
}

// Negative, zero or positive as game r sorts before, with or after the reference, by the first
// move byte that differs. A game that ends earlier comes first, its 0 being below any square; a 0
// in both ends the comparison as equal.
int CmpFct(const GameStore& store, int r, const GameRecord& reference) {
    const GameRecord& g = store.Partie(r);
    for (std::size_t i = 0; i < g.Coups.size(); ++i) {
        const int d = static_cast<int>(g.Coups[i]) - static_cast<int>(reference.Coups[i]);
        if (d != 0) return d;
        if (reference.Coups[i] == 0) break;
    }
    return 0;
}

void Triage(const GameStore& store, std::vector<int>& selection) {
    // Shell sort on places 1..n, as the gaps 1, 4, 13, ... are counted.
    const int n = static_cast<int>(selection.size());
    if (n < 2) return;
    const auto at = [&selection](int i) -> int& { return selection[static_cast<std::size_t>(i - 1)]; };
    // The first gap grows with n: for 40 games n / 9 is 4, so h goes 1, 4, 13 and the passes use
    // 13, 4 and 1. The last pass, with gap 1, is a plain insertion sort that settles the order.
    // Equal games may change places.
    int h = 1;
    while (h <= n / 9) h = 3 * h + 1;
    while (h > 0) {
        for (int i = h + 1; i <= n; ++i) {
            // Kept aside because the shifts below overwrite its place.
            const int v = at(i);
            const GameRecord& reference = store.Partie(v);
            int j = i;
            while (j > h && CmpFct(store, at(j - h), reference) > 0) {
                at(j) = at(j - h);
                j -= h;
            }
            at(j) = v;
        }
        h /= 3;
    }
}

// Replays the game to learn who played each move, since the bytes carry neither colour nor pass.
// Black's numbers are stored positive and White's negative: F5 then D6 puts 1 in square 56 and -2
// in square 64.
Diagramme DiagrammeDePartie(const GameRecord& r) {
    Diagramme d;
    d.grille[44] = d.grille[55] = kDisqueBlanc;
    d.grille[45] = d.grille[54] = kDisqueNoir;
    Board b;
    PosDepart(b);
    Colour c = kNoir;
    for (int i = 1; i <= kCoupsRecord; ++i) {
        const std::uint8_t m = r.Coup(i - 1);
        // The first byte that is not a square ends the game, and also keeps the index into the
        // grid within the board.
        if (!EstCase(m)) break;
        if (JoueCoup(b, m, c) == 0) {
            c = Adversaire(c);
            JoueCoup(b, m, c);
        }
        d.grille[m] = static_cast<std::int16_t>(c == kNoir ? i : -i);
        c = Adversaire(c);
    }
    d.Tournoi = r.Tournoi;
    d.Annee = r.Annee;
    d.Noir = r.Noir;
    d.Blanc = r.Blanc;
    d.ScoreReel = r.ScoreReel;
    d.ScoreTheo = r.ScoreTheo;
    return d;
}

std::string FmtJou(const NameTable& players, int p, int x, int y) {
    const std::string nom = NomAffiche(players, p);
    return "   " + nom + Cadre(x, 27 - static_cast<int>(nom.size())) + " (" + Cadre(y, 2) + ")   ";
}

std::string VlanFic(const std::vector<Diagramme>& bande, const NameTable& players, const NameTable& tournaments) {
    std::string t;
    for (const Diagramme& d : bande) {
        const std::string nom = NomAffiche(tournaments, d.Tournoi);
        t += "   " + nom + " " + TexteAnnee(d.Annee);
        // The padding shrinks as the name grows; without the floor of 0, a name over 30 characters
        // would give a negative count, which becomes huge as a size_t.
        t.append(static_cast<std::size_t>(std::max(0, 30 - static_cast<int>(nom.size()))), ' ');
    }
    t += kFinLigne;
    for (int ligne = 0; ligne < 8; ++ligne) {
        for (std::size_t k = 0; k < bande.size(); ++k) t += kSeparateur;
        t += kFinLigne;
        for (const Diagramme& d : bande) {
            t += "  |";
            for (int colonne = 0; colonne < 8; ++colonne)
                t += Cellule(d.grille[static_cast<std::size_t>(CaseDe(ligne, colonne))]);
            t += "   ";
        }
        t += kFinLigne;
    }
    for (std::size_t k = 0; k < bande.size(); ++k) t += kSeparateur;
    t += kFinLigne;
    for (const Diagramme& d : bande) t += FmtJou(players, d.Noir, d.ScoreReel, d.ScoreTheo);
    t += kFinLigne;
    // The record holds Black's scores; White gets the rest of the 64, so 40 for Black prints 24
    // here.
    for (const Diagramme& d : bande) t += FmtJou(players, d.Blanc, 64 - d.ScoreReel, 64 - d.ScoreTheo);
    t += kFinLigne;
    t += kFinLigne;
    return t;
}

std::string ExporteAscii(const ExportTables& t, const Selection& selection, const CurrentGame& game,
                         const OptionsExport& options, const ProgresExport& progres) {
    const SearchKey key = CleRecherche(game, game.moveCount);
    std::vector<int> sel = SelectionExport(t.store, selection, key);
    // An empty result tells the caller that no game matched.
    if (sel.empty()) return {};
    if (options.trie) {
        if (progres.tri) progres.tri();
        Triage(t.store, sel);
    }
    const auto parBande = static_cast<std::size_t>(std::clamp(options.parBande, 2, 3));
    const int bandesParPage = std::clamp(options.bandesParPage, 3, 4);

    std::string out;
    std::vector<Diagramme> bande;
    bande.reserve(parBande);
    int b = 0;
    const int n = static_cast<int>(sel.size());
    for (int j = 1; j <= n; ++j) {
        if (progres.partie) progres.partie(j, n);
        bande.push_back(DiagrammeDePartie(t.store.Partie(sel[static_cast<std::size_t>(j - 1)])));
        if (bande.size() >= parBande) {
            out += VlanFic(bande, t.players, t.tournaments);
            bande.clear();
            // The form feed follows every full page, even the last: with 2 diagrams a band and 3
            // bands a page, 12 games give two form feeds, the second ending the text.
            if (++b >= bandesParPage) {
                out += '\f';
                b = 0;
            }
        }
    }
    // The last games may not fill a band; VlanFic takes its width from the number it is given.
    if (!bande.empty()) out += VlanFic(bande, t.players, t.tournaments);
    return out;
}

// Tells the user of a failed write itself, so the caller need only act on the result.
bool EcritExport(const FileNames& files, const std::string& bytes, const StringTable& textes, Messages& messages) {
    const std::string path = files.FicNom("TXT");
    const Ecriture e = RemplaceFichier(path, bytes, files.EcritureSurPlace());
    if (!e) messages.Erreur(TexteEcritureRefusee(textes, path, e));
    return e.Reussie();
}

}  // namespace velk
