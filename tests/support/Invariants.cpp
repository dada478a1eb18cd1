/*
 * Turns each rule about a reader's output into a text, so that a test can compare it with "" and
 * print the broken rule on failure. DefautPartie checks its own fields first, then passes both
 * boards to DefautBoard and puts the board's name before the answer. CaseOuPasse is its shared
 * test for one move entry, while DefautCoups judges stored records more strictly.
 */
#include "Invariants.h"

#include "core/Board.h"
#include "core/Game.h"
#include "database/GameRecord.h"
#include "shell/Settings.h"

namespace velk {

bool CaseOuPasse(int m) { return m == 0 || EstCase(m); }

std::string DefautBoard(const Board& b) {
    // Walks the whole 100-cell table, since a stray write into the border is as much a defect as a
    // bad square.
    for (int i = 0; i < 100; ++i) {
        const int v = b[i];
        if (!EstCase(i) && v != kBord) return "border cell " + std::to_string(i) + " = " + std::to_string(v);
        if (EstCase(i) && v != kVide && v != kNoir && v != kBlanc)
            return "square " + std::to_string(i) + " = " + std::to_string(v);
    }
    return {};
}

std::string DefautPartie(const CurrentGame& g) {
    if (g.moveCount < 0 || g.moveCount > kMaxCoups) return "move count " + std::to_string(g.moveCount);
    if (g.referenceLength < 0 || g.referenceLength > kMaxCoups)
        return "reference length " + std::to_string(g.referenceLength);
    // Moves count from 1, so entry 0 of both tables must stay 0.
    if (g.moves[0] != 0 || g.reference[0] != 0) return "entry 0 used";
    // Goes to kMaxCoups and not to the counts, so a bad entry left beyond the last move is found
    // too.
    for (int n = 1; n <= kMaxCoups; ++n) {
        if (!CaseOuPasse(g.moves[static_cast<std::size_t>(n)])) return "move " + std::to_string(n);
        if (!CaseOuPasse(g.reference[static_cast<std::size_t>(n)])) return "reference " + std::to_string(n);
    }
    if (!CaseOuPasse(g.suggested)) return "suggested " + std::to_string(g.suggested);
    if (g.startColour != kNoir && g.startColour != kBlanc) return "start colour";
    if (g.description.size() > 50) return "description of " + std::to_string(g.description.size());
    if (auto d = DefautBoard(g.startPosition); !d.empty()) return "start position: " + d;
    if (auto d = DefautBoard(g.board); !d.empty()) return "board: " + d;
    return {};
}

std::string DefautSettings(const Settings& s) {
    if (s.FixCp < 0 || s.FixCp > 99) return "FixCp " + std::to_string(s.FixCp);
    if (s.FixTot < 0 || s.FixTot > 99) return "FixTot " + std::to_string(s.FixTot);
    if (s.TypNiv > 2) return "TypNiv " + std::to_string(s.TypNiv);
    if (s.TypJeu > 2) return "TypJeu " + std::to_string(s.TypJeu);
    if (s.Couleur >= Couleurs.size()) return "Couleur " + std::to_string(s.Couleur);
    if (s.Langue >= NbLangues) return "Langue " + std::to_string(s.Langue);
    return {};
}

std::string DefautCoups(const GameRecord& r) {
    std::size_t i = 0;
    // `i` carries on into the second loop: squares up to the first 0, then zeros only. The bytes
    // 56, 0, 34 fail at index 2.
    for (; i < r.Coups.size() && r.Coups[i] != 0; ++i)
        if (!EstCase(r.Coups[i])) return "move byte " + std::to_string(r.Coups[i]) + " at " + std::to_string(i);
    for (; i < r.Coups.size(); ++i)
        if (r.Coups[i] != 0) return "a move after the end, at " + std::to_string(i);
    return {};
}

}  // namespace velk
