#pragma once
// One game of the archive as the database holds it in memory.

#include <array>
#include <cstdint>
#include <string>

#include "database/ArchiveFormat.h"

namespace velk {

constexpr int kCoupsRecord = 60;

// The file's 68-byte record preceded by the year of its file.
struct GameRecord {
    std::uint16_t Annee = 0;
    std::uint16_t Tournoi = 0;
    std::uint16_t Noir = 0;
    std::uint16_t Blanc = 0;
    std::uint8_t ScoreReel = 0;  // black's discs at the end; white's = 64 - value
    std::uint8_t ScoreTheo = 0;
    // Squares in the order played, passes left out, 0 after the last move.
    std::array<std::uint8_t, kCoupsRecord> Coups{};

    // Move i (from 0); 0, as after the last move, for any i outside the record.
    std::uint8_t Coup(int i) const { return i >= 0 && i < kCoupsRecord ? Coups[static_cast<std::size_t>(i)] : 0; }

    bool operator==(const GameRecord&) const = default;
};
static_assert(sizeof(GameRecord) == 70, "a game record is 70 bytes without gaps");

// The year as a text: the header of the file holds it signed (-32768 to
// 32767), the record keeps its 16 bits as they stand.
std::string TexteAnnee(std::uint16_t annee);

// The moves end at the first byte that is not a playing square: that byte
// and every later one become 0, so no reader meets one.
void CoupeCoups(std::array<std::uint8_t, kCoupsRecord>& coups);

// Number of moves before the first 0.
int NbCoups(const GameRecord& r);

// A record of a yearly file (68 bytes) with the year of its file.
GameRecord DecodePartie(const std::uint8_t* bytes, std::uint16_t annee);
// The 68 bytes of a yearly file's record, moves as they stand.
std::string EncodePartie(const GameRecord& r);

}  // namespace velk
