// Loading the archive's games into the store: the years read, the filters
// of tournaments, players and opening, the store filling up; and how a spin
// pair's text becomes its value.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <random>

#include "core/Notation.h"
#include "database/LoadFilter.h"
#include "shell/Settings.h"
#include "shell/SpinPair.h"
#include "support/ArchiveWriter.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Fixture for loads from real files in a temporary folder: names go through Noms, games through
// the writer, then Charge runs ChargeParties into the store and notes the years shown.
class Load : public ::testing::Test {
protected:
    Load() : files(folder.Executable()) {
        // The store needs its room before a load, since one without room takes no game. The new
        // game gives the opening filter an empty move list.
        store.Reserve();
        game.NouvPartie(0);
    }

    // The names are written to files and read back, so their numbers in the tables are their
    // places in these lists, from 0.
    void Noms(const std::vector<std::string>& trn, const std::vector<std::string>& jou) {
        writer.Tournois(trn);
        writer.Joueurs(jou);
        LitNoms(tournaments, files, "TRN", kLongueurTournoi);
        LitNoms(players, files, "JOU", kLongueurJoueur);
    }

    void Joue(const std::string& moves) {
        // Two characters make a move; a single one left at the end is ignored.
        for (std::size_t i = 0; i + 1 < moves.size(); i += 2)
            ASSERT_TRUE(game.JoueCoupPartie(CaseDeTexte(moves.substr(i, 2)))) << moves;
    }

    int Charge(const std::vector<std::string>& tournois = {}) {
        // Cleared first, so annees holds the years of the last load only. The callback gets each
        // year as ChargeParties shows it.
        annees.clear();
        return ChargeParties({files, store, players, tournaments}, sel, game, tournois,
                             [this](int a) { annees.push_back(a); });
    }

    std::vector<GameRecord> Stored() const {
        std::vector<GameRecord> v;
        for (int i = 0; i < store.Count(); ++i) v.push_back(store.Partie(i));
        return v;
    }

    // Members are built in the order they are declared: the folder comes first because the writer
    // and the file names are made from it.
    TempFolder folder;
    ArchiveWriter writer{folder};
    FileNames files;
    GameStore store;
    NameTable players;
    NameTable tournaments;
    Selection sel;
    CurrentGame game;
    std::vector<int> annees;
};

TEST_F(Load, ReadsEveryYearOfTheRangeWithTheYearOfItsHeader) {
    Noms({"T"}, {"?", "A", "B"});
    // 1989 and 1997 lie just outside the range. The counts 0 and -5 in the headers of 1991 and
    // 1993 must both read as no games, though a game follows in each file.
    writer.Annee(1989, {{"F5", 0, 1, 2}});
    writer.Annee(1990, {{"F5D6", 0, 1, 2}, {"F5F6", 0, 2, 1}});
    writer.Annee(1991, {{"F5"}}, YearOptions().Nb(0));
    writer.Annee(1993, {{"F5"}}, YearOptions().Nb(-5));
    // The header disagrees with the file's name: the name decides whether the year is in the
    // range, the header gives the year shown and stored.
    writer.Annee(1995, {{"F5F4", 0, 1, 1, 40, 41}}, YearOptions().Annee(1996));
    writer.Annee(1997, {{"F5"}});
    sel.premiereAnnee = 1990;
    sel.derniereAnnee = 1995;

    EXPECT_EQ(Charge(), 3);
    // Missing years are skipped; an empty file still shows its year.
    EXPECT_EQ(annees, (std::vector<int>{1990, 1991, 1993, 1996}));
    const std::vector<GameRecord> s = Stored();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].Annee, 1990);
    EXPECT_EQ(s[0].Coups[1], CaseDeTexte("D6"));
    EXPECT_EQ(s[1].Annee, 1990);
    EXPECT_EQ(s[1].Noir, 2);
    EXPECT_EQ(s[2].Annee, 1996);
    EXPECT_EQ(s[2].ScoreReel, 40);
    EXPECT_EQ(s[2].ScoreTheo, 41);

    // A new load starts from an empty store, even when it keeps nothing.
    sel.premiereAnnee = 2000;
    sel.derniereAnnee = 2079;
    EXPECT_EQ(Charge(), 0);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_TRUE(annees.empty());
}

