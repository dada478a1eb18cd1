// The rules behind the configuration dialog and the about box: applying and
// saving the configuration, the game's time after a change of minutes, the
// language choice, the disc's sweep and the memory and resource lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "shell/AboutModel.h"
#include "shell/ConfigModel.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"
#include "shell/StringTable.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Members are built in the order they are declared, so the folder must stay above the file names
// that take their path from it. GoogleTest builds a new fixture for each test, so no test sees the
// files, settings or messages of another.
class Configuration : public ::testing::Test {
protected:
    // The body runs once all members exist, and fills the string table for the language of the
    // default settings. Tests that compare titles or messages rely on this.
    Configuration() { AppliqueLangue(settings, files, strings); }

    TempFolder folder;
    FileNames files{folder.Executable()};
    ScriptedMessages messages;
    Settings settings;
    StringTable strings;
};

TEST_F(Configuration, OkAppliesEveryChoice) {
    // Starting from the current settings leaves every field not set below unchanged, the language
    // among them. That is why the call returns false: its result tells whether the language
    // changed, not whether anything was applied.
    ChoixConfig c = ChoixDepuis(settings);
    c.Jeu = false;
    c.Bavard = false;
    c.Bip = false;
    c.Aide = false;
    c.Suggest = false;
    c.ValeurCoup = 7;
    c.ValeurPartie = 40;
    c.TypNiv = 2;
    c.TypJeu = 1;
    c.Couleur = 5;
    std::int16_t tempsRestant = 600;
    EXPECT_FALSE(AppliqueConfig(c, settings, tempsRestant, files, strings));
    EXPECT_FALSE(settings.Jeu || settings.Bavard || settings.Bip || settings.Aide || settings.Suggest);
    EXPECT_EQ(settings.FixCp, 7);
    EXPECT_EQ(settings.FixTot, 40);
    EXPECT_EQ(settings.TypNiv, 2);
    EXPECT_EQ(settings.TypJeu, 1);
    EXPECT_EQ(settings.Couleur, 5);
    EXPECT_EQ(settings.Langue, 0);
    // The game's time follows the minutes even under unlimited time.
    EXPECT_EQ(tempsRestant, 600 + 15 * 60);
}

TEST_F(Configuration, AStoredZeroSurvivesOkUntouched) {
    // Zero is a stored value of its own and must come through the round trip from settings to
    // choices and back. The minutes do not change here, so the remaining time must not move
    // either.
    settings.FixCp = 0;
    std::int16_t tempsRestant = 1500;
    AppliqueConfig(ChoixDepuis(settings), settings, tempsRestant, files, strings);
    EXPECT_EQ(settings.FixCp, 0);
    EXPECT_EQ(tempsRestant, 1500);
}

TEST(NouveauTempsRestant, AddsTheDifferenceAndKeepsAtLeastOneSecond) {
    struct Cas {
        // The remaining time and the expected result are in seconds, the old and new allowances in
        // minutes.
        std::int16_t restant, ancien, nouveau, attendu;
    };
    // The result is the remaining time plus sixty times the change in minutes, held between 1 and
    // 32767. From 1000, going from 25 to 30 adds 300 and gives 1300; 200 - 900 is -700 and becomes
    // 1; 32000 + 99 * 60 is 37940, which would not fit the 16-bit result and becomes 32767.
    const Cas cas[] = {
        {1000, 25, 30, 1300},                                                                // five more minutes
        {200, 25, 10, 1},                                                                    // would go below zero
        {900, 25, 10, 1},                                                                    // exactly zero left
        {901, 25, 10, 1},     {960, 25, 10, 60}, {200, 25, 25, 200}, {32000, 0, 99, 32767},  // kept within its 16 bits
    };
    for (const Cas& k : cas)
        EXPECT_EQ(NouveauTempsRestant(k.restant, k.ancien, k.nouveau), k.attendu)
            << k.restant << " " << k.ancien << "->" << k.nouveau;
}

TEST_F(Configuration, TheLanguageIsAppliedOnlyWhenTheChoiceDiffers) {
    std::int16_t t = 0;
    ChoixConfig c = ChoixDepuis(settings);
    c.Langue = LangueAnglais;
    EXPECT_TRUE(AppliqueConfig(c, settings, t, files, strings));
    EXPECT_EQ(settings.Langue, LangueAnglais);
    EXPECT_EQ(strings.Titre, "Velk for Windows");

    // The same language again: the table is left alone, even when it was
    // changed behind the settings' back.
    strings.sOk = "marque";
    // The settings already hold English, so the call must not refill the table. The marker would
    // be overwritten if it did.
    EXPECT_FALSE(AppliqueConfig(c, settings, t, files, strings));
    EXPECT_EQ(strings.sOk, "marque");
}

