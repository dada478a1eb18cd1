#pragma once
// Replacing a file whole: the bytes go to a temporary file in the same
// folder, which is renamed over the old one only when every write succeeded,
// so a failed write leaves the old file as it was. Where the folder takes no
// new file but the file itself can be written (a shared install), the file
// is written in place instead.

#include <string>
#include <vector>

namespace velk {

class Messages;

bool RemplaceFichier(const std::string& path, const std::string& bytes);
// Lines each followed by CR LF.
std::string LignesCrLf(const std::vector<std::string>& lines);
// The platform's error box for a file that could not be written: `texte`,
// the language's wording, followed by the file name.
void SignaleEcritureRefusee(Messages& messages, const std::string& texte, const std::string& path);

}  // namespace velk