TEST_F(Load, ChosenTournamentsOrEveryTournamentWhenNone) {
    // "Open" twice: the name stands for its first number only.
    Noms({"Open", "Masters", "Coupe", "open"}, {"?"});
    writer.Annee(2000, {{"F5", 0}, {"F5", 1}, {"F5", 2}, {"F5", 3}, {"F5", 9}, {"F5", 1}});

    // Names are compared without regard to case, and the kept games stay in file order whatever
    // the order of the choice. A name not in the table keeps no game, unlike an empty choice,
    // which keeps them all.
    const struct {
        std::vector<std::string> choix;
        std::vector<int> tournois;
    } cases[] = {
        {{}, {0, 1, 2, 3, 9, 1}},  // a number outside the table is kept as it is
        {{"Masters"}, {1, 1}},    {{"Coupe", "Masters"}, {1, 2, 1}}, {{"OPEN"}, {0}}, {{"Inconnu"}, {}},
    };
    for (const auto& c : cases) {
        Charge(c.choix);
        std::vector<int> got;
        for (const GameRecord& r : Stored()) got.push_back(r.Tournoi);
        EXPECT_EQ(got, c.tournois) << (c.choix.empty() ? "none" : c.choix.front());
    }
}

TEST_F(Load, PlayerFilterOnlyWithItsFlag) {
    Noms({"T"}, {"?", "Alice", "Bob", "Carl"});
    // Player 7 is not in the table: it is tested as 7 and stored as 0.
    writer.Annee(2000, {{"F5", 0, 1, 2}, {"F5", 0, 2, 1}, {"F5", 0, 3, 2}, {"F5", 0, 7, 1}, {"F5", 0, 2, 7}});

    // One player alone is matched in his own colour: 1 as black keeps 1-2 but not 2-1. Two players
    // chosen are matched as a pair, in either colour. 0 means no choice on that side, so the flag
    // with two zeros filters nothing.
    const struct {
        bool flag;
        std::int16_t noir, blanc;
        std::vector<std::pair<int, int>> kept;
    } cases[] = {
        {false, 1, 0, {{1, 2}, {2, 1}, {3, 2}, {0, 1}, {2, 0}}},
        {true, 0, 0, {{1, 2}, {2, 1}, {3, 2}, {0, 1}, {2, 0}}},
        {true, 1, 0, {{1, 2}}},
        {true, 1, 2, {{1, 2}, {2, 1}}},
        {true, 7, 0, {{0, 1}}},
        {true, 0, 7, {{2, 0}}},
    };
    for (const auto& c : cases) {
        sel.filtreJoueurs = c.flag;
        sel.noirChoisi = c.noir;
        sel.blancChoisi = c.blanc;
        Charge();
        std::vector<std::pair<int, int>> got;
        for (const GameRecord& r : Stored()) got.emplace_back(r.Noir, r.Blanc);
        EXPECT_EQ(got, c.kept) << c.flag << " " << c.noir << "-" << c.blanc;
    }
}

