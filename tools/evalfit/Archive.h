#pragma once
// The files the fitting tools read: the archive's yearly games files and
// their own data files.

#include <filesystem>
#include <vector>

namespace velk::evalfit {

// The folder's ZNL_*.ZNB files in name order (so year by year); empty when
// there is none or the folder cannot be read.
std::vector<std::filesystem::path> archiveFiles(const std::filesystem::path& folder);

// The file's bytes; `ok` is false when it cannot be opened or a read fails,
// so that a partial read is never taken for the whole file.
std::vector<unsigned char> readWholeFile(const std::filesystem::path& path, bool& ok);

}  // namespace velk::evalfit
