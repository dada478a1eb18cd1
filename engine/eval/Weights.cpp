/*
 * Turns a list of int16 weights into a checksummed file image and back, and serves two such images
 * linked into the program. Encoding builds the weight bytes first because the header in front of
 * them carries their checksum. Decoding tests the header, then the exact size, then the checksum,
 * and copies weights only when all of them agree. The built-in accessors decode on first use and
 * keep the result in function-local statics; a file that is refused becomes an empty value there,
 * not an error.
 */
#include "engine/eval/Weights.h"

#include <bit>
#include <cstring>

#include "engine/eval/Patterns.h"

// Placed by weights.S, which includes the file with .incbin.
extern "C" const unsigned char velk_eval_weights_begin[];
extern "C" const unsigned char velk_eval_weights_end[];
extern "C" const unsigned char velk_eval_order_weights_begin[];
extern "C" const unsigned char velk_eval_order_weights_end[];

namespace velk::engine::eval {

namespace {

// Eight characters without a closing zero, so sizeof kMagic is exactly the length stored in the
// file.
constexpr char kMagic[8] = {'V', 'E', 'L', 'K', 'E', 'V', 'A', 'L'};

void putU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void putU64(std::string& s, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Goes from the highest offset down, so the result does not depend on the host's byte order: bytes
// 01 02 with width 2 give 0x0201. The caller must make sure that at + width lies within the span.
std::uint64_t readLittle(std::span<const unsigned char> bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
}

constexpr std::size_t kWeightCount = static_cast<std::size_t>(kPhaseCount) * kWeightsPerPhase;

// The symbols are separate arrays to the compiler, and subtracting pointers into different arrays
// is undefined, so the length comes from integer addresses.
std::span<const unsigned char> between(const unsigned char* begin, const unsigned char* end) {
    const auto b = reinterpret_cast<std::uintptr_t>(begin);
    const auto e = reinterpret_cast<std::uintptr_t>(end);
    return {begin, static_cast<std::size_t>(e - b)};
}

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

std::string encodeWeights(const std::vector<std::int16_t>& weights, int firstPhase) {
    std::string body;
    body.reserve(weights.size() * 2);
    for (std::int16_t w : weights) {
        // Unsigned before the split into bytes: -2 becomes 0xFFFE and is stored as FE FF.
        const auto u = static_cast<std::uint16_t>(w);
        body += static_cast<char>(u & 0xFF);
        body += static_cast<char>(u >> 8);
    }
    std::string s(kMagic, sizeof kMagic);
    putU32(s, kWeightsVersion);
    // Whole phases only: leftover weights would still be in the body, and decodePhaseWeights would
    // refuse the file for its size.
    putU32(s, static_cast<std::uint32_t>(weights.size() / kWeightsPerPhase));
    putU32(s, static_cast<std::uint32_t>(kWeightsPerPhase));
    putU32(s, static_cast<std::uint32_t>(firstPhase));
    putU64(s, weightsChecksum({reinterpret_cast<const unsigned char*>(body.data()), body.size()}));
    return s + body;
}

std::optional<PhaseWeights> decodePhaseWeights(std::span<const unsigned char> file) {
    // The size comes first, as the comparison and the fixed-offset reads below need all 32 header
    // bytes.
    if (file.size() < kWeightsHeaderSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    const std::uint64_t phases = readLittle(file, 12, 4);
    const std::uint64_t first = readLittle(file, 20, 4);
    // first is bounded before it is subtracted, so kPhaseCount - first cannot wrap; a file
    // starting at the last phase may hold just one.
    if (readLittle(file, 8, 4) != kWeightsVersion || readLittle(file, 16, 4) != kWeightsPerPhase || phases == 0 ||
        first >= kPhaseCount || phases > kPhaseCount - first)
        return std::nullopt;
    const std::size_t count = static_cast<std::size_t>(phases) * kWeightsPerPhase;
    // Extra bytes are refused as well as missing ones, so the body is exactly the 2 * count bytes
    // copied below.
    if (file.size() != kWeightsHeaderSize + 2 * count) return std::nullopt;
    const std::span<const unsigned char> body = file.subspan(kWeightsHeaderSize);
    if (readLittle(file, 24, 8) != weightsChecksum(body)) return std::nullopt;
    PhaseWeights out;
    out.firstPhase = static_cast<int>(first);
    out.phases = static_cast<int>(phases);
    out.weights.resize(count);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out.weights.data(), body.data(), 2 * count);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out.weights[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(readLittle(body, 2 * i, 2)));
    }
    return out;
}

std::optional<std::vector<std::int16_t>> decodeWeights(std::span<const unsigned char> file) {
    auto decoded = decodePhaseWeights(file);
    if (!decoded || decoded->firstPhase != 0 || decoded->weights.size() != kWeightCount) return std::nullopt;
    return std::move(decoded->weights);
}

std::span<const unsigned char> embeddedWeightsFile() { return between(velk_eval_weights_begin, velk_eval_weights_end); }

const std::vector<std::int16_t>& builtInWeights() {
    static const std::vector<std::int16_t> weights =
        decodeWeights(embeddedWeightsFile()).value_or(std::vector<std::int16_t>{});
    return weights;
}

std::span<const unsigned char> embeddedOrderWeightsFile() {
    return between(velk_eval_order_weights_begin, velk_eval_order_weights_end);
}

const PhaseWeights& builtInOrderWeights() {
    // A refused file gives phases == 0 and no weights.
    static const PhaseWeights weights = decodePhaseWeights(embeddedOrderWeightsFile()).value_or(PhaseWeights{});
    return weights;
}

}  // namespace velk::engine::eval
