/*
 * Runs the solve command: reads the options, loads a file of positions, searches them in turn and
 * prints one line of results for each. The file is read to its end before the first search, so a
 * bad line near the bottom is reported at once and not after long work. Results go to one stream
 * and complaints to the other. The exit status is 2 when the arguments are wrong or the file does
 * not open, 1 when its contents cannot be used, and 0 otherwise.
 */
#include "engine/cli/Solve.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>

namespace velk::engine::cli {

namespace {

constexpr const char* kUsage = "usage: velk-engine solve [--time SECONDS] [--depth N | --exact] FILE";

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole text must be the number: "12.5" is no int, since reading stops at the point, and a
// space or a leading plus sign is refused too.
template <typename T>
std::optional<T> number(std::string_view s) {
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<SolveOptions> parseSolveArguments(const std::vector<std::string>& args, std::ostream& err) {
    SolveOptions o;
    bool haveFile = false;
    bool haveDepth = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop does not take it for an option or a file. When the
        // arguments have run out it prints the error itself, and the caller only has to return.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                err << "velk-engine solve: " << a << " needs a value\n" << kUsage << '\n';
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--time") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            const auto t = number<double>(*v);
            // "inf" reads as a valid double, so it has to be turned away here.
            if (!t || !std::isfinite(*t) || *t <= 0) {
                err << "velk-engine solve: --time wants a number of seconds above 0, not \"" << *v << "\"\n";
                return std::nullopt;
            }
            o.seconds = *t;
        } else if (a == "--depth") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            const auto d = number<int>(*v);
            if (!d || *d < 1 || *d > 60) {
                err << "velk-engine solve: --depth wants a whole number from 1 to 60, not \"" << *v << "\"\n";
                return std::nullopt;
            }
            o.depth = *d;
            haveDepth = true;
        } else if (a == "--exact") {
            // The conflict with --depth is checked after the loop, so the order of the two options
            // does not matter.
            o.exact = true;
        } else if (a.size() > 1 && a[0] == '-') {
            err << "velk-engine solve: unknown option " << a << '\n' << kUsage << '\n';
            return std::nullopt;
        } else if (haveFile) {
            err << "velk-engine solve: one file only (" << o.file << ", " << a << ")\n" << kUsage << '\n';
            return std::nullopt;
        } else {
            o.file = a;
            haveFile = true;
        }
    }
    // Together one would silently undo the other: a depth-limited search
    // cannot promise an exact score.
    if (o.exact && haveDepth) {
        err << "velk-engine solve: --exact and --depth cannot go together: --exact solves to the end, --depth N "
               "estimates from a depth-N search\n"
            << kUsage << '\n';
        return std::nullopt;
    }
    if (!haveFile) {
        err << "velk-engine solve: no file of positions\n" << kUsage << '\n';
        return std::nullopt;
    }
    return o;
}

// After the square come the signed score, the kind of result with its depth, the nodes and the
// rounded milliseconds. An estimate of 3 at depth 14 with 87 percent, 1200 nodes and 35.4 ms ends
// in "+3 estimate 14@87% 1200 35". A score of 0 is written "+0".
std::string solveLine(const SearchResult& r) {
    std::string s = squareName(r.move);
    s += ' ';
    if (r.score >= 0) s += '+';
    s += std::to_string(r.score);
    s += r.exact ? " exact " : " estimate ";
    s += std::to_string(r.depth);
    // A selective search's depth says how sure its cuts are, as in the NBoard replies.
    if (!r.exact && r.percent < 100) s += '@' + std::to_string(r.percent) + '%';
    s += ' ' + std::to_string(r.nodes) + ' ' + std::to_string(static_cast<long long>(std::llround(r.milliseconds)));
    return s;
}

int solvePositions(std::istream& in, const std::string& name, const SolveOptions& options, Engine& engine,
                   std::ostream& out, std::ostream& err) {
    std::vector<Position> positions;
    bool bad = false;
    std::string line;
    // Blank lines are counted too, so the number in a message is the line's place in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string_view text = trim(std::string_view(line).substr(0, line.find(';')));
        if (trim(line).empty()) continue;
        const auto p = parsePosition(text);
        if (!p) {
            std::string shown;
            for (char c : trim(line).substr(0, 40)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
            err << name << ':' << number << ": not a position (64 squares of X, O or -, then X or O to move): \""
                << shown << (trim(line).size() > 40 ? "...\"" : "\"") << '\n';
            // Reading goes on, so one run reports the other bad lines as well.
            bad = true;
            continue;
        }
        positions.push_back(*p);
    }
    // getline stops in the same way at the end of the file and on a failed read; only bad() tells
    // them apart. Without this test a file cut short would be solved as if it were whole.
    if (in.bad()) {
        err << name << ": read error\n";
        return 1;
    }
    if (bad) return 1;

    for (const Position& p : positions) {
        SearchRequest request;
        request.position = p;
        request.limits.seconds = options.seconds;
        request.limits.maxDepth = options.depth;
        request.limits.level = Level::Expert;
        // A depth asked for is a midgame depth: positions it reaches the end
        // of are solved, the others estimated.
        if (options.exact)
            request.limits.exactFromEmpties = 64;
        else if (options.depth < 60)
            request.limits.exactFromEmpties = options.depth;
        // With --depth 20 both maxDepth and exactFromEmpties are 20. With --exact the latter is
        // 64, the number of squares, so no position has too many empties. A depth of 60 without
        // --exact leaves it at the request's own default.
        const SearchResult r = engine.search(request);
        out << solveLine(r) << '\n';
        // Flushed after each position, so a finished result can be seen while the next search
        // runs.
        out.flush();
    }
    return 0;
}

int runSolve(const std::vector<std::string>& args, Engine& engine, std::ostream& out, std::ostream& err) {
    const auto options = parseSolveArguments(args, err);
    if (!options) return 2;
    std::ifstream file(options->file, std::ios::binary);
    if (!file) {
        err << "velk-engine solve: cannot open " << options->file << '\n';
        return 2;
    }
    return solvePositions(file, options->file, *options, engine, out, err);
}

}  // namespace velk::engine::cli