TEST_F(Load, OpeningLengthFollowsTheGameAndIsCutToItsMoveCount) {
    Noms({"T"}, {"?"});
    writer.Annee(2000, {{"F5D6C3D3C4F4C5"}, {"F5F6E6F4"}, {"F5D6C5F4"}, {"F5D6C3D3C4F4"}});

    // Length 2 keeps the three games that begin F5 D6, length 3 the two that go on with C3. A
    // length of 15 is cut to the 6 moves played, and the cut value is written back to the
    // selection. With no move played it becomes 0, which keeps everything.
    const struct {
        std::string moves;
        bool standard;
        std::int16_t length;
        int kept;
        std::int16_t lengthAfter;
    } cases[] = {
        {"F5D6C3D3C4F4", true, 0, 4, 0},
        {"F5D6C3D3C4F4", true, 1, 4, 1},
        {"F5D6C3D3C4F4", true, 2, 3, 2},
        {"F5D6C3D3C4F4", true, 3, 2, 3},
        {"F5D6C3D3C4F4", true, 15, 2, 6},
        {"E6F4E3F6", true, 2, 3, 2},  // the same games seen in a mirror
        {"", true, 15, 4, 0},
        {"F5D6C3D3C4F4", false, 6, 4, 6},  // no key without the standard start
    };
    for (const auto& c : cases) {
        game.NouvPartie(0);
        Joue(c.moves);
        game.standardStart = c.standard;
        // Set again for each case, because the load before may have shortened it.
        sel.longueurOuverture = c.length;
        EXPECT_EQ(Charge(), c.kept) << c.moves << " " << c.length;
        EXPECT_EQ(sel.longueurOuverture, c.lengthAfter) << c.moves << " " << c.length;
    }
}

TEST_F(Load, StopsWhenTheStoreIsFull) {
    Noms({"T"}, {"?"});
    std::vector<ArchiveGame> a(300, {"F5", 0});
    std::vector<ArchiveGame> b(300, {"F5", 1});
    writer.Annee(1990, a);
    writer.Annee(1991, b);
    writer.Annee(1992, {{"F5", 2}});

    GameStore small;
    // 400 places: the 300 games of 1990 fit, and 1991 can add only its first 100.
    ASSERT_EQ(small.Reserve(1), 400);
    annees.clear();
    // Starts at a value that is no result, so the checks below show that the load has set it.
    int arret = -1;
    const int n = ChargeParties(
        {files, small, players, tournaments}, sel, game, {}, [this](int y) { annees.push_back(y); }, &arret);
    EXPECT_EQ(n, 400);
    EXPECT_EQ(arret, 1991) << "the load was cut short in 1991";
    EXPECT_EQ(small.Count(), 400);
    // A full store reads no further year: its year is never shown.
    EXPECT_EQ(annees, (std::vector<int>{1990, 1991}));
    EXPECT_EQ(small.Partie(299).Tournoi, 0);
    EXPECT_EQ(small.Partie(300).Tournoi, 1);
    EXPECT_EQ(small.Partie(399).Tournoi, 1);

    // Filled by the last game of the last year: nothing was left out.
    sel.derniereAnnee = 1991;
    // 300 and 100 games fill the 400 places exactly. The range now ends in 1991, so no game is
    // refused and arret goes from 1991 back to 0: a full store alone does not mean a load cut
    // short.
    writer.Annee(1991, std::vector<ArchiveGame>(100, {"F5", 1}));
    EXPECT_EQ(ChargeParties({files, small, players, tournaments}, sel, game, {}, {}, &arret), 400);
    EXPECT_EQ(arret, 0);

    // Nothing was reserved, so the store counts as full from the start and not even the first year
    // is shown.
    GameStore none;
    annees.clear();
    EXPECT_EQ(ChargeParties({files, none, players, tournaments}, sel, game, {}, [this](int y) { annees.push_back(y); }),
              0);
    EXPECT_TRUE(annees.empty());
}

// Names are Windows-1252 bytes: \xC9 and \xE9 are the capital and the small accented E. Case is
// ignored for A to Z only, so these two stay different in filter, order and comparison.
TEST(LoadNames, FilterFoldsOnlyTheLettersAToZ) {
    NameTable t;
    for (const char* n : {"Open de Paris", "PARIS Masters", "Coupe \xC9t\xE9", "coupe \xE9t\xE9", "Zurich"}) t.Add(n);
    EXPECT_EQ(NomsContenant(t, "paris"), (std::vector<std::string>{"Open de Paris", "PARIS Masters"}));
    EXPECT_EQ(NomsContenant(t, "\xE9t\xE9"), (std::vector<std::string>{"coupe \xE9t\xE9"}));
    // An empty filter text keeps all the names; a text longer than the name, like "Zurich!", finds
    // none.
    EXPECT_EQ(NomsContenant(t, "").size(), 5u);
    EXPECT_TRUE(NomsContenant(t, "xyz").empty());
    EXPECT_TRUE(NomsContenant(t, "Zurich!").empty());

    // Compared byte by byte, 'B' would come before 'a'; with the case folded, apple comes first.
    EXPECT_TRUE(AvantDansListe("apple", "Banana"));
    EXPECT_TRUE(AvantDansListe("Open", "open"));  // same letters: byte order decides
    EXPECT_FALSE(AvantDansListe("open", "Open"));
    EXPECT_TRUE(AvantDansListe("Paris", "Paris 2"));
    EXPECT_TRUE(MemeNom("Open DE paris", "OPEN de Paris"));
    EXPECT_FALSE(MemeNom("\xC9t\xE9", "\xE9t\xE9"));
}

