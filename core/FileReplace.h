#pragma once
// Replacing a file whole: the bytes go to a temporary file in the same
// folder, flushed to the disk, which is renamed over the old one only when
// every write succeeded, so a failed write leaves the old file as it was.
// Where the folder takes no new file but the file itself can be written (a
// shared install), the file is written in place, after its new length has
// been reserved on the disk: a disk too full for it leaves the old file
// byte for byte.

#include <string>
#include <vector>

namespace velk {

// Why a file was not written.
enum class RaisonRefus {
    Aucune,        // written
    DisquePlein,   // no room left on the disk, or the user's quota is spent
    TropGrand,     // beyond the largest file the process may write
    Permission,    // the file or its folder may not be written
    LectureSeule,  // the disk is mounted read-only
    Dossier,       // a folder has the file's name
    NonTentee,     // the caller's file was not to be written at all
    Autre,         // another error of the system, `erreur` gives it
};

struct Ecriture {
    RaisonRefus raison = RaisonRefus::Aucune;
    int erreur = 0;  // errno of the step that failed

    bool Reussie() const { return raison == RaisonRefus::Aucune; }
    explicit operator bool() const { return Reussie(); }
};

// The reason for an errno value.
Ecriture EchecSysteme(int erreur);

// `surPlace` writes the file in place as where its folder takes no new
// file, which a test cannot otherwise make when it runs as the superuser.
Ecriture RemplaceFichier(const std::string& path, const std::string& bytes, bool surPlace = false);
// Lines each followed by CR LF.
std::string LignesCrLf(const std::vector<std::string>& lines);

}  // namespace velk
