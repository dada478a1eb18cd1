// Damaged files from outside, fed to every reader and then to the code that
// works on what was read: random bytes, files cut at every length around
// their headers and records, extreme counts and characters. Nothing may
// crash or index outside a Board or a table, and every value read stays in
// its range. The generators are seeded, so every run sees the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "collection/Collection.h"
#include "collection/CollectionEdit.h"
#include "core/Game.h"
#include "core/LineReader.h"
#include "core/Notation.h"
#include "core/OpeningBook.h"
#include "database/AsciiExport.h"
#include "database/GameList.h"
#include "database/GamesFile.h"
#include "database/LoadFilter.h"
#include "database/NameTable.h"
#include "database/Statistics.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"
#include "tests/support/ArchiveWriter.h"
#include "tests/support/Invariants.h"
#include "tests/support/MemoryWindow.h"
#include "tests/support/TestSupport.h"

using namespace velk;

namespace {

using Rng = std::mt19937;

// Bytes on the edge of some field: controls, line ends, the end-of-file
// mark, the square characters of a collection line, square codes and their
// neighbours, the top of the range.
constexpr std::uint8_t kExtremes[] = {0,  1,  9,  10, 13, 26,  31,  32,  33,  34,  35,  36,  48, 49,
                                      56, 88, 89, 90, 99, 100, 127, 128, 135, 136, 200, 254, 255};

std::uint8_t Octet(Rng& rng) { return static_cast<std::uint8_t>(rng() & 0xFF); }

// Any byte, an extreme one half of the time.
char Hasard(Rng& rng) {
    // Two draws on this path, and two on the other. The generator is shared by a whole test, so
    // one draw more or less anywhere changes all the bytes that follow it.
    if (rng() % 2) return static_cast<char>(kExtremes[rng() % std::size(kExtremes)]);
    return static_cast<char>(Octet(rng));
}

std::string Octets(Rng& rng, std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = Hasard(rng);
    return s;
}

// "\r\n" stands twice in the table, so it is drawn half of the time, and each lone character a
// quarter.
const char* FinDeLigne(Rng& rng) {
    static constexpr const char* kFins[] = {"\r\n", "\r\n", "\r", "\n"};
    return kFins[rng() % 4];
}

// A text file ends at a byte 0 or 26: lines meant to be read take another byte.
std::string SansFin(std::string s) {
    for (char& c : s)
        if (c == '\0' || c == '\x1A') c = '\x1B';
    // Each byte is replaced by one other, so the length stays the same and a test on line length
    // still means what it meant before.
    return s;
}

// A pass is an entry 0, but in a record's move bytes the first 0 ends the game. The passes have to
// go before the entries are stored, or the moves after a pass would be lost.
std::vector<std::uint8_t> SansPasses(std::vector<std::uint8_t> entries) {
    entries.erase(std::remove(entries.begin(), entries.end(), 0), entries.end());
    return entries;
}

// Plays the first `n` entries on a new game, or all of them when there are fewer. A refused entry
// is reported as a failure without stopping, so the caller still gets a game, one that lacks that
// move.
CurrentGame Partie(const std::vector<std::uint8_t>& entries, std::size_t n) {
    CurrentGame g;
    g.NouvPartie(25);
    for (std::size_t i = 0; i < n && i < entries.size(); ++i) EXPECT_TRUE(g.JoueCoupPartie(entries[i]));
    return g;
}

}  // namespace

// Every length from nothing to a few records past the header, every kind of
// count in the header, records with and without their terminating 0.
TEST(BadFiles, NamesFilesGiveOneBoundedNamePerWholeRecord) {
    TempFolder folder;
    // The names are derived from the pretended executable's path, so the readers look in the
    // temporary folder, where folder.Write puts the files.
    const FileNames files(folder.Executable());
    Rng rng(1);
    for (const int len : {kLongueurJoueur, kLongueurTournoi}) {
        const std::string ext = len == kLongueurJoueur ? "JOU" : "TRN";
        for (const std::int16_t nb : {std::int16_t{3}, std::int16_t{1}, std::int16_t{0}, std::int16_t{-1},
                                      std::int16_t{INT16_MAX}, std::int16_t{INT16_MIN}}) {
            // All of the header is noise except the count set just below, so the result may depend
            // on nothing else in it.
            std::string bytes = Octets(rng, kTailleEnTete);
            // The count is 16 bits, low byte first: 3 is written 03 00, and -1 is FF FF.
            bytes[8] = static_cast<char>(nb & 0xFF);
            bytes[9] = static_cast<char>((nb >> 8) & 0xFF);
            // Always five records, whatever the header says. With a count of 1 the reader is still
            // expected to give all five, since only the sign of the count matters for names.
            for (int r = 0; r < 5; ++r) {
                std::string rec = Octets(rng, static_cast<std::size_t>(len));
                // Names without a terminator, and names with bytes after it.
                if (rng() % 2)
                    std::replace(rec.begin(), rec.end(), '\0', 'x');
                else
                    rec[rng() % rec.size()] = '\0';
                bytes += rec;
            }
            // Cuts the file at every length, inside the header and inside each record as well as
            // on their limits.
            for (std::size_t size = 0; size <= bytes.size(); ++size) {
                const std::string file = bytes.substr(0, size);
                folder.Write("velk." + ext, file);
                NameTable t;
                // An entry from before the read: the count check below holds only if LitNoms
                // empties the table, even when the file is too short or its count is not positive.
                t.Add("stale");
                LitNoms(t, files, ext, len);
                // The division drops a record cut short: a header and len - 1 bytes give 0 names,
                // one byte more gives 1. The size is compared first because the subtraction makes
                // sense only past a whole header.
                const int attendus = size >= kTailleEnTete && nb > 0 ? static_cast<int>(size - kTailleEnTete) / len : 0;
                ASSERT_EQ(t.Count(), attendus) << ext << ", count " << nb << ", " << size << " bytes";
                for (int i = 0; i < t.Count(); ++i) {
                    const std::string rec =
                        file.substr(kTailleEnTete + static_cast<std::size_t>(i * len), static_cast<std::size_t>(len));
                    const std::string& name = t.Name(i);
                    // Without a 0 in the record, find gives npos and substr takes the full `len`
                    // bytes. The name may be that long, but must not run into the next record.
                    ASSERT_EQ(name, rec.substr(0, rec.find('\0'))) << ext << " name " << i << ", " << size << " bytes";
                }
                // Both neighbours of the valid range must answer with an empty text instead of
                // indexing the table.
                EXPECT_EQ(t.Name(-1), "");
                EXPECT_EQ(t.Name(t.Count()), "");
                // For display, a number outside the table becomes the text for an unknown name;
                // INT_MAX is the furthest such number.
                EXPECT_EQ(NomAffiche(t, INT_MAX), kNomInconnu);
            }
        }
    }
}

