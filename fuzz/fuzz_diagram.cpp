// A typed diagram: the input is the user's keys, clicks and commands in the
// diagram dialog, each step checked; a test replays the diagram on the
// board, a game numbered into it must come back whole, and the diagram is
// painted.
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "collection/Diagram.h"
#include "core/Game.h"
#include "fuzz/FuzzSupport.h"
#include "shell/StringTable.h"
#include "tests/support/Invariants.h"

using namespace velk;

namespace {

// The rules that hold between any two commands: the cursor stays off the centre squares, which
// keep their marker value, and the other squares hold 0 to 99. It runs after each command, so a
// failure points at the command that broke the rule.
void VerifieDiagramme(const DiagrammeDg& d) {
    VERIFIE(d.curseur >= 0 && d.curseur < kCasesDg && !EstCentreDg(d.curseur), std::to_string(d.curseur));
    VERIFIE(d.chiffre == 0 || d.chiffre == 1, std::to_string(d.chiffre));
    for (int k = 0; k < kCasesDg; ++k) {
        const int v = d.valeurs[static_cast<std::size_t>(k)];
        if (EstCentreDg(k))
            VERIFIE(v == kCentreDg, "centre square " + std::to_string(k) + " = " + std::to_string(v));
        else
            VERIFIE(v >= 0 && v <= 99, "square " + std::to_string(k) + " = " + std::to_string(v));
    }
}

// Keeps the order and drops the zeros. Passes have no number in a diagram, so two games are
// compared by their real moves.
std::vector<Square> SansPasses(const std::vector<Square>& coups) {
    std::vector<Square> v;
    std::copy_if(coups.begin(), coups.end(), std::back_inserter(v), [](Square s) { return s != 0; });
    return v;
}

// The test: a fault or a game every move of which the rules accept.
void Teste(const DiagrammeDg& d, const StringTable& t) {
    Board board;
    const VerifDg v = DgVerif(d, board, t);
    VERIFIE_SAIN(DefautBoard(board));
    // Number 0 must have no square; any other number has either none or a playable square outside
    // the centre.
    for (int n = 0; n <= kNumeroMax; ++n) {
        const Square s = v.caseDuCoup[static_cast<std::size_t>(n)];
        VERIFIE(s == 0 || (n > 0 && EstCase(s) && !EstCentreDg(IndexDeCase(s))), "number " + std::to_string(n));
    }
    VERIFIE(v.listeTest.size() <= static_cast<std::size_t>(kMaxCoups), std::to_string(v.listeTest.size()));
    VERIFIE(!DgResultat(v, board, t).empty(), "no result line");
    CurrentGame g;
    g.NouvPartie(25);
    // Loading must succeed exactly when the test found moves.
    VERIFIE(DgCharge(v, g, 25) == !v.listeTest.empty(), "load of the test list");
    VERIFIE_SAIN(DefautPartie(g));
    CurrentGame rejouee;
    rejouee.NouvPartie(25);
    // The moves are played again on a fresh game, independently of DgVerif, so both the legality
    // of each move and the final board are confirmed. With an empty list the board must be the
    // starting position.
    for (const Square s : v.listeTest) VERIFIE(rejouee.JoueCoupPartie(s), "move " + std::to_string(s) + " refused");
    VERIFIE(rejouee.board == board, "the test's position");
}

// A game numbered into an empty diagram tests as the same moves.
void Renumerote(DiagrammeDg& d, std::string_view octets, const StringTable& t) {
    const CurrentGame g = PartieDesOctets(octets);
    DgEfface(d);
    DgNumerote(d, g);
    VerifieDiagramme(d);
    Board board;
    const VerifDg v = DgVerif(d, board, t);
    // moves is filled from index 1, so the copy starts one past begin().
    const std::vector<Square> joues(g.moves.begin() + 1, g.moves.begin() + 1 + g.moveCount);
    VERIFIE(SansPasses(v.listeTest) == SansPasses(joues), "a numbered game of " + std::to_string(g.moveCount));
    VERIFIE(board == g.board, "the numbered game's position");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Must come before the application object, which picks its platform when constructed;
    // offscreen needs no display. The object is static because the painting in later calls relies
    // on it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StringTable t = [] {
        StringTable s;
        LangueFR(s);
        return s;
    }();
    DiagrammeDg d;
    std::size_t i = 0;
    // Gives 0 once the input is used up, so a command whose arguments are cut off still runs.
    const auto suivant = [&]() -> int { return i < size ? data[i++] : 0; };
    while (i < size) {
        const int b = suivant();
        // The low four bits choose the command and the high four can serve as its argument: 0x36
        // types the figure 3.
        switch (b & 15) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4: DgDeplace(d, static_cast<ToucheDg>(b & 15)); break;
            case 5: {
                // x is read in its own statement because the order in which call arguments are
                // evaluated is unspecified. Taking 8 off gives -8 to 247, so clicks left of and
                // above the diagram are tried too.
                const int x = suivant() - 8;
                DgClic(d, x, suivant() - 8);
                break;
            }
            case 6: DgChiffre(d, b >> 4); break;  // 10..15 are no figures
            case 7: DgPlus(d); break;
            case 8: DgMoins(d); break;
            case 9: DgInserer(d); break;
            case 10: DgSupprimer(d); break;
            case 11: DgInverser(d); break;
            case 12: {
                const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(suivant()) % 72, size - i);
                Renumerote(d, Texte(data + i, n), t);
                // The bytes played as a game are not read again as commands.
                i += n;
                break;
            }
            case 13: DgEfface(d); break;
            case 14: {
                // Each square to repaint must be listed once, and the painted values must then
                // match the real ones. The kNumeroMax limit is checked only here, after this call;
                // between commands the limit is 99.
                const std::vector<int> changees = DgARepeindre(d);
                VERIFIE(std::set<int>(changees.begin(), changees.end()).size() == changees.size(), "repaints");
                VERIFIE(d.peint == d.valeurs, "painted values");
                for (const int k : changees) VERIFIE(k >= 0 && k < kCasesDg, std::to_string(k));
                for (const std::int16_t v : d.valeurs) VERIFIE(v <= kNumeroMax, std::to_string(v));
                break;
            }
            default: Teste(d, t); break;
        }
        VerifieDiagramme(d);
    }
    // Runs for every input, so even an empty one or one without command 15 tests its diagram.
    Teste(d, t);
    QImage image(8 * kPixelsCaseDg + 1, 8 * kPixelsCaseDg + 1, QImage::Format_RGB32);
    // The picture is not compared with anything; painting only has to finish, whatever the diagram
    // holds.
    DgAffiche(d, image, QColor(0, 0, 255));
    CursAffiche(d, image);
    return 0;
}
