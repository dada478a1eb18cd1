/*
 * Turns an item number into scored board positions and packs such positions into a byte stream
 * that can be read back after an interrupted write. An item seeds one random stream, which picks
 * archive games and moves; the engine scores each position reached, and the final position of the
 * item is flagged. Draws are consumed in a fixed sequence, so adding, removing or reordering one
 * changes the generated positions. The reader relies on that flag to tell whole items from a torn
 * end, and on rising item numbers to detect disorder.
 */
#include "tools/evalfit/Generate.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/TranspositionTable.h"
#include "engine/eval/Patterns.h"
#include "tools/evalfit/EvalFit.h"

namespace velk::evalfit {

namespace {

constexpr char kMagic[8] = {'V', 'E', 'L', 'K', 'G', 'E', 'N', 1};

// Bits of a record's flags byte. decodeRecord refuses a record with any other bit set, so a new
// flag has to be added to its mask too.
constexpr unsigned kLastOfItem = 1, kHeldOut = 2, kSelfPlay = 4;

// A self-play game starts after this many moves of its archive game, or up
// to kSelfPlayStartSpan - 1 more.
constexpr int kSelfPlayFirstStart = 2;
// Start indexes therefore run from 2 to 20, before the cap at the game's last position.
constexpr int kSelfPlayStartSpan = 19;
// One self-play move in kRandomMoveOdds is a random legal one.
constexpr std::uint64_t kRandomMoveOdds = 8;
// A walk plays 1 to kMostWalkMoves random moves.
constexpr std::uint64_t kMostWalkMoves = 4;

// Random numbers from the seed and the item alone (splitmix64).
class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    // The state only counts up; the multiplication and mix64 spread neighbouring counts into
    // unrelated values.
    std::uint64_t next() { return engine::mix64(state_++ * 0xD1B54A32D192ED03ULL); }
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t state_;
};

// Clears the lowest set bit `pick` times, then returns the lowest one left: with squares 3, 10 and
// 20 set and a pick of 2, bits 3 and 10 go and 20 is returned. `moves` must not be empty, since
// below(0) would divide by zero.
int randomMove(Bitboard moves, Draw& draw) {
    const int pick = static_cast<int>(draw.below(static_cast<std::uint64_t>(std::popcount(moves))));
    for (int i = 0; i < pick; ++i) moves &= moves - 1;
    return std::countr_zero(moves);
}

// The side to move gets the move: a forced pass is played; false when the
// game is over.
bool moverHasMove(engine::Position& p) {
    if (engine::legalMoves(p)) return true;
    if (engine::gameOver(p)) return false;
    engine::play(p, engine::kPass);
    return true;
}

struct Scored {
    int score;
    int move;
};

// With exactUpTo at 18, a position with 18 empties is solved and one with 19 gets the
// depth-limited search. The clamp keeps the result in the range that decodeRecord accepts.
Scored score(const engine::Position& p, const GeneratorSettings& settings, engine::Engine& engine) {
    engine::SearchRequest request;
    request.position = p;
    if (engine::countEmpties(p) <= settings.exactUpTo) {
        request.limits.exactFromEmpties = 64;
    } else {
        request.limits.exactFromEmpties = 0;
        request.limits.maxDepth = settings.depth;
    }
    const engine::SearchResult r = engine.search(request);
    return {std::clamp(r.score, -64, 64), r.move};
}

// Hands the search's move back through `scored`, so that selfPlay can play it without searching
// again. lastOfItem stays false here, because only generateItem knows where the item ends.
GeneratedPosition record(const engine::Position& p, const GeneratorSettings& settings, std::uint32_t item,
                         bool selfPlay, engine::Engine& engine, Scored& scored) {
    scored = score(p, settings, engine);
    GeneratedPosition g;
    g.player = p.mover();
    g.opponent = p.opponent();
    g.item = item;
    g.score = scored.score;
    g.depth = engine::countEmpties(p) <= settings.exactUpTo ? 0 : settings.depth;
    g.heldOut = heldOutItem(settings.seed, item);
    g.selfPlay = selfPlay;
    return g;
}

std::vector<engine::Position> positionsOf(const ArchiveMoves& moves) {
    auto game = replayGame(moves);
    return game ? std::move(game->positions) : std::vector<engine::Position>{};
}

void walks(const std::vector<ArchiveMoves>& games, const GeneratorSettings& settings, std::uint32_t item, Draw& draw,
           engine::Engine& engine, std::vector<GeneratedPosition>& out) {
    // A draw that ends the game is drawn again, a bounded number of times.
    for (int tries = 0; static_cast<int>(out.size()) < kWalkPositions && tries < 4 * kWalkPositions; ++tries) {
        // A game that fails to replay gives no positions and costs one of the 160 tries, so an
        // item may end up with fewer than kWalkPositions.
        const std::vector<engine::Position> positions = positionsOf(games[draw.below(games.size())]);
        if (positions.empty()) continue;
        engine::Position p = positions[draw.below(positions.size())];
        const int steps = 1 + static_cast<int>(draw.below(kMostWalkMoves));
        bool going = true;
        for (int s = 0; s < steps && going; ++s) {
            going = moverHasMove(p);
            if (going) engine::play(p, randomMove(engine::legalMoves(p), draw));
        }
        // The last random move may leave the other side without a move. A forced pass is then
        // played before recording, and a finished game is dropped, so the recorded side to move
        // has a move.
        if (!going || !moverHasMove(p)) continue;
        Scored scored{};
        out.push_back(record(p, settings, item, false, engine, scored));
    }
}

void selfPlay(const std::vector<ArchiveMoves>& games, const GeneratorSettings& settings, std::uint32_t item, Draw& draw,
              engine::Engine& engine, std::vector<GeneratedPosition>& out) {
    std::vector<engine::Position> positions;
    for (int tries = 0; positions.empty() && tries < 16; ++tries)
        positions = positionsOf(games[draw.below(games.size())]);
    if (positions.empty()) return;
    // Short games are capped at their last position: with 10 positions and a draw of 15, index 17
    // becomes 9.
    const std::size_t start = std::min<std::size_t>(
        positions.size() - 1, static_cast<std::size_t>(kSelfPlayFirstStart) + draw.below(kSelfPlayStartSpan));
    engine::Position p = positions[start];
    while (moverHasMove(p)) {
        Scored scored{};
        out.push_back(record(p, settings, item, true, engine, scored));
        // The position was recorded with its own search score before this choice, so a random move
        // changes only where the game goes next.
        const int move = draw.below(kRandomMoveOdds) == 0 ? randomMove(engine::legalMoves(p), draw) : scored.move;
        if (!engine::play(p, move)) break;
    }
}

void putLittle(std::string& s, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Starts at the highest byte, undoing putLittle: bytes 02 01 read with width 2 give 0x0102.
std::uint64_t readLittle(std::span<const unsigned char> bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
}
unsigned char checkByte(std::span<const unsigned char> bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char b : bytes) h = (h ^ b) * 0x100000001b3ULL;
    return static_cast<unsigned char>(h ^ (h >> 32));
}

std::optional<GeneratedPosition> decodeRecord(std::span<const unsigned char> r) {
    if (checkByte(r.first(kGeneratedRecordSize - 1)) != r[kGeneratedRecordSize - 1]) return std::nullopt;
    GeneratedPosition g;
    g.player = readLittle(r, 0, 8);
    g.opponent = readLittle(r, 8, 8);
    g.item = static_cast<std::uint32_t>(readLittle(r, 16, 4));
    // The cast through int8_t restores the sign: byte 0xF6 is 246 unsigned but -10 as a score.
    g.score = static_cast<std::int8_t>(r[20]);
    g.depth = r[21];
    const unsigned flags = r[22];
    g.lastOfItem = flags & kLastOfItem;
    g.heldOut = flags & kHeldOut;
    g.selfPlay = flags & kSelfPlay;
    const bool sane = (g.player & g.opponent) == 0 && g.score >= -64 && g.score <= 64 && g.depth <= 60 &&
                      (flags & ~(kLastOfItem | kHeldOut | kSelfPlay)) == 0 &&
                      engine::legalMoves(g.player, g.opponent) != 0;
    return sane ? std::optional(g) : std::nullopt;
}

}  // namespace

