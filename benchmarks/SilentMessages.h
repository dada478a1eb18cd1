#pragma once
// Message boxes that show nothing, confirm everything and choose no folder,
// for benchmarks that drive the real forms.

#include <string>

#include "core/Messages.h"

namespace velk {

class SilentMessages : public Messages {
public:
    void Information(const std::string&) override {}
    bool Confirme(const std::string&) override { return true; }
    void Erreur(const std::string&) override {}
    std::string ChoisitDossier(const std::string&, const std::string&) override { return {}; }
};

}  // namespace velk
