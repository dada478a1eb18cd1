#pragma once
// Training positions beyond the archive's games, scored by the engine's own
// search: positions a few random moves away from archive positions, and the
// positions of self-play games started from archive openings. The work is a
// numbered sequence of items, each made from the seed and its number alone,
// so that a file of the first items can be continued after a stop and the
// same settings always give the same file.
//
// File layout (little-endian): a header of kGeneratedHeaderSize bytes
// ("VELKGEN" then 1, u64 seed, u32 exact-up-to, u32 depth, u64 hash of the
// games the work starts from), then records of kGeneratedRecordSize bytes:
// u64 player, u64 opponent, u32 item, i8 score, u8 depth (0: exact), u8
// flags (1: last record of its item, 2: held out, 4: self-play), u8 check.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Position.h"

namespace velk::evalfit {

using engine::Bitboard;

// An archive game as the archive stores it: squares 11..88, passes left
// out, 0 after the last move.
using ArchiveMoves = std::array<std::uint8_t, 60>;

struct GeneratorSettings {
    std::uint64_t seed = 1;
    int exactUpTo = 18;  // empties solved exactly; more get a midgame search
    int depth = 8;       // plies of that midgame search
    bool operator==(const GeneratorSettings&) const = default;
};

struct GeneratedPosition {
    Bitboard player = 0;  // the side to move, which has a move
    Bitboard opponent = 0;
    std::uint32_t item = 0;
    int score = 0;  // discs for the player, -64..64
    int depth = 0;  // plies of the midgame search that scored it; 0 when exact
    bool heldOut = false;
    bool selfPlay = false;
    bool lastOfItem = false;
    bool operator==(const GeneratedPosition&) const = default;
};

// One item in 16 is held out of the fit (all its positions), to measure it.
bool heldOutItem(std::uint64_t seed, std::uint32_t item);

// Even items: kWalkPositions positions, each a few random moves after a
// position of a random game. Odd items: a self-play game from a random
// game's position early on, to its end; the engine's best move, or now and
// then a random one. Scored with one search each by `engine` (one thread),
// whose table is cleared first, so the result depends on nothing else.
inline constexpr int kWalkPositions = 40;
std::vector<GeneratedPosition> generateItem(const std::vector<ArchiveMoves>& games, const GeneratorSettings& settings,
                                            std::uint32_t item, engine::Engine& engine);

// Identifies the games the work draws from: a restart with other games
// would make other items.
std::uint64_t gamesHash(const std::vector<ArchiveMoves>& games);

inline constexpr std::size_t kGeneratedHeaderSize = 32;
inline constexpr std::size_t kGeneratedRecordSize = 24;

std::string encodeGeneratedHeader(const GeneratorSettings& settings, std::uint64_t games);
std::string encodeGeneratedRecords(const std::vector<GeneratedPosition>& positions);

struct GeneratedFile {
    GeneratorSettings settings;
    std::uint64_t games = 0;
    std::vector<GeneratedPosition> positions;  // whole items only, in item order
    std::uint32_t nextItem = 0;                // the first item not in the file
    std::size_t wholeBytes = 0;                // header and whole items: the rest is a torn end
    std::string error;                         // why the file is refused; empty when it is not
};
// A file cut anywhere (by a stop while writing) reads as the whole items
// before the cut; a bad header, a damaged record or items out of order
// refuse the file.
GeneratedFile readGeneratedFile(std::span<const unsigned char> bytes);

// The least of a position's eight images under the board's symmetries:
// the same for all eight.
std::pair<Bitboard, Bitboard> canonicalPosition(Bitboard player, Bitboard opponent);

}  // namespace velk::evalfit
