#include "FileNames.h"

namespace velk {

namespace {

std::size_t BaseNameStart(const std::string& path) {
    const auto sep = path.find_last_of("/\\:");
    return sep == std::string::npos ? 0 : sep + 1;
}

}  // namespace

std::string FileNames::FicNom(const std::string& ext) const {
    const std::size_t base = BaseNameStart(exe_);
    const auto dot = exe_.find_last_of('.');
    std::string stem = (dot != std::string::npos && dot >= base) ? exe_.substr(0, dot) : exe_;
    return stem + ("." + ext).substr(0, 5);
}

std::string FileNames::Dossier() const { return exe_.substr(0, BaseNameStart(exe_)); }

std::string FileNames::FicAnnee(int year) const { return Dossier() + "ZNL_" + std::to_string(year) + ".ZNB"; }

}  // namespace velk
