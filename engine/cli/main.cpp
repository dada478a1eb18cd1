// velk-engine: Velk's engine on the command line. With no argument it speaks
// the NBoard protocol on standard input and output; "solve" answers a file
// of positions. In both, --threads N searches on N threads (0, the
// default: every core).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/cli/NBoard.h"
#include "engine/cli/Solve.h"

namespace {

constexpr const char* kUsage =
    "usage: velk-engine [--threads N]                 (NBoard protocol on standard input and output)\n"
    "       velk-engine [--threads N] solve [--time SECONDS] [--depth N | --exact] FILE\n"
    "       --threads N: search on N threads; 0, the default, is every core\n";

// Takes --threads N out of args; false when N is not a number from 0 up.
bool takeThreads(std::vector<std::string>& args, int& threads) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--threads") continue;
        if (i + 1 >= args.size()) return false;
        const std::string& n = args[i + 1];
        if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos) return false;
        threads = std::stoi(n);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int threads = 0;
    if (!takeThreads(args, threads)) {
        std::cerr << "velk-engine: --threads needs a number of threads (0: every core)\n" << kUsage;
        return 2;
    }
    constexpr std::size_t kTableMegabytes = 64;
    if (args.empty()) {
        velk::engine::Engine engine(kTableMegabytes, velk::engine::fastestInstructionSet(), threads);
        // The program's opening book, beside the executable or where an install put it.
        std::optional<velk::engine::cli::OpeningLines> book;
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            for (const auto& place : velk::engine::cli::bookPlaces(self)) {
                std::ifstream file(place, std::ios::binary);
                if (!file) continue;
                book = velk::engine::cli::OpeningLines::read(file);
                break;
            }
        }
        velk::engine::cli::runNBoard(std::cin, std::cout, engine, book ? &*book : nullptr);
        std::cout.flush();
        // The reading thread may still wait on the input after "quit".
        std::quick_exit(0);
    }
    if (args[0] == "solve") {
        velk::engine::Engine engine(kTableMegabytes, velk::engine::fastestInstructionSet(), threads);
        return velk::engine::cli::runSolve(std::vector<std::string>(args.begin() + 1, args.end()), engine, std::cout,
                                           std::cerr);
    }
    std::cerr << kUsage;
    return 2;
}
