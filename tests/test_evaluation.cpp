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
#include "tools/evalfit/Generate.h"

using namespace velk;

using namespace velk::engine;
namespace ev = velk::engine::eval;
namespace fit = velk::evalfit;

namespace {

// The tests follow the evaluation from random games to fitted weights and back. Seeded random
// games give positions and move codes; the codes are replayed into samples with targets, the
// samples are fitted and rounded, and weights are encoded, decoded and checked against the
// committed file. Square-by-square symmetry maps act as the independent reference for pattern
// instances, evaluation and canonical positions. The generator tests check that items do not
// depend on the order they are made in, and that a cut file loses no whole item. The tests share
// helpers but no state, and their random input comes from fixed seeds, so a failure repeats.
std::vector<unsigned char> readCommittedWeights() {
    // Opening at the end makes tellg return the file's size, which is why the position goes back
    // to 0 before the read.
    std::ifstream in(VELK_EVAL_WEIGHTS_PATH, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or a short read leaves the stream false, so the caller gets an empty vector
    // and never a partly filled one.
    return in ? bytes : std::vector<unsigned char>{};
}

// Square (row, column) goes where the symmetry sends it: the eight maps
// written square by square, independently of the bit tricks.
int mapSquare(int symmetry, int square) {
    int r = square / 8, c = square % 8;
    // The swap must come before the flips. Symmetry 5 sends square 1, at (0, 1), to (1, 0) and
    // then to (6, 0), square 48; flipping first would give square 15.
    if (symmetry & 4) std::swap(r, c);
    if (symmetry & 1) r = 7 - r;
    if (symmetry & 2) c = 7 - c;
    return 8 * r + c;
}
// The map is one to one, so the number of discs is kept, and two boards without a common square
// stay so when both are mapped by the same symmetry.
Bitboard mapBoard(int symmetry, Bitboard b) {
    Bitboard out = 0;
    for (int s = 0; s < 64; ++s)
        if (b & bit(s)) out |= bit(mapSquare(symmetry, s));
    return out;
}

// Positions of random games from the start, every stage of the game, the
// side to move having a move.
std::vector<Position> randomPositions(int games, unsigned seed) {
    // One generator runs through all the games, so they differ from each other while the same seed
    // gives the same list.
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
    // The sizes must agree before the bytes are compared: std::equal gets no end for the embedded
    // data and would read past it if the file were longer.
    ASSERT_EQ(embedded.size(), file.size());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), embedded.begin()));

    const auto decoded = ev::decodeWeights(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, ev::builtInWeights());
    EXPECT_EQ(decoded->size(), std::size_t{ev::kPhaseCount} * ev::kWeightsPerPhase);
    // Fitted, not the zeros or the fallback.
    EXPECT_GT(std::count_if(decoded->begin(), decoded->end(), [](std::int16_t w) { return w != 0; }), 10000);
    // The checksum covers the weights alone, so the header is cut off before it is computed again
    // here.
    EXPECT_EQ(evaluationWeightsChecksum(),
              ev::weightsChecksum(std::span<const unsigned char>(file).subspan(ev::kWeightsHeaderSize)));
}

TEST(EvaluationWeights, FileRoundTripsAndDamageIsRefused) {
    std::vector<std::int16_t> w(std::size_t{ev::kPhaseCount} * ev::kWeightsPerPhase);
    // 7919 is odd, so no value repeats within 65536 entries, and negative and positive weights
    // both occur: entry 0 is -32768, entry 1 is -24849, entry 5 is 6827.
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
    // The header is intact here and announces weights that do not follow, so a reader that trusted
    // it would run past the end.
    cases.push_back({"header only", {good.begin(), good.begin() + ev::kWeightsHeaderSize}});
    cases.push_back({"one byte short", {good.begin(), good.end() - 1}});
    // Flips the lowest bit of one byte in a fresh copy, so the byte surely changes and each case
    // carries a single fault.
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
    // The size and the header stay right in this case, which leaves the checksum as the means to
    // notice it.
    cases.push_back({"a weight", changed(good.size() / 2)});
    std::vector<unsigned char> longer = good;
    // The size has to match exactly; data after the last weight is refused as well.
    longer.push_back(0);
    cases.push_back({"one byte more", longer});
    for (const Damage& d : cases) EXPECT_FALSE(ev::decodeWeights(d.bytes).has_value()) << d.what;
}