// The records a games file yields: never more than the header announces,
// never more than the file holds whole, each cut at its first byte that is
// not a square; across the reader's blocks too.
TEST(BadFiles, GamesFileGivesTheWholeRecordsItHoldsUpToItsCount) {
    TempFolder folder;
    const FileNames files(folder.Executable());
    Rng rng(2);

    // Reads the file just written and compares the outcome with what `nb`, the announced count,
    // and `size`, the length of the file, allow. A failed ASSERT in here leaves only this
    // function, so the loops that call it go on with the next file.
    const auto lit = [&files](const std::string& context, std::int64_t nb, std::size_t size) {
        std::vector<GameRecord> lus;
        // Answers true to each record, and the two counts below then expect all the records
        // allowed to have been delivered.
        const AnneeLue a = LitAnnee(files, 1990, [&lus](const GameRecord& r) {
            lus.push_back(r);
            return true;
        });
        const std::int64_t entiers = size >= kTailleEnTete ? (size - kTailleEnTete) / kTailleRecordFichier : 0;
        // Three whole records with a count of 2 give 2, and with a count of INT32_MAX give 3. A
        // count of zero or less gives none, however much follows the header.
        const std::int64_t attendus = nb > 0 ? std::min(nb, entiers) : 0;
        // A whole header is enough for the year to exist, even if its count is negative and no
        // record can be read.
        ASSERT_EQ(a.existe, size >= kTailleEnTete) << context;
        ASSERT_EQ(a.lues, attendus) << context;
        ASSERT_EQ(static_cast<std::int64_t>(lus.size()), attendus) << context;
        if (a.existe) {
            // The year comes from the header, which says -2, and not from the 1990 of the file
            // name.
            ASSERT_EQ(a.annee, -2) << context;
        }
        for (const GameRecord& r : lus) {
            ASSERT_EQ(DefautCoups(r), "") << context;
            // The same year seen as 16 unsigned bits: -2 is 65534, or 0xFFFE. Every record must
            // carry it.
            ASSERT_EQ(r.Annee, 0xFFFE) << context;
        }
    };
    const auto entete = [&rng](std::int32_t nb) {
        std::string h = EcritEnTete(nb, 0, -2);
        // Overwrites with noise ten of the first sixteen bytes. Bytes 4 to 7 and 10 to 11 are left
        // as written, because the count and the year must survive: the checks rely on both.
        for (int i : {0, 1, 2, 3, 8, 9, 12, 13, 14, 15}) h[static_cast<std::size_t>(i)] = static_cast<char>(Octet(rng));
        return h;
    };

    // The file body is a sound game, a record of random bytes, a record whose move bytes are all
    // 255, and 30 loose bytes. As 255 is not a square, the third record must come out with no move
    // at all.
    std::string records = EncodePartie(RecordDe(ArchiveGame::Brut(SansPasses(PartieAuHasard(7)))));
    records += Octets(rng, kTailleRecordFichier);
    records += EncodePartie(RecordDe(ArchiveGame::Brut(std::vector<std::uint8_t>(60, 255))));
    records += Octets(rng, 30);
    for (const std::int32_t nb : {3, 2, 1, 0, -1, 4, INT32_MAX, INT32_MIN}) {
        const std::string full = entete(nb) + records;
        for (std::size_t size = 0; size <= full.size(); ++size) {
            folder.Write("ZNL_1990.ZNB", full.substr(0, size));
            lit("count " + std::to_string(nb) + ", " + std::to_string(size) + " bytes", nb, size);
        }
    }

    // The reader takes 480 records at a time: cut the file around that.
    const std::string big = entete(INT32_MAX) + Octets(rng, 482 * kTailleRecordFichier);
    // Starts at 479 whole records and ends at 482, so the cuts fall before, on and after the edge
    // of a block. Steps of 7 bytes land at many different places inside a record.
    for (std::size_t size = kTailleEnTete + 479 * kTailleRecordFichier; size <= big.size(); size += 7) {
        folder.Write("ZNL_1990.ZNB", big.substr(0, size));
        lit("big file of " + std::to_string(size) + " bytes", INT32_MAX, size);
    }
}

