#pragma once
// An engine's command line, as the user typed it, split into the words of
// its argument vector without a shell.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk::match {

// Words are separated by blanks; '...' keeps its text as it is, "..." too
// except that \" and \\ stand for " and \, and a \ outside quotes keeps the
// next character. nullopt (with `error` set) for an unclosed quote or no word.
std::optional<std::vector<std::string>> splitCommandLine(std::string_view text, std::string& error);

}  // namespace velk::match
