#pragma once
// Archive contents made for tests, tools and benchmarks: random legal games,
// move texts, game records and the bytes of a names file.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "database/Bitboard.h"
#include "database/GameRecord.h"

namespace velk {

// A random legal game from the initial position, as the move list of the
// current game holds it: a square per move, 0 for a pass. It stops at the
// end of the game or after maxEntries entries.
std::vector<std::uint8_t> PartieAuHasard(std::uint32_t seed, int maxEntries = 100);
// Fills coups from place `from` on with random legal moves after the moves
// before it, as the archive stores them (passes left out, 0 after the end);
// gives the final position.
bitboard::Position ContinueAuHasard(std::array<std::uint8_t, kCoupsRecord>& coups, int from, std::mt19937& rng);
// A move text of squares, "--" for a pass.
std::string TexteEntrees(const std::vector<std::uint8_t>& entries);

struct ArchiveGame {
    ArchiveGame(std::string c = {}, std::uint16_t t = 0, std::uint16_t n = 0, std::uint16_t b = 0,
                std::uint8_t reel = 32, std::uint8_t theo = 32)
        : coups(std::move(c)), tournoi(t), noir(n), blanc(b), scoreReel(reel), scoreTheo(theo) {}
    // A game whose move bytes stand as given (up to 60), valid or not.
    static ArchiveGame Brut(std::vector<std::uint8_t> bytes) {
        ArchiveGame g;
        g.octets = std::move(bytes);
        return g;
    }

    std::string coups;  // "F5D6C3...", in the order played, passes left out
    std::uint16_t tournoi = 0;
    std::uint16_t noir = 0;
    std::uint16_t blanc = 0;
    std::uint8_t scoreReel = 32;
    std::uint8_t scoreTheo = 32;
    std::vector<std::uint8_t> octets;  // when not empty, used instead of coups
};

// The 60 move bytes of a move text ("F5D6..."), 0 after the last move.
std::array<std::uint8_t, kCoupsRecord> CoupsDeTexte(const std::string& texte);
GameRecord RecordDe(const ArchiveGame& g, std::uint16_t annee = 0);

// The bytes of a names file: its header, then each record cut or padded with
// 0 to recordLength; nbNoms defaults to the number of records.
std::string FichierNoms(const std::vector<std::string>& records, int recordLength,
                        std::optional<std::int16_t> nbNoms = {});

}  // namespace velk
