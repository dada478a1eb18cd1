/*
 * Builds an archive header, writing each number low byte first at the offsets the header readers
 * use: the year 1999, 0x07CF, becomes CF then 07 at places 10 and 11.
 */
#include "ArchiveFormat.h"

namespace velk {

std::string EcritEnTete(std::int32_t nbParties, std::int16_t nbNoms, std::int16_t annee) {
    std::string h(kTailleEnTete, '\0');
    const auto p = static_cast<std::uint32_t>(nbParties);
    for (int i = 0; i < 4; ++i) h[static_cast<std::size_t>(4 + i)] = static_cast<char>((p >> (8 * i)) & 0xFF);
    const auto n = static_cast<std::uint16_t>(nbNoms);
    h[8] = static_cast<char>(n & 0xFF);
    h[9] = static_cast<char>(n >> 8);
    const auto a = static_cast<std::uint16_t>(annee);
    h[10] = static_cast<char>(a & 0xFF);
    h[11] = static_cast<char>(a >> 8);
    return h;
}

}  // namespace velk