TEST_F(Configuration, SpanishStaysChosenAndFrenchComesBack) {
    std::int16_t t = 0;
    ChoixConfig c = ChoixDepuis(settings);
    c.Langue = LangueEspagnol;
    EXPECT_TRUE(AppliqueConfig(c, settings, t, files, strings));
    EXPECT_EQ(strings.Titre, "Velk para Windows");
    EXPECT_EQ(settings.Langue, LangueEspagnol);

    // The choices are read again from the settings to show that Spanish was really stored there;
    // applying them unchanged must then report no change of language.
    c = ChoixDepuis(settings);
    EXPECT_EQ(c.Langue, LangueEspagnol);
    EXPECT_FALSE(AppliqueConfig(c, settings, t, files, strings));
    c.Langue = LangueFrancais;
    EXPECT_TRUE(AppliqueConfig(c, settings, t, files, strings));
    EXPECT_EQ(strings.Titre, "Velk pour Windows");

    c.Langue = LangueAnglais;
    EXPECT_TRUE(AppliqueConfig(c, settings, t, files, strings));
    EXPECT_EQ(strings.Titre, "Velk for Windows");
}

TEST_F(Configuration, SaveWritesTheChoicesAndLeavesTheSettings) {
    // A section that has nothing to do with the configuration is put in the file first, to check
    // that saving keeps it.
    folder.Write("velk.INI", "[ECRANS]\r\nPRIN=0106010106330463\r\n");
    ChoixConfig c = ChoixDepuis(settings);
    c.Bip = false;
    c.Suggest = false;
    c.ValeurCoup = 0;
    c.ValeurPartie = 42;
    c.TypNiv = 1;
    c.TypJeu = 2;
    c.Couleur = 3;
    c.Langue = 1;
    // Saving writes to the file only, so the copy taken here must still match the settings in
    // memory afterwards.
    const Settings avant = settings;
    ASSERT_TRUE(SauveConfig(c, settings, files, strings, messages));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "info");
    // The literal is split after the escape because a hexadecimal escape takes in every hex digit
    // that follows, and the next letter, e, is one.
    EXPECT_EQ(messages.shown[0].text,
              "Configuration enregistr\xE9"
              "e");
    EXPECT_EQ(settings.FixTot, avant.FixTot);
    EXPECT_TRUE(settings.Bip);

    const std::string texte = folder.Read("velk.INI");
    EXPECT_NE(texte.find("PRIN=0106010106330463"), std::string::npos);
    std::size_t pos = texte.find("[CONFIG]");
    ASSERT_NE(pos, std::string::npos);
    // Each search starts where the previous key was found, so the keys must follow [CONFIG] in
    // exactly this order. The line end is part of the search, so that FixTot=42 cannot match a
    // longer number such as FixTot=420.
    for (const char* ligne : {"Bavard=1", "Bip=0", "Jeu=1", "Aide=1", "Suggest=0", "FixCp=0", "FixTot=42", "TypNiv=1",
                              "TypJeu=2", "Couleur=3", "Langue=1"}) {
        const std::size_t p = texte.find(std::string(ligne) + "\r\n", pos);
        ASSERT_NE(p, std::string::npos) << ligne;
        pos = p;
    }

    // They take effect at the next start.
    Settings lu;
    // Reading into fresh settings shows that the values come from the file and not from the
    // choices still in memory.
    LitConfig(lu, files, {}, {});
    EXPECT_FALSE(lu.Bip);
    EXPECT_EQ(lu.FixTot, 42);
    EXPECT_EQ(lu.Couleur, 3);
    EXPECT_EQ(lu.Langue, 1);
}

