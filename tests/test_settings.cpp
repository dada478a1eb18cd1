// File names, the settings file with its reading rules and reductions, and
// the remembered window places.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <unistd.h>

#include "shell/IniFile.h"
#include "shell/Settings.h"
#include "tests/support/TestSupport.h"

using namespace velk;

namespace {

// Runs the settings code against small velk.INI files in temporary folders and compares the values
// read, the bytes written and the messages shown. LitConfig fills a Settings and places the
// windows it is handed; EcritConfig and EcritEcrans go the other way. FakeWindow keeps the bounds
// set on it, so a placement is read back from its fields, and the size given to its constructor
// counts as the designed size. Window lists go by position (prin, eval, stat, list, revu), so an
// entry in the wrong place would be stored under another window's key.
struct FakeWindow : PlacedWindow {
    int l = 0, t = 0, w = 633, h = 463;
    FakeWindow(int width, int height) : w(width), h(height) {}
    int Left() const override { return l; }
    int Top() const override { return t; }
    int Width() const override { return w; }
    int Height() const override { return h; }
    void SetBounds(int left, int top, int width, int height) override { l = left, t = top, w = width, h = height; }
};

// The section header is put in front, so a caller passes only key lines. No window is given, so
// the returned Settings is the only result.
Settings ReadWith(const std::string& config) {
    TempFolder dir;
    dir.Write("velk.INI", "[CONFIG]\r\n" + config);
    Settings s;
    LitConfig(s, FileNames(dir.Executable()), {}, {});
    return s;
}

}  // namespace

// An extension is replaced or added and cut to four characters, so ABCDEF ends as ABCD. The dot in
// the folder v.1 must not be taken for the start of an extension. A year file keeps only the
// folder of the executable.
TEST(FileNames, DerivedFromTheExecutable) {
    EXPECT_EQ(FileNames("/opt/velk/velk").FicNom("INI"), "/opt/velk/velk.INI");
    EXPECT_EQ(FileNames("/opt/velk/velk").FicNom("ABCDEF"), "/opt/velk/velk.ABCD");
    EXPECT_EQ(FileNames("/opt/v.1/zunel.exe").FicNom("BIB"), "/opt/v.1/zunel.BIB");
    EXPECT_EQ(FileNames("/opt/v.1/zunel").FicNom("STK"), "/opt/v.1/zunel.STK");
    EXPECT_EQ(FileNames("/opt/velk/velk").FicAnnee(1996), "/opt/velk/ZNL_1996.ZNB");
}

TEST(SettingsFile, DefaultsWithoutAFile) {
    TempFolder dir;
    Settings s;
    // Values that differ from the defaults go in first, so the checks pass only if LitConfig
    // resets them even when there is no file to read.
    s.Bavard = false;
    s.FixCp = 3;
    FakeWindow prin(633, 463);
    // Null entries stand for windows that do not exist and are passed over. The one real window
    // has no stored place and is centred: (1024 - 633) / 2 = 195 and (768 - 463) / 2 = 152.
    LitConfig(s, FileNames(dir.Executable()), {&prin, nullptr, nullptr, nullptr}, {1024, 768});
    const Settings d;
    EXPECT_TRUE(s.Bavard && s.Bip && s.Jeu && s.Aide && s.Suggest);
    EXPECT_EQ(s.FixCp, 25);
    EXPECT_EQ(s.FixTot, 25);
    EXPECT_EQ(s.TypNiv + s.TypJeu + s.Couleur + s.Langue, 0);
    EXPECT_EQ(prin.l, (1024 - 633) / 2);
    EXPECT_EQ(prin.t, (768 - 463) / 2);
    EXPECT_EQ(prin.w, 633);
}