TEST(EvaluationPatterns, InstancesCoverTheirSquaresUnderEverySymmetry) {
    // A lone disc on square s shows in instance k as digit 1 at the place of s.
    std::vector<std::set<int>> instanceSquares(ev::kFeatureCount);
    // Gives the pattern type of feature k. Features are numbered type by type with the instances
    // of one type side by side, and the table offset needed below depends on the type.
    std::vector<int> typeOf;
    for (int t = 0; t < ev::kPatternTypeCount; ++t)
        for (int i = 0; i < ev::kPatterns[static_cast<std::size_t>(t)].instances; ++i) typeOf.push_back(t);
    ASSERT_EQ(static_cast<int>(typeOf.size()), ev::kFeatureCount);
    for (int s = 0; s < 64; ++s) {
        std::vector<std::uint32_t> f(ev::kFeatureCount);
        ev::computeFeatures(bit(s), 0, f.data());
        for (int k = 0; k < ev::kFeatureCount; ++k) {
            const int offset = ev::kPatternOffset[static_cast<std::size_t>(typeOf[static_cast<std::size_t>(k)])];
            // Without the type's offset, the index is 0 when the instance sees empty squares only.
            // With one disc on the board, a value other than 0 therefore means that square s
            // belongs to instance k.
            const int local = static_cast<int>(f[static_cast<std::size_t>(k)]) - offset;
            ASSERT_GE(local, 0);
            if (local != 0) instanceSquares[static_cast<std::size_t>(k)].insert(s);
        }
    }
    // k runs on from one type to the next and is not reset, in step with the order in which typeOf
    // was filled.
    int k = 0;
    for (int t = 0; t < ev::kPatternTypeCount; ++t) {
        const auto info = ev::kPatterns[static_cast<std::size_t>(t)];
        // A set of sets drops duplicates, so two instances covering the same squares make it
        // smaller than the number of instances.
        std::set<std::set<int>> ofType;
        for (int i = 0; i < info.instances; ++i, ++k) {
            EXPECT_EQ(static_cast<int>(instanceSquares[static_cast<std::size_t>(k)].size()), info.squares)
                << "type " << t;
            ofType.insert(instanceSquares[static_cast<std::size_t>(k)]);
        }
        EXPECT_EQ(static_cast<int>(ofType.size()), info.instances) << "type " << t << ": instances repeat";
        for (int sym = 0; sym < 8; ++sym)
            for (const auto& squares : ofType) {
                // The image of an instance must be another instance of the same type, or itself. A
                // missing one would let a position and its mirror image read different patterns.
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
        // An index and its twin describe the same pattern read through the pattern's own symmetry;
        // an index that is its own twin passes trivially.
        for (int i = 0; i < ev::patternTableSize(t); ++i) twin[static_cast<std::size_t>(i)] = ev::symmetricIndex(t, i);
        for (int ph = 0; ph < ev::kPhaseCount; ++ph) {
            // Weights are stored phase by phase, and within a phase type by type, so a table
            // starts at the phase's block plus the type's offset.
            const std::int16_t* table = w.data() + static_cast<std::ptrdiff_t>(ph) * ev::kWeightsPerPhase +
                                        ev::kPatternOffset[static_cast<std::size_t>(t)];
            for (std::size_t i = 0; i < twin.size(); ++i)
                ASSERT_EQ(table[i], table[twin[i]]) << "phase " << ph << " type " << t << " index " << i;
        }
    }
    // ...so the eight images of a position evaluate the same.
    for (const Position& p : randomPositions(12, 7)) {
        const int e = evaluate(p.mover(), p.opponent());
        // Symmetry 0 leaves the board as it is, so the comparison starts at 1.
        for (int sym = 1; sym < 8; ++sym)
            ASSERT_EQ(evaluate(mapBoard(sym, p.mover()), mapBoard(sym, p.opponent())), e)
                << positionText(p) << " symmetry " << sym;
    }
}

TEST(Evaluation, StaysWithinTheScoreRange) {
    // Extreme boards that random play is unlikely to give: one colour everywhere, the same with
    // square 0 left empty by the shift, two halves, a lone disc and no disc at all.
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
        // The bounds are strict: even a board filled by one colour must evaluate to less than 64
        // discs' worth, on either side.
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
        // Both calls evaluate for their first argument. The second gives the same discs to the
        // other owner, so the comparison needs no absolute value that a new fit could shift.
        EXPECT_GT(evaluate(p->mover(), p->opponent()), evaluate(p->opponent(), p->mover())) << text;
    }
}

