#include "engine/Engine.h"

#include <bit>
#include <chrono>

namespace velk::engine {

// First version: answers the first legal move at once. The real search
// replaces this body; the interface stays.
struct Engine::Impl {};

Engine::Engine(std::size_t) : impl_(std::make_unique<Impl>()) {}
Engine::~Engine() = default;
void Engine::clear() {}

double timeForMove(double remainingSeconds, int empties) {
    if (remainingSeconds <= 0) return 0;
    const int movesLeft = empties / 2 + 2;
    return remainingSeconds / movesLeft;
}

SearchResult Engine::search(const SearchRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    SearchResult result;
    const Position& p = request.position;
    const Bitboard moves = legalMoves(p);
    if (moves) {
        result.move = std::countr_zero(moves);
    } else if (legalMoves(p.opponent(), p.mover())) {
        result.move = kPass;
    } else {
        result.move = kNoMove;
        result.score = finalScore(p);
        result.exact = true;
    }
    if (result.move != kNoMove) result.line.push_back(result.move);
    result.best.push_back(MoveLine{result.move, result.score, result.exact, result.line});
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

}  // namespace velk::engine