TEST(SettingsFile, IntegersAreReadAndReduced) {
    struct Case {
        const char* stored;
        int fixCp;
    };
    // 150 comes back as 50, its remainder by 100, while -5 becomes 0. Hexadecimal may be written
    // 0x or $, but a sign is accepted only before $: -$1E is -30 and gives 0, whereas -0x1E is no
    // number and gives the default 25. Trailing letters, an empty value and a number beyond 32
    // bits also give 25.
    const Case cases[] = {{"150", 50},         {"-5", 0},   {"0x1E", 30},  {"0X1e", 30}, {"$1E", 30},
                          {"abc", 25},         {"99", 99},  {"+7", 7},     {"", 25},     {"12abc", 25},
                          {"99999999999", 25}, {"-$1E", 0}, {"-0x1E", 25}, {"+0x1E", 25}};
    for (const Case& c : cases)
        EXPECT_EQ(ReadWith(std::string("FixCp=") + c.stored + "\r\n").FixCp, c.fixCp) << c.stored;

    // Choices that are too large wrap round and are not clamped: 4, 7 and 5 become 1, 1 and 2, as
    // remainders by 3, 6 and 3 would. For a switch, a number other than 0 such as 2 means on, and
    // text that is no number leaves the default. The lines end in LF alone, which is accepted too.
    const Settings s = ReadWith("typniv=4\nCouleur=7\nLANGUE=5\nTypJeu=-1\nBavard=2\nBip=0\nJeu=x\n");
    EXPECT_EQ(s.TypNiv, 1);
    EXPECT_EQ(s.Couleur, 1);
    EXPECT_EQ(s.Langue, 2);
    EXPECT_EQ(s.TypJeu, 0);  // a negative stored choice gives the default
    EXPECT_TRUE(s.Bavard);
    EXPECT_FALSE(s.Bip);
    EXPECT_TRUE(s.Jeu);
    // A plain C++ remainder of -7 by 6 would be -1, which is no colour, so negatives need their
    // own rule.
    EXPECT_EQ(ReadWith("Couleur=-7\nLangue=-1\n").Couleur, 0);
}

TEST(SettingsFile, SectionsAndKeysIgnoreCase) {
    TempFolder dir;
    // The same key stands first in a foreign section with 3, so a search that ignored sections
    // would return 3. The blanks round the key, the equals sign and the value must be dropped to
    // get 12.
    dir.Write("velk.INI", "; comment\n[other]\nFixCp=3\n[config]\n  fixcp = 12  \n");
    Settings s;
    LitConfig(s, FileNames(dir.Executable()), {}, {});
    EXPECT_EQ(s.FixCp, 12);
}

TEST(WindowPlaces, TexteEcran) {
    struct Case {
        const char* text;
        int l, t, w, h;
    };
    const ScreenSize screen{1024, 768};
    // A place is four groups of four digits: left, top, width, height. Left and top are judged
    // separately: with left 2000 on a screen 1024 wide only the left is centred, and the stored
    // top 50 stays. A stored size of 0 falls back to the designed size.
    const Case cases[] = {
        {"0106010106330463", 106, 101, 633, 463},
        {"0100005009990999", 100, 50, 633, 463},       // larger than designed: designed size
        {"01000050", 195, 152, 633, 463},              // too short: centred
        {"0100005006A00400", 195, 152, 633, 463},      // a letter among the 16
        {"0100005003000200extra", 100, 50, 300, 200},  // smaller is allowed, tail ignored
        {"2000005000000000", 195, 50, 633, 463},       // left off the screen: centred
        {"0100090000000000", 100, 152, 633, 463},      // top off the screen: centred
    };
    for (const Case& c : cases) {
        // A new window for each case, because the window's own size is the designed size. One
        // already shrunk to 300 by 200 would change what the next case expects.
        FakeWindow w(633, 463);
        TexteEcran(w, c.text, screen);
        EXPECT_EQ(std::vector<int>({w.l, w.t, w.w, w.h}), std::vector<int>({c.l, c.t, c.w, c.h})) << c.text;
    }
    // Centring a window larger than the screen gives (800 - 900) / 2 = -50 and (600 - 900) / 2 =
    // -150 before the limits apply.
    FakeWindow big(900, 900);
    TexteEcran(big, "", {800, 600});
    EXPECT_EQ(big.l, 0);   // negative left becomes 0
    EXPECT_EQ(big.t, -1);  // negative top becomes -1
}

TEST(WindowPlaces, EcranTexte) {
    FakeWindow w(633, 463);
    w.SetBounds(106, 101, 633, 463);
    EXPECT_EQ(EcranTexte(w), "0106010106330463");
    // Each number must fit four digits without a sign, so it is held within 0 to 9999: -20 is
    // written 0000 and 12000 is written 9999. Otherwise the text would no longer be 16 characters
    // and could not be read back.
    w.SetBounds(-20, 5, 12000, 0);
    EXPECT_EQ(EcranTexte(w), "0000000599990000");
}