TEST(EvaluationFit, ObjectiveFallsOnASmallSet) {
    // Targets that the patterns can express: the disc difference on the
    // edges of the board, plus noise.
    std::mt19937 rng(3);
    std::vector<fit::Sample> samples;
    for (const Position& p : randomPositions(10, 5)) {
        // The 28 border squares: FF is the whole first or last row, and 81 is the two end columns
        // of the six rows between.
        constexpr Bitboard kEdges = 0xFF818181818181FFULL;
        const int edge = std::popcount(p.mover() & kEdges) - std::popcount(p.opponent() & kEdges);
        // The noise is -1, 0 or 1. The remainder becomes an int before 1 is taken off, since an
        // unsigned 0 - 1 would wrap; an edge difference of 4 gives a target of 3, 4 or 5.
        samples.push_back({p.mover(), p.opponent(), static_cast<float>(edge + static_cast<int>(rng() % 3) - 1)});
    }
    fit::FitSettings settings;
    settings.ridge = 0.5;
    settings.iterations = 30;
    const fit::FitResult r = fit::fitPhase(samples, settings);
    // Thirty iterations give 31 values because the objective before the first iteration is
    // recorded too; front() is that starting value.
    ASSERT_EQ(r.objective.size(), 31u);
    for (std::size_t i = 1; i < r.objective.size(); ++i)
        EXPECT_LE(r.objective[i], r.objective[i - 1] * (1 + 1e-9)) << i;
    EXPECT_LT(r.objective.back(), 0.1 * r.objective.front());
    ASSERT_EQ(r.weights.size(), static_cast<std::size_t>(ev::kWeightsPerPhase));
    // Same samples, same weights.
    EXPECT_EQ(fit::fitPhase(samples, settings).weights, r.weights);

    // Weights are scaled by 128, rounded and clamped: 0.004 becomes 0.512 and then 1, while 1000
    // becomes 128000 and stops at 32767. The negative limit is -32767, not -32768, so the range is
    // symmetric.
    const std::vector<std::int16_t> q = fit::quantize({1.0, -0.5, 1000.0, -1000.0, 0.004});
    EXPECT_EQ(q, (std::vector<std::int16_t>{128, -64, 32767, -32767, 1}));
}

TEST(EvaluationFit, SampleWeightsCountInTheFit) {
    std::vector<fit::Sample> samples;
    // Targets run from -3 to 3 and depend on the number of empties alone: 60 empties give 60 % 7 -
    // 3 = 1.
    for (const Position& p : randomPositions(4, 8))
        samples.push_back({p.mover(), p.opponent(), static_cast<float>(countEmpties(p) % 7) - 3});
    fit::FitSettings settings;
    settings.ridge = 2;
    settings.iterations = 20;
    const fit::FitResult plain = fit::fitPhase(samples, settings);
    // Samples of weight 0 change nothing, whatever their targets.
    std::vector<fit::Sample> padded = samples;
    // Repeats each position with a target 30 too high and weight 0. The exact comparison of
    // weights would show any influence of these copies, even through the number of samples.
    for (const fit::Sample& s : samples) padded.push_back({s.player, s.opponent, s.target + 30, 0});
    EXPECT_EQ(fit::fitPhase(padded, settings).weights, plain.weights);
    // A heavier sample is fitted more closely.
    auto error = [&](const fit::FitResult& r, const fit::Sample& s) {
        double v = 0;
        ev::forEachFeature(s.player, s.opponent, [&](std::uint32_t i) { v += r.weights[i]; });
        // The number of empties has a weight of its own, at kEmptiesOffset plus that number, added
        // after the pattern terms.
        v += r.weights[static_cast<std::size_t>(ev::kEmptiesOffset + std::popcount(~(s.player | s.opponent)))];
        return std::fabs(v - s.target);
    };
    std::vector<fit::Sample> heavy = samples;
    // Moving one target by 20 sets it apart from its neighbours, so the first fit misses it
    // clearly. The second differs by this sample's weight alone and must more than halve the miss.
    heavy[5].target += 20;
    const double before = error(fit::fitPhase(heavy, settings), heavy[5]);
    heavy[5].weight = 10;
    EXPECT_LT(error(fit::fitPhase(heavy, settings), heavy[5]), 0.5 * before);
}

