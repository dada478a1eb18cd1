/*
 * Turns a game into a string of squares and back. Passes are left out of the text, so the reader
 * plays each move on a scratch game and puts a pass back where the rules force one. EntrePartie
 * then replays the checked entries into the real game.
 */
#include "GameText.h"

#include "core/Game.h"
#include "core/NameFolding.h"
#include "core/Notation.h"

namespace velk {

namespace {

constexpr std::size_t kLongueurFautif = 20;

bool Separateur(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';' || c == '.' || c == '-' || c == ')';
}
bool Chiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string TextePartie(const CurrentGame& game) {
    // The text carries no start position and the reader assumes the standard one, so other games
    // give an empty text.
    if (!game.standardStart) return {};
    std::string texte;
    for (int k = 1; k <= game.moveCount && k <= kMaxCoups; ++k) {
        const Square m = game.moves[k];
        if (EstCase(m)) texte += TexteCase(m);
    }
    return texte;
}

PartieLue LitTextePartie(const std::string& texte) {
    PartieLue lue;
    CurrentGame g;
    g.NouvPartie(0);
    const std::size_t n = texte.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = texte[i];
        if (Separateur(c)) {
            ++i;
            continue;
        }
        if (c == '(') {  // a comment, such as a review's loss and best move
            const auto fin = texte.find(')', i);
            i = fin == std::string::npos ? n : fin + 1;
            continue;
        }
        // In "12.F5" this skips the 12; the 5 is not taken for a number because a square is
        // consumed as two characters.
        if (Chiffre(c)) {  // a move number
            while (i < n && Chiffre(texte[i])) ++i;
            continue;
        }
        const Square m = i + 1 < n ? CaseDeTexte(std::string{MajusculeAZ(c), texte[i + 1]}) : 0;
        if (m == 0) {
            std::size_t fin = i;
            while (fin < n && !Separateur(texte[fin]) && fin - i < kLongueurFautif) ++fin;
            lue.faute = PartieLue::Faute::Illisible;
            lue.fautif = texte.substr(i, fin - i);
            // The unreadable move is counted as well, so numero is its own rank, passes excluded.
            ++lue.numero;
            return lue;
        }
        i += 2;
        ++lue.numero;
        if (g.JoueCoupPartie(m)) {
            lue.entrees.push_back(m);
            continue;
        }
        // The archive leaves passes out: the move may be the other side's.
        const bool passe = g.JoueCoupPartie(0);
        // The pass succeeds only if the side to move is blocked, and it is recorded only once m
        // proves legal for the other side.
        if (passe && g.JoueCoupPartie(m)) {
            lue.entrees.push_back(0);
            lue.entrees.push_back(m);
            continue;
        }
        lue.faute = PartieLue::Faute::Illegal;
        lue.fautif = TexteCase(m);
        return lue;
    }
    if (lue.entrees.empty()) lue.faute = PartieLue::Faute::Vide;
    return lue;
}

void EntrePartie(CurrentGame& game, const PartieLue& lue, int fixTot) {
    // A faulty or empty reading leaves the current game untouched.
    if (lue.faute != PartieLue::Faute::Aucune) return;
    game.NouvPartie(fixTot);
    for (const Square m : lue.entrees) game.JoueCoupPartie(m);
    // Makes the entered game the reference, so Avance can replay it after moves are taken back.
    game.HistoFixe();
}

}  // namespace velk
