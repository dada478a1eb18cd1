#pragma once
// Text files as the program reads them: lines end with CR, LF or CR LF, a
// byte 0 or 26 ends the text, and a line keeps at most 255 characters.

#include <string>
#include <string_view>
#include <vector>

namespace velk {

constexpr std::size_t kLongueurLigne = 255;

// Splits the bytes of a text file into its lines. `entier`, when given, is
// set false when a byte 0 or 26 ended the text before its last byte or a
// line was cut: the lines then do not hold the whole file.
std::vector<std::string> DecoupeLignes(std::string_view bytes, bool* entier = nullptr);

// Reads the whole file and splits it into `lines`. False when the file cannot be opened;
// after a read error the lines read before it are kept, and `entier` is false.
bool LitLignes(const std::string& path, std::vector<std::string>& lines, bool* entier = nullptr);

}  // namespace velk