// A random game from the start written as the archive writes it (squares
// 11..88, passes left out), with the positions before its moves.
struct ArchiveGame {
    std::vector<std::uint8_t> codes;
    std::vector<Position> positions;
    // The position after the last move. It is kept apart because positions holds only those from
    // which a move was played.
    Position last;
};
ArchiveGame randomArchiveGame(std::mt19937& rng) {
    ArchiveGame g;
    g.last = JoueAuHasard(rng, [&g](const Position& p, int sq) {
        g.positions.push_back(p);
        g.codes.push_back(static_cast<std::uint8_t>(CaseDeIndex(sq)));
    });
    // A game from the start has at most 60 moves, so this never cuts one; it pads shorter games
    // with 0, which marks the end of the moves.
    g.codes.resize(60, 0);
    return g;
}

TEST(EvaluationFit, ReplaysArchiveMovesWithPassesLeftOut) {
    std::mt19937 rng(9);
    for (int i = 0; i < 30; ++i) {
        const ArchiveGame g = randomArchiveGame(rng);
        const auto replay = fit::replayGame(g.codes);
        ASSERT_TRUE(replay.has_value());
        // Positions include the side to move, so the replay has to work out the missing passes
        // itself to match here.
        EXPECT_EQ(replay->positions, g.positions);
        EXPECT_EQ(replay->last, g.last);
    }
    // The second move falls on the square just taken. In the next case the 9 in 19 is a column
    // that the board does not have.
    const std::vector<std::uint8_t> illegal = {56, 56};
    EXPECT_FALSE(fit::replayGame(illegal).has_value());
    const std::vector<std::uint8_t> offBoard = {56, 19};
    EXPECT_FALSE(fit::replayGame(offBoard).has_value());
    // A 0 ends the game, so the 33 behind it is not played and two positions remain.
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
    // On a full board, black's lead is twice its discs less 64: 40 discs against 24 give 16. The
    // theoretical score below is that same 16.
    const int real = 2 * blackDiscs - 64;
    const int theory = 2 * 40 - 64;
    // Scores are kept from black's side and turned to the side to move: with white to move, a
    // black lead of 16 becomes -16.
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
        // Positions with 24 empties or more aim at the theoretical score, later ones at the real
        // result, while finalScore holds the real result for both.
        EXPECT_EQ(item.sample.target, forPlayer(p, item.empties >= 24 ? theory : real)) << i;
        EXPECT_EQ(item.finalScore, forPlayer(p, real));
    }

    // Without a theoretical score every position aims at the final score; a
    // record whose score is not the board's is noted.
    const fit::GameSamples noTheory = fit::gameSamples(g.codes, blackDiscs == 64 ? 0 : blackDiscs + 1, 255);
    // 255 in place of the theoretical score means that there is none. The disc count passed is
    // wrong on purpose but still between 0 and 64, so the game is accepted and the disagreement
    // merely noted.
    EXPECT_FALSE(noTheory.theoryUsed);
    EXPECT_FALSE(noTheory.scoreAgrees);
    ASSERT_EQ(noTheory.items.size(), g.positions.size());
    for (std::size_t i = 0; i < g.positions.size(); ++i)
        EXPECT_EQ(noTheory.items[i].sample.target, forPlayer(g.positions[i], real));

    // A game stopped at 20 empties (lost on time): only the positions that
    // the theoretical score covers.
    std::vector<std::uint8_t> stopped = g.codes;
    // The game filled the board in 60 moves, so keeping 40 of them stops it at 20 empties.
    std::fill(stopped.begin() + 40, stopped.end(), 0);
    const fit::GameSamples early = fit::gameSamples(stopped, 64, 40);
    EXPECT_FALSE(early.finished);
    // Without this check, an empty list would let the loop below pass with nothing tested.
    ASSERT_FALSE(early.items.empty());
    for (const auto& item : early.items) {
        // The stopped game also has positions with 23, 22 and 21 empties. They have neither a
        // theoretical nor a final score to aim at and must be left out.
        EXPECT_GE(item.empties, 24);
        EXPECT_TRUE(std::isnan(item.finalScore));
    }
    EXPECT_TRUE(fit::gameSamples(stopped, 64, 255).items.empty());

    // 65 discs do not fit on the board, so the record is refused although its moves are legal.
    EXPECT_FALSE(fit::gameSamples(g.codes, 65, 40).replayed);
}

// A few archive games for the generator, random but fixed.
std::vector<fit::ArchiveMoves> generatorGames() {
    std::mt19937 rng(17);
    std::vector<fit::ArchiveMoves> games;
    for (int i = 0; i < 4; ++i) {
        const ArchiveGame g = randomArchiveGame(rng);
        fit::ArchiveMoves moves{};
        // The codes were padded to 60, so this range exists for short games too.
        std::copy(g.codes.begin(), g.codes.begin() + 60, moves.begin());
        games.push_back(moves);
    }
    return games;
}

