#pragma once
// The names of the program's files, derived from the executable's path, and
// the folders they lie in: beside the executable in a portable copy, in the
// user's own folders when the program is installed.

#include <string>
#include <utility>

namespace velk {

// The user's folders, as the entry reads them from the environment; the
// tests give their own. Folders end with "/".
struct DossiersUtilisateur {
    std::string maison;    // $HOME
    std::string reglages;  // $XDG_CONFIG_HOME/velk/
    std::string donnees;   // $XDG_DATA_HOME/velk/
};

// The folders from the values of HOME, XDG_CONFIG_HOME and XDG_DATA_HOME
// (empty when unset). A relative XDG value counts as unset, as the desktop
// conventions ask: ~/.config and ~/.local/share are used then.
DossiersUtilisateur DossiersXdg(const std::string& home, const std::string& xdgConfig, const std::string& xdgData);

enum class Disposition {
    Portable,  // every file beside the executable
    Installee  // settings in reglages, the rest in donnees, book and help also in the shared folder
};

class FileNames {
public:
    // Portable: every file beside the executable.
    explicit FileNames(std::string executablePath = {}) : exe_(std::move(executablePath)) {}
    // Installed: in the user's folders.
    FileNames(std::string executablePath, DossiersUtilisateur dossiers);
    // Portable when the executable's folder takes new files or already
    // holds the settings file; installed otherwise.
    static FileNames Choisis(std::string executablePath, DossiersUtilisateur dossiers);

    const std::string& Executable() const { return exe_; }
    void SetExecutable(std::string path) { exe_ = std::move(path); }
    Disposition Mode() const { return mode_; }
    const DossiersUtilisateur& Utilisateur() const { return user_; }

    // The file of an extension: the executable's name with its extension
    // replaced by "." + ext (dot and extension cut to 5 characters; appended
    // when it has none), in the folder of that file.
    std::string FicNom(const std::string& ext) const;
    // The executable's folder, ending with its separator.
    std::string Dossier() const;
    // Where an installed program keeps the book and the help it comes with:
    // <executable's folder>/../share/velk/, or ../share/games/velk/ from a
    // folder named "games" (/usr/games, /usr/local/games).
    std::string DossierPartage() const;
    // The folder of the yearly games files and the two names files.
    std::string DossierArchive() const;
    // The archive's folder named in the settings; empty for the usual one.
    // A relative name is taken from the settings file's folder, "~/" from
    // the user's home.
    void SetDossierBase(const std::string& dossier);
    // The yearly games file "ZNL_<year>.ZNB".
    std::string FicAnnee(int year) const;

    // Makes the user's folders of the installed layout where they are
    // missing; the first one that cannot be made, empty when all are there.
    std::string CreeDossiers() const;

    // The files are written in place, as where their folder takes no new
    // file: for tests, which may run as the superuser, who writes any folder.
    void SetEcritureSurPlace(bool surPlace) { surPlace_ = surPlace; }
    bool EcritureSurPlace() const { return surPlace_; }

private:
    std::string Nom(const std::string& ext) const;

    std::string exe_;
    Disposition mode_ = Disposition::Portable;
    DossiersUtilisateur user_;
    std::string archive_;
    bool surPlace_ = false;
};

}  // namespace velk