bool heldOutItem(std::uint64_t seed, std::uint32_t item) {
    // Depends on seed and number alone, so all records of an item agree. Being a hash test, it
    // holds out about one item in 16, not exactly one in each run of 16.
    return engine::mix64(seed ^ engine::mix64(0x6E5D1A1Full + item)) % 16 == 0;
}

std::vector<GeneratedPosition> generateItem(const std::vector<ArchiveMoves>& games, const GeneratorSettings& settings,
                                            std::uint32_t item, engine::Engine& engine) {
    std::vector<GeneratedPosition> out;
    if (games.empty()) return out;
    engine.clear();
    Draw draw(engine::mix64(settings.seed) ^ engine::mix64(~std::uint64_t{item}));
    if (item % 2 == 0) {
        walks(games, settings, item, draw, engine, out);
    } else {
        selfPlay(games, settings, item, draw, engine, out);
    }
    // An item without positions writes no record and so no flag; its number is simply absent from
    // the file.
    if (!out.empty()) out.back().lastOfItem = true;
    return out;
}

// Game order matters as well as content. Each game adds a fixed 60 bytes, so no separator is
// needed between games.
std::uint64_t gamesHash(const std::vector<ArchiveMoves>& games) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ games.size();
    for (const ArchiveMoves& g : games)
        for (std::uint8_t m : g) h = (h ^ m) * 0x100000001b3ULL;
    return h;
}