TEST(EvaluationGenerator, ItemsDependOnTheSeedAndTheirNumberOnly) {
    const auto games = generatorGames();
    fit::GeneratorSettings settings;
    settings.seed = 5;
    // Positions with at most 8 empties are solved exactly and carry depth 0; those with more get a
    // search of depth 2.
    settings.exactUpTo = 8;
    settings.depth = 2;
    // One engine makes the items in order, another in a shuffled order
    // after other work: the same positions and scores.
    Engine first(1, fastestInstructionSet(), 1), second(1, fastestInstructionSet(), 1);
    std::vector<std::vector<fit::GeneratedPosition>> items;
    for (std::uint32_t i = 0; i < 4; ++i) items.push_back(fit::generateItem(games, settings, i, first));
    fit::GeneratorSettings other = settings;
    other.seed = 6;
    // This serves twice: another seed must give other positions, and the second engine has already
    // searched something before its items are compared with the first one's.
    EXPECT_NE(fit::generateItem(games, other, 0, second), items[0]);
    for (std::uint32_t i : {3u, 1u, 2u, 0u}) EXPECT_EQ(fit::generateItem(games, settings, i, second), items[i]) << i;

    ASSERT_EQ(items[0].size(), static_cast<std::size_t>(fit::kWalkPositions));
    Engine solver(1, fastestInstructionSet(), 1);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        ASSERT_FALSE(items[i].empty());
        for (const fit::GeneratedPosition& g : items[i]) {
            EXPECT_EQ(g.item, i);
            // Odd items are self-play games; even ones are walks, which is why item 0 above has
            // exactly kWalkPositions positions.
            EXPECT_EQ(g.selfPlay, i % 2 == 1);
            EXPECT_EQ(g.heldOut, fit::heldOutItem(settings.seed, i));
            // Comparing addresses works because g refers to the element inside the vector, not to
            // a copy.
            EXPECT_EQ(g.lastOfItem, &g == &items[i].back());
            EXPECT_EQ(g.player & g.opponent, 0u);
            EXPECT_NE(legalMoves(g.player, g.opponent), 0u);
            const int empties = std::popcount(~(g.player | g.opponent));
            EXPECT_EQ(g.depth, empties <= settings.exactUpTo ? 0 : settings.depth);
            if (g.depth == 0) {
                SearchRequest exact;
                // The player's discs are set up as black with black to move, so the solver's score
                // is seen from the same side as the stored one.
                exact.position = Position{g.player, g.opponent, Side::Black};
                // No position has more than 64 empties, so the search is exact from the root.
                exact.limits.exactFromEmpties = 64;
                EXPECT_EQ(g.score, solver.search(exact).score);
            }
        }
    }
    // A self-play game goes on to the end, one move (and a pass when forced)
    // from each position to the next.
    const auto& game = items[1];
    // A forced pass places no disc, so the empties fall by exactly one between neighbours even
    // where the same side moves twice.
    for (std::size_t k = 1; k < game.size(); ++k)
        EXPECT_EQ(std::popcount(~(game[k].player | game[k].opponent)),
                  std::popcount(~(game[k - 1].player | game[k - 1].opponent)) - 1);
    EXPECT_LE(std::popcount(~(game.back().player | game.back().opponent)), 12);
}

