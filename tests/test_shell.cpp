// The shell's models: the thinking clock, and the start-up and shutdown work
// on the application object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Game.h"
#include "core/Notation.h"
#include "shell/ConfigModel.h"
#include "shell/IniFile.h"
#include "shell/ThinkingClock.h"
#include "database/LoadFilter.h"
#include "application/Velk.h"
#include "support/ArchiveWriter.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Drives the thinking clock from a millisecond count set by hand, then runs start-up and shutdown
// on a Velk object over a temporary folder. FakeTicks hands out a function that reads its own
// count, so it must outlive the clock and is declared before it. The Startup tests write their
// files first, build a Velk on the folder and call Demarrage; some then call Fermeture and look at
// what is left in memory or on disk. Folder, messages and step counter belong to the fixture,
// which is new for each test.
struct FakeTicks {
    std::uint32_t now = 0;
    TickSource Source() {
        return [this] { return now; };
    }
};

// The seconds shown follow the elapsed time: what a tick leaves below a
// second counts at the next one.
TEST(ThinkingClock, TicksAddWholeSecondsAndCarryTheRest) {
    FakeTicks t;
    t.now = 100000;
    ThinkingClock clock;
    clock.ticks = t.Source();
    // A leftover from an earlier move, which Start must set back to 0.
    clock.SecPense = 42;
    clock.Start();
    EXPECT_EQ(clock.SecPense, 0);
    EXPECT_EQ(clock.TopPense, 100000u);

    struct Cas {
        std::uint32_t advance;
        std::int32_t seconds;
    };
    // The rest carries over: 1999 ms gives 1 s and leaves 999; 1000 more makes 1999, so 2 s with
    // 999 left; 999 more makes 1998, so 3 s with 998 left; 3002 more makes 4000, so 7 s with
    // nothing left.
    const Cas cases[] = {{1999, 1}, {1000, 2}, {999, 3}, {0, 3}, {3002, 7}};
    for (const Cas& c : cases) {
        SCOPED_TRACE(c.advance);
        t.now += c.advance;
        clock.Tick();
        EXPECT_EQ(clock.SecPense, c.seconds);
    }
    EXPECT_EQ(TexteTemps(clock.SecPense), "00:07");
    EXPECT_EQ(clock.BlinkColour(), 1) << "7 seconds: green";

    // A timer that fires a little early: 20 ticks of 999 ms are 19.98 s.
    clock.Start();
    for (int i = 0; i < 20; ++i) {
        t.now += 999;
        clock.Tick();
        // Integer division gives the whole seconds elapsed: 0 after the first tick, 1 after the
        // second (1998 ms) and 19 after the twentieth. A clock that dropped the rest would stay at
        // 0.
        EXPECT_EQ(clock.SecPense, (i + 1) * 999 / 1000) << "tick " << i + 1;
    }
}

TEST(ThinkingClock, BlinkColourStepsThroughTheSixColours) {
    ThinkingClock clock;
    for (int s = 0; s < 13; ++s) {
        clock.SecPense = s;
        EXPECT_EQ(clock.BlinkColour(), s % 6) << s;
    }
}

TEST(ThinkingClock, AnHourShowsHours) {
    FakeTicks t;
    ThinkingClock clock;
    clock.ticks = t.Source();
    clock.Start();
    // Set after Start, which would clear it. The tick must add to the value it finds.
    clock.SecPense = 3599;
    t.now += 1000;
    clock.Tick();
    EXPECT_EQ(clock.SecPense, 3600);
    EXPECT_EQ(TexteTemps(clock.SecPense), "1:00:00");
}