// Every byte value in the move bytes (at every place, and as the first and
// second move), random records, odd headers: loaded year by year into a
// store, then counted, listed, chosen and exported for games of several
// lengths.
TEST(BadFiles, DamagedArchiveLoadsAndEveryViewStaysInItsTables) {
    TempFolder folder;
    const FileNames files(folder.Executable());
    const ArchiveWriter writer(folder);
    Rng rng(3);

    // Three names, the second of 20 characters and the third made of bytes outside plain text. The
    // 7 loose bytes at the end must not become a fourth name, as the count checked below shows.
    writer.Noms("JOU", {"Alpha", std::string(20, 'Z'), "\xFF\x01"}, kLongueurJoueur, std::nullopt, Octets(rng, 7));
    // The negative count makes the reader give no tournament at all, although three are written.
    // Every tournament number in the games below is then out of range.
    writer.Noms("TRN", {std::string(26, 'T'), "", "x"}, kLongueurTournoi, std::int16_t{-7});
    NameTable players;
    NameTable tournaments;
    LitNoms(players, files, "JOU", kLongueurJoueur);
    LitNoms(tournaments, files, "TRN", kLongueurTournoi);
    ASSERT_EQ(players.Count(), 3);
    ASSERT_EQ(tournaments.Count(), 0);

    // Half of the numbers are 0 to 3, the other half any 16 bits. With three players, 0 to 2 are
    // valid and 3 is the first one past the table, so both sides of the limit come up often.
    const auto numero = [&rng]() -> std::uint16_t { return rng() % 2 ? rng() % 4 : rng() & 0xFFFF; };
    // Builds a stored game from a random one, with one move byte replaced and with random names
    // and scores. The same seed gives the same moves, which lets the games played further down
    // follow the stored ones.
    const auto avecOctet = [&](int seed, std::size_t place, std::uint8_t v) {
        std::vector<std::uint8_t> coups = SansPasses(PartieAuHasard(static_cast<std::uint32_t>(seed)));
        // Filled up with zeros first, so that `place` exists even when the game is shorter than a
        // full record.
        coups.resize(kCoupsRecord, 0);
        coups[place] = v;
        ArchiveGame g = ArchiveGame::Brut(coups);
        g.tournoi = numero();
        g.noir = numero();
        g.blanc = numero();
        g.scoreReel = Octet(rng);
        g.scoreTheo = Octet(rng);
        return g;
    };
    std::vector<ArchiveGame> partout, premier, second;
    for (int v = 0; v < 256; ++v) {
        const auto octet = static_cast<std::uint8_t>(v);
        // The place moves along with the value and wraps at the end of the record, so the 256
        // games damage every place at least once.
        partout.push_back(avecOctet(v, static_cast<std::size_t>(v % kCoupsRecord), octet));
        // Offsets of 300 and 600 keep the seeds of the three groups apart. Here the value 0 makes
        // a record that ends before its first move, although move bytes follow.
        premier.push_back(avecOctet(v + 300, 0, octet));
        second.push_back(avecOctet(v + 600, 1, octet));
    }
    writer.Annee(1980, partout);
    writer.Annee(1981, premier);
    writer.Annee(1982, second);
    std::string hasard;
    for (int i = 0; i < 200; ++i) hasard += Octets(rng, kTailleRecordFichier);
    // Announces 1000 records but holds 200 whole ones and 40 bytes more.
    writer.Brut("ZNL_1983.ZNB", EcritEnTete(1000, 0, 1983) + hasard + Octets(rng, 40));
    // Random from the first byte, so its count and its year are whatever the noise says.
    writer.Brut("ZNL_1984.ZNB", Octets(rng, 5000));
    // Only 11 bytes, less than a header: this is the one file that must not show a year.
    writer.Brut("ZNL_1985.ZNB", EcritEnTete(5, 0, 1985).substr(0, 11));
    // A negative count: the year is shown, but none of the records behind it may be loaded. The
    // next file does the same with the lowest count and the lowest year.
    writer.Brut("ZNL_1986.ZNB", EcritEnTete(-5, 0, 1986) + hasard);
    writer.Brut("ZNL_1987.ZNB", EcritEnTete(INT32_MIN, 0, INT16_MIN) + hasard);
    std::vector<ArchiveGame> entieres;
    // Only the last byte is set to 0 here, so these games keep their opening moves intact and can
    // be matched by the games played below.
    for (int i = 0; i < 100; ++i) entieres.push_back(avecOctet(i + 900, kCoupsRecord - 1, 0));
    // A count and a year at the ends of their ranges, with 67 loose bytes after the last game.
    writer.Annee(1988, entieres, YearOptions().Annee(INT16_MIN).Nb(INT32_MAX).Suite(Octets(rng, 67)));
    // The code 88 is a true square, row 8 and column 8, so the byte check passes; but the same
    // move sixty times over cannot be played.
    writer.Annee(2079, {ArchiveGame::Brut(std::vector<std::uint8_t>(60, 88))}, YearOptions().Annee(-1));

    GameStore store;
    // Two blocks only, few enough for the archive to fill the store, as the check for an opening
    // length of 0 requires.
    ASSERT_EQ(store.Reserve(2), 2 * kPartiesParBloc);
    const Chargement chargement{files, store, players, tournaments};

    // Games of several lengths; some are the first moves of stored games.
    std::vector<CurrentGame> parties;
    // A game has fewer than 100 entries to play, so the longest request simply means the game to
    // its end; 0 is the empty board position before any move.
    for (const std::size_t n : {0, 1, 2, 5, 30, 60, 100}) parties.push_back(Partie(PartieAuHasard(1000 + n), n));
    // The seeds of stored games: 5 is in the 1980 file, 305 in the 1981 one, whose first byte is
    // damaged, and 910 is the game i = 10 of 1988.
    for (const int seed : {5, 305, 910}) parties.push_back(Partie(PartieAuHasard(static_cast<std::uint32_t>(seed)), 8));

    for (const CurrentGame& game : parties) {
        for (const int ouverture : {0, 15}) {
            SCOPED_TRACE("game of " + std::to_string(game.moveCount) + " moves, opening " + std::to_string(ouverture));
            // A fresh selection for each run, so nothing chosen for one opening length reaches the
            // next.
            Selection sel;
            sel.longueurOuverture = static_cast<std::int16_t>(ouverture);
            std::vector<int> annees;
            // The same store is loaded again for each game and opening length. The count returned
            // must equal the store's own, so records from the run before must be gone.
            const int n = ChargeParties(chargement, sel, game, {}, [&annees](int a) { annees.push_back(a); });
            ASSERT_EQ(n, store.Count());
            ASSERT_LE(store.Count(), store.Capacity());
            // Every file with a whole header shows its year, until the store is full.
            if (!store.Full()) {
                // Ten year files are written, and the one cut at 11 bytes has no whole header:
                // nine remain.
                ASSERT_EQ(annees.size(), 9u);
            }
            if (ouverture == 0) {
                ASSERT_TRUE(store.Full());
            }
            for (int i = 0; i < store.Count(); ++i) {
                const GameRecord& r = store.Partie(i);
                ASSERT_EQ(DefautCoups(r), "") << "record " << i;
                // Player numbers in the files go up to 65535, but a number kept in the store must
                // index the player table.
                ASSERT_LT(r.Noir, players.Count()) << "record " << i;
                ASSERT_LT(r.Blanc, players.Count()) << "record " << i;
                ASSERT_LE(store.Valides(i), kCoupsRecord);
            }

            const Statistiques st = CalculeStatistiques(store, sel, game);
            // The same count through the other filter. The totals and all the text rows must
            // agree, on damaged records as on sound ones.
            const Statistiques ref = CalculeStatistiques(store, sel, game, Filtre::Reference);
            ASSERT_LE(st.total, store.Count());
            ASSERT_GE(st.lignesMontrees, 0);
            // Strictly less, because the rows shown are numbered from 1, as the loop below reads
            // them: row lignesMontrees must itself lie inside the table.
            ASSERT_LT(st.lignesMontrees, kLignesStat);
            ASSERT_EQ(st.total, ref.total);
            ASSERT_EQ(st.lignes, ref.lignes);
            for (int r = 1; r <= st.lignesMontrees; ++r) {
                const std::string& coup = st.lignes[static_cast<std::size_t>(r)][0];
                // A row may have no move in its first cell; if there is a text, it must read back
                // as a playing square.
                ASSERT_TRUE(coup.empty() || EstCase(CaseDeTexte(coup))) << coup;
            }

            const ListeParties liste = RemplitListe(store, players, tournaments, sel, game);
            ASSERT_LE(liste.records.size(), static_cast<std::size_t>(kLignesListe));
            ASSERT_EQ(liste.records.size(), liste.lignes.size());
            for (std::size_t k = 0; k < liste.records.size(); ++k) {
                ASSERT_GE(liste.records[k], 0);
                ASSERT_LT(liste.records[k], store.Count());
                // The tournament table is empty, so the first column must fall back to the unknown
                // name, whatever number the record holds.
                ASSERT_EQ(liste.lignes[k][0], kNomInconnu);
            }
            for (std::size_t k = 0; k < liste.records.size() && k < 3; ++k) {
                // Works on a copy, since choosing a record changes the game and `game` serves
                // again for the next record and for the export.
                CurrentGame choisie = game;
                ChoisitPartie(choisie, store.Partie(liste.records[k]), liste.symetrie, players);
                ASSERT_EQ(DefautPartie(choisie), "");
                // The forward command replays the whole continuation.
                for (int pas = 0; pas < kMaxCoups && choisie.moveCount < choisie.referenceLength; ++pas) {
                    // A damaged continuation may hold a move that cannot be played. The count then
                    // stays where it was and the loop must leave; kMaxCoups bounds it in any case.
                    const int avant = choisie.moveCount;
                    choisie.Avance();
                    if (choisie.moveCount == avant) break;
                }
                ASSERT_EQ(DefautPartie(choisie), "");
            }

            // Two sets of options that differ in all three values, each run on the same store,
            // selection and game.
            for (const OptionsExport& options : {OptionsExport{2, 3, false}, OptionsExport{3, 4, true}}) {
                const std::string texte = ExporteAscii({store, players, tournaments}, sel, game, options);
                // Without two moves every game passes.
                ASSERT_TRUE(game.moveCount >= 2 || store.Count() == 0 || !texte.empty());
            }
        }
    }
}

