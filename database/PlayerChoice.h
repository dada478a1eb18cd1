#pragma once
// The players dialog's rules: which names a typed text finds, and how a
// chosen name becomes the player of a colour.

#include <cstdint>
#include <string>
#include <vector>

#include "database/NameTable.h"

namespace velk {

// An empty text lists this many names; below it, names holding the text
// after their first letter follow those that begin with it.
constexpr int kNomsCourts = 15;

// The names for a search text, in the order the list shows them: the
// first 15 of the table for an empty text; otherwise those beginning with
// it, then, when fewer than 15, those holding it after their first
// character. Letters A-Z are compared without regard to case, no other.
std::vector<std::string> NomsTrouves(const NameTable& players, const std::string& texte);

// The dialog's working choice: player numbers, 0 for none.
struct ChoixJoueurs {
    std::int16_t noir = 0;
    std::int16_t blanc = 0;
};

// Gives the colour the number of the name's first entry in the table.
// False, nothing changed, when the table lacks the name.
bool ChoisitNom(ChoixJoueurs& choix, const NameTable& players, const std::string& nom, bool pourNoir);

}  // namespace velk