// The five windows are read and written in one order, each under its own key.
TEST(WindowPlaces, EveryRememberedWindowHasItsKey) {
    TempFolder dir;
    dir.Write("velk.INI",
              "[ECRANS]\r\nPRIN=0001000200300040\r\nEVAL=0003000400300040\r\nSTAT=0005000600300040\r\n"
              "LIST=0007000800300040\r\nREVU=0009001000300040\r\n");
    FakeWindow prin(633, 463), eval(353, 233), stat(327, 281), list(500, 400), revu(640, 449);
    Settings s;
    LitConfig(s, FileNames(dir.Executable()), {&prin, &eval, &stat, &list, &revu}, {1024, 768});
    const FakeWindow* fenetres[] = {&prin, &eval, &stat, &list, &revu};
    // The stored places count upwards, window i having left 2i + 1 and top 2i + 2, so two windows
    // exchanged in the list or two keys mixed up show at once.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fenetres[i]->l, 2 * i + 1) << i;
        EXPECT_EQ(fenetres[i]->t, 2 * i + 2) << i;
        EXPECT_EQ(fenetres[i]->w, 30) << i;
    }
    // Only this window moves. Its left of -3 is stored as 0000, and the LIST line before it must
    // come out as it was read.
    revu.SetBounds(-3, 120, 640, 449);
    ScriptedMessages msgs;
    ASSERT_TRUE(EcritEcrans(FileNames(dir.Executable()), {&prin, &eval, &stat, &list, &revu}, TextesFrancais(), msgs));
    EXPECT_NE(dir.Read("velk.INI").find("LIST=0007000800300040\r\nREVU=0000012006400449\r\n"), std::string::npos)
        << dir.Read("velk.INI");
    // A missing key: centred at its designed size.
    FakeWindow autre(640, 449);
    TempFolder vide;
    // The four nulls keep the window in fifth place, where REVU is looked up. Its top is (768 -
    // 449) / 2 = 159, the half dropped.
    LitConfig(s, FileNames(vide.Executable()), {nullptr, nullptr, nullptr, nullptr, &autre}, {1024, 768});
    EXPECT_EQ(std::vector<int>({autre.l, autre.t, autre.w, autre.h}), std::vector<int>({192, 159, 640, 449}));
}