TEST_F(Configuration, ARefusedSaveShowsTheErrorAndNoConfirmation) {
    // The test never creates this subfolder, so the INI file cannot be written there. The error
    // shown must name the path that failed.
    const FileNames ailleurs(folder.Path("absent/velk"));
    EXPECT_FALSE(SauveConfig(ChoixDepuis(settings), settings, ailleurs, strings, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
    EXPECT_NE(messages.shown[0].text.find(ailleurs.FicNom("INI")), std::string::npos);
}

// A list with nothing selected gives -1, which must not reach the settings as an index.
TEST(ReglagesDepuis, ListsWithoutSelectionCountAsTheirFirstItem) {
    ChoixConfig c;
    c.TypNiv = -1;
    c.TypJeu = -1;
    c.Couleur = -1;
    c.Langue = -1;
    const Settings s = ReglagesDepuis(c, Settings{});
    EXPECT_EQ(s.TypNiv, 0);
    EXPECT_EQ(s.TypJeu, 0);
    EXPECT_EQ(s.Couleur, 0);
    EXPECT_EQ(s.Langue, 0);
}

TEST(Disque, SweepsRightAndBack) {
    struct Cas {
        int compteur, gauche, couleur;
    };
    // The left edge starts at 36 and moves 8 a step up to 228 at step 24, then comes back: step 41
    // is 7 steps from the start, so 36 + 7 * 8 = 92. The colour is that distance modulo 6, not the
    // counter's: step 25 is 23 steps out and has colour 5.
    const Cas cas[] = {{0, 36, 0},   {1, 44, 1},   {6, 84, 0},  {7, 92, 1},  {23, 220, 5},
                       {24, 228, 0}, {25, 220, 5}, {41, 92, 1}, {47, 44, 1}, {48, 36, 0}};
    for (const Cas& k : cas) {
        const PositionDisque p = DisqueAuPas(k.compteur);
        EXPECT_EQ(p.gauche, k.gauche) << k.compteur;
        EXPECT_EQ(p.couleur, k.couleur) << k.compteur;
    }
}

TEST(Disque, StepsWrapAfterFortyEight) {
    int compteur = 0;
    // The range checks in the loop would also pass for a disc that hardly moves; the maximum
    // proves that it reaches the right end.
    int plusADroite = 0;
    for (int i = 1; i <= 48; ++i) {
        const PositionDisque p = DisqueSuivant(compteur);
        EXPECT_EQ(p.compteur, i % 48);
        EXPECT_GE(p.gauche, 36);
        EXPECT_LE(p.gauche, 228);
        plusADroite = std::max(plusADroite, p.gauche);
        compteur = p.compteur;
    }
    EXPECT_EQ(compteur, 0);
    EXPECT_EQ(plusADroite, 228);
    // A counter below zero wraps to the end of the cycle instead of giving a position left of the
    // start.
    EXPECT_EQ(DisqueAuPas(-1).compteur, 47);
}

TEST(TextesSysteme, WholeKilobytesRoundedDownAndInFrench) {
    // 3500000 / 1024 is 3417.97, and the fraction is dropped.
    EXPECT_EQ(TexteMemoire(3500000), "M\xE9moire: 3417 Ko libres");
    EXPECT_EQ(TexteMemoire(1023), "M\xE9moire: 0 Ko libres");
    EXPECT_EQ(TexteMemoire(std::numeric_limits<std::uint64_t>::max()),
              "M\xE9moire: " + std::to_string(std::numeric_limits<std::uint64_t>::max() / 1024) + " Ko libres");
    EXPECT_EQ(TexteRessources(85), "Ressources syst\xE8mes: 85% libres");
}

TEST(MemoireDisponible, ReadsTheAvailableLineInBytes) {
    const std::string meminfo =
        "MemTotal:       16318412 kB\n"
        "MemFree:         1204556 kB\n"
        "MemAvailable:    9876543 kB\n"
        "Buffers:          345678 kB\n";
    // The available memory wins although the free memory comes first in the text.
    EXPECT_EQ(MemoireDisponible(meminfo), std::uint64_t{9876543} * 1024);
    // An older system without the line: the free memory.
    EXPECT_EQ(MemoireDisponible("MemTotal: 100 kB\nMemFree: 3418 kB\n"), std::uint64_t{3418} * 1024);
    // The name must match up to its colon, so the longer name is passed over. A tab before the
    // number and a last line without a line end are both accepted.
    EXPECT_EQ(MemoireDisponible("MemAvailableX: 5 kB\nMemFree:\t7 kB"), std::uint64_t{7} * 1024);
    EXPECT_FALSE(MemoireDisponible(""));
    EXPECT_FALSE(MemoireDisponible("MemAvailable: lots\n"));
    EXPECT_FALSE(MemoireDisponible("MemAvailable"));
    // This number does not fit in 64 bits, so there is no result. The next one just fits, but
    // would overflow when multiplied by 1024, and is held at the maximum instead.
    EXPECT_EQ(MemoireDisponible("MemAvailable: 99999999999999999999 kB"), std::nullopt);
    EXPECT_EQ(MemoireDisponible("MemAvailable: 18446744073709551615 kB"), std::numeric_limits<std::uint64_t>::max());
}

TEST(PourcentLibre, RoundsDownWithinZeroToHundred) {
    // The arguments are the amount used and the limit. With 20 of 1024 used, 1004 * 100 / 1024 is
    // 98.05 and gives 98. Use beyond the limit gives 0 rather than wrapping, and a limit of zero
    // gives 100 without a division.
    EXPECT_EQ(PourcentLibre(0, 1024), 100);
    EXPECT_EQ(PourcentLibre(20, 1024), 98);
    EXPECT_EQ(PourcentLibre(1023, 1024), 0);
    EXPECT_EQ(PourcentLibre(1024, 1024), 0);
    EXPECT_EQ(PourcentLibre(5000, 1024), 0);
    EXPECT_EQ(PourcentLibre(3, 0), 100);
    EXPECT_EQ(PourcentLibre(10, std::numeric_limits<std::uint64_t>::max()), 100);
}

TEST(LitEtatSysteme, GivesMemoryAndAPercentage) {
    // The values come from the running machine, so only their ranges can be checked.
    const EtatSysteme e = LitEtatSysteme();
    EXPECT_GT(e.memoireLibre, 0u);
    EXPECT_GE(e.ressourcesLibres, 0);
    EXPECT_LE(e.ressourcesLibres, 100);
}

}  // namespace
