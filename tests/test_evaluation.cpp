// The pattern evaluation: its built-in weights, its symmetry, its range,
// and the fitting that produces the weights.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <vector>

#include "core/Squares.h"
#include "engine/Evaluation.h"
#include "engine/eval/Patterns.h"
#include "engine/eval/Weights.h"
#include "testdata/RandomEngineGame.h"
#include "tools/evalfit/EvalFit.h"

using namespace velk;

using namespace velk::engine;
namespace ev = velk::engine::eval;
namespace fit = velk::evalfit;

namespace {

std::vector<unsigned char> readCommittedWeights() {
    std::ifstream in(VELK_EVAL_WEIGHTS_PATH, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return in ? bytes : std::vector<unsigned char>{};
}

// Square (row, column) goes where the symmetry sends it: the eight maps
// written square by square, independently of the bit tricks.
int mapSquare(int symmetry, int square) {
    int r = square / 8, c = square % 8;
    if (symmetry & 4) std::swap(r, c);
    if (symmetry & 1) r = 7 - r;
    if (symmetry & 2) c = 7 - c;
    return 8 * r + c;
}
Bitboard mapBoard(int symmetry, Bitboard b) {
    Bitboard out = 0;
    for (int s = 0; s < 64; ++s)
        if (b & bit(s)) out |= bit(mapSquare(symmetry, s));
    return out;
}

// Positions of random games from the start, every stage of the game, the
// side to move having a move.
std::vector<Position> randomPositions(int games, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Position> out;
    for (int g = 0; g < games; ++g) JoueAuHasard(rng, [&](const Position& p, int) { out.push_back(p); });
    return out;
}

}  // namespace

TEST(EvaluationWeights, BuiltInWeightsAreTheCommittedFile) {
    const std::vector<unsigned char> file = readCommittedWeights();
    ASSERT_FALSE(file.empty());
    const auto embedded = ev::embeddedWeightsFile();
    ASSERT_EQ(embedded.size(), file.size());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), embedded.begin()));

    const auto decoded = ev::decodeWeights(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, ev::builtInWeights());
    EXPECT_EQ(decoded->size(), std::size_t{ev::kPhaseCount} * ev::kWeightsPerPhase);
    // Fitted, not the zeros or the fallback.
    EXPECT_GT(std::count_if(decoded->begin(), decoded->end(), [](std::int16_t w) { return w != 0; }), 10000);
    EXPECT_EQ(evaluationWeightsChecksum(),
              ev::weightsChecksum(std::span<const unsigned char>(file).subspan(ev::kWeightsHeaderSize)));
}

