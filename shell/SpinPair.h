#pragma once
// The rules of a spin pair, a scroll bar with an edit box over its middle:
// which keys the edit box takes and how its text becomes the bar's value.

#include <optional>
#include <string>

namespace velk {

// Digits and control characters (backspace, the clipboard keys) pass; every
// other character is discarded as it is typed.
constexpr bool CaractereAdmis(int code) { return code < 32 || (code >= '0' && code <= '9'); }

// The bar's value for the text of its edit box: the minimum for an empty
// text, else the decimal number (leading spaces and a sign allowed) limited
// to min..max. Nothing for a text that is not a number, which only pasting
// can bring.
std::optional<int> ValeurTexte(const std::string& texte, int min, int max);

// The conversion error shown for such a text.
std::string TexteNonEntier(const std::string& texte);

}  // namespace velk
