#pragma once
// The players and tournaments of the archive: an ordered, unsorted list of
// names whose position is the number a game record carries.

#include <string>
#include <vector>

namespace velk {

class FileNames;

class NameTable {
public:
    int Count() const { return static_cast<int>(names_.size()); }
    // The name of number i; empty for a number outside the table.
    const std::string& Name(int i) const;
    // The same name with A-Z made lower case, kept beside it: the searches
    // of the dialogs run over every name at each key typed.
    const std::string& NomReplie(int i) const;
    // The first entry equal to name with A-Z compared without regard to
    // case (no other letter is folded); -1 when there is none.
    int Numero(const std::string& name) const;

    void Clear() {
        names_.clear();
        replies_.clear();
    }
    void Add(std::string name);

private:
    std::vector<std::string> names_;
    std::vector<std::string> replies_;
};

// Fills the table from the names file FicNom(ext), one name per record of
// recordLength bytes after the 16-byte header. A missing file, or a header
// whose name count is not above 0, leaves the table empty; otherwise the
// file's length sets how many names are read, and a short final record is
// ignored.
void LitNoms(NameTable& table, const FileNames& files, const std::string& ext, int recordLength);

constexpr int kLongueurTournoi = 26;  // "TRN" records
constexpr int kLongueurJoueur = 20;   // "JOU" records

}  // namespace velk