TEST(ThinkingClock, ABackwardTickCountsOneSecond) {
    FakeTicks t;
    t.now = 50000;
    ThinkingClock clock;
    clock.ticks = t.Source();
    clock.Start();
    // As an unsigned difference this step would be over 4 billion ms, about 49 days. It counts as
    // one second instead, and the reference moves to the new count so that later ticks measure
    // from there.
    t.now = 10000;
    clock.Tick();
    EXPECT_EQ(clock.SecPense, 1);
    EXPECT_EQ(clock.TopPense, 10000u);

    // Across the wrap of the 32-bit count the time goes on.
    t.now = 0xFFFFFC00u;  // 1024 ms before the wrap
    clock.Start();
    // 1024 ms up to the wrap and 1000 after it make 2024 ms, so 2 seconds. A smaller count alone
    // therefore does not mean that time ran backwards.
    t.now = 1000;
    clock.Tick();
    EXPECT_EQ(clock.SecPense, 2);
}

class Startup : public ::testing::Test {
protected:
    // Windows and screen stay empty here; a test that needs them adds them to the returned hooks.
    // The step function counts into the fixture.
    StartupHooks Hooks() {
        StartupHooks h;
        h.step = [this] { ++steps; };
        return h;
    }
    TempFolder folder;
    ScriptedMessages messages;
    int steps = 0;
};

TEST_F(Startup, WithoutAnyFileEverythingHasItsDefaults) {
    Velk v(folder.Executable(), messages);
    // Leftovers that start-up must clear.
    v.game.moveCount = 3;
    v.selection.noirChoisi = 5;
    v.collectionList.push_back({});
    Demarrage(v, Hooks());
    // Start-up reports five steps, with or without files to read.
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(v.bookList.empty());
    EXPECT_TRUE(v.collectionList.empty());
    EXPECT_EQ(v.players.Count(), 0);
    EXPECT_EQ(v.tournaments.Count(), 0);
    const Settings d;
    EXPECT_EQ(v.settings.Jeu, d.Jeu);
    EXPECT_EQ(v.settings.Bavard, d.Bavard);
    EXPECT_EQ(v.settings.FixCp, 25);
    EXPECT_EQ(v.settings.FixTot, 25);
    EXPECT_EQ(v.settings.TypNiv, 0);
    EXPECT_EQ(v.settings.Couleur, 0);
    EXPECT_EQ(v.settings.Langue, 0);
    EXPECT_EQ(v.strings.Titre, "Velk pour Windows");
    EXPECT_EQ(v.strings.ListeMsg.size(), static_cast<std::size_t>(NbMsg));
    EXPECT_EQ(v.game.moveCount, 0);
    // The new game's time is FixTot in seconds: 25 minutes x 60 = 1500.
    EXPECT_EQ(v.game.tempsRestant, 1500);
    EXPECT_TRUE(v.game.standardStart);
    EXPECT_EQ(v.selection.noirChoisi, 0);
    EXPECT_EQ(v.selection.premiereAnnee, 1980);
    EXPECT_EQ(v.selection.derniereAnnee, 2079);
    EXPECT_EQ(v.store.Count(), 0);
    EXPECT_GT(v.store.Capacity(), 0);
    EXPECT_TRUE(messages.shown.empty());
    // Start-up only reads: a missing settings file is not created with defaults.
    EXPECT_FALSE(folder.Exists("velk.INI"));
}

