#pragma once
// A game pasted from other programs and servers in the Generic Game Format,
// "(;GM[Othello]...BO[8 ...]...B[F5]W[D6]...;)", read by the engine's own GGF
// reader: its start position, the side that moves first and its entries,
// passes included.

#include <string>

#include "core/Board.h"
#include "core/GameText.h"

namespace velk {

class CurrentGame;

struct PartieGgf {
    PartieLue lue;  // the entries, or what is wrong and where
    Board depart{};
    Colour trait = kNoir;
    bool standard = true;  // the standard initial position, black to move
};

// Whether the text is meant as a GGF game rather than a move list.
bool EstTexteGgf(const std::string& texte);
// A game without moves is one too: the position it starts from.
PartieGgf LitTexteGgf(const std::string& texte);
// A new game from the start position with the entries read, which also
// become the continuation that the forward command follows.
void EntrePartieGgf(CurrentGame& game, const PartieGgf& partie, int fixTot);

}  // namespace velk
