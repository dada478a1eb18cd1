/*
 * Keeps a game as a start position, a start colour and a list of moves, from which the board can
 * be rebuilt. JoueCoupPartie changes the board directly; Arriere, Avance and Symetrie change the
 * stored data, then replay it through PartRestore. HistoFixe saves the line that Avance later
 * follows. Moves are numbered from 1, and 0 is a pass.
 */
#include "Game.h"

#include <algorithm>

namespace velk {

Square CaseSym(int s, int t) {
    if (s == 0) return 0;
    const int l = LigneDeCase(s);
    const int c = ColonneDeCase(s);
    switch (t) {
        case 1: return CaseDe(c, l);
        case 2: return CaseDe(7 - c, 7 - l);
        case 3: return CaseDe(7 - l, 7 - c);
        default: return static_cast<Square>(s);
    }
}

CurrentGame::CurrentGame() {
    PosDepart(startPosition);
    board = startPosition;
}

void CurrentGame::NouvPartie(int fixTot) {
    // Minutes become seconds: 30 gives 1800. The reference line is left as it is.
    tempsRestant = static_cast<std::int16_t>(fixTot * 60);
    moveNumberCounter = 0;
    suggested = 0;
    moveCount = 0;
    standardStart = true;
    moveListBox.Clear();
    description.clear();
    PosDepart(startPosition);
    moves.fill(0);
    board = startPosition;
    startColour = kNoir;
}

// Parity is enough because passes are stored as moves too.
Colour CurrentGame::CoulTrait() const { return (moveCount % 2 == 0) ? startColour : Adversaire(startColour); }

bool CurrentGame::JoueCoupPartie(int m) {
    // A 101st entry has no place in the move list: refuse it before the board changes.
    if (moveCount >= kMaxCoups) return false;
    const Colour c = CoulTrait();
    if (m == 0) {
        // A pass is accepted when the mover has no legal move but the opponent has one.
        if (NbCoupsLegaux(c) > 0) return false;
        if (NbCoupsLegaux(Adversaire(c)) == 0) return false;
    } else if (JoueCoup(board, m, c) == 0) {
        return false;
    }
    ++moveCount;
    moves[moveCount] = static_cast<Square>(m);
    moveListBox.InsertNewest(TexteCoup(m));
    suggested = 0;
    NotifyToutAffiche();
    return true;
}

void CurrentGame::PartRestore(bool garderSuggestion) {
    if (listener_) listener_->HistoriqueQuitte();
    board = startPosition;
    Colour c = startColour;
    moveListBox.Clear();
    moveNumberCounter = 0;
    // The count must be in range before it bounds the loop over moves.
    moveCount = std::clamp<std::int16_t>(moveCount, 0, kMaxCoups);
    for (int n = 1; n <= moveCount; ++n) {
        const Square m = moves[n];
        if (m != 0) JoueCoup(board, m, c);
        moveListBox.InsertNewest(TexteCoup(m));
        c = Adversaire(c);
    }
    if (moveCount == 0) moveListBox.selected = -1;
    if (!garderSuggestion) suggested = 0;
    NotifyToutAffiche();
}

void CurrentGame::Arriere() {
    const int k = moveListBox.selected;
    if (k < 0) return;
    // With 20 moves, selected 0 leaves 19 and selected 4 leaves 15. The moves cut off stay in the
    // array.
    moveCount = static_cast<std::int16_t>(std::max(0, moveCount - k - 1));
    PartRestore();
    NotifyStatistiques();
}

void CurrentGame::Avance() {
    if (referenceLength <= moveCount || moveCount >= kMaxCoups) return;
    for (int n = 1; n <= moveCount; ++n)
        if (moves[n] != reference[n]) return;
    ++moveCount;
    moves[moveCount] = reference[moveCount];
    PartRestore();
    NotifyStatistiques();
}

void CurrentGame::Symetrie(int t) {
    const Board old = startPosition;
    // The board reads from the mirrored square while moves are sent to it; both agree because each
    // symmetry undoes itself.
    for (const Square s : CasesDuPlateau) startPosition[s] = old[CaseSym(s, t)];
    for (int n = 1; n <= moveCount; ++n) {
        Square& m = moves[n];
        if (EstCase(m)) m = CaseSym(m, t);
    }
    PartRestore();
    NotifyStatistiques();
}

void CurrentGame::AjouteMinute(int fixTot) {
    tempsRestant = static_cast<std::int16_t>(std::min(tempsRestant + 60, fixTot * 60));
}

void CurrentGame::EnleveMinute() {
    const int t = tempsRestant - 60;
    // The clock stops at 1 second, not 0: 90 gives 30, then 1.
    tempsRestant = static_cast<std::int16_t>(t <= 0 ? 1 : t);
}

void CurrentGame::HistoFixe() {
    const int n = std::clamp<int>(moveCount, 0, kMaxCoups);
    std::copy_n(moves.begin() + 1, n, reference.begin() + 1);
    referenceLength = static_cast<std::int16_t>(n);
}

}  // namespace velk