TEST_F(Startup, FilesFillTheBookTheSettingsAndTheNameTables) {
    folder.Write("velk.INI", "[CONFIG]\r\nLangue=1\r\nJeu=0\r\nCouleur=3\r\nFixTot=10\r\nTypNiv=1\r\n");
    folder.Write("velk.BIB", "; lines\r\nD6C3D3C4\r\nF6E6\r\n");
    ArchiveWriter archive(folder);
    archive.Tournois({"Paris", "Tokyo"});
    archive.Joueurs({"Alice", "Bob", "Carla"});
    Velk v(folder.Executable(), messages);
    Demarrage(v, Hooks());
    EXPECT_EQ(steps, 5);
    ASSERT_EQ(v.bookList.size(), 2u);
    // A book line is stored as one byte per move, row x 10 + column: D6 is 64, C3 is 33, D3 is 34
    // and C4 is 43. The comment line of the file is no entry, which leaves two.
    EXPECT_EQ(v.bookList[0], std::string({char(64), char(33), char(34), char(43)}));
    EXPECT_FALSE(v.settings.Jeu);
    EXPECT_EQ(v.settings.Couleur, 3);
    EXPECT_EQ(v.settings.TypNiv, 1);
    EXPECT_EQ(v.strings.Titre, "Velk for Windows");
    // FixTot=10 gives 10 x 60 = 600, so the settings must be read before the new game is set up.
    EXPECT_EQ(v.game.tempsRestant, 600) << "the new game takes the time read from the file";
    EXPECT_EQ(v.tournaments.Count(), 2);
    EXPECT_EQ(v.players.Count(), 3);
    EXPECT_EQ(v.players.Name(2), "Carla");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Startup, SpanishChosenAndSavedSurvivesTheNextStart) {
    {
        Velk v(folder.Executable(), messages);
        Demarrage(v, Hooks());
        ChoixConfig c = ChoixDepuis(v.settings);
        c.Langue = LangueEspagnol;
        ASSERT_TRUE(AppliqueConfig(c, v.settings, v.game.tempsRestant, v.files, v.strings));
        // Saved explicitly, because closing writes window places and not the configuration. The
        // choices are taken again from the settings, so what is saved is what AppliqueConfig put
        // there.
        ASSERT_TRUE(SauveConfig(ChoixDepuis(v.settings), v.settings, v.files, v.strings, messages));
        Fermeture(v, {});
    }
    // The first object is gone with its scope, so the language can only come from the file.
    Velk v(folder.Executable(), messages);
    Demarrage(v, Hooks());
    EXPECT_EQ(v.strings.Titre, "Velk para Windows");
    EXPECT_EQ(v.settings.Langue, LangueEspagnol);
}

// The store's blocks come from section BASE, brought into 50..1000; with
// enough of them a load keeps every game of an archive above 20,000.
TEST_F(Startup, BlocsSettingSizesTheStoreAndALoadKeepsEveryGame) {
    const struct {
        const char* ini;
        int blocs;
    } cases[] = {{"", 50},
                 {"[BASE]\r\nBlocs=400\r\n", 400},
                 {"[BASE]\r\nBlocs=5\r\n", 50},
                 {"[BASE]\r\nBlocs=99999\r\n", 1000},
                 {"[BASE]\r\nBlocs=-3\r\n", 50},
                 {"[BASE]\r\nBlocs=abc\r\n", 50},
                 {"[CONFIG]\r\nBlocs=400\r\n", 50}};
    for (const auto& c : cases) {
        folder.Write("velk.INI", c.ini);
        Velk v(folder.Executable(), messages);
        Demarrage(v, Hooks());
        EXPECT_EQ(v.store.Capacity(), c.blocs * kPartiesParBloc) << c.ini;
        Fermeture(v, {});
    }

    ArchiveWriter archive(folder);
    archive.Tournois({"-", "Paris"});
    archive.Joueurs({"-", "Alice", "Bob"});
    const ArchiveGame g("F5D6C3D3C4F4", 1, 1, 2, 40, 36);
    constexpr int kParAn = 10500;
    // Two years of 10,500 games make 21,000.
    for (int year : {1990, 1991}) archive.Annee(year, std::vector<ArchiveGame>(kParAn, g));
    folder.Write("velk.INI", "[BASE]\r\nBlocs=400\r\n");
    Velk v(folder.Executable(), messages);
    Demarrage(v, Hooks());
    Selection every;
    every.premiereAnnee = 1980;
    EXPECT_EQ(ChargeParties({v.files, v.store, v.players, v.tournaments}, every, v.game, {}), 2 * kParAn);
    // Years are loaded in ascending order, so the last index, 20,999, must hold a game of 1991.
    EXPECT_EQ(v.store.Partie(2 * kParAn - 1).Annee, 1991);
}

