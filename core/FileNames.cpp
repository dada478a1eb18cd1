/*
 * Works out where the program's files lie from the executable's path, the layout and the user's
 * folders. Choisis settles the layout once, then FicNom picks a folder by the extension's role and
 * adds the name built by Nom. A folder set through SetDossierBase overrides both layouts for the
 * TRN and JOU files and for the yearly files. Folder strings are joined by plain concatenation, so
 * they must end with a separator.
 */
#include "FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

#include "core/NameFolding.h"

namespace velk {

namespace {

// Slash, backslash and colon all end the folder part; without one the name starts at 0.
std::size_t BaseNameStart(const std::string& path) {
    const auto sep = path.find_last_of("/\\:");
    return sep == std::string::npos ? 0 : sep + 1;
}

// A lone "/" is kept, since stripping it would leave an empty path.
std::string SansBarreFinale(std::string d) {
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}

std::string AvecBarreFinale(std::string d) {
    if (d.empty() || d.back() != '/') d += '/';
    return d;
}

// The extension as it ends up in the name, in capitals: "ini" and "INI"
// name the same file's role.
std::string Role(const std::string& ext) {
    // Four characters, because Nom keeps the dot and four more: the role matches the extension
    // really written.
    std::string r = ext.substr(0, 4);
    for (char& c : r) c = MajusculeAZ(c);
    return r;
}

bool Existe(const std::string& path) { return QFileInfo::exists(QString::fromLocal8Bit(path.c_str())); }

}  // namespace

// With home "/home/u/" and no XDG values, the settings go to "/home/u/.config/velk/". A home of
// "/" is dropped before the default is added, giving "/.config/velk/" without a double slash.
DossiersUtilisateur DossiersXdg(const std::string& home, const std::string& xdgConfig, const std::string& xdgData) {
    const std::string maison = SansBarreFinale(home.empty() ? "/" : home);
    const auto dossier = [&](const std::string& xdg, const char* parDefaut) {
        const std::string base =
            !xdg.empty() && xdg.front() == '/' ? SansBarreFinale(xdg) : (maison == "/" ? "" : maison) + parDefaut;
        return base + "/velk/";
    };
    return {AvecBarreFinale(maison), dossier(xdgConfig, "/.config"), dossier(xdgData, "/.local/share")};
}

FileNames::FileNames(std::string executablePath, DossiersUtilisateur dossiers)
    : exe_(std::move(executablePath)), mode_(Disposition::Installee), user_(std::move(dossiers)) {}

FileNames FileNames::Choisis(std::string executablePath, DossiersUtilisateur dossiers) {
    // A provisional portable object, so that FicNom("INI") below looks beside the executable.
    FileNames portable(std::move(executablePath));
    const std::string dossier = portable.Dossier().empty() ? "." : portable.Dossier();
    // An installed tree (the book in the shared folder) is installed even
    // where its folder is writable: root's /usr/games, a user's ~/.local/bin.
    const bool installee = !Existe(portable.FicNom("INI")) && Existe(portable.DossierPartage() + portable.Nom("BIB"));
    if (!installee && (access(dossier.c_str(), W_OK) == 0 || Existe(portable.FicNom("INI")))) {
        // The user's folders are kept in portable mode too, because SetDossierBase needs the home
        // for "~/".
        portable.user_ = std::move(dossiers);
        return portable;
    }
    return FileNames(portable.exe_, std::move(dossiers));
}

std::string FileNames::Nom(const std::string& ext) const {
    const std::size_t base = BaseNameStart(exe_);
    // A dot counts when it lies in the base name: "/opt/a.b/velk" gives "velk.INI", and "velk.exe"
    // gives the same.
    const auto dot = exe_.find_last_of('.');
    const std::size_t fin = (dot != std::string::npos && dot >= base) ? dot : exe_.size();
    return exe_.substr(base, fin - base) + ("." + ext).substr(0, 5);
}

std::string FileNames::FicNom(const std::string& ext) const {
    const std::string role = Role(ext);
    if ((role == "TRN" || role == "JOU") && !archive_.empty()) return archive_ + Nom(ext);
    if (mode_ == Disposition::Portable) return Dossier() + Nom(ext);
    if (role == "INI") return user_.reglages + Nom(ext);
    if (role == "BIB" || role == "HLP") {
        const std::string propre = user_.donnees + Nom(ext);
        // The user's own copy wins over the shared one.
        return Existe(propre) ? propre : DossierPartage() + Nom(ext);
    }
    return user_.donnees + Nom(ext);
}

std::string FileNames::Dossier() const { return exe_.substr(0, BaseNameStart(exe_)); }

std::string FileNames::DossierPartage() const {
    // cleanPath drops the final slash, without which fileName() would be empty and "games" not
    // recognised: "/usr/games/" leads to "/usr/share/games/velk/".
    const QString dossier = QDir::cleanPath(QString::fromLocal8Bit((Dossier().empty() ? "./" : Dossier()).c_str()));
    // A game's binaries in <prefix>/games keep their data in <prefix>/share/games.
    const char* partage = QFileInfo(dossier).fileName() == "games" ? "/../share/games/velk" : "/../share/velk";
    return AvecBarreFinale(QDir::cleanPath(dossier + partage).toLocal8Bit().toStdString());
}

std::string FileNames::DossierArchive() const {
    if (!archive_.empty()) return archive_;
    return mode_ == Disposition::Portable ? Dossier() : user_.donnees;
}

void FileNames::SetDossierBase(const std::string& dossier) {
    if (dossier.empty()) {
        archive_.clear();
    } else if (dossier.front() == '/') {
        archive_ = AvecBarreFinale(dossier);
    } else if (dossier.rfind("~/", 0) == 0 && !user_.maison.empty()) {
        archive_ = AvecBarreFinale(user_.maison + dossier.substr(2));
    } else {
        // FicNom ignores archive_ for INI, so an earlier archive folder does not affect the new
        // one.
        const std::string ini = FicNom("INI");
        archive_ = AvecBarreFinale(ini.substr(0, BaseNameStart(ini)) + dossier);
    }
}

std::string FileNames::FicAnnee(int year) const { return DossierArchive() + "ZNL_" + std::to_string(year) + ".ZNB"; }

std::string FileNames::CreeDossiers() const {
    if (mode_ == Disposition::Portable) return {};
    for (const std::string* d : {&user_.reglages, &user_.donnees})
        if (!QDir().mkpath(QString::fromLocal8Bit(d->c_str()))) return *d;
    return {};
}

}  // namespace velk
