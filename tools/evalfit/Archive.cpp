#include "tools/evalfit/Archive.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace velk::evalfit {

std::vector<std::filesystem::path> archiveFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("ZNL_") && name.ends_with(".ZNB")) files.push_back(entry.path());
    }
    if (ec) return {};
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace velk::evalfit
