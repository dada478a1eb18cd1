#pragma once
// The published endgame problems beside the project
// (../shared/data/endgame/*.obf): a position, then its moves with their
// exact scores, best first. Benchmarks that use them skip when absent.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Position.h"

namespace velk {

struct EndgameProblem {
    int number = 0;
    velk::engine::Position position;
    int bestScore = 0;
    std::vector<int> bestMoves;  // every move reaching bestScore
};

// shared/data/endgame beside the source folder, or beside one of its
// parents (a git worktree a folder further down).
inline std::filesystem::path EndgameFolder() {
    const std::filesystem::path beside = std::filesystem::path(__FILE__).parent_path() / ".." / "..";
    std::error_code error;
    for (std::filesystem::path up = std::filesystem::weakly_canonical(beside, error); !error && !up.empty();
         up = up.parent_path()) {
        const std::filesystem::path folder = up / "shared" / "data" / "endgame";
        if (std::filesystem::exists(folder, error)) return folder;
        if (up == up.parent_path()) break;
    }
    return beside / "shared" / "data" / "endgame";
}

// The problems of a file, numbered from firstNumber; empty when the file is absent.
inline std::vector<EndgameProblem> ReadEndgameProblems(const std::string& fileName, int firstNumber) {
    std::vector<EndgameProblem> problems;
    std::ifstream in(EndgameFolder() / fileName);
    std::string text;
    int number = firstNumber;
    while (std::getline(in, text)) {
        const auto semicolon = text.find(';');
        if (semicolon == std::string::npos) continue;
        const auto position = velk::engine::parsePosition(text.substr(0, semicolon));
        if (!position) continue;
        EndgameProblem p;
        p.number = number++;
        p.position = *position;
        std::stringstream moves(text.substr(semicolon + 1));
        std::string item;
        bool first = true;
        while (std::getline(moves, item, ';')) {
            const auto colon = item.find(':');
            if (colon == std::string::npos) continue;
            std::string name = item.substr(0, colon);
            name.erase(0, name.find_first_not_of(' '));
            const auto move = velk::engine::parseMove(name);
            if (!move) continue;
            const int score = std::stoi(item.substr(colon + 1));
            if (first) p.bestScore = score;
            first = false;
            if (score == p.bestScore) p.bestMoves.push_back(*move);
        }
        problems.push_back(p);
    }
    return problems;
}

}  // namespace velk
