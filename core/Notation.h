#pragma once
// Text forms of squares, moves, numbers and clock times. All texts are
// single-byte strings.

#include <cstdint>
#include <span>
#include <string>

#include "Board.h"

namespace velk {

std::string TexteCase(int s);              // "F5", "--" for 0
Square CaseDeTexte(const std::string& t);  // 0 when t is not a square name
std::string DeuxChiffres(int n);           // two lowest decimal digits
// The move line of the move list box; a real move advances the counter.
std::string TexteCoup(int m, std::int16_t& compteurCoups);
std::string TexteSuite(std::span<const Square> coups);
std::string TexteTemps(std::int32_t secondes);
std::string NettoieTitre(std::string t);

}  // namespace velk
