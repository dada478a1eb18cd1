/*
 * Turns the text of an edit box into a whole number within the bar's limits, or words the error
 * for a text that is none.
 */
#include "SpinPair.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace velk {

std::optional<int> ValeurTexte(const std::string& texte, int min, int max) {
    if (texte.empty()) return min;
    const char* p = texte.data();
    const char* const fin = p + texte.size();
    while (p < fin && *p == ' ') ++p;
    bool negatif = false;
    if (p < fin && (*p == '+' || *p == '-')) negatif = *p++ == '-';
    // from_chars takes a minus sign itself, so without this test for a digit "--5" or "+-5" would
    // pass as a number.
    if (p == fin || *p < '0' || *p > '9') return std::nullopt;
    std::int64_t v = 0;
    const auto [stop, err] = std::from_chars(p, fin, v);
    if (err != std::errc{} || stop != fin) return std::nullopt;
    if (negatif) v = -v;
    // A number a 32-bit integer cannot hold is no number to the conversion.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(std::max<std::int64_t>(min, std::min<std::int64_t>(v, max)));
}

std::string TexteNonEntier(const std::string& texte) { return "'" + texte + "' is not a valid integer value"; }

}  // namespace velk
