#include "engine/eval/Weights.h"

#include <bit>
#include <cstring>

#include "engine/eval/Patterns.h"

// Placed by weights.S, which includes the file with .incbin.
extern "C" const unsigned char velk_eval_weights_begin[];
extern "C" const unsigned char velk_eval_weights_end[];

namespace velk::engine::eval {

namespace {

constexpr char kMagic[8] = {'V', 'E', 'L', 'K', 'E', 'V', 'A', 'L'};

void putU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void putU64(std::string& s, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::uint64_t readLittle(std::span<const unsigned char> bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

constexpr std::size_t kWeightCount = static_cast<std::size_t>(kPhaseCount) * kWeightsPerPhase;

}  // namespace

std::uint64_t weightsChecksum(std::span<const unsigned char> bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const unsigned char* p = bytes.data();
    for (std::size_t i = 0, n = bytes.size(); i < n; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string encodeWeights(const std::vector<std::int16_t>& weights) {
    std::string body;
    body.reserve(weights.size() * 2);
    for (std::int16_t w : weights) {
        const auto u = static_cast<std::uint16_t>(w);
        body += static_cast<char>(u & 0xFF);
        body += static_cast<char>(u >> 8);
    }
    std::string s(kMagic, sizeof kMagic);
    putU32(s, kWeightsVersion);
    putU32(s, static_cast<std::uint32_t>(kPhaseCount));
    putU32(s, static_cast<std::uint32_t>(kWeightsPerPhase));
    putU32(s, 0);
    putU64(s, weightsChecksum({reinterpret_cast<const unsigned char*>(body.data()), body.size()}));
    return s + body;
}

std::optional<std::vector<std::int16_t>> decodeWeights(std::span<const unsigned char> file) {
    if (file.size() != kWeightsHeaderSize + 2 * kWeightCount) return std::nullopt;
    if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (readLittle(file, 8, 4) != kWeightsVersion ||
        readLittle(file, 12, 4) != static_cast<std::uint64_t>(kPhaseCount) ||
        readLittle(file, 16, 4) != static_cast<std::uint64_t>(kWeightsPerPhase) || readLittle(file, 20, 4) != 0)
        return std::nullopt;
    const std::span<const unsigned char> body = file.subspan(kWeightsHeaderSize);
    if (readLittle(file, 24, 8) != weightsChecksum(body)) return std::nullopt;
    std::vector<std::int16_t> weights(kWeightCount);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(weights.data(), body.data(), 2 * kWeightCount);
    } else {
        for (std::size_t i = 0; i < kWeightCount; ++i)
            weights[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(readLittle(body, 2 * i, 2)));
    }
    return weights;
}

std::span<const unsigned char> embeddedWeightsFile() {
    const auto begin = reinterpret_cast<std::uintptr_t>(velk_eval_weights_begin);
    const auto end = reinterpret_cast<std::uintptr_t>(velk_eval_weights_end);
    return {velk_eval_weights_begin, static_cast<std::size_t>(end - begin)};
}

const std::vector<std::int16_t>& builtInWeights() {
    static const std::vector<std::int16_t> weights =
        decodeWeights(embeddedWeightsFile()).value_or(std::vector<std::int16_t>{});
    return weights;
}

}  // namespace velk::engine::eval
