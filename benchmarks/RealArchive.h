#pragma once
// Where the real tournament archive lies when it is beside the project
// (../shared/data/archive); benchmarks that use it skip when it is absent.

#include <filesystem>

inline std::filesystem::path DossierArchiveReelle() {
    return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "shared" / "data" / "archive";
}
