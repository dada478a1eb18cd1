#pragma once
// Every box the program shows the user goes through this interface, so that
// tests can answer them. Texts are single-byte Windows-1252 strings.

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
};

}  // namespace velk
