#include "engine/Engine.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/Deepening.h"
#include "engine/Rules.h"
#include "engine/TranspositionTable.h"

namespace velk::engine {

struct Engine::Impl {
    Impl(std::size_t megabytes, InstructionSet set, int n)
        : table(tableMegabytesFor(megabytes, n)), instructions(set), threads(n) {}
    TranspositionTable table;
    InstructionSet instructions;
    int threads;
};

int Engine::hardwareThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

std::size_t Engine::tableMegabytesFor(std::size_t tableMegabytes, int threads) {
    constexpr std::size_t kMostGrown = 1024;
    const std::size_t grown = tableMegabytes * static_cast<std::size_t>(std::clamp(threads, 1, 4));
    // The table itself holds a power of two of buckets: say what it will hold.
    return std::bit_floor(std::max<std::size_t>({1, tableMegabytes, std::min(grown, kMostGrown)}));
}

Engine::Engine(std::size_t tableMegabytes, InstructionSet instructions, int threads)
    : impl_(std::make_unique<Impl>(tableMegabytes, instructions, threads > 0 ? threads : hardwareThreads())) {}
Engine::~Engine() = default;
int Engine::threads() const { return impl_->threads; }
void Engine::clear() { impl_->table.clear(); }

double timeForMove(double remainingSeconds, int empties) {
    constexpr double kLeast = 0.01;
    if (remainingSeconds <= kLeast * 2) return kLeast;
    // Keep a tenth (at most 10 s) for emergencies; share the rest among our
    // moves still to come, a little more now than later.
    const double reserve = std::min(remainingSeconds * 0.1, 10.0);
    const double usable = remainingSeconds - reserve;
    const int ourMovesLeft = std::max(1, (empties + 1) / 2);
    const double share = usable / (ourMovesLeft + 2) * 1.5;
    return std::clamp(share, kLeast, usable / 2);
}

SearchResult Engine::search(const SearchRequest& request) {
    std::function<double()> clock = request.clock;
    if (!clock) {
        clock = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    const double started = clock();
    const Position& position = request.position;
    const Bitboard player = position.mover();
    const Bitboard opponent = position.opponent();
    const Bitboard legal = rules::legalMoves(player, opponent);

    SearchResult result;
    auto finish = [&] {
        result.milliseconds = (clock() - started) * 1000.0;
        return result;
    };
    if (!legal) {
        if (!rules::legalMoves(opponent, player)) {
            result.move = kNoMove;
            result.score = finalScore(position);
            result.exact = true;
            result.best.push_back(MoveLine{kNoMove, result.score, true, {}});
            return finish();
        }
        // A forced pass: the answer is the opponent's position seen from our
        // side. On the clock it is played at once, with a one-ply score, and
        // the reply's search keeps to what is left of the move's time.
        SearchRequest passed = request;
        passed.position.toMove = other(position.toMove);
        passed.bestMoves = 1;
        passed.everyMove = false;
        passed.clock = clock;
        if (request.limits.seconds > 0) {
            constexpr double kLeastLeft = 1e-6;  // never 0, which would mean no limit
            passed.limits.seconds = std::max(request.limits.seconds - (clock() - started), kLeastLeft);
            passed.limits.maxDepth = 1;
        }
        if (request.onProgress) {
            passed.onProgress = [&](const Progress& reply) {
                Progress ours = reply;
                ours.score = -reply.score;
                ours.line.insert(ours.line.begin(), kPass);
                ours.best.assign(1, MoveLine{kPass, ours.score, ours.exact, ours.line});
                request.onProgress(ours);
            };
        }
        SearchResult reply = search(passed);
        result.move = kPass;
        result.score = -reply.score;
        result.exact = reply.exact;
        result.depth = reply.depth;
        result.percent = reply.percent;
        result.nodes = reply.nodes;
        result.line.push_back(kPass);
        result.line.insert(result.line.end(), reply.line.begin(), reply.line.end());
        result.best.push_back(MoveLine{kPass, result.score, result.exact, result.line});
        return finish();
    }

    result = deepen(request, impl_->table, impl_->instructions, impl_->threads, clock, started);
    return finish();
}

}  // namespace velk::engine
