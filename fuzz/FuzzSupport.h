#pragma once
// What every fuzz target shares: a folder of the program's files for the
// fuzzing process, the check that stops the run on a broken rule, silent
// message boxes, and games played from the input's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Game.h"
#include "core/Messages.h"
#include "shell/Settings.h"

namespace velk {

// The files of a pretended executable "velk" in a temporary folder of its
// own, removed when the process ends.
class FuzzFolder {
public:
    static FuzzFolder& Get();
    const FileNames& Files() const { return files_; }
    void Write(const std::string& name, std::string_view bytes) const;
    std::string Read(const std::string& name) const;

private:
    FuzzFolder();
    std::string dir_;
    FileNames files_;
};

// Prints the broken rule and stops the process so that libFuzzer keeps the input.
[[noreturn]] void Casse(const char* rule, const std::string& detail);

#define VERIFIE(cond, detail)                \
    do {                                     \
        if (!(cond)) Casse(#cond, (detail)); \
    } while (0)
// For the Defaut* checks, which give an empty text when all is well.
#define VERIFIE_SAIN(defaut)                           \
    do {                                               \
        const std::string defaut_ = (defaut);          \
        if (!defaut_.empty()) Casse(#defaut, defaut_); \
    } while (0)

// Boxes nobody sees; what they were asked is counted.
class MessagesMuets : public Messages {
public:
    int infos = 0;
    int erreurs = 0;
    void Information(const std::string&) override { ++infos; }
    bool Confirme(const std::string&) override { return true; }
    void Erreur(const std::string&) override { ++erreurs; }
    std::string ChoisitDossier(const std::string&, const std::string&) override { return {}; }
};

// A game from the standard start whose every move is the legal move the
// next byte picks (passing when the side to move has none), up to the end
// of the bytes, of the game or of maxEntries entries.
CurrentGame PartieDesOctets(std::string_view bytes, int maxEntries = kMaxCoups);

// The input's bytes as a text.
inline std::string_view Texte(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace velk
