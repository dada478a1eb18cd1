#pragma once
// The archive's yearly games files for the fitting tools.

#include <filesystem>
#include <vector>

namespace velk::evalfit {

// The folder's ZNL_*.ZNB files in name order (so year by year); empty when
// there is none or the folder cannot be read.
std::vector<std::filesystem::path> archiveFiles(const std::filesystem::path& folder);

}  // namespace velk::evalfit
