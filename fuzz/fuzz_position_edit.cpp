// Position entry: the input is the user's keys and clicks in the position
// dialog, started from a game the first bytes play; every step keeps the
// squares, the cursor and the side to move in their ranges, and the
// position accepted becomes a game that replays.
#include <algorithm>
#include <set>
#include <string>

#include "collection/PositionEdit.h"
#include "core/Squares.h"
#include "fuzz/FuzzSupport.h"
#include "shell/StringTable.h"
#include "tests/support/Invariants.h"

using namespace velk;

namespace {

// Holds after every step of the run: a cursor on the board, a side that is black or white, and
// three codes whose counts add up to kCases.
void VerifieEdition(const EditionPosition& e) {
    VERIFIE(e.Curseur() >= 0 && e.Curseur() < EditionPosition::kCases, std::to_string(e.Curseur()));
    VERIFIE(e.Trait() == kNoir || e.Trait() == kBlanc, std::to_string(e.Trait()));
    for (const std::int16_t v : e.Position()) VERIFIE(v == kVide || v == kNoir || v == kBlanc, std::to_string(v));
    VERIFIE(e.Compte(kNoir) + e.Compte(kBlanc) + e.Compte(kVide) == EditionPosition::kCases, "counts");
}

// Loads the edited position into g, then plays one move from it. The edit is const here, so the
// run can go on editing after an accept in the middle.
void Accepte(const EditionPosition& e, CurrentGame& g) {
    e.Accepte(g);
    g.PartRestore();
    VERIFIE_SAIN(DefautPartie(g));
    VERIFIE(!g.standardStart && g.moveCount == 0 && g.startColour == e.Trait(), "accepted position");
    for (int k = 0; k < EditionPosition::kCases; ++k)
        VERIFIE(g.board[CaseDeIndex(k)] == e.Code(k), "square " + std::to_string(k));
    // The position is played on from there.
    const Colour c = g.CoulTrait();
    // The first legal square in board order is enough. If the side to move has none, nothing is
    // played and only the last check runs.
    for (const Square s : CasesDuPlateau)
        if (g.CoupLegal(s, c)) {
            VERIFIE(g.JoueCoupPartie(s), TexteCase(s));
            break;
        }
    VERIFIE_SAIN(DefautPartie(g));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StringTable t = [] {
        StringTable s;
        LangueFR(s);
        return s;
    }();
    if (size < 1) return 0;
    // The opening takes 0 to 23 bytes and never more than the input holds. With size 10 and a
    // first byte of 47, 47 % 24 = 23 is cut to 9, so no command is left and only the final accept
    // runs.
    const std::size_t debut = std::min<std::size_t>(data[0] % 24, size - 1);
    CurrentGame g = PartieDesOctets(Texte(data + 1, debut));
    EditionPosition e;
    e.Ouvre(g);
    VerifieEdition(e);
    for (int k = 0; k < EditionPosition::kCases; ++k)
        VERIFIE(e.Code(k) == g.board[CaseDeIndex(k)], "opened on square " + std::to_string(k));

    std::size_t i = 1 + debut;
    // Past the end it gives 0, so a command cut off before its arguments still runs without
    // reading outside data.
    const auto suivant = [&]() -> int { return i < size ? data[i++] : 0; };
    while (i < size) {
        const int b = suivant();
        // The low three bits choose the action and the higher ones refine it: 0x0F has 7 in the
        // low bits and 1 above them, which asks for the repaint list.
        switch (b & 7) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4: e.Deplace(static_cast<ToucheCurseur>(b & 7)); break;
            case 5: e.Tape(static_cast<char>(suivant()), t.sLettreNoir, t.sLettreBlanc); break;
            case 6: {
                // x is read in its own statement because the order in which call arguments are
                // evaluated is not fixed. Taking 8 off gives -8 to 247, so some clicks fall
                // outside the board.
                const int x = suivant() - 8;
                e.Clique(static_cast<BoutonSouris>((b >> 3) % 3), x, suivant() - 8);
                break;
            }
            default:
                switch ((b >> 3) & 3) {
                    case 0: e.ChangeTrait(); break;
                    case 1: {
                        // Asking for the list also empties it, hence the second call that must
                        // return nothing.
                        const std::vector<int> changes = e.ARepeindre();
                        VERIFIE(std::set<int>(changes.begin(), changes.end()).size() == changes.size(), "repaints");
                        for (const int k : changes) VERIFIE(k >= 0 && k < EditionPosition::kCases, std::to_string(k));
                        VERIFIE(e.ARepeindre().empty(), "a second painting");
                        break;
                    }
                    case 2: e.CurseurDessine(); break;
                    default: Accepte(e, g); break;
                }
        }
        VerifieEdition(e);
    }
    Accepte(e, g);
    return 0;
}