// The engines' threads, the analysis's and the game review's, come from
// section MOTEUR; anything but a count from 0 to the most the program
// takes means every core.
TEST_F(Startup, ProcesseursSettingGivesTheEnginesThreads) {
    const struct {
        const char* ini;
        int threads;
    } cases[] = {{"", 0},
                 {"[MOTEUR]\r\nProcesseurs=4\r\n", 4},
                 {"[moteur]\r\nprocesseurs=1\r\n", 1},
                 {"[MOTEUR]\r\nProcesseurs=0\r\n", 0},
                 {"[MOTEUR]\r\nProcesseurs=-2\r\n", 0},
                 {"[MOTEUR]\r\nProcesseurs=99999\r\n", 0},
                 {"[MOTEUR]\r\nProcesseurs=deux\r\n", 0},
                 {"[BASE]\r\nProcesseurs=4\r\n", 0}};
    for (const auto& c : cases) {
        folder.Write("velk.INI", c.ini);
        Velk v(folder.Executable(), messages);
        Demarrage(v, Hooks());
        EXPECT_EQ(v.analysis.bornes.threads, c.threads) << c.ini;
        // Set before the engine is asked for, here and for the review below, to keep the tables
        // small while the cases build engine after engine.
        v.analysis.bornes.tableMegabytes = 1;
        // 0 stands for every core, so the engine is expected to report the hardware's own count in
        // that case.
        const int threads = c.threads == 0 ? velk::engine::Engine::hardwareThreads() : c.threads;
        EXPECT_EQ(v.analysis.Moteur().threads(), threads) << c.ini;
        v.revue.tableMo = 1;
        EXPECT_EQ(v.revue.Moteur().threads(), threads) << "the review's engine: " << c.ini;
        Fermeture(v, {});
    }
}

// A window that only remembers its bounds.
class FakeWindow : public PlacedWindow {
public:
    FakeWindow(int l, int t, int w, int h) : l_(l), t_(t), w_(w), h_(h) {}
    int Left() const override { return l_; }
    int Top() const override { return t_; }
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void SetBounds(int l, int t, int w, int h) override {
        l_ = l;
        t_ = t;
        w_ = w;
        h_ = h;
    }

private:
    int l_, t_, w_, h_;
};

TEST_F(Startup, StartupPlacesTheWindowsAndShutdownWritesThemBack) {
    // EVAL and LIST have no entry and STAT has an unusable one, yet all four must have a full
    // place after closing.
    folder.Write("velk.INI", "[ECRANS]\r\nPRIN=0100005006330463\r\nSTAT=bad\r\n");
    FakeWindow prin(106, 101, 633, 463), eval(0, 0, 300, 200), stat(0, 0, 400, 300), list(0, 0, 500, 400);
    Velk v(folder.Executable(), messages);
    StartupHooks h = Hooks();
    h.windows = {&prin, &eval, &stat, &list};
    h.screen = {1024, 768};
    Demarrage(v, h);
    EXPECT_EQ(prin.Left(), 100);
    EXPECT_EQ(prin.Top(), 50);
    EXPECT_EQ(stat.Left(), (1024 - 400) / 2) << "a bad value centres the window";

    // Start-up left the list empty for want of a book file; with an entry in it, the check after
    // closing shows that Fermeture clears it.
    v.bookList.push_back("x");
    Fermeture(v, {&prin, &eval, &stat, &list});
    const IniFile ini(folder.Path("velk.INI"));
    EXPECT_EQ(ini.ReadString("ECRANS", "PRIN", ""), "0100005006330463");
    // The bad text is replaced by the place the window really has: centred at (1024 - 400) / 2 =
    // 312 and (768 - 300) / 2 = 234.
    EXPECT_EQ(ini.ReadString("ECRANS", "STAT", ""), EcranTexte(stat));
    EXPECT_EQ(ini.ReadString("ECRANS", "EVAL", "").size(), 16u);
    EXPECT_EQ(ini.ReadString("ECRANS", "LIST", "").size(), 16u);
    EXPECT_FALSE(ini.ReadRaw("CONFIG", "Jeu").has_value()) << "the configuration is not written at close";
    EXPECT_TRUE(v.bookList.empty());
    EXPECT_TRUE(v.strings.ListeMsg.empty());
    EXPECT_EQ(v.players.Count(), 0);
    // Closing gives back the store's blocks as well as its games: after start-up an empty store
    // still has a capacity above 0.
    EXPECT_EQ(v.store.Capacity(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
