/*
 * Finds the games files of a folder and loads files whole into memory, telling a complete read
 * from a broken one.
 */
#include "tools/evalfit/Archive.h"

#include <algorithm>
#include <fstream>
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
    // directory_iterator promises no order, so the sort is what makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<unsigned char> readWholeFile(const std::filesystem::path& path, bool& ok) {
    ok = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<unsigned char> bytes;
    char buffer[1 << 16];
    for (;;) {
        in.read(buffer, sizeof buffer);
        // The last read normally falls short and fails, so its gcount() bytes are appended before
        // the stream is tested.
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (!in) break;
    }
    // The end of the file sets eof and fail; a failed read sets bad.
    ok = in.eof() && !in.bad();
    return bytes;
}

}  // namespace velk::evalfit
