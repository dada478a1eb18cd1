#pragma once
// The position being set up in the position dialog: 64 square codes, the
// keyboard cursor, the side to move, and the codes the board picture shows,
// which decide what must be repainted.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Game.h"

namespace velk {

enum class ToucheCurseur { Debut, Gauche, Droite, Haut, Bas };
enum class BoutonSouris { Gauche, Droit, Milieu };

class EditionPosition {
public:
    static constexpr int kCases = kNbCases;
    static constexpr int kPixelsCase = 30;
    // Index k = 8 x row + column, both from 0: the Square 10 x (row + 1) + column + 1.
    using Codes = std::array<std::int16_t, kCases>;

    // Starts from the position on the board with the side to move of the game.
    void Ouvre(const CurrentGame& game);

    // Home and the arrows; the cursor wraps round the 64 squares. True when it moved.
    bool Deplace(ToucheCurseur touche);
    // A typed character: the black letter, the white letter or a space sets
    // the square under the cursor and moves the cursor on. True when it did.
    bool Tape(char ch, const std::string& lettreNoir, const std::string& lettreBlanc);
    // A click at pixel (x, y) of the board: the button's colour, or empty when
    // the square already holds it. False on a grid line or outside the board.
    bool Clique(BoutonSouris bouton, int x, int y);
    void ChangeTrait();
    // Makes the position the start of a game of no moves, outside the standard start.
    void Accepte(CurrentGame& game) const;

    // The squares whose picture is out of date; they count as painted afterwards.
    std::vector<int> ARepeindre();
    // The cursor is drawn over its square: the next painting redraws it.
    void CurseurDessine() { peint_[static_cast<std::size_t>(curseur_)] = -1; }

    int Compte(Colour c) const;
    const Codes& Position() const { return position_; }
    std::int16_t Code(int k) const { return position_[static_cast<std::size_t>(k)]; }
    int Curseur() const { return curseur_; }
    Colour Trait() const { return trait_; }

private:
    Codes position_{};
    Codes peint_{};
    int curseur_ = 0;
    Colour trait_ = kNoir;
};

}  // namespace velk
