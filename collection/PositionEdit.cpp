/*
 * Edits a private copy of the board, so the game stays unchanged until Accepte writes the result
 * into it. Ouvre fills the copy, keys act at the cursor and clicks act at the mouse position, and
 * ARepeindre reports which squares the screen has yet to show.
 */
#include "PositionEdit.h"

#include "core/NameFolding.h"

namespace velk {

namespace {

// Only the first character of the configured letter counts, and an empty one matches nothing.
bool EstLettre(char ch, const std::string& lettre) {
    return !lettre.empty() && MajusculeAZ(ch) == MajusculeAZ(lettre[0]);
}

}  // namespace

void EditionPosition::Ouvre(const CurrentGame& game) {
    for (int k = 0; k < kCases; ++k) {
        const std::int16_t v = game.board[CaseDeIndex(k)];
        // Any value other than a black or white disc is stored as an empty square.
        position_[static_cast<std::size_t>(k)] = (v == kNoir || v == kBlanc) ? v : kVide;
    }
    peint_.fill(-1);
    trait_ = game.CoulTrait();
    curseur_ = 0;
}

bool EditionPosition::Deplace(ToucheCurseur touche) {
    int c = curseur_;
    switch (touche) {
        case ToucheCurseur::Debut: c = 0; break;
        case ToucheCurseur::Gauche: c -= 1; break;
        case ToucheCurseur::Droite: c += 1; break;
        case ToucheCurseur::Haut: c -= 8; break;
        case ToucheCurseur::Bas: c += 8; break;
    }
    // Adding 64 first keeps the operand positive: up from 3 gives -5, then 59, the bottom square
    // of the same column. Left from 0 gives 63.
    c = (c + kCases) % kCases;
    if (c == curseur_) return false;
    curseur_ = c;
    return true;
}

bool EditionPosition::Tape(char ch, const std::string& lettreNoir, const std::string& lettreBlanc) {
    std::int16_t code;
    if (EstLettre(ch, lettreNoir)) {
        code = kNoir;
    } else if (EstLettre(ch, lettreBlanc)) {
        code = kBlanc;
    } else if (ch == ' ') {
        code = kVide;
    } else {
        return false;
    }
    position_[static_cast<std::size_t>(curseur_)] = code;
    // After the last square, typing goes on from the first.
    curseur_ = (curseur_ + 1) % kCases;
    return true;
}

bool EditionPosition::Clique(BoutonSouris bouton, int x, int y) {
    if (x < 0 || y < 0 || x % kPixelsCase == 0 || y % kPixelsCase == 0) return false;
    const int colonne = x / kPixelsCase;
    const int ligne = y / kPixelsCase;
    if (colonne > 7 || ligne > 7) return false;
    std::int16_t code = kVide;
    if (bouton == BoutonSouris::Gauche) code = kNoir;
    if (bouton == BoutonSouris::Droit) code = kBlanc;
    std::int16_t& c = position_[static_cast<std::size_t>(IndexDe(ligne, colonne))];
    // Clicking with the colour already there removes the disc; clicking with the other colour
    // replaces it. A button that is neither left nor right empties the square.
    c = (c == code) ? kVide : code;
    return true;
}

void EditionPosition::ChangeTrait() { trait_ = Adversaire(trait_); }

void EditionPosition::Accepte(CurrentGame& game) const {
    game.standardStart = false;
    game.startColour = trait_;
    // The old moves start from another position, so the move count and the reference length drop
    // to 0. game.board is not set here.
    game.moveCount = 0;
    game.referenceLength = 0;
    for (int k = 0; k < kCases; ++k) game.startPosition[CaseDeIndex(k)] = position_[static_cast<std::size_t>(k)];
}

std::vector<int> EditionPosition::ARepeindre() {
    std::vector<int> changes;
    for (int k = 0; k < kCases; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (position_[i] == peint_[i]) continue;
        changes.push_back(k);
        // Marked as painted at once, so the caller has to draw every square returned; the next
        // call does not list them again unless they change.
        peint_[i] = position_[i];
    }
    return changes;
}

int EditionPosition::Compte(Colour c) const {
    int n = 0;
    // The comparison adds 1 for each square that holds c.
    for (std::int16_t v : position_) n += v == c;
    return n;
}

}  // namespace velk