TEST(EvaluationGenerator, FileKeepsWholeItemsAndRefusesDamage) {
    fit::GeneratorSettings settings;
    settings.seed = 9;
    const std::string header = fit::encodeGeneratedHeader(settings, 0x1234);
    // Items 0, 1 and 3 (2 made nothing), of 3, 1 and 2 positions.
    std::vector<fit::GeneratedPosition> positions;
    const Position start = Position::start();
    for (const auto& [item, count] : std::vector<std::pair<std::uint32_t, int>>{{0, 3}, {1, 1}, {3, 2}})
        for (int k = 0; k < count; ++k) {
            fit::GeneratedPosition g;
            g.player = start.mover();
            g.opponent = start.opponent();
            g.item = item;
            // Scores are -64 to -62 for item 0, -24 for item 1, and 56 and 57 for item 3: the
            // lower limit is reached and none passes 64.
            g.score = k - 64 + 40 * static_cast<int>(item);
            g.depth = k;
            g.heldOut = item == 1;
            g.selfPlay = k == 1;
            // This mark tells the reader that an item is complete; without it, an item cut between
            // two records would look whole.
            g.lastOfItem = k == count - 1;
            positions.push_back(g);
        }
    const std::string text = header + fit::encodeGeneratedRecords(positions);
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    ASSERT_EQ(bytes.size(), fit::kGeneratedHeaderSize + positions.size() * fit::kGeneratedRecordSize);

    const fit::GeneratedFile whole = fit::readGeneratedFile(bytes);
    EXPECT_TRUE(whole.error.empty()) << whole.error;
    EXPECT_EQ(whole.settings, settings);
    EXPECT_EQ(whole.games, 0x1234u);
    EXPECT_EQ(whole.positions, positions);
    // One past the last item's number, not the count of items present, which is 3.
    EXPECT_EQ(whole.nextItem, 4u);
    EXPECT_EQ(whole.wholeBytes, bytes.size());

    // Cut anywhere: the whole items before the cut.
    for (std::size_t cut = fit::kGeneratedHeaderSize; cut < bytes.size(); ++cut) {
        const fit::GeneratedFile f = fit::readGeneratedFile(std::span(bytes).first(cut));
        const std::size_t records = (cut - fit::kGeneratedHeaderSize) / fit::kGeneratedRecordSize;
        // Items end after records 3, 4 and 6. A cut after five records keeps four, since item 3
        // still lacks its last one.
        const std::size_t kept = records >= 4 ? 4 : records >= 3 ? 3 : 0;
        ASSERT_TRUE(f.error.empty()) << cut;
        EXPECT_EQ(f.positions, std::vector(positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(kept)))
            << cut;
        EXPECT_EQ(f.wholeBytes, fit::kGeneratedHeaderSize + kept * fit::kGeneratedRecordSize) << cut;
        // After four whole records the next item is 2, although item 3 had begun: an item that
        // made nothing leaves no trace, so it has to be tried again.
        EXPECT_EQ(f.nextItem, kept == 4 ? 2u : kept == 3 ? 1u : 0u) << cut;
    }

    auto changed = [&](std::size_t at, unsigned char x) {
        std::vector<unsigned char> b = bytes;
        b[at] ^= x;
        return b;
    };
    std::vector<std::pair<const char*, std::vector<unsigned char>>> damaged = {
        {"magic", changed(0, 1)},
        {"short header", std::vector(bytes.begin(), bytes.begin() + 20)},
        {"a disc", changed(fit::kGeneratedHeaderSize + 2, 4)},
        {"check byte", changed(fit::kGeneratedHeaderSize + fit::kGeneratedRecordSize - 1, 1)},
    };
    // Well-formed records that cannot be: items going back, a position whose
    // side to move has no move, a score beyond 64.
    auto remade = [&](auto change) {
        // Encoding the changed positions afresh gives them matching check bytes, so the reader has
        // to reject them for what they say.
        std::vector<fit::GeneratedPosition> p = positions;
        change(p);
        const std::string t = header + fit::encodeGeneratedRecords(p);
        return std::vector<unsigned char>(t.begin(), t.end());
    };
    damaged.push_back({"items back", remade([](auto& p) { p[4].item = 0; })});
    damaged.push_back({"item inside another", remade([](auto& p) { p[1].item = 1; })});
    // With no opposing disc there is nothing to turn over, so the side to move has no legal move.
    damaged.push_back({"no move", remade([](auto& p) { p[0].opponent = 0; })});
    damaged.push_back({"score", remade([](auto& p) { p[0].score = 65; })});
    for (const auto& [what, b] : damaged) {
        const fit::GeneratedFile f = fit::readGeneratedFile(b);
        EXPECT_FALSE(f.error.empty()) << what;
        // Damage refuses the whole file, even the good items before it, whereas a cut keeps them.
        EXPECT_TRUE(f.positions.empty()) << what;
    }
}

TEST(EvaluationGenerator, CanonicalPositionIsTheSameForEveryImage) {
    for (const Position& p : randomPositions(3, 13)) {
        // Both boards go through the same symmetry below; mapping one alone would make a different
        // position.
        const auto c = fit::canonicalPosition(p.mover(), p.opponent());
        for (int sym = 0; sym < 8; ++sym)
            ASSERT_EQ(fit::canonicalPosition(mapBoard(sym, p.mover()), mapBoard(sym, p.opponent())), c) << sym;
    }
}
