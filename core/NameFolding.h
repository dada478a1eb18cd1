#pragma once
// Names of players and tournaments compare without regard to the case of
// A-Z only: accented letters and every other byte stand as they are.

#include <cstddef>
#include <string>
#include <string_view>

namespace velk {

constexpr char MinusculeAZ(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }
constexpr char MajusculeAZ(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

inline std::string MinusculesAZ(std::string t) {
    for (char& ch : t) ch = MinusculeAZ(ch);
    return t;
}

// The same name, A-Z folded: the names table's lookup, the load filter's
// choices.
constexpr bool MemeNom(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (MinusculeAZ(a[i]) != MinusculeAZ(b[i])) return false;
    return true;
}

}  // namespace velk
