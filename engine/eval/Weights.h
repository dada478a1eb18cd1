#pragma once
// The fitted weights: the file the fitting tool writes, and the copy of it
// built into the library.
//
// File layout (little-endian): "VELKEVAL", u32 version, u32 phases, u32
// weights per phase, u32 first phase, u64 FNV-1a checksum of the weight
// bytes, then phases x weights-per-phase int16 weights in 1/kEvalScale
// discs. The evaluation's file holds every phase (the first is 0); the
// endgame order's file only the phases that order keeps apart.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velk::engine::eval {

inline constexpr std::size_t kWeightsHeaderSize = 32;
inline constexpr std::uint32_t kWeightsVersion = 1;

std::uint64_t weightsChecksum(std::span<const unsigned char> bytes);

// The whole file for phases firstPhase, firstPhase + 1, ... (weights.size()
// / kWeightsPerPhase of them, at most up to the last phase).
std::string encodeWeights(const std::vector<std::int16_t>& weights, int firstPhase = 0);

struct PhaseWeights {
    int firstPhase = 0;
    int phases = 0;
    std::vector<std::int16_t> weights;  // phases x kWeightsPerPhase
};
// The phases of a file, or nullopt when its header, size or checksum does
// not match the present patterns.
std::optional<PhaseWeights> decodePhaseWeights(std::span<const unsigned char> file);
// The weights of a file of every phase, or nullopt.
std::optional<std::vector<std::int16_t>> decodeWeights(std::span<const unsigned char> file);

// The bytes of the weights file built into the library.
std::span<const unsigned char> embeddedWeightsFile();
// The decoded built-in weights, phase after phase; empty when the built-in
// file does not decode (the evaluation then falls back to a simple one).
const std::vector<std::int16_t>& builtInWeights();

// The endgame order's built-in file and its phases (none when it does not
// decode: the order then evaluates as the search does).
std::span<const unsigned char> embeddedOrderWeightsFile();
const PhaseWeights& builtInOrderWeights();

}  // namespace velk::engine::eval
