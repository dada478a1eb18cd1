#pragma once
// A game diagram: the number of the move played on each square, typed by
// the user square by square, and its check against the rules from the
// standard initial position, square by square index (core/Squares.h); the
// four centre squares hold the starting discs and never take a number.

#include <QColor>
#include <QImage>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Board.h"

namespace velk {

class CurrentGame;
struct StringTable;

constexpr int kCasesDg = kNbCases;
constexpr std::int16_t kCentreDg = -1;   // the value of a centre square
constexpr std::int16_t kRepeindre = -1;  // a painted value that forces a repaint
constexpr int kNumeroMax = 60;
constexpr int kPixelsCaseDg = 30;

constexpr bool EstCentreDg(int k) { return k == 27 || k == 28 || k == 35 || k == 36; }

// Steps from k by pas (-1, +1, -8 or +8) round the 64 squares, passing over
// the centre squares.
int CaseAjuste(int k, int pas);

struct DiagrammeDg {
    std::array<std::int16_t, kCasesDg> valeurs{};  // 1..60 a move number, 0 none, kCentreDg
    std::array<std::int16_t, kCasesDg> peint{};    // what the picture shows
    std::int16_t curseur = 0;                      // never a centre square
    std::int16_t chiffre = 0;                      // 0 the tens figure, 1 the units

    DiagrammeDg();
    std::int16_t& Valeur() { return valeurs[static_cast<std::size_t>(curseur)]; }
};

// Empty diagram, every square to repaint, cursor on the first square.
void DgEfface(DiagrammeDg& d);

// The squares to repaint: those whose value differs from the painted one.
// A value above 60 is first lowered to 60; the painted values take the
// diagram values.
std::vector<int> DgARepeindre(DiagrammeDg& d);

enum class ToucheDg { Debut, Haut, Bas, Gauche, Droite };
// Moves the cursor; true when the cursor or its figure changed.
bool DgDeplace(DiagrammeDg& d, ToucheDg t);
// A click at (x, y) of the picture; false on a grid line or a centre square.
bool DgClic(DiagrammeDg& d, int x, int y);
// A typed figure 0..9 replaces the cursor's figure; the cursor moves on.
void DgChiffre(DiagrammeDg& d, int f);

void DgPlus(DiagrammeDg& d);       // opens a gap at the cursor's number
void DgMoins(DiagrammeDg& d);      // closes the gap at the cursor's number
void DgInserer(DiagrammeDg& d);    // numbers from the cursor move one square on
void DgSupprimer(DiagrammeDg& d);  // numbers after the cursor move one square back
void DgInverser(DiagrammeDg& d);   // rows swapped top to bottom

// Numbers the moves of the game 1, 2, 3... on their squares, passes left out.
void DgNumerote(DiagrammeDg& d, const CurrentGame& game);

struct VerifDg {
    std::array<Square, kNumeroMax + 1> caseDuCoup{};  // the square of each number
    std::vector<Square> listeTest;                    // moves that could be played, 0 a pass
    std::string erreur;                               // the first fault, empty when none
};

// Replays the diagram on board from the standard initial position and
// builds the test list; the first fault found is the error text.
VerifDg DgVerif(const DiagrammeDg& d, Board& board, const StringTable& t);

// The result line after a test: the fault, or the complete game with the
// disc counts of the position reached.
std::string DgResultat(const VerifDg& v, const Board& board, const StringTable& t);

// Makes the test list a new game and the whole reference; false (and no
// change) when the list is empty.
bool DgCharge(const VerifDg& v, CurrentGame& game, int fixTot);

// Paints the squares that changed, their numbers centred on them.
void DgAffiche(DiagrammeDg& d, QImage& image, const QColor& fond);
// Draws the cursor under the figure that the next key replaces, and marks
// its square so that the next DgAffiche erases it.
void CursAffiche(DiagrammeDg& d, QImage& image);

}  // namespace velk