// The fields take 8 + 8 + 4 + 4 + 8 = 32 bytes, which must stay equal to kGeneratedHeaderSize and
// match the offsets in readGeneratedFile.
std::string encodeGeneratedHeader(const GeneratorSettings& settings, std::uint64_t games) {
    std::string s(kMagic, sizeof kMagic);
    putLittle(s, settings.seed, 8);
    putLittle(s, static_cast<std::uint32_t>(settings.exactUpTo), 4);
    putLittle(s, static_cast<std::uint32_t>(settings.depth), 4);
    putLittle(s, games, 8);
    return s;
}

std::string encodeGeneratedRecords(const std::vector<GeneratedPosition>& positions) {
    std::string s;
    s.reserve(positions.size() * kGeneratedRecordSize);
    for (const GeneratedPosition& g : positions) {
        // Marks where this record begins, so the check byte covers its own 23 bytes and not the
        // records before it.
        const std::size_t at = s.size();
        putLittle(s, g.player, 8);
        putLittle(s, g.opponent, 8);
        putLittle(s, g.item, 4);
        putLittle(s, static_cast<std::uint8_t>(static_cast<std::int8_t>(g.score)), 1);
        putLittle(s, static_cast<std::uint8_t>(g.depth), 1);
        putLittle(s, (g.lastOfItem ? kLastOfItem : 0) | (g.heldOut ? kHeldOut : 0) | (g.selfPlay ? kSelfPlay : 0), 1);
        s += static_cast<char>(
            checkByte({reinterpret_cast<const unsigned char*>(s.data()) + at, kGeneratedRecordSize - 1}));
    }
    return s;
}

GeneratedFile readGeneratedFile(std::span<const unsigned char> bytes) {
    GeneratedFile f;
    if (bytes.size() < kGeneratedHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        f.error = "not a generated positions file";
        return f;
    }
    f.settings.seed = readLittle(bytes, 8, 8);
    const std::uint64_t exactUpTo = readLittle(bytes, 16, 4);
    const std::uint64_t depth = readLittle(bytes, 20, 4);
    // Tested while still unsigned, so a negative setting, stored as a huge u32, is refused before
    // the casts to int.
    if (exactUpTo > 64 || depth > 60) {
        f.error = "bad settings in the header";
        return f;
    }
    f.settings.exactUpTo = static_cast<int>(exactUpTo);
    f.settings.depth = static_cast<int>(depth);
    f.games = readLittle(bytes, 24, 8);
    f.wholeBytes = kGeneratedHeaderSize;
    // When it equals positions.size(), no item is open and the next record must start one. After
    // item 4 is complete, nextItem is 5: a record of item 7 is accepted, and those after it must
    // also be of item 7 until one carries the last flag.
    std::size_t itemStart = 0;  // in positions, of the item being read
    for (std::size_t at = kGeneratedHeaderSize; at + kGeneratedRecordSize <= bytes.size(); at += kGeneratedRecordSize) {
        const auto g = decodeRecord(bytes.subspan(at, kGeneratedRecordSize));
        // Items rise (one with no position leaves a gap); an item's records
        // stay together.
        const bool inOrder =
            g && (f.positions.size() == itemStart ? g->item >= f.nextItem : g->item == f.positions.back().item);
        if (!inOrder) {
            f.error = "damaged record " + std::to_string((at - kGeneratedHeaderSize) / kGeneratedRecordSize);
            // nextItem and wholeBytes keep the values reached before the damage, so `error` has to
            // be looked at first.
            f.positions.clear();
            return f;
        }
        f.positions.push_back(*g);
        if (g->lastOfItem) {
            itemStart = f.positions.size();
            f.nextItem = g->item + 1;
            f.wholeBytes = at + kGeneratedRecordSize;
        }
    }
    // Drops the records of an item whose last one never came. With 40 records of a whole item and
    // 5 of the next, wholeBytes is 32 + 40 x 24 = 992 and 40 positions remain.
    f.positions.resize(itemStart);
    return f;
}

// Both boards go through the same symmetry in each pair, keeping their discs aligned. Pairs
// compare by player first, then by opponent, so the minimum does not depend on which image was
// passed in.
std::pair<Bitboard, Bitboard> canonicalPosition(Bitboard player, Bitboard opponent) {
    const engine::eval::Images p(player);
    const engine::eval::Images o(opponent);
    const std::array<std::pair<Bitboard, Bitboard>, 8> images{{
        {p.b, o.b},
        {p.v, o.v},
        {p.h, o.h},
        {p.hv, o.hv},
        {p.t, o.t},
        {p.tv, o.tv},
        {p.th, o.th},
        {p.thv, o.thv},
    }};
    return *std::min_element(images.begin(), images.end());
}

}  // namespace velk::evalfit
