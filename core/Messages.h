#pragma once
// Every box the program shows the user goes through this interface, and so
// does the folder chooser, so that tests can answer them. Texts are
// single-byte Windows-1252 strings; paths are the system's own bytes.

#include <string>

namespace velk {

class Messages {
public:
    virtual ~Messages() = default;
    // An information box with one OK button.
    virtual void Information(const std::string& text) = 0;
    // A confirmation box with OK and Cancel; true for OK.
    virtual bool Confirme(const std::string& text) = 0;
    // The platform's error box, for faults such as a file that cannot be written.
    virtual void Erreur(const std::string& text) = 0;
    // A folder chooser titled `titre`, opened at `depart`: the folder chosen,
    // empty when the user cancels.
    virtual std::string ChoisitDossier(const std::string& titre, const std::string& depart) = 0;
};

}  // namespace velk