TEST(IniFile, WritingKeepsForeignLines) {
    TempFolder dir;
    const std::string original = "; my notes\r\n[CONFIG]\r\nBavard=0\r\nSomething=else\r\n\r\n[Mine]\r\nkey=value\r\n";
    dir.Write("velk.INI", original);
    FakeWindow prin(633, 463), eval(300, 200), stat(200, 100), list(400, 300);
    prin.SetBounds(106, 101, 633, 463);
    ScriptedMessages msgs;
    ASSERT_TRUE(EcritEcrans(FileNames(dir.Executable()), {&prin, &eval, &stat, &list}, TextesFrancais(), msgs));
    const std::string written = dir.Read("velk.INI");
    // The old text must still be there byte for byte as the start of the file, with the new ECRANS
    // section added after it.
    EXPECT_EQ(written.substr(0, original.size()), original);
    EXPECT_NE(written.find("[ECRANS]\r\nPRIN=0106010106330463\r\nEVAL="), std::string::npos);

    IniFile ini(dir.Path("velk.INI"));
    EXPECT_EQ(ini.ReadString("mine", "KEY", ""), "value");
    EXPECT_TRUE(ini.WriteInteger("config", "bavard", 1));
    EXPECT_TRUE(ini.WriteString("Mine", "new", "x"));
    // A second object reads the file afresh, so these values can only come from what the first one
    // wrote to disk. The default 7 differs from the stored 1 and cannot pass for it.
    IniFile again(dir.Path("velk.INI"));
    EXPECT_EQ(again.ReadInteger("CONFIG", "Bavard", 7), 1);
    EXPECT_EQ(again.ReadString("CONFIG", "Something", ""), "else");
    EXPECT_EQ(again.ReadString("MINE", "new", ""), "x");
    EXPECT_EQ(again.ReadString("MINE", "key", ""), "value");

    Settings s;
    // Both values differ from their defaults, and 42 is below 100, so reading back does not reduce
    // it.
    s.FixCp = 42;
    s.Aide = false;
    ASSERT_TRUE(EcritConfig(s, FileNames(dir.Executable()), TextesFrancais(), msgs));
    Settings back;
    LitConfig(back, FileNames(dir.Executable()), {}, {});
    EXPECT_EQ(back.FixCp, 42);
    EXPECT_FALSE(back.Aide);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST(IniFile, RefusedWriteNamesTheFileInTheLanguageAndStops) {
    TempFolder dir;
    // The settings file's name is taken by a folder: no write can replace it.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path("velk.INI"))));
    // One window can fill all four places, as the test looks only at the refusal and its message.
    FakeWindow w(633, 463);
    StringTable anglais;
    LangueEN(anglais);
    ScriptedMessages msgs;
    EXPECT_FALSE(EcritEcrans(FileNames(dir.Executable()), {&w, &w, &w, &w}, anglais, msgs));
    ASSERT_EQ(msgs.shown.size(), 1u);  // the later writes were not tried
    EXPECT_EQ(msgs.shown[0].kind, "error");
    EXPECT_EQ(msgs.shown[0].text, "Cannot write the file " + dir.Path("velk.INI") + " (a folder has this name)");
}

// Files whose permissions refuse: a read-only file in a read-only folder
// is refused and stays whole; a file that cannot be read is never replaced
// by one holding only the window places.
TEST(IniFile, RefusedOrUnreadableFilesAreLeftWhole) {
    const std::string original = "[CONFIG]\r\nBip=0\r\n[ECRANS]\r\nPRIN=0106010106330463\r\n";
    const auto tous = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    // A folder needs the execute right for the files inside it to be reached. Without it the first
    // case would fail on the path and not on the refused write.
    const auto traversable = tous | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto ecriture = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const struct {
        const char* cas;
        QFile::Permissions dossier, fichier;
    } cases[] = {
        {"read-only file and folder", traversable, tous},
        {"unreadable file", traversable | ecriture, ecriture},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.Write("velk.INI", original);
        const QString folder = QString::fromStdString(dir.Path(""));
        QFile::setPermissions(QString::fromStdString(dir.Path("velk.INI")), c.fichier);
        QFile::setPermissions(folder, c.dossier);
        const FileNames files(dir.Executable());
        // The superuser is not bound by permission bits, so the write runs with those rights
        // dropped. The result is empty when they cannot be dropped, and otherwise true only if the
        // write failed with exactly one message naming the file.
        const std::optional<bool> refuse = SansDroitsSuperutilisateur([&] {
            FakeWindow w(633, 463);
            ScriptedMessages msgs;
            const bool ecrit = EcritEcrans(files, {&w, &w, &w, &w}, TextesFrancais(), msgs);
            return !ecrit && msgs.shown.size() == 1 && msgs.shown[0].text.find("velk.INI") != std::string::npos;
        });
        // Rights come back before the skip and the checks: GTEST_SKIP leaves the test at once, and
        // the file must be readable again for the comparison below.
        QFile::setPermissions(folder, traversable | QFile::WriteOwner);
        QFile::setPermissions(QString::fromStdString(dir.Path("velk.INI")), tous | QFile::WriteOwner);
        if (!refuse) GTEST_SKIP() << "the rights of the superuser could not be dropped";
        EXPECT_TRUE(*refuse) << c.cas;
        EXPECT_EQ(dir.Read("velk.INI"), original) << c.cas;
    }
}

// A settings file that is not text of lines (a byte 0, a CR alone) is read
// as well as it can be and never rewritten: at close its window places are
// refused with the file named, and the file keeps every byte.
TEST(IniFile, FileThatIsNoTextIsReadButNeverRewritten) {
    const struct {
        const char* cas;
        // The length 22 is given for the first case because a string built from the literal alone
        // would end at the byte 0 and lose the part under test.
        std::string octets;
    } cases[] = {
        {"byte 0", std::string("[CONFIG]\r\nBip=0\r\nx\0y\r\n", 22)},
        {"CR alone", "[CONFIG]\rBip=0\rFixCp=7\r\n"},
        {"CR at the end", "[CONFIG]\r\nBip=0\r\n\r"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.Write("velk.INI", c.octets);
        const FileNames files(dir.Executable());
        Settings s;
        LitConfig(s, files, {}, {});
        // Bip is on by default, so off proves that the line was read in spite of the odd bytes,
        // even where a lone CR is all that ends it.
        EXPECT_FALSE(s.Bip) << c.cas;
        FakeWindow w(633, 463);
        ScriptedMessages msgs;
        EXPECT_FALSE(EcritEcrans(files, {&w, &w, &w, &w}, TextesFrancais(), msgs)) << c.cas;
        ASSERT_EQ(msgs.shown.size(), 1u) << c.cas;
        EXPECT_NE(msgs.shown[0].text.find(dir.Path("velk.INI")), std::string::npos) << c.cas;
        EXPECT_EQ(dir.Read("velk.INI"), c.octets) << c.cas;
    }
}
