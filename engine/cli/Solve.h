#pragma once
// `velk-engine solve`: positions one a line, as in the endgame problem files
// (64 squares, the side to move, then anything after a ';'), each answered
// with one line "best-move score exact|estimate depth nodes milliseconds",
// the depth of a selective estimate followed by how sure its cuts are
// ("12@87%").

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace velk::engine::cli {

struct SolveOptions {
    double seconds = 0;  // per position; 0: until the result is exact
    int depth = 60;
    bool exact = false;
    std::string file;
};

// Reads the arguments after "solve"; on a mistake writes why to `err`.
std::optional<SolveOptions> parseSolveArguments(const std::vector<std::string>& args, std::ostream& err);

// Reads every line first: a line that is not a position is named on `err`
// (with `name`, the file's name) and nothing is solved. Blank lines are
// skipped. Returns the exit status: 0 when every position was answered.
int solvePositions(std::istream& in, const std::string& name, const SolveOptions& options, Engine& engine,
                   std::ostream& out, std::ostream& err);

// The answer line of one position.
std::string solveLine(const SearchResult& r);

// The whole command: the arguments after "solve", the file they name.
int runSolve(const std::vector<std::string>& args, Engine& engine, std::ostream& out, std::ostream& err);

}  // namespace velk::engine::cli
