// Speed of the engine's rules: perft from the initial position to depth 11
// (the last ply counted from the move mask), beside the core board's perft
// of the same depth in the same run as the baseline.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "testdata/CorePerft.h"
#include "core/Board.h"
#include "engine/Position.h"

using namespace velk;

namespace {

constexpr std::uint64_t kDepth11 = 212258216ULL;

template <typename Count>
double Seconds(Count count, std::uint64_t& leaves) {
    const auto t0 = std::chrono::steady_clock::now();
    leaves = count();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    // --quick skips the slow core baseline (for a look at the engine alone).
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    std::uint64_t engineLeaves = 0;
    double engineSeconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        std::uint64_t leaves = 0;
        const double s = Seconds([] { return velk::engine::perft(velk::engine::Position::start(), 11); }, leaves);
        engineLeaves = leaves;
        if (s < engineSeconds) engineSeconds = s;
    }
    std::printf("engine perft 11: %llu leaves in %.3f s (best of 3), %.1f million leaves/s%s\n",
                static_cast<unsigned long long>(engineLeaves), engineSeconds, engineLeaves / engineSeconds / 1e6,
                engineLeaves == kDepth11 ? "" : "  WRONG COUNT");
    if (quick) return engineLeaves == kDepth11 ? 0 : 1;

    Board b;
    PosDepart(b);
    std::uint64_t coreLeaves = 0;
    const double coreSeconds = Seconds([&] { return CorePerft(b, kNoir, 11); }, coreLeaves);
    std::printf("core board perft 11 (baseline): %llu leaves in %.3f s, %.1f million leaves/s%s\n",
                static_cast<unsigned long long>(coreLeaves), coreSeconds, coreLeaves / coreSeconds / 1e6,
                coreLeaves == kDepth11 ? "" : "  WRONG COUNT");
    std::printf("ratio engine/core speed: %.1f\n", coreSeconds / engineSeconds);
    return engineLeaves == kDepth11 && coreLeaves == kDepth11 ? 0 : 1;
}
