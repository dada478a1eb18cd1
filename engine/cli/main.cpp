// velk-engine: Velk's engine on the command line. With no argument it speaks
// the NBoard protocol on standard input and output; "solve" answers a file
// of positions.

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

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        velk::engine::Engine engine;
        // The program's opening book, when it lies beside the executable.
        std::optional<velk::engine::cli::OpeningLines> book;
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            std::ifstream file(self.parent_path() / "velk.BIB", std::ios::binary);
            if (file) book = velk::engine::cli::OpeningLines::read(file);
        }
        velk::engine::cli::runNBoard(std::cin, std::cout, engine, book ? &*book : nullptr);
        std::cout.flush();
        // The reading thread may still wait on the input after "quit".
        std::quick_exit(0);
    }
    if (args[0] == "solve") {
        velk::engine::Engine engine;
        return velk::engine::cli::runSolve(std::vector<std::string>(args.begin() + 1, args.end()), engine, std::cout,
                                           std::cerr);
    }
    std::cerr << "usage: velk-engine                 (NBoard protocol on standard input and output)\n"
                 "       velk-engine solve [--time SECONDS] [--depth N] [--exact] FILE\n";
    return 2;
}
