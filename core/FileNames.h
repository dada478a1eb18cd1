#pragma once
// The names of the program's files, derived from the executable's path.

#include <string>
#include <utility>

namespace velk {

// Every file of the program lies beside the executable and is named after it.
class FileNames {
public:
    explicit FileNames(std::string executablePath = {}) : exe_(std::move(executablePath)) {}
    const std::string& Executable() const { return exe_; }
    void SetExecutable(std::string path) { exe_ = std::move(path); }

    // The executable's path with its extension replaced by "." + ext (dot
    // and extension cut to 5 characters); appended when it has none.
    std::string FicNom(const std::string& ext) const;
    // The executable's folder, ending with its separator.
    std::string Dossier() const;
    // The yearly games file "ZNL_<year>.ZNB".
    std::string FicAnnee(int year) const;

private:
    std::string exe_;
};

}  // namespace velk
