#pragma once
// The rules of Rules.h for processors with AVX2, BMI1/2, POPCNT and LZCNT:
// the eight directions of a move or of the mobility are worked four at a
// time in vector lanes. Each function carries its own target, so this
// header is safe to include anywhere; only code that runs after a check of
// the processor (see Search.cpp) may call it.

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VELK_HAVE_AVX2_RULES 1

#include <immintrin.h>

#include <bit>

#include "engine/Rules.h"

#define VELK_AVX2_TARGET "avx2,bmi,bmi2,popcnt,lzcnt"

namespace velk::engine::rules_avx2 {

using rules::kInner;
using rules::kNeighbours;
using rules::kRays;
using rules::Rays;
using rules::shifted;

[[gnu::target(VELK_AVX2_TARGET)]] inline int popCount(Bitboard b) { return std::popcount(b); }

// The four shifts of the directions that go up in bit order (east, south,
// south-east, south-west), as in Rays; going down is the same shifts right.
[[gnu::target(VELK_AVX2_TARGET)]] inline __m256i directionSteps(int times) {
    return _mm256_setr_epi64x(times, 8 * times, 9 * times, 7 * times);
}

[[gnu::target(VELK_AVX2_TARGET)]] inline Bitboard orLanes(__m256i v) {
    const __m128i half = _mm_or_si128(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    return static_cast<Bitboard>(_mm_cvtsi128_si64(_mm_or_si128(half, _mm_unpackhi_epi64(half, half))));
}

[[gnu::target(VELK_AVX2_TARGET)]] inline Bitboard legalMoves(Bitboard player, Bitboard opponent) {
    const __m256i step = directionSteps(1);
    const __m256i step2 = directionSteps(2);
    const __m256i p = _mm256_set1_epi64x(static_cast<long long>(player));
    // Runs along rows and diagonals must not wrap from one row to the next.
    const __m256i runOk =
        _mm256_and_si256(_mm256_set1_epi64x(static_cast<long long>(opponent)),
                         _mm256_setr_epi64x(static_cast<long long>(kInner), -1, static_cast<long long>(kInner),
                                            static_cast<long long>(kInner)));
    __m256i up = _mm256_and_si256(_mm256_sllv_epi64(p, step), runOk);
    __m256i down = _mm256_and_si256(_mm256_srlv_epi64(p, step), runOk);
    up = _mm256_or_si256(up, _mm256_and_si256(_mm256_sllv_epi64(up, step), runOk));
    down = _mm256_or_si256(down, _mm256_and_si256(_mm256_srlv_epi64(down, step), runOk));
    const __m256i pairsUp = _mm256_and_si256(runOk, _mm256_sllv_epi64(runOk, step));
    const __m256i pairsDown = _mm256_and_si256(runOk, _mm256_srlv_epi64(runOk, step));
    up = _mm256_or_si256(up, _mm256_and_si256(_mm256_sllv_epi64(up, step2), pairsUp));
    down = _mm256_or_si256(down, _mm256_and_si256(_mm256_srlv_epi64(down, step2), pairsDown));
    up = _mm256_or_si256(up, _mm256_and_si256(_mm256_sllv_epi64(up, step2), pairsUp));
    down = _mm256_or_si256(down, _mm256_and_si256(_mm256_srlv_epi64(down, step2), pairsDown));
    const Bitboard moves = orLanes(_mm256_or_si256(_mm256_sllv_epi64(up, step), _mm256_srlv_epi64(down, step)));
    return moves & ~(player | opponent);
}

[[gnu::target(VELK_AVX2_TARGET)]] inline Bitboard flipsOn(Bitboard player, Bitboard opponent, int square) {
    const Rays& r = kRays[static_cast<std::size_t>(square)];
    const __m256i raysUp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.up.data()));
    const __m256i raysDown = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.down.data()));
    const __m256i p = _mm256_set1_epi64x(static_cast<long long>(player));
    const __m256i o = _mm256_set1_epi64x(static_cast<long long>(opponent));
    const __m256i zero = _mm256_setzero_si256();
    // Going up, the lowest square of the ray that is not the opponent's
    // closes the run; the run flips when that square is the player's.
    const __m256i stopUp = _mm256_andnot_si256(o, raysUp);
    const __m256i firstUp = _mm256_and_si256(stopUp, _mm256_sub_epi64(zero, stopUp));
    const __m256i betweenUp = _mm256_and_si256(_mm256_add_epi64(firstUp, _mm256_set1_epi64x(-1)), raysUp);
    const __m256i noneUp = _mm256_cmpeq_epi64(_mm256_and_si256(firstUp, p), zero);
    // Going down there is no lowest-bit trick: the stops are smeared down
    // the ray, and the ray squares above the highest stop are the run.
    const __m256i step = directionSteps(1);
    __m256i stops = _mm256_andnot_si256(o, raysDown);
    stops = _mm256_or_si256(stops, _mm256_srlv_epi64(stops, step));
    stops = _mm256_or_si256(stops, _mm256_srlv_epi64(stops, directionSteps(2)));
    stops = _mm256_or_si256(stops, _mm256_srlv_epi64(stops, directionSteps(4)));
    const __m256i betweenDown = _mm256_andnot_si256(stops, raysDown);
    const __m256i closing = _mm256_and_si256(_mm256_srlv_epi64(betweenDown, step), _mm256_and_si256(p, raysDown));
    const __m256i noneDown = _mm256_cmpeq_epi64(closing, zero);
    return orLanes(_mm256_or_si256(_mm256_andnot_si256(noneUp, betweenUp), _mm256_andnot_si256(noneDown, betweenDown)));
}

}  // namespace velk::engine::rules_avx2

#endif