// The list's order and filter, worked out once for a whole table, give what
// sorting the names found one by one gives: names alike past their first 8
// letters, alike but for case or accents, repeated, and prefixes of others.
TEST(LoadNames, OrderOfTheWholeTableIsTheSortedListsOrder) {
    // A fixed seed gives the same 3000 names in every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const std::string lettres = "aAbB \xE9\xC9z";
    NameTable t;
    for (int i = 0; i < 3000; ++i) {
        // The twelve characters put before every third name make their first 8 alike, so the order
        // of these names is decided later in the text. Up to five letters drawn from eight
        // characters give many repeats and prefixes.
        std::string n = (i % 3 == 0) ? "Championnat " : "";
        for (std::uint32_t k = rng() % 6; k > 0; --k) n += lettres[rng() % lettres.size()];
        t.Add(n);
    }
    std::vector<int> attendu(static_cast<std::size_t>(t.Count()));
    std::iota(attendu.begin(), attendu.end(), 0);
    // Names that are the same byte for byte keep their table order. With a sort that is not stable
    // the expected order would not be unique and the comparison could fail by chance.
    std::stable_sort(attendu.begin(), attendu.end(),
                     [&t](int a, int b) { return AvantDansListe(t.Name(a), t.Name(b)); });
    const std::vector<int> ordre = OrdreDeListe(t);
    ASSERT_EQ(ordre, attendu);

    for (const std::string texte : {"", "a", "Ab", "CHAMPIONNAT B", "\xE9", "\xC9z", "zzzzzzz"}) {
        std::vector<std::string> trouves;
        // The places are positions in ordre and not table numbers, so each goes through ordre to
        // reach its name.
        for (const int p : PlacesContenant(t, ordre, texte))
            trouves.push_back(t.Name(ordre[static_cast<std::size_t>(p)]));
        // The slow way to the same result: filter the names one by one, then sort them. "zzzzzzz"
        // is longer than the letters drawn, so both lists must be empty there.
        std::vector<std::string> tries = NomsContenant(t, texte);
        std::stable_sort(tries.begin(), tries.end(), AvantDansListe);
        EXPECT_EQ(trouves, tries) << texte;
    }
}

TEST(SpinPair, TextBecomesTheBarValue) {
    // A number outside the range is moved to the nearer end: 2100 gives 2079 and -3 gives 0. An
    // empty text gives the minimum. Text that is no integer has no value, and neither has
    // 99999999999, which is too large for an int and so is not brought down to 15.
    const struct {
        const char* text;
        int min, max;
        std::optional<int> value;
    } cases[] = {
        {"2100", 1980, 2079, 2079},
        {"", 1980, 2079, 1980},
        {"1995", 1980, 2079, 1995},
        {"0", 1980, 2079, 1980},
        {"07", 0, 15, 7},
        {"-3", 0, 15, 0},
        {" 12", 0, 15, 12},
        {"abc", 0, 15, std::nullopt},
        {"12a", 0, 15, std::nullopt},
        {"-", 0, 15, std::nullopt},
        {"99999999999", 0, 15, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ValeurTexte(c.text, c.min, c.max), c.value) << "'" << c.text << "'";
    // The message quotes the text as typed.
    EXPECT_EQ(TexteNonEntier("abc"), "'abc' is not a valid integer value");
}

}  // namespace
