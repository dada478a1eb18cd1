#pragma once
// The byte layout shared by the archive's three kinds of files: a 16-byte
// header, then fixed-length records. Every integer is little-endian and is
// taken from the bytes one by one, whatever the machine.

#include <cstdint>
#include <string>

namespace velk {

constexpr int kTailleEnTete = 16;
constexpr int kTailleRecordFichier = 68;  // a game record of a yearly file

inline std::uint16_t LitU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::int16_t LitI16(const std::uint8_t* p) { return static_cast<std::int16_t>(LitU16(p)); }
inline std::int32_t LitI32(const std::uint8_t* p) {
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

// Header fields; which ones a file kind uses is its own business.
inline std::int32_t EnTeteNbParties(const std::uint8_t* h) { return LitI32(h + 4); }
inline std::int16_t EnTeteNbNoms(const std::uint8_t* h) { return LitI16(h + 8); }
inline std::int16_t EnTeteAnnee(const std::uint8_t* h) { return LitI16(h + 10); }

// A header as the archive's writers make it, the bytes not read left 0.
// The program only reads archives; the generator and the tests write them.
std::string EcritEnTete(std::int32_t nbParties, std::int16_t nbNoms, std::int16_t annee);

}  // namespace velk
