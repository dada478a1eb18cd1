/*
 * Builds the recursive search kernels from one source, Kernel.inc, once per instruction set, and
 * lets each Searcher choose its table of function pointers at construction. Beside them stand the
 * pieces both builds can share: principal lines, the final score, and the check that
 * SearchState::poll makes every 4096 nodes to end a search.
 */
#include "engine/Search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/Evaluation.h"
#include "engine/Rules.h"
#include "engine/RulesAvx2.h"

namespace velk::engine {

// Keeps at most 63 moves of rest, so a full line loses its last one. rest must be another line,
// since std::copy may not shift a range forward onto itself.
void Line::set(int move, const Line& rest) {
    moves[0] = static_cast<std::uint8_t>(move);
    const int kept = std::min(rest.length, 63);
    std::copy(rest.moves.begin(), rest.moves.begin() + kept, moves.begin() + 1);
    length = kept + 1;
}

std::vector<int> Line::toVector() const { return {moves.begin(), moves.begin() + length}; }

// With 40 discs to 20, the 4 empties go to the winner: 24. A tie is 0 however many squares are
// empty.
int finalDiscs(Bitboard player, Bitboard opponent) {
    const int p = rules::popCount(player);
    const int o = rules::popCount(opponent);
    const int empties = 64 - p - o;
    if (p > o) return p - o + empties;
    if (p < o) return p - o - empties;
    return 0;
}

// Nothing here clears a flag. A stop, halt or deadline sets both, so resume() leaves the search
// aborted; an answered split point sets only aborted, which resume() lifts.
bool SearchState::checkNow() {
    if ((stop && stop->load(std::memory_order_relaxed)) || (halt && halt->load(std::memory_order_relaxed)) ||
        (std::isfinite(deadline) && clock() >= deadline))
        stopped = aborted = true;
    if (split && split->cut()) aborted = true;
    return aborted;
}

}  // namespace velk::engine

// ------------------------------------------------- the kernels, built twice

#define VELK_KERNEL_ISA isa_base
#define VELK_KERNEL_RULES rules
#include "engine/kernel/Kernel.inc"

#ifdef VELK_HAVE_AVX2_RULES
// Every function defined here is built for the newer processors; the
// library code it calls (std, the table) keeps its base build, its headers
// having been read above.
static_assert(std::string_view(VELK_AVX2_TARGET) == "avx2,bmi,bmi2,popcnt,lzcnt", "the pragma below repeats it");
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt,lzcnt")
#define VELK_KERNEL_ISA isa_avx2
#define VELK_KERNEL_RULES rules_avx2
#include "engine/kernel/Kernel.inc"
#pragma GCC pop_options
#endif

namespace velk::engine {

InstructionSet fastestInstructionSet() {
#ifdef VELK_HAVE_AVX2_RULES
    __builtin_cpu_init();
    // All five are required because the second kernel is compiled with all five enabled.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
        __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("lzcnt"))
        return InstructionSet::Avx2;
#endif
    return InstructionSet::Base;
}

Searcher::Searcher(TranspositionTable& table, const std::atomic<bool>* stop, std::function<double()> clock,
                   double deadline, InstructionSet instructions)
    : state_(table, stop, std::move(clock), deadline), kernels_(&isa_base::kKernels) {
#ifdef VELK_HAVE_AVX2_RULES
    // Asked for on a processor without it, the base kernel answers instead.
    if (instructions == InstructionSet::Avx2 && fastestInstructionSet() == InstructionSet::Avx2)
        kernels_ = &isa_avx2::kKernels;
#else
    (void)instructions;
#endif
}

}  // namespace velk::engine
