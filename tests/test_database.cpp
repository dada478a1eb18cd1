/*
 * Checks the path from archive bytes to data in memory: name tables, 68-byte game records, yearly
 * files, the block store that keeps loaded games, and the player filter applied to them. Most file
 * tests write a small archive into a temporary folder, sometimes with deliberately wrong headers
 * or cut tails, and read it back through the same file naming as the program. Records are built
 * with RecordDe and turned into bytes or stored directly, so decoding and storage can be tested
 * without files. The last two tests replay whole games on a board, one over a real archive when
 * present, the other over generated games.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "core/Board.h"
#include "database/GameStore.h"
#include "database/GamesFile.h"
#include "database/NameTable.h"
#include "database/Selection.h"
#include "testdata/SyntheticArchive.h"
#include "shell/Settings.h"
#include "support/ArchiveWriter.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// The order of the members matters: writer and files are both built from folder, so it must be
// declared first. It is then also destroyed last.
struct Archive {
    TempFolder folder;
    ArchiveWriter writer{folder};
    FileNames files{folder.Executable()};
};

std::vector<std::string> Names(const NameTable& t) {
    std::vector<std::string> v;
    for (int i = 0; i < t.Count(); ++i) v.push_back(t.Name(i));
    return v;
}

// Collects a whole year by returning true from the callback, which asks LitAnnee to go on. The
// summary is copied out only if the caller passes info.
std::vector<GameRecord> ReadYear(const FileNames& files, int year, AnneeLue* info = nullptr) {
    std::vector<GameRecord> v;
    const AnneeLue r = LitAnnee(files, year, [&](const GameRecord& g) {
        v.push_back(g);
        return true;
    });
    if (info) *info = r;
    return v;
}

}  // namespace

// --- names files -----------------------------------------------------------

TEST(LitNoms, HeaderCountOnlyDecidesBetweenEmptyAndTheWholeFile) {
    struct Case {
        std::int16_t nbNoms;
        std::size_t expected;
    };
    // A count of zero or less gives an empty table. With any positive count here the file length
    // decides: 1 and 100 both yield the three names written.
    for (const Case c : {Case{3, 3}, Case{1, 3}, Case{0, 0}, Case{-1, 0}, Case{100, 3}}) {
        Archive a;
        a.writer.Tournois({"Paris", "Tokyo", "Paris"}, c.nbNoms);
        NameTable t;
        // Loading must replace what the table held, so this name may not survive, even when the
        // file turns out to be empty.
        t.Add("stale");
        LitNoms(t, a.files, "TRN", kLongueurTournoi);
        EXPECT_EQ(static_cast<std::size_t>(t.Count()), c.expected) << "NbNoms " << c.nbNoms;
        if (c.expected == 3) {
            // The second Paris stays. Games refer to names by position, so dropping a duplicate
            // would shift every number after it.
            EXPECT_EQ(Names(t), (std::vector<std::string>{"Paris", "Tokyo", "Paris"}));
        }
    }
}

TEST(LitNoms, MissingOrTruncatedFileGivesEmptyTable) {
    Archive a;
    NameTable t;
    t.Add("stale");
    LitNoms(t, a.files, "JOU", kLongueurJoueur);
    EXPECT_EQ(t.Count(), 0);

    // Twelve bytes do not make a complete header, so the announced 5 is not used.
    a.writer.Brut("velk.JOU", EcritEnTete(0, 5, 0).substr(0, 12));
    LitNoms(t, a.files, "JOU", kLongueurJoueur);
    EXPECT_EQ(t.Count(), 0);

    // The header is now whole and announces five names, but none follow; the table must not be
    // padded with blanks to reach five.
    a.writer.Brut("velk.JOU", EcritEnTete(0, 5, 0));
    LitNoms(t, a.files, "JOU", kLongueurJoueur);
    EXPECT_EQ(t.Count(), 0);
}

TEST(LitNoms, NameIsTheBytesBeforeTheFirstZero) {
    Archive a;
    const std::string full19 = "Abcdefghijklmnopqrs";   // 19 + its 0 fill the record
    const std::string full20 = "ABCDEFGHIJKLMNOPQRST";  // no 0 at all
    // The length is passed explicitly because the string would otherwise end at the embedded zero.
    // The bytes after that zero must not reach the name.
    const std::string trailing("Bob\0junk\x01\x02", 10);
    const std::string accents = "\xC9lodie M\xFCller";
    // The empty fourth name keeps its place, so the accented one stays number 4. The five bytes of
    // the last argument are less than a record and add no sixth name.
    a.writer.Noms("JOU", {full19, full20, trailing, "", accents}, kLongueurJoueur, {},
                  std::string("Short", 5));  // a final piece shorter than a record
    NameTable t;
    LitNoms(t, a.files, "JOU", kLongueurJoueur);
    EXPECT_EQ(Names(t), (std::vector<std::string>{full19, full20, "Bob", "", accents}));
}

TEST(NameTable, NumeroFoldsOnlyAsciiLetters) {
    NameTable t;
    for (const char* n : {"Dupont Jean", "\xC9tienne", "dupont jean", "O'Neil-2"}) t.Add(n);
    // Entries 0 and 2 are equal once folded, and the lower number wins. A prefix such as "Dupont"
    // does not match, nor does an empty name.
    const std::map<std::string, int> cases = {
        {"DUPONT JEAN", 0}, {"dupont jean", 0}, {"\xC9tienne", 1},
        {"\xC9TIENNE", 1},  {"\xE9tienne", -1},  // accented letters are not folded
        {"o'neil-2", 3},    {"Dupont", -1},     {"", -1},
    };
    for (const auto& [name, n] : cases) EXPECT_EQ(t.Numero(name), n) << name;
    // Numbers just outside both ends, 4 being the count, give an empty name rather than an error.
    EXPECT_EQ(t.Name(4), "");
    EXPECT_EQ(t.Name(-1), "");
}

// --- game records ----------------------------------------------------------

TEST(GameRecord, DecodesLittleEndianFields) {
    // Three 16-bit numbers, low byte first, then two score bytes and 60 move bytes make 68. For
    // example 0xBEEF is stored as EF BE, and 40 as 28 in hexadecimal.
    std::string bytes = EncodePartie(RecordDe({"F5D6C3", 0x0102, 0xBEEF, 0x0300, 40, 64}));
    ASSERT_EQ(bytes.size(), 68u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x02\x01\xEF\xBE\x00\x03\x28\x40", 8));
    // The year is not among the 68 bytes, so the caller has to supply it.
    const GameRecord r = DecodePartie(reinterpret_cast<const std::uint8_t*>(bytes.data()), 1996);
    EXPECT_EQ(r.Annee, 1996);
    EXPECT_EQ(r.Tournoi, 0x0102);
    EXPECT_EQ(r.Noir, 0xBEEF);
    EXPECT_EQ(r.Blanc, 0x0300);
    EXPECT_EQ(r.ScoreReel, 40);
    EXPECT_EQ(r.ScoreTheo, 64);
    EXPECT_EQ(NbCoups(r), 3);
    // A square is ten times its row plus its column, both from 1: F5 is 56 and C3 is 33.
    EXPECT_EQ(r.Coups[0], 56);
    EXPECT_EQ(r.Coups[2], 33);
}

TEST(GameRecord, MovesEndAtTheFirstByteThatIsNotASquare) {
    // These values have a row or column outside 1 to 8, including neighbours of real squares such
    // as 19 and 20.
    for (std::uint8_t bad : {0, 9, 10, 19, 20, 89, 90, 99, 100, 200, 255}) {
        const ArchiveGame g = ArchiveGame::Brut({56, 64, 53, bad, 35, 66});
        const std::string bytes = EncodePartie(RecordDe(g));
        const GameRecord r = DecodePartie(reinterpret_cast<const std::uint8_t*>(bytes.data()), 0);
        EXPECT_EQ(NbCoups(r), 3) << int(bad);
        // Everything from the bad byte on is zeroed, so the valid 35 and 66 behind it are lost
        // too. NbCoups and the array then agree on where the game ends.
        for (std::size_t i = 3; i < r.Coups.size(); ++i) ASSERT_EQ(r.Coups[i], 0) << int(bad);
    }
    // The 64 squares themselves all stand.
    std::array<std::uint8_t, kCoupsRecord> c{};
    c[0] = 11;
    c[1] = 18;
    c[2] = 81;
    c[3] = 88;
    CoupeCoups(c);
    // Looking at the last corner is enough: a cut at any of the three before it would have zeroed
    // this one as well.
    EXPECT_EQ(c[3], 88);
}

// --- yearly games files ----------------------------------------------------

TEST(GamesFile, ReadsEveryRecordWithTheHeadersYear) {
    Archive a;
    // The file is named for 1995 but its header says 1996. The header wins, both in the summary
    // and in each record.
    a.writer.Annee(1995, {{"F5D6C3D3C4", 7, 300, 2}, {"F5F6E6F4", 8}}, YearOptions().Annee(1996));
    AnneeLue info;
    const auto games = ReadYear(a.files, 1995, &info);
    EXPECT_TRUE(info.existe);
    EXPECT_EQ(info.annee, 1996);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0], RecordDe({"F5D6C3D3C4", 7, 300, 2}, 1996));
    EXPECT_EQ(games[1].Tournoi, 8);
    EXPECT_EQ(games[1].Annee, 1996);
}

TEST(GamesFile, HeaderCountAndFileLengthLimitTheRecords) {
    const ArchiveGame g("F5D6");
    // The number read is the smaller of the announced count, taken as zero if negative, and the
    // complete records present. With 3 written, announcing 2 gives 2 and announcing 10 gives 3.
    // The 67-byte tail is one byte short of a record, and its bytes are valid squares, so only its
    // length can exclude it.
    struct Case {
        const char* what;
        int written;
        std::optional<std::int32_t> announced;
        std::string suite;
        std::size_t expected;
    };
    const Case cases[] = {
        {"none announced", 3, 0, "", 0},
        {"negative count", 3, -5, "", 0},
        {"fewer announced than written", 3, 2, "", 2},
        {"file shorter than announced", 3, 10, "", 3},
        {"partial final record dropped", 3, 10, std::string(67, '\x38'), 3},
        {"no record at all", 0, 4, "", 0},
    };
    for (const Case& c : cases) {
        Archive a;
        YearOptions o;
        o.nbParties = c.announced;
        o.suite = c.suite;
        a.writer.Annee(2001, std::vector<ArchiveGame>(static_cast<std::size_t>(c.written), g), o);
        EXPECT_EQ(ReadYear(a.files, 2001).size(), c.expected) << c.what;
    }
}

TEST(GamesFile, MissingOrHeaderlessFileHoldsNothing) {
    Archive a;
    AnneeLue info;
    EXPECT_TRUE(ReadYear(a.files, 1990, &info).empty());
    EXPECT_FALSE(info.existe);

    // A file whose header is cut short is reported like a missing one: existe stays false, not
    // merely a count of zero.
    a.writer.Brut("ZNL_1990.ZNB", EcritEnTete(1, 0, 1990).substr(0, 15));
    EXPECT_TRUE(ReadYear(a.files, 1990, &info).empty());
    EXPECT_FALSE(info.existe);
}

TEST(GamesFile, ManyRecordsAcrossReadBlocksAndACutTail) {
    // More records than one block of the reader, with a final record cut
    // short and a count that announces more.
    Archive a;
    std::vector<ArchiveGame> games;
    // Each record carries its own index, and three times it, so a record lost, repeated or
    // misaligned where two blocks meet shows up at once. The alternating lengths also reveal moves
    // left over from a neighbour.
    for (int i = 0; i < 1234; ++i)
        games.emplace_back(i % 2 ? "F5D6C3" : "F5F6", static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i * 3));
    a.writer.Annee(2010, games, YearOptions().Nb(2000).Suite(std::string(40, '\x01')));
    const auto read = ReadYear(a.files, 2010);
    ASSERT_EQ(read.size(), games.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        ASSERT_EQ(read[i].Tournoi, i);
        ASSERT_EQ(read[i].Noir, i * 3);
        ASSERT_EQ(NbCoups(read[i]), i % 2 ? 3 : 2);
    }
}

TEST(GamesFile, CallerStopsTheReading) {
    Archive a;
    a.writer.Annee(1999, std::vector<ArchiveGame>(10, ArchiveGame("F5")));
    int seen = 0;
    // The callback returns false on its fourth call. That record has already been delivered, so it
    // counts in lues, and the other six are never passed on.
    const AnneeLue r = LitAnnee(a.files, 1999, [&](const GameRecord&) { return ++seen < 4; });
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(r.lues, 4);
}

TEST(GamesFile, GameOf58MovesEndsWithTwoZeros) {
    Archive a;
    ArchiveGame g;
    // The squares are simply taken in index order and do not form a playable game. Decoding checks
    // only that bytes are squares, not that moves are legal.
    for (int i = 0; i < 58; ++i) g.octets.push_back(static_cast<std::uint8_t>(CaseDeIndex(i)));
    a.writer.Annee(2003, {g});
    const auto read = ReadYear(a.files, 2003);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(NbCoups(read[0]), 58);
    EXPECT_EQ(read[0].Coups[58], 0);
    EXPECT_EQ(read[0].Coups[59], 0);
}

// --- game store ------------------------------------------------------------

TEST(GameStore, RecordsLiveAcrossBlocksInLoadOrder) {
    // Nothing can be stored before Reserve. A second call returns the existing capacity instead of
    // adding to it.
    GameStore store;
    EXPECT_EQ(store.Capacity(), 0);
    EXPECT_EQ(store.Reserve(), kBlocsDefaut * kPartiesParBloc);
    EXPECT_EQ(store.Reserve(), 20000);  // once only

    GameRecord r;
    // Storing at index Count() is how a record is appended. With 400 records to a block, 801 fill
    // two blocks and start a third.
    for (int n = 0; n < 801; ++n) {
        r.Tournoi = static_cast<std::uint16_t>(n);
        ASSERT_TRUE(store.RangePartie(r, store.Count()));
    }
    EXPECT_EQ(store.Count(), 801);
    // The indexes on either side of each block boundary, where an error in splitting the index
    // into block and offset would show.
    for (int n : {0, 398, 399, 400, 401, 799, 800}) {
        GameRecord out;
        ASSERT_TRUE(store.LitPartie(n, out));
        EXPECT_EQ(out.Tournoi, n);
    }
    // 399 closes block 0; 400 opens another.
    EXPECT_EQ(&store.Partie(399) - &store.Partie(0), 399);
    EXPECT_NE(&store.Partie(400) - &store.Partie(0), 400);

    r.Tournoi = 5000;
    EXPECT_TRUE(store.RangePartie(r, 400));  // overwrite in place
    EXPECT_EQ(store.Partie(400).Tournoi, 5000);
    EXPECT_EQ(store.Count(), 801);
    // Valid indexes run from 0 to Count(), the last one appending. Here 803 would leave 801 and
    // 802 undefined.
    EXPECT_FALSE(store.RangePartie(r, 803));  // no gaps
    GameRecord untouched;
    // A refused read must leave the caller's record as it was, hence the marker value.
    untouched.Noir = 9;
    EXPECT_FALSE(store.LitPartie(801, untouched));
    EXPECT_EQ(untouched.Noir, 9);

    store.Vide();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(store.LitPartie(0, untouched));
}

TEST(GameStore, FillsUpToItsCapacity) {
    GameStore store;
    store.Reserve(2);
    GameRecord r;
    while (!store.Full()) ASSERT_TRUE(store.RangePartie(r, store.Count()));
    EXPECT_EQ(store.Count(), 800);
    EXPECT_FALSE(store.RangePartie(r, 800));

    GameStore none;
    // Without Reserve the capacity is 0, so the store counts as full from the start and a loop
    // that fills until Full() ends at once.
    EXPECT_FALSE(none.RangePartie(r, 0));
    EXPECT_TRUE(none.Full());
}

TEST(GameStore, KeepsHowManyMovesOfEachRecordReplay) {
    GameStore store;
    store.Reserve(1);
    store.RangePartie(RecordDe({"F5D6C3D3C4"}), 0);
    // The count stops at the first move that cannot be played: F5 and D6 give 2, and C3 after A1
    // is not considered.
    store.RangePartie(RecordDe({"F5D6A1C3"}), 1);  // A1 is legal for neither side
    EXPECT_EQ(store.Valides(0), 5);
    EXPECT_EQ(store.Valides(1), 2);
    // Overwriting a record must also replace its count, here 5 by 2, or later replays would run
    // past the end of the new game.
    store.RangePartie(RecordDe({"F5F6"}), 0);
    EXPECT_EQ(store.Valides(0), 2);
}

// --- selection -------------------------------------------------------------

TEST(Selection, StartValues) {
    const Selection s;
    EXPECT_EQ(s.premiereAnnee, 1980);
    EXPECT_EQ(s.derniereAnnee, 2079);
    EXPECT_EQ(s.longueurOuverture, 0);
    EXPECT_FALSE(s.filtreJoueurs);
    EXPECT_EQ(s.noirChoisi, 0);
    EXPECT_EQ(s.blancChoisi, 0);
}

// A chosen number of 0 sets no condition on that side. When both are set, the two must have met,
// with either colours. The same number on both sides means that player with either colour, since
// nobody plays himself: 12/12 accepts 12-7 and 7-12.
TEST(Selection, JoueursOk) {
    struct Case {
        std::int16_t b, w;
        std::uint16_t noir, blanc;
        bool ok;
    };
    const Case cases[] = {
        {0, 0, 5, 6, true},     {12, 0, 12, 6, true},   {12, 0, 6, 12, false},  // black only
        {0, 30, 6, 30, true},   {0, 30, 30, 6, false},                          // white only
        {12, 30, 12, 30, true}, {12, 30, 30, 12, true},                         // either side
        {12, 30, 12, 7, false}, {12, 30, 7, 30, false}, {12, 30, 7, 12, false},
        {12, 12, 12, 7, true},  {12, 12, 7, 12, true},  {12, 12, 7, 8, false},
    };
    for (const Case& c : cases) {
        // filtreJoueurs keeps its default of false, yet games are still refused: JoueursOk judges
        // by the chosen numbers alone.
        Selection s;
        s.noirChoisi = c.b;
        s.blancChoisi = c.w;
        GameRecord r;
        r.Noir = c.noir;
        r.Blanc = c.blanc;
        EXPECT_EQ(JoueursOk(s, r), c.ok) << c.b << "/" << c.w << " on " << c.noir << "-" << c.blanc;
    }
}

// --- the real archive, when it lies beside the project ---------------------

// Run with --gtest_also_run_disabled_tests: reads every yearly file and
// replays every game, counting the ill-formed ones.
TEST(RealArchive, DISABLED_EveryYearReadsAndReplays) {
    // Built from the path of this source, so it does not depend on the directory the tests are
    // started from.
    const std::filesystem::path dir =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "shared" / "data" / "archive";
    if (!std::filesystem::exists(dir / "velk.JOU")) GTEST_SKIP() << "no archive at " << dir;
    const FileNames files((dir / "velk").string());
    NameTable players;
    NameTable tournaments;
    LitNoms(players, files, "JOU", kLongueurJoueur);
    LitNoms(tournaments, files, "TRN", kLongueurTournoi);

    int years = 0, games = 0, illegal = 0, invalid = 0, afterZero = 0, badNames = 0, notF5 = 0;
    for (int y = 1900; y <= 2100; ++y) {
        GamesFileReader reader;
        if (!reader.Open(files.FicAnnee(y))) continue;
        ++years;
        const int before = games;
        GameRecord rec;
        while (reader.Next(rec)) {
            ++games;
            // Numbers start at 0, so one equal to the count is already outside its table.
            if (rec.Noir >= players.Count() || rec.Blanc >= players.Count() || rec.Tournoi >= tournaments.Count())
                ++badNames;
            if (rec.Coups[0] != 56) ++notF5;
            Board b;
            PosDepart(b);
            Colour c = kNoir;
            bool bad = false;
            for (int i = 0; i < NbCoups(rec); ++i) {
                const int m = rec.Coups[static_cast<std::size_t>(i)];
                // Passes are not stored. A result of 0 means the colour cannot play the move, so
                // the same move is tried for the opponent; only if that fails too is the game
                // ill-formed.
                if (JoueCoup(b, m, c) == 0) {
                    c = Adversaire(c);
                    if (JoueCoup(b, m, c) == 0) bad = true;
                }
                c = Adversaire(c);
            }
            if (bad) ++illegal;
        }
        // The count the reader announces must match what Next really delivered, so callers can
        // rely on it beforehand.
        EXPECT_EQ(games - before, reader.NbParties()) << "year " << y;

        // The bytes the reader cut, counted on the raw file.
        std::ifstream raw(files.FicAnnee(y), std::ios::binary);
        std::vector<char> all((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
        // The condition requires a whole record to remain, so a partial tail is left out here just
        // as in the reader.
        for (std::size_t at = kTailleEnTete; at + kTailleRecordFichier <= all.size(); at += kTailleRecordFichier) {
            bool zero = false, inv = false, after = false;
            // Moves start at byte 8, after the numbers and scores. The zero test comes first: once
            // a 0 has been seen, any later non-zero byte counts as a move after the end, even if
            // it is not a square. Each record adds at most one to either total.
            for (int i = 8; i < kTailleRecordFichier; ++i) {
                const auto m = static_cast<std::uint8_t>(all[at + static_cast<std::size_t>(i)]);
                if (m == 0)
                    zero = true;
                else if (zero)
                    after = true;
                else if (!EstCase(m))
                    inv = true;
            }
            invalid += inv;
            afterZero += after;
        }
    }
    // Irregular games are only reported, not failed, because they describe the data rather than
    // the reader.
    std::cout << years << " years, " << games << " games; " << illegal << " with a move illegal for both sides, "
              << invalid << " with a byte that is not a square, " << afterZero << " with moves after a 0, " << badNames
              << " with a number outside the names files, " << notF5 << " not opening F5; " << players.Count()
              << " players, " << tournaments.Count() << " tournaments\n";
    EXPECT_GT(games, 0);
}

// --- the synthetic archive of the generator and the benchmarks -------------

TEST(SyntheticArchive, LegalGamesInTheStoredOrientationWithTheirScores) {
    SyntheticArchive a(42);
    const auto players = a.Joueurs();
    const auto tournaments = a.Tournois();
    // Nineteen characters leave room for a closing zero in the 20-byte player record.
    for (const auto& n : players) ASSERT_LE(n.size(), 19u);
    for (const auto& n : tournaments) ASSERT_LE(n.size(), 25u);
    for (int g = 0; g < 300; ++g) {
        const GameRecord r = a.Partie(1999);
        ASSERT_EQ(r.Coups[0], 56);
        ASSERT_LT(r.Noir, players.size());
        ASSERT_LT(r.Blanc, players.size());
        // Black is never player 0, whereas white may be.
        ASSERT_GT(r.Noir, 0);
        ASSERT_NE(r.Noir, r.Blanc);
        ASSERT_LT(r.Tournoi, tournaments.size());
        Board b;
        PosDepart(b);
        Colour c = kNoir;
        for (int i = 0; i < NbCoups(r); ++i) {
            const int m = r.Coups[static_cast<std::size_t>(i)];
            // Stricter than the replay of the real archive: the turn may pass only if the side to
            // move has no legal move at all. Otherwise a move by the wrong colour would go
            // unnoticed.
            if (!CoupLegal(b, m, c)) {
                ASSERT_EQ(NbCoupsLegaux(b, c), 0) << "game " << g << " move " << i;
                c = Adversaire(c);
            }
            ASSERT_GT(JoueCoup(b, m, c), 0);
            c = Adversaire(c);
        }
        // It ends when neither side can move.
        ASSERT_EQ(NbCoupsLegaux(b, kNoir) + NbCoupsLegaux(b, kBlanc), 0);
        const int noir = CompteCouleur(b, kNoir);
        const int blanc = CompteCouleur(b, kBlanc);
        const int vides = 64 - noir - blanc;
        // The score is black's, with empty squares given to the winner and shared in a draw. With
        // 4 empty, 40-20 scores 44, 30-30 scores 32 and 20-40 stays 20.
        ASSERT_EQ(r.ScoreReel, noir > blanc ? noir + vides : noir == blanc ? noir + vides / 2 : noir);
        ASSERT_LE(r.ScoreTheo, 64);
    }
    // Two fresh generators with one seed are compared on their first game; the one used above has
    // already produced 300 and moved on.
    SyntheticArchive again(42);
    EXPECT_EQ(again.Partie(1999), SyntheticArchive(42).Partie(1999));
}