// Book files of lines 0..300 characters long holding any byte, beside
// sound lines and lines damaged in one place; then the book asked for its
// move in games of every length it answers and beyond.
TEST(BadFiles, BookFileOfAnyBytesGivesSquaresOnly) {
    TempFolder folder;
    Rng rng(4);

    // Lines in the stored orientation (first move F5), from the second move on.
    std::vector<std::vector<std::uint8_t>> sains;
    for (std::uint32_t seed = 0; sains.size() < 8; ++seed) {
        const std::vector<std::uint8_t> e = PartieAuHasard(seed, 45);
        // Keeps only games of 45 entries or more without a pass, trying further seeds until eight
        // are found. A 0 among the entries would not be a square, and the games are later asked
        // for up to 42 moves.
        if (e.size() < 45 || std::count(e.begin(), e.end(), 0) > 0) continue;
        // The four possible first moves are 56 (F5), 65 (E6), 34 (D3) and 43 (C4), the tens being
        // the row. `s` names the turn that brings the first move onto F5; F5 itself needs none.
        const int s = e[0] == 65 ? 1 : e[0] == 34 ? 2 : e[0] == 43 ? 3 : 0;
        std::vector<std::uint8_t> t;
        // The whole game is turned by the same symmetry, so it remains a legal game, now starting
        // with F5.
        for (std::uint8_t m : e) t.push_back(static_cast<std::uint8_t>(CaseSym(m, s)));
        sains.push_back(t);
    }
    const auto texte = [](const std::vector<std::uint8_t>& e) {
        // Leaves out the first move, which every stored line takes for granted: a game F5F6E6 is
        // written F6E6.
        return TexteEntrees(std::vector<std::uint8_t>(e.begin() + 1, e.end()));
    };

    std::vector<std::string> lignes;
    for (const auto& e : sains) {
        const std::string t = texte(e);
        // A cut at any length, so also in the middle of a square's two characters, or down to
        // nothing.
        lignes.push_back(t.substr(0, rng() % t.size()));
        std::string abimee = t;
        // One character replaced by any byte, which may be a line end or an end-of-file mark.
        abimee[rng() % abimee.size()] = Hasard(rng);
        lignes.push_back(abimee);
        std::string minuscules = t;
        for (char& c : minuscules) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        lignes.push_back(minuscules);
    }
    for (std::size_t len = 0; len <= 300; ++len) {
        // For each length, one line of plain noise and one made mostly of squares.
        lignes.push_back(Octets(rng, len));
        std::string paires;
        while (paires.size() < len) paires += rng() % 8 ? TexteCase(11 + rng() % 78) : std::string(1, Hasard(rng));
        // The codes run from 11 to 88 and so include some that are no square. One draw in eight
        // adds a single character instead, which shifts the pairing of all that follows; the cut
        // then makes the length exact.
        lignes.push_back(paires.substr(0, len));
    }
    // A line starting with a semicolon and a line of one character: neither may count as a book
    // line.
    lignes.push_back(";" + texte(sains[0]));
    lignes.push_back("F");
    std::shuffle(lignes.begin(), lignes.end(), rng);
    // Added after the shuffle, so that the last line of the file is known; its arrival below
    // proves that nothing before it stopped the reading.
    for (const auto& e : sains) lignes.push_back(texte(e));

    // Every line alone, with its bytes 0 and 26, then all of them together without.
    for (const std::string& l : lignes)
        for (const std::string& lue : DecoupeLignes(l + FinDeLigne(rng) + l)) {
            // Lines of up to 300 characters went in, so the limit is put to the test as well as
            // the splitting.
            ASSERT_LE(lue.size(), kLongueurLigne);
            ASSERT_EQ(lue.find_first_of(std::string("\r\n\x1A\0", 4)), std::string::npos);
        }
    std::string bytes;
    // The bytes 0 and 26 are taken out first, since a single one would hide all the lines after
    // it.
    for (const std::string& l : lignes) bytes += SansFin(l) + FinDeLigne(rng);
    const std::vector<std::string> lues = DecoupeLignes(bytes);
    // At least as many, not exactly: a random line may hold line ends of its own and so be read as
    // several.
    ASSERT_GE(lues.size(), lignes.size());
    ASSERT_EQ(lues.back(), texte(sains.back()));
    // The lines the book must keep: two characters or more and no leading semicolon. Whether their
    // characters name squares plays no part in the count.
    const std::size_t utiles = static_cast<std::size_t>(
        std::count_if(lues.begin(), lues.end(), [](const std::string& l) { return l.size() >= 2 && l[0] != ';'; }));

    const FileNames files(folder.Executable());
    folder.Write("velk.BIB", bytes);
    // Starts with an entry of its own, which the exact size checked after loading does not allow
    // to remain.
    ListeBiblio liste{"stale"};
    BiblioCharge(files.FicNom("BIB"), liste);
    ASSERT_EQ(liste.size(), utiles);
    for (const std::string& l : liste) {
        // A book entry holds one character per square where the text has two, so it can be at most
        // half as long as the longest line.
        ASSERT_LE(l.size(), kLongueurLigne / 2);
        // The characters are square codes and not letters. The cast keeps a byte above 127 from
        // turning negative before the test.
        for (char c : l) ASSERT_TRUE(EstCase(static_cast<unsigned char>(c))) << static_cast<int>(c);
    }

    // A generator of its own for the choice among book moves, separate from the one that made the
    // file.
    Rng tirage(44);
    for (const auto& e : sains) {
        const std::string t = TexteEntrees(e);
        for (std::size_t m = 0; m <= 42; ++m) {
            const CurrentGame g = Partie(e, m);
            const Square s = CoupBiblio(g, liste, tirage);
            ASSERT_TRUE(CaseOuPasse(s)) << t << " after " << m << ": " << s;
            // Past this number of moves the book must be silent, even though the game's own line
            // is in the list and goes on.
            if (m > static_cast<std::size_t>(kDerniereEntreeBiblio)) {
                ASSERT_EQ(s, 0);
            } else if (m < 4 || !t.starts_with("F5F6E6D6")) {
                // The game's own line is in the book; a key turned in the
                // diagonal after its fourth move matches lines turned so.
                EXPECT_NE(s, 0) << t << " after " << m;
            }
        }
    }

    // Reading stops at a byte 0 or 26: the lines after it are not there.
    for (const char fin : {'\0', '\x1A'}) {
        // Two sound lines stand before the mark and one after it, so a reader that went past it
        // would give 3.
        const std::string cut =
            texte(sains[1]) + "\r\n" + texte(sains[2]) + "\r\n" + std::string(1, fin) + texte(sains[3]) + "\r\n";
        folder.Write("velk.BIB", cut);
        BiblioCharge(files.FicNom("BIB"), liste);
        EXPECT_EQ(liste.size(), 2u);
    }
}

