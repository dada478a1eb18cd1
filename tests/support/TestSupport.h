#pragma once
// Helpers shared by the tests: a temporary folder that holds the program's
// files, and message boxes that answer from a script.

#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "shell/StringTable.h"

namespace velk {

class TempFolder {
public:
    TempFolder();
    // Path of a file in the folder.
    std::string Path(const std::string& name) const;
    // The path of a pretended executable "velk" in the folder.
    std::string Executable() const { return Path("velk"); }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    QTemporaryDir dir_;
};

// The French texts, as the program starts with them.
const StringTable& TextesFrancais();

// Runs `f` where file permissions bind: at once when the tests do not run as
// the superuser, else in a child process under the user "nobody" (the files
// must be reachable by every user then). Nothing when the rights cannot be
// dropped. `f` runs in the child: its result is all that comes back.
std::optional<bool> SansDroitsSuperutilisateur(const std::function<bool()>& f);

class ScriptedMessages : public Messages {
public:
    struct Shown {
        std::string kind;  // "info", "confirm", "error" or "folder"
        std::string text;
    };
    std::vector<Shown> shown;
    std::deque<bool> answers;  // for Confirme; OK when empty
    // For ChoisitDossier, one answer a chooser; Cancel when empty. Each
    // chooser is shown as "folder" with its title, its start folder kept apart.
    std::deque<std::string> dossiers;
    std::vector<std::string> departs;
    // Runs while an information box is up, as the user can act then.
    std::function<void()> onInformation;

    void Information(const std::string& text) override {
        shown.push_back({"info", text});
        if (onInformation) onInformation();
    }
    bool Confirme(const std::string& text) override {
        shown.push_back({"confirm", text});
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void Erreur(const std::string& text) override { shown.push_back({"error", text}); }
    std::string ChoisitDossier(const std::string& titre, const std::string& depart) override {
        shown.push_back({"folder", titre});
        departs.push_back(depart);
        if (dossiers.empty()) return {};
        std::string d = std::move(dossiers.front());
        dossiers.pop_front();
        return d;
    }
};

// A new game with the moves of a text played in order ("F5D6", "--" for a
// pass); a move that is refused fails the calling test.
class CurrentGame;
CurrentGame PartieJouee(const std::string& texte);

// A board drawn as 8 lines of '.', 'X' (black) and 'O' (white), top row first.
struct Board;
Board BoardFromPicture(const std::string& picture);

}  // namespace velk