TEST(EvaluationWeights, FileRoundTripsAndDamageIsRefused) {
    std::vector<std::int16_t> w(std::size_t{ev::kPhaseCount} * ev::kWeightsPerPhase);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = static_cast<std::int16_t>((i * 7919) % 65536 - 32768);
    const std::string text = ev::encodeWeights(w);
    const std::vector<unsigned char> good(text.begin(), text.end());
    ASSERT_EQ(ev::decodeWeights(good), w);

    struct Damage {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Damage> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header only", {good.begin(), good.begin() + ev::kWeightsHeaderSize}});
    cases.push_back({"one byte short", {good.begin(), good.end() - 1}});
    auto changed = [&](std::size_t at) {
        std::vector<unsigned char> b = good;
        b[at] ^= 0x01;
        return b;
    };
    cases.push_back({"magic", changed(0)});
    cases.push_back({"version", changed(8)});
    cases.push_back({"phase count", changed(12)});
    cases.push_back({"weights per phase", changed(16)});
    cases.push_back({"checksum", changed(24)});
    cases.push_back({"a weight", changed(good.size() / 2)});
    std::vector<unsigned char> longer = good;
    longer.push_back(0);
    cases.push_back({"one byte more", longer});
    for (const Damage& d : cases) EXPECT_FALSE(ev::decodeWeights(d.bytes).has_value()) << d.what;
}

TEST(EvaluationPatterns, InstancesCoverTheirSquaresUnderEverySymmetry) {
    // A lone disc on square s shows in instance k as digit 1 at the place of s.
    std::vector<std::set<int>> instanceSquares(ev::kFeatureCount);
    std::vector<int> typeOf;
    for (int t = 0; t < ev::kPatternTypeCount; ++t)
        for (int i = 0; i < ev::kPatterns[static_cast<std::size_t>(t)].instances; ++i) typeOf.push_back(t);
    ASSERT_EQ(static_cast<int>(typeOf.size()), ev::kFeatureCount);
    for (int s = 0; s < 64; ++s) {
        std::vector<std::uint32_t> f(ev::kFeatureCount);
        ev::computeFeatures(bit(s), 0, f.data());
        for (int k = 0; k < ev::kFeatureCount; ++k) {
            const int offset = ev::kPatternOffset[static_cast<std::size_t>(typeOf[static_cast<std::size_t>(k)])];
            const int local = static_cast<int>(f[static_cast<std::size_t>(k)]) - offset;
            ASSERT_GE(local, 0);
            if (local != 0) instanceSquares[static_cast<std::size_t>(k)].insert(s);
        }
    }
    int k = 0;
    for (int t = 0; t < ev::kPatternTypeCount; ++t) {
        const auto info = ev::kPatterns[static_cast<std::size_t>(t)];
        std::set<std::set<int>> ofType;
        for (int i = 0; i < info.instances; ++i, ++k) {
            EXPECT_EQ(static_cast<int>(instanceSquares[static_cast<std::size_t>(k)].size()), info.squares)
                << "type " << t;
            ofType.insert(instanceSquares[static_cast<std::size_t>(k)]);
        }
        EXPECT_EQ(static_cast<int>(ofType.size()), info.instances) << "type " << t << ": instances repeat";
        for (int sym = 0; sym < 8; ++sym)
            for (const auto& squares : ofType) {
                std::set<int> image;
                for (int s : squares) image.insert(mapSquare(sym, s));
                EXPECT_TRUE(ofType.count(image)) << "type " << t << " symmetry " << sym;
            }
    }
}

TEST(Evaluation, SymmetricPositionsEvaluateEqually) {
    // Ties of each pattern's own symmetry hold in the fitted weights...
    const auto& w = ev::builtInWeights();
    ASSERT_FALSE(w.empty());
    for (int t = 0; t < ev::kPatternTypeCount; ++t) {
        std::vector<int> twin(static_cast<std::size_t>(ev::patternTableSize(t)));
        for (int i = 0; i < ev::patternTableSize(t); ++i) twin[static_cast<std::size_t>(i)] = ev::symmetricIndex(t, i);
        for (int ph = 0; ph < ev::kPhaseCount; ++ph) {
            const std::int16_t* table = w.data() + static_cast<std::ptrdiff_t>(ph) * ev::kWeightsPerPhase +
                                        ev::kPatternOffset[static_cast<std::size_t>(t)];
            for (std::size_t i = 0; i < twin.size(); ++i)
                ASSERT_EQ(table[i], table[twin[i]]) << "phase " << ph << " type " << t << " index " << i;
        }
    }
    // ...so the eight images of a position evaluate the same.
    for (const Position& p : randomPositions(12, 7)) {
        const int e = evaluate(p.mover(), p.opponent());
        for (int sym = 1; sym < 8; ++sym)
            ASSERT_EQ(evaluate(mapBoard(sym, p.mover()), mapBoard(sym, p.opponent())), e)
                << positionText(p) << " symmetry " << sym;
    }
}

TEST(Evaluation, StaysWithinTheScoreRange) {
    std::vector<std::pair<Bitboard, Bitboard>> cases = {
        {~Bitboard{0}, 0},
        {0, ~Bitboard{0}},
        {~Bitboard{0} << 1, 0},
        {0, ~Bitboard{0} << 1},
        {0x00000000FFFFFFFFULL, 0xFFFFFFFF00000000ULL},
        {bit(0), 0},
        {0, 0},
    };
    for (const Position& p : randomPositions(20, 11)) cases.push_back({p.mover(), p.opponent()});
    for (const auto& [player, opponent] : cases) {
        const int e = evaluate(player, opponent);
        EXPECT_GT(e, -64 * kEvalScale);
        EXPECT_LT(e, 64 * kEvalScale);
    }
}

TEST(Evaluation, CornersAndDiscsCountForTheirOwner) {
    // The player holds all four corners and the edges near them; swapping
    // the colours must be worse for the player to move.
    const char* positions[] = {
        "XXX----X"
        "XX-OO--X"
        "X-OOOO--"
        "--OOXO--"
        "--OXXO--"
        "--OOOO--"
        "X------X"
        "XX----XX X",
        "X-OOOO-X"
        "-OOOOOO-"
        "OOOXOOOO"
        "OOXXXOOO"
        "OOOXXOOO"
        "OOOOXOOO"
        "-OOOOOO-"
        "X-OOOO-X X",
        "XXXXXXXX"
        "XXXXXXXO"
        "XXXXXXOO"
        "XXXXXOOO"
        "XXXXOOO-"
        "XXXOOO--"
        "XXOOO---"
        "XOOO---- X",
    };
    for (const char* text : positions) {
        const auto p = parsePosition(text);
        ASSERT_TRUE(p.has_value()) << text;
        EXPECT_GT(evaluate(p->mover(), p->opponent()), evaluate(p->opponent(), p->mover())) << text;
    }
}

TEST(EvaluationFit, ObjectiveFallsOnASmallSet) {
    // Targets that the patterns can express: the disc difference on the
    // edges of the board, plus noise.
    std::mt19937 rng(3);
    std::vector<fit::Sample> samples;
    for (const Position& p : randomPositions(10, 5)) {
        constexpr Bitboard kEdges = 0xFF818181818181FFULL;
        const int edge = std::popcount(p.mover() & kEdges) - std::popcount(p.opponent() & kEdges);
        samples.push_back({p.mover(), p.opponent(), static_cast<float>(edge + static_cast<int>(rng() % 3) - 1)});
    }
    fit::FitSettings settings;
    settings.ridge = 0.5;
    settings.iterations = 30;
    const fit::FitResult r = fit::fitPhase(samples, settings);
    ASSERT_EQ(r.objective.size(), 31u);
    for (std::size_t i = 1; i < r.objective.size(); ++i)
        EXPECT_LE(r.objective[i], r.objective[i - 1] * (1 + 1e-9)) << i;
    EXPECT_LT(r.objective.back(), 0.1 * r.objective.front());
    ASSERT_EQ(r.weights.size(), static_cast<std::size_t>(ev::kWeightsPerPhase));
    // Same samples, same weights.
    EXPECT_EQ(fit::fitPhase(samples, settings).weights, r.weights);

    const std::vector<std::int16_t> q = fit::quantize({1.0, -0.5, 1000.0, -1000.0, 0.004});
    EXPECT_EQ(q, (std::vector<std::int16_t>{128, -64, 32767, -32767, 1}));
}

// A random game from the start written as the archive writes it (squares
// 11..88, passes left out), with the positions before its moves.
struct ArchiveGame {
    std::vector<std::uint8_t> codes;
    std::vector<Position> positions;
    Position last;
};
ArchiveGame randomArchiveGame(std::mt19937& rng) {
    ArchiveGame g;
    g.last = JoueAuHasard(rng, [&g](const Position& p, int sq) {
        g.positions.push_back(p);
        g.codes.push_back(static_cast<std::uint8_t>(CaseDeIndex(sq)));
    });
    g.codes.resize(60, 0);
    return g;
}

TEST(EvaluationFit, ReplaysArchiveMovesWithPassesLeftOut) {
    std::mt19937 rng(9);
    for (int i = 0; i < 30; ++i) {
        const ArchiveGame g = randomArchiveGame(rng);
        const auto replay = fit::replayGame(g.codes);
        ASSERT_TRUE(replay.has_value());
        EXPECT_EQ(replay->positions, g.positions);
        EXPECT_EQ(replay->last, g.last);
    }
    const std::vector<std::uint8_t> illegal = {56, 56};
    EXPECT_FALSE(fit::replayGame(illegal).has_value());
    const std::vector<std::uint8_t> offBoard = {56, 19};
    EXPECT_FALSE(fit::replayGame(offBoard).has_value());
    const std::vector<std::uint8_t> opening = {56, 64, 0, 33};
    const auto cut = fit::replayGame(opening);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->positions.size(), 2u);
}

