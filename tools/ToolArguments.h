// Numeric command-line arguments of the project's tools: the whole text must
// be a number within the stated bounds, or the tool prints its usage.
#pragma once

#include <cerrno>
#include <cstdlib>

namespace velk::tools {

inline bool numberArgument(const char* text, double lo, double hi, double& out) {
    if (!text) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno == ERANGE || end == text || *end != '\0' || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

template <typename Integer>
bool integerArgument(const char* text, long lo, long hi, Integer& out) {
    if (!text) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno == ERANGE || end == text || *end != '\0' || v < lo || v > hi) return false;
    out = static_cast<Integer>(v);
    return true;
}

}  // namespace velk::tools