// Collection lines of every length 0..120 and every extreme character in
// every field: each read, replayed on the board, written back and read
// again; then whole collection files of such lines read, picked and
// written back.
TEST(BadFiles, CollectionLinesOfAnyLengthAndCharacterReplayOnTheBoard) {
    Rng rng(5);
    std::vector<std::string> sains;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const std::vector<std::uint8_t> e = PartieAuHasard(seed);
        // Seed 1 plays its whole game, seed 2 half and seed 3 a third: of 60 entries, 60, 30 and
        // 20.
        CurrentGame g = Partie(e, e.size() / seed);
        Settings s;
        // 30, 60 and 90, so the three sound lines also differ in a setting.
        s.FixCp = static_cast<std::int16_t>(seed * 30);
        sains.push_back(StkLigne(g, s) + "Partie " + std::to_string(seed));
    }
    std::vector<std::string> lignes;
    for (std::size_t len = 0; len <= 120; ++len) {
        // Every extreme byte around the end of the fields, a third of them elsewhere.
        for (std::size_t k = 0; k < std::size(kExtremes); ++k)
            if ((len >= 75 && len <= 80) || (k + len) % 3 == 0)
                lignes.push_back(std::string(len, static_cast<char>(kExtremes[k])));
        lignes.push_back(Octets(rng, len));
        // A sound line cut at `len`, or filled up to it with noise when it is too short.
        std::string t = sains[len % sains.size()].substr(0, len);
        while (t.size() < len) t += Hasard(rng);
        lignes.push_back(t);
    }
    // Puts each extreme byte at each place of the fields and at the first two of the title behind
    // them. The three sound lines take turns as the base.
    for (std::size_t p = 0; p < kLongueurEntree + 2; ++p)
        for (const std::uint8_t v : kExtremes) {
            std::string t = sains[p % sains.size()];
            t[p] = static_cast<char>(v);
            lignes.push_back(t);
        }

    Rng tirage(55);
    // An empty book: asking it for a move must still give a valid answer for a damaged game.
    const ListeBiblio sansLivre;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const std::string& line = lignes[i];
        SCOPED_TRACE("line " + std::to_string(i) + " of " + std::to_string(line.size()) + " characters");
        CurrentGame g;
        g.NouvPartie(25);
        Settings s;
        const bool lu = StkLit(line, g, s);
        // Only the length decides whether a line is read. Bad characters do not refuse it; they
        // have to be brought into range, as the checks below demand.
        ASSERT_EQ(lu, line.size() >= kLongueurEntree);
        if (!lu) {
            // A line that is too short must leave the game as NouvPartie made it, not partly
            // filled.
            ASSERT_EQ(g.startPosition, CurrentGame().startPosition);
            ASSERT_EQ(g.moveCount, 0);
        }
        ASSERT_EQ(DefautSettings(s), "");
        ASSERT_EQ(DefautPartie(g), "");
        // Replays the moves read onto the board. The game has to hold its rules both before and
        // after, since the line may contain moves the position does not allow.
        g.PartRestore();
        ASSERT_EQ(DefautPartie(g), "");
        // One line in the list for each move still counted, so the list and the count cannot drift
        // apart.
        ASSERT_EQ(g.moveListBox.lines.size(), static_cast<std::size_t>(g.moveCount));
        ASSERT_TRUE(CaseOuPasse(CoupBiblio(g, sansLivre, tirage)));

        const std::string back = StkLigne(g, s);
        ASSERT_EQ(back.size(), kLongueurEntree);
        // Nothing below 32 may be written: a line end, a 0 or a 26 inside the fields would split
        // the line or end the file at the next read.
        for (char c : back) ASSERT_GE(static_cast<unsigned char>(c), 32) << back;
        CurrentGame again;
        Settings s2;
        // The fields alone have the full length; the T is a title after them and must not disturb
        // the reading.
        ASSERT_TRUE(StkLit(back + "T", again, s2));
        ASSERT_EQ(again.startPosition, g.startPosition);
        ASSERT_EQ(again.startColour, g.startColour);
        ASSERT_EQ(again.moveCount, g.moveCount);
        for (int n = 1; n <= g.moveCount; ++n)
            ASSERT_EQ(again.moves[static_cast<std::size_t>(n)], g.moves[static_cast<std::size_t>(n)]) << n;
        ASSERT_EQ(again.suggested, g.suggested);
        ASSERT_EQ(again.standardStart, g.standardStart);
        // The time is written as a part of up to 223 and a part of up to 99. With the offset of 32
        // used in these lines, 223 gives 255, the top of a byte. A time of 30000 thus comes back
        // as 22399, and a negative one as 0.
        ASSERT_EQ(again.tempsRestant, std::clamp<int>(g.tempsRestant, 0, 223 * 100 + 99));
        // The disc counts, written from the board and read by nothing.
        ASSERT_EQ(back[71], ' ' + CompteCouleur(g.board, kNoir));
        // Both counts are shifted by 32 to stay printable: 2 discs give the character 34, and a
        // full board of 64 gives 96.
        ASSERT_EQ(back[72], ' ' + CompteCouleur(g.board, kBlanc));
        ASSERT_EQ(s2.FixCp, s.FixCp);
        ASSERT_EQ(s2.FixTot, s.FixTot);
        ASSERT_EQ(s2.Jeu, s.Jeu);
        ASSERT_EQ(s2.TypNiv, s.TypNiv);
        ASSERT_EQ(s2.TypJeu, s.TypJeu);
    }

    // The same lines as files: line ends of every kind split them, a 0 or
    // 26 ends the file.
    TempFolder folder;
    const FileNames files(folder.Executable());
    ScriptedMessages messages;
    // Mixes short, long and damaged lines, so each file of 700 holds some of several kinds.
    std::shuffle(lignes.begin(), lignes.end(), rng);
    for (std::size_t from = 0; from < lignes.size(); from += 700) {
        std::string bytes;
        for (std::size_t i = from; i < lignes.size() && i < from + 700; ++i)
            bytes += SansFin(lignes[i]) + FinDeLigne(rng);
        // A sound line stands after the end mark; if it turned up in the list, the reader would
        // have gone too far.
        bytes += std::string(1, from % 2 ? '\0' : '\x1A') + sains[0] + "\r\n";
        folder.Write("velk.STK", bytes);
        ListeCollection liste;
        std::vector<std::string> titres;
        ASSERT_TRUE(ChargeCollection(files, liste, titres, TextesFrancais(), messages));
        // The 3 stands for the end mark and the final "\r\n", so what is compared is the text
        // before the mark.
        ASSERT_EQ(liste, DecoupeLignes(bytes.substr(0, bytes.size() - sains[0].size() - 3)));
        ASSERT_EQ(titres.size(), liste.size());
        for (const std::string& t : titres) ASSERT_LE(t.size(), kLongueurTitreLu);
        for (int i = 0; i < static_cast<int>(liste.size()); ++i) {
            CurrentGame g;
            Settings s;
            // The lines may differ from those made above, since a line end inside one has split
            // it; the rule on length is therefore applied to what was read.
            ASSERT_EQ(LitEntree(liste, i, g, s), liste[static_cast<std::size_t>(i)].size() >= kLongueurEntree);
            ASSERT_EQ(DefautPartie(g), "") << "entry " << i;
            ASSERT_EQ(DefautSettings(s), "") << "entry " << i;
        }
        // Read only up to its 0 or 26, the file is never rewritten: that
        // would lose its end. It is said at opening and at "Ok".
        const ListeCollection avant = liste;
        // A box of its own for the refusals expected here, because `messages` must still be empty
        // at the end of the test.
        ScriptedMessages refus;
        EditionStk edition(liste, TextesFrancais());
        edition.Ouvre(files, refus);
        CurrentGame g;
        ASSERT_FALSE(edition.Ok(files, g, refus));
        // Compared byte for byte, with the line after the mark included.
        ASSERT_EQ(folder.Read("velk.STK"), bytes);
        // One message from Ouvre and one from Ok; the second is checked for its text and the
        // file's name.
        ASSERT_EQ(refus.shown.size(), 2u);
        ASSERT_EQ(refus.shown[1].text, TextesFrancais().sLecturePartielle + files.FicNom("STK"));
        edition.Ferme();
        // The lines read, written back, read as the same lines.
        ASSERT_TRUE(StkEcrit(files, avant, TextesFrancais(), messages));
        // StkEcrit has replaced the file with the lines read and nothing after them, so this read
        // must find exactly those.
        ASSERT_TRUE(ChargeCollection(files, liste, titres, TextesFrancais(), messages));
        ASSERT_EQ(liste, avant);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Settings files of giant numbers, keys without "=", odd sections and lines
// of any bytes: every value comes out reduced and every window on the
// screen; written over such a file, the values read back as written, and
// a file that is not text of lines is never written over.
TEST(BadFiles, SettingsFileOfAnyTextGivesReducedValues) {
    // The 32 bits a hexadecimal text names, negated, stay 32 bits.
    EXPECT_EQ(IniFile::ParseInteger("-$80000000"), INT32_MIN);
    // Eight hexadecimal digits are taken as 32 bits, so $FFFFFFFF is -1, and the minus sign makes
    // it 1.
    EXPECT_EQ(IniFile::ParseInteger("-$FFFFFFFF"), 1);
    EXPECT_EQ(IniFile::ParseInteger("-2147483648"), INT32_MIN);
    // In decimal the range is that of a signed number: one above INT32_MAX is refused, although
    // $80000000 names the same bits.
    EXPECT_EQ(IniFile::ParseInteger("2147483648"), std::nullopt);
    // Nine digits no longer fit in 32 bits, so nothing is given instead of a truncated number.
    EXPECT_EQ(IniFile::ParseInteger("$100000000"), std::nullopt);
    EXPECT_EQ(IniFile::ParseInteger(std::string(300, '9')), std::nullopt);

    // The last three repeat known keys in another case or with spaces around them.
    static const char* const kCles[] = {"Bavard", "Bip",    "Jeu",    "Aide",    "Suggest",  "FixCp",
                                        "FixTot", "TypNiv", "TypJeu", "Couleur", "Langue",   "PRIN",
                                        "EVAL",   "STAT",   "LIST",   "fixcp",   " FIXTOT ", "langue"};
    // Numbers on both sides of the 32-bit limits, signs and prefixes with nothing behind them, and
    // long strings of digits, some of them spoilt by a letter or a sign.
    static const char* const kValeurs[] = {"99999999999999999999",
                                           "2147483647",
                                           "2147483648",
                                           "-2147483648",
                                           "-2147483649",
                                           "4294967295",
                                           "4294967296",
                                           "0x",
                                           "0xFFFFFFFF",
                                           "$FFFFFFFF",
                                           "-$80000000",
                                           "-0x80000000",
                                           "$7FFFFFFF",
                                           "-$FFFFFFFF",
                                           "+",
                                           "-",
                                           "",
                                           "abc",
                                           "1e5",
                                           " 12 ",
                                           "0x1E",
                                           "-5",
                                           "-7",
                                           "-1",
                                           "150",
                                           "$",
                                           "--1",
                                           "0x0x1",
                                           "0106010106330463",
                                           "9999999999999999",
                                           "0000000000000000",
                                           "00000000",
                                           "01060101063304631234",
                                           "0106O10106330463",
                                           "-106010106330463"};
    // The two section names in other cases, with spaces, with a bracket missing or doubled, and
    // with text after the bracket.
    static const char* const kSections[] = {"[CONFIG]",     "[config]", "[ CONFIG ]", "[ECRANS]",   "[ecrans]",
                                            "[CONFIG",      "CONFIG]",  "[]",         "[[CONFIG]]", "[CONFIG]x=1",
                                            "[ECRANS] ; x", "[",        "]"};

    TempFolder folder;
    const FileNames files(folder.Executable());
    ScriptedMessages messages;
    const ScreenSize screen{1024, 768};
    Rng rng(6);
    for (int fichier = 0; fichier < 250; ++fichier) {
        std::string bytes;
        const int n = 3 + static_cast<int>(rng() % 40);
        for (int k = 0; k < n; ++k) {
            const std::string cle = kCles[rng() % std::size(kCles)];
            std::string valeur = kValeurs[rng() % std::size(kValeurs)];
            // One value in six becomes a run of up to 300 digits, possibly none at all.
            if (rng() % 6 == 0) {
                valeur.clear();
                const std::size_t len = rng() % 301;
                while (valeur.size() < len) valeur += static_cast<char>('0' + rng() % 10);
            }
            // Five of the seven draws make an odd line and the other two a regular key=value, so a
            // file mixes settings that can be read with lines that cannot.
            switch (rng() % 7) {
                case 0: bytes += kSections[rng() % std::size(kSections)]; break;
                case 1: bytes += cle + " " + valeur; break;  // no "="
                case 2: bytes += "=" + valeur; break;
                case 3: bytes += cle + "==" + valeur; break;
                case 4: bytes += Octets(rng, rng() % 301); break;
                default: bytes += cle + "=" + valeur; break;
            }
            bytes += FinDeLigne(rng);
        }
        folder.Write("velk.INI", bytes);

        Settings s;
        // New windows for each file, at 0, 0 and with these sizes; a file that says nothing usable
        // must still leave them valid.
        Fenetre prin(633, 463), eval(400, 300), stat(500, 350), list(600, 460);
        const RememberedWindows fenetres{&prin, &eval, &stat, &list};
        LitConfig(s, files, fenetres, screen);
        ASSERT_EQ(DefautSettings(s), "") << "file " << fichier;
        for (const Fenetre* w : {&prin, &eval, &stat, &list}) {
            ASSERT_GE(w->l, 0) << "file " << fichier;
            ASSERT_LT(w->l, screen.width) << "file " << fichier;
            // The top may be -1, one above the screen, whereas the left edge may not go below 0.
            ASSERT_GE(w->t, -1) << "file " << fichier;
            ASSERT_LT(w->t, screen.height) << "file " << fichier;
            ASSERT_GE(w->w, 1) << "file " << fichier;
            ASSERT_GE(w->h, 1) << "file " << fichier;
        }
        // The main window may be made smaller by a file but never larger than it was.
        ASSERT_LE(prin.w, 633);
        ASSERT_LE(prin.h, 463);

        // Each write replaces the file: a few files are enough here.
        if (fichier % 12 != 0) continue;
        Settings ecrit;
        // From here on, the values written are drawn inside the ranges DefautSettings accepts, so
        // any difference after the read comes from the writing or the reading.
        ecrit.Bavard = rng() % 2;
        ecrit.Bip = rng() % 2;
        ecrit.Jeu = rng() % 2;
        ecrit.Aide = rng() % 2;
        ecrit.Suggest = rng() % 2;
        ecrit.FixCp = static_cast<std::int16_t>(rng() % 100);
        ecrit.FixTot = static_cast<std::int16_t>(rng() % 100);
        ecrit.TypNiv = static_cast<std::uint8_t>(rng() % 3);
        ecrit.TypJeu = static_cast<std::uint8_t>(rng() % 3);
        ecrit.Couleur = static_cast<std::uint8_t>(rng() % 6);
        ecrit.Langue = static_cast<std::uint8_t>(rng() % 3);
        // Only a file of text lines is rewritten; any other keeps its bytes.
        bool texte = bytes.find('\0') == std::string::npos;
        // A "\r" counts as a line end only with "\n" after it: "a\r\nb" is text and "a\rb" is not.
        // A byte 26 does not count against the file, so such a file too must be rewritten and read
        // back.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) texte = false;
        if (!texte) {
            ScriptedMessages refus;
            ASSERT_FALSE(EcritConfig(ecrit, files, TextesFrancais(), refus));
            // The refusal is said once, and the file must keep its bytes.
            ASSERT_EQ(refus.shown.size(), 1u);
            ASSERT_EQ(folder.Read("velk.INI"), bytes) << "file " << fichier;
            // The file is emptied after the refusal, so the write and the read below also run for
            // this round, from an empty file.
            bytes.clear();
            folder.Write("velk.INI", bytes);
        }
        ASSERT_TRUE(EcritConfig(ecrit, files, TextesFrancais(), messages));
        // Goes to the same file as the settings just written, and both are read back only
        // afterwards: the second write has to keep what the first one put there.
        ASSERT_TRUE(EcritEcrans(files, fenetres, TextesFrancais(), messages));
        Settings relu;
        // The same starting sizes as the first four windows, but none of their places, so equal
        // bounds below can only come from the file.
        Fenetre prin2(633, 463), eval2(400, 300), stat2(500, 350), list2(600, 460);
        LitConfig(relu, files, {&prin2, &eval2, &stat2, &list2}, screen);
        EXPECT_EQ(relu.Bavard, ecrit.Bavard);
        EXPECT_EQ(relu.Bip, ecrit.Bip);
        EXPECT_EQ(relu.Jeu, ecrit.Jeu);
        EXPECT_EQ(relu.Aide, ecrit.Aide);
        EXPECT_EQ(relu.Suggest, ecrit.Suggest);
        EXPECT_EQ(relu.FixCp, ecrit.FixCp);
        EXPECT_EQ(relu.FixTot, ecrit.FixTot);
        EXPECT_EQ(relu.TypNiv, ecrit.TypNiv);
        EXPECT_EQ(relu.TypJeu, ecrit.TypJeu);
        EXPECT_EQ(relu.Couleur, ecrit.Couleur);
        EXPECT_EQ(relu.Langue, ecrit.Langue);
        const std::array<std::pair<const Fenetre*, const Fenetre*>, 4> paires = {
            {{&prin, &prin2}, {&eval, &eval2}, {&stat, &stat2}, {&list, &list2}}};
        for (const auto& [a, b] : paires) {
            EXPECT_EQ(b->l, a->l) << "file " << fichier;
            // A top of -1 is accepted when read but comes back as 0 after being written; every
            // other bound must return unchanged.
            EXPECT_EQ(b->t, std::max(a->t, 0)) << "file " << fichier;
            EXPECT_EQ(b->w, a->w) << "file " << fichier;
            EXPECT_EQ(b->h, a->h) << "file " << fichier;
        }
    }
    // The accepted writes must not have shown any box; the refused ones went to `refus`.
    EXPECT_TRUE(messages.shown.empty());
}
