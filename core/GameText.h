#pragma once
// A game as plain text, for the clipboard: out as the compact move sequence,
// in from what players write by hand ("f5 d6 c3", "1. F5 2. D6", "F5,D6").

#include <string>
#include <vector>

#include "core/Board.h"

namespace velk {

class CurrentGame;

// The moves up to the position on the board, passes left out ("F5D6C3");
// empty when the game does not start from the standard initial position,
// since its moves alone would not give it back.
std::string TextePartie(const CurrentGame& game);

struct PartieLue {
    enum class Faute { Aucune, Vide, Illisible, Illegal };
    Faute faute = Faute::Aucune;
    std::vector<Square> entrees;  // the move list read: squares, 0 for a pass
    std::string fautif;           // the word that is not a move, or the move refused
    int numero = 0;               // the number of that move in the text, from 1
};

// Reads moves written one after the other or apart (spaces, commas, dots,
// hyphens, move numbers), in capitals or not, skipping comments in
// parentheses, and plays them from the standard initial position. A move
// illegal for the side to move is played for the other side after a pass
// when the side to move has none. Stops at the first word that is not a
// move or the first move that cannot be played.
PartieLue LitTextePartie(const std::string& texte);

// A new game from the standard initial position with the moves read, which
// also become the continuation that the forward command follows.
void EntrePartie(CurrentGame& game, const PartieLue& lue, int fixTot);

}  // namespace velk