TEST(EvaluationFit, TheoreticalScoreUpTo24EmptiesThenTheFinalScore) {
    std::mt19937 rng(21);
    ArchiveGame g = randomArchiveGame(rng);
    while (countEmpties(g.last) > 0) g = randomArchiveGame(rng);  // a full board: the final score is the discs
    const int blackDiscs = std::popcount(g.last.black);
    const int real = 2 * blackDiscs - 64;
    const int theory = 2 * 40 - 64;
    auto forPlayer = [](const Position& p, int blackScore) {
        return static_cast<float>(p.toMove == Side::Black ? blackScore : -blackScore);
    };

    const fit::GameSamples all = fit::gameSamples(g.codes, blackDiscs, 40);
    ASSERT_TRUE(all.replayed);
    EXPECT_TRUE(all.finished && all.theoryUsed && all.scoreAgrees);
    ASSERT_EQ(all.items.size(), g.positions.size());
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        const Position& p = g.positions[i];
        const auto& item = all.items[i];
        EXPECT_EQ(item.empties, countEmpties(p));
        EXPECT_EQ(item.sample.player, p.mover());
        EXPECT_EQ(item.sample.opponent, p.opponent());
        EXPECT_EQ(item.sample.target, forPlayer(p, item.empties >= 24 ? theory : real)) << i;
        EXPECT_EQ(item.finalScore, forPlayer(p, real));
    }

    // Without a theoretical score every position aims at the final score; a
    // record whose score is not the board's is noted.
    const fit::GameSamples noTheory = fit::gameSamples(g.codes, blackDiscs == 64 ? 0 : blackDiscs + 1, 255);
    EXPECT_FALSE(noTheory.theoryUsed);
    EXPECT_FALSE(noTheory.scoreAgrees);
    ASSERT_EQ(noTheory.items.size(), g.positions.size());
    for (std::size_t i = 0; i < g.positions.size(); ++i)
        EXPECT_EQ(noTheory.items[i].sample.target, forPlayer(g.positions[i], real));

    // A game stopped at 20 empties (lost on time): only the positions that
    // the theoretical score covers.
    std::vector<std::uint8_t> stopped = g.codes;
    std::fill(stopped.begin() + 40, stopped.end(), 0);
    const fit::GameSamples early = fit::gameSamples(stopped, 64, 40);
    EXPECT_FALSE(early.finished);
    ASSERT_FALSE(early.items.empty());
    for (const auto& item : early.items) {
        EXPECT_GE(item.empties, 24);
        EXPECT_TRUE(std::isnan(item.finalScore));
    }
    EXPECT_TRUE(fit::gameSamples(stopped, 64, 255).items.empty());

    EXPECT_FALSE(fit::gameSamples(g.codes, 65, 40).replayed);
}
