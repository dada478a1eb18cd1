#pragma once
// The fitted weights: the file the fitting tool writes, and the copy of it
// built into the library.
//
// File layout (little-endian): "VELKEVAL", u32 version, u32 phases, u32
// weights per phase, u32 zero, u64 FNV-1a checksum of the weight bytes, then
// phases x weights-per-phase int16 weights in 1/kEvalScale discs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velk::engine::eval {

inline constexpr std::size_t kWeightsHeaderSize = 32;
inline constexpr std::uint32_t kWeightsVersion = 1;

std::uint64_t weightsChecksum(std::span<const unsigned char> bytes);

// The whole file for weights of kPhaseCount x kWeightsPerPhase values.
std::string encodeWeights(const std::vector<std::int16_t>& weights);
// The weights of a file, or nullopt when its header, size or checksum does
// not match the present patterns.
std::optional<std::vector<std::int16_t>> decodeWeights(std::span<const unsigned char> file);

// The bytes of the weights file built into the library.
std::span<const unsigned char> embeddedWeightsFile();
// The decoded built-in weights, phase after phase; empty when the built-in
// file does not decode (the evaluation then falls back to a simple one).
const std::vector<std::int16_t>& builtInWeights();

}  // namespace velk::engine::eval
