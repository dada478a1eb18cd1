// The collection file: entry lines, their reading and writing, the line
// rules of text files, and replacing the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "collection/Collection.h"
#include "collection/CollectionEdit.h"
#include "core/FileReplace.h"
#include "core/LineReader.h"
#include "core/Notation.h"
#include "shell/Settings.h"
#include "tests/support/TestSupport.h"

using namespace velk;

namespace {

// Checks the text form of saved games, one per line: 64 characters for the squares, 13 for the
// other values, then the title. StkLigne makes the line and StkLit reads it back into a game and
// its settings, while StkEcrit and StkCharge move whole lists to and from velk.STK. Numbers such
// as the move count are stored as the character 32 + value, and a square played at move n as 35 +
// n. Targets are often filled with old contents first, so that anything reading fails to replace
// shows up. The last tests make writes fail and look at what remains on disk and in
// ScriptedMessages.
void Play(CurrentGame& g, const std::string& moves) {
    for (std::size_t i = 0; i + 1 < moves.size(); i += 2)
        ASSERT_TRUE(g.JoueCoupPartie(CaseDeTexte(moves.substr(i, 2)))) << moves.substr(i, 2);
}

// 1-based place in the line of a square name.
std::size_t At(const char* name) {
    // The result is used unchanged as an index into the line, so A1 gives 0 and G8 gives 62.
    const int s = CaseDeTexte(name);
    return static_cast<std::size_t>(IndexDeCase(s));
}

// Everything of the game and the settings that a collection line carries.
void ExpectSameEntry(const CurrentGame& a, const Settings& sa, const CurrentGame& b, const Settings& sb) {
    // The board is not compared, because a line carries the start and the moves but not the
    // current position. Moves are compared up to moveCount; a test that cares about later entries
    // has to check them itself.
    EXPECT_EQ(a.startPosition, b.startPosition);
    EXPECT_EQ(a.startColour, b.startColour);
    EXPECT_EQ(a.moveCount, b.moveCount);
    for (int n = 1; n <= a.moveCount; ++n)
        EXPECT_EQ(a.moves[static_cast<std::size_t>(n)], b.moves[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(a.suggested, b.suggested);
    EXPECT_EQ(a.tempsRestant, b.tempsRestant);
    EXPECT_EQ(a.standardStart, b.standardStart);
    EXPECT_EQ(sa.FixCp, sb.FixCp);
    EXPECT_EQ(sa.FixTot, sb.FixTot);
    EXPECT_EQ(sa.Jeu, sb.Jeu);
    EXPECT_EQ(sa.TypNiv, sb.TypNiv);
    EXPECT_EQ(sa.TypJeu, sb.TypJeu);
}

// A line of 77 characters that reads as an empty board and zero values.
std::string PlainLine() { return std::string(64, '#') + std::string(" 1       11  "); }

// A file-size limit for the scope, as the program runs: the signal it
// raises is ignored, so that the write itself fails with EFBIG.
struct LimiteTaille {
    rlimit avant{};
    void (*signalAvant)(int) = nullptr;
    explicit LimiteTaille(rlim_t octets) {
        getrlimit(RLIMIT_FSIZE, &avant);
        signalAvant = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = avant;
        r.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteTaille() {
        setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signalAvant);
    }
    LimiteTaille(const LimiteTaille&) = delete;
    LimiteTaille& operator=(const LimiteTaille&) = delete;
};

// A collection of `n` games titled "Partie 1" to "Partie n".
std::vector<std::string> Parties(int n) {
    std::vector<std::string> lignes;
    for (int i = 1; i <= n; ++i)
        lignes.push_back(StkLigne(PartieJouee(i % 2 ? "F5D6C3" : "F5F6E6F4"), Settings{}) + "Partie " +
                         std::to_string(i));
    return lignes;
}

ino_t Inode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST(Collection, ExampleEntry) {
    CurrentGame g;
    g.NouvPartie(25);
    Play(g, "F5");
    g.tempsRestant = 1500;
    Settings s;
    s.FixCp = 25;
    s.FixTot = 25;

    std::string expected(64, '#');
    // Squares run row by row from A1, so index 28 is E4 and 37 is F5. The discs are those of the
    // start position: E5, at 36, stays white although F5 has turned it. F5 itself holds 35 + 1,
    // which is '$'.
    expected[27] = expected[36] = '"';
    expected[28] = expected[35] = '!';
    expected[37] = '$';
    // '!' is 33, so one move; '/' is 47, so 15 followed by 0 stands for the time 1500; each '9' is
    // 57, the 25 of FixCp and FixTot; "$!" gives the disc counts after F5, 4 and 1.
    expected += "!1 / 99$!11  Essai";
    const std::string line = StkLigne(g, s) + "Essai";
    ASSERT_EQ(line.size(), 82u);
    EXPECT_EQ(line, expected);
    EXPECT_EQ(StkTitre(line), "Essai");

    // C3 is already in entry 2 here, so the loop below shows that reading also clears the entries
    // past the new move count.
    CurrentGame back;
    Play(back, "D3C3");
    Settings sb;
    sb.FixCp = 3;
    ASSERT_TRUE(StkLit(line, back, sb));
    ExpectSameEntry(g, s, back, sb);
    for (int n = 2; n <= kMaxCoups; ++n) EXPECT_EQ(back.moves[static_cast<std::size_t>(n)], 0) << n;
}

TEST(Collection, RoundTripWithPassesEnteredStartAndLongTitle) {
    CurrentGame g;
    g.startPosition = BoardFromPicture(
        "X......O"
        "........"
        "..OX...."
        "........"
        "........"
        "........"
        "........"
        "O......X");
    g.startColour = kBlanc;
    g.standardStart = false;
    g.moves.fill(0);
    // Entries 2, 4 and 5 are passes; the last move number is 100.
    g.moves[1] = CaseDeTexte("B1");
    g.moves[3] = CaseDeTexte("D4");
    g.moves[6] = CaseDeTexte("E5");
    g.moves[100] = CaseDeTexte("G8");
    g.moveCount = 100;
    g.suggested = CaseDeTexte("H4");
    g.tempsRestant = 5940;
    // The disc counts in the line come from the board, so it has to agree with the entered start.
    // Three discs are written as 32 + 3, which is '#'.
    g.board = g.startPosition;
    Settings s;
    s.FixCp = 99;
    s.FixTot = 0;
    s.Jeu = false;
    s.TypNiv = 2;
    s.TypJeu = 1;

    const std::string title(35, 'T');
    const std::string line = StkLigne(g, s) + title;
    ASSERT_EQ(line.size(), 112u);
    EXPECT_EQ(static_cast<unsigned char>(line[At("G8")]), 135);

    TempFolder dir;
    const FileNames files(dir.Executable());
    ScriptedMessages messages;
    // Sending the line through the file shows that bytes above 127, such as the 135 for move 100,
    // survive writing and reading.
    ASSERT_TRUE(StkEcrit(files, {PlainLine() + "first", line}, TextesFrancais(), messages));
    ListeCollection list;
    const auto titles = StkCharge(files, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], line);
    EXPECT_EQ(titles, (std::vector<std::string>{"first", title}));

    CurrentGame back;
    Play(back, "F5D6C3D3C4");
    Settings sb;
    ASSERT_TRUE(StkLit(list[1], back, sb));
    ExpectSameEntry(g, s, back, sb);
    // D4 and E5 carry move numbers, D5 and E4 carry nothing, and all four must read as empty. The
    // standard centre discs must not creep into an entered start.
    for (int sq : {44, 45, 54, 55}) EXPECT_EQ(back.startPosition[sq], g.startPosition[sq]);
    EXPECT_EQ(line.substr(71, 2), "##") << "the disc counts of the board, three each";

    back.HistoFixe();
    // The zero entries count too: the length is the move count of 100, not the four squares that
    // were played.
    EXPECT_EQ(back.referenceLength, 100);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(back.reference[static_cast<std::size_t>(n)], g.moves[static_cast<std::size_t>(n)]);
}

TEST(Collection, PlayedGameReadsBackAndReplays) {
    CurrentGame g;
    Play(g, "F5D6C3D3C4F4F6F3E6E7");
    Settings s;
    CurrentGame back;
    Settings sb;
    ASSERT_TRUE(StkLit(StkLigne(g, s) + "x", back, sb));
    ExpectSameEntry(g, s, back, sb);
    // StkLit sets the start and the moves; PartRestore then has to replay them to bring the board
    // to the same position as the game that was played.
    back.PartRestore();
    EXPECT_EQ(back.board, g.board);
}

TEST(Collection, MalformedLinesNeverReachOutside) {
    // Too short: refused, nothing changes.
    for (const std::string& bad : {std::string(), std::string(76, '#'), PlainLine().substr(0, 76)}) {
        CurrentGame g;
        Play(g, "F5D6");
        Settings s;
        // The longest refused lines have 76 characters, one short of the fixed part. The copy
        // shows that a refusal leaves the game as it was.
        const CurrentGame before = g;
        EXPECT_FALSE(StkLit(bad, g, s)) << bad.size();
        EXPECT_EQ(g.startPosition, before.startPosition);
        EXPECT_EQ(g.moves, before.moves);
        EXPECT_EQ(g.moveCount, before.moveCount);
        EXPECT_EQ(s.FixCp, Settings{}.FixCp);
    }

    // Exactly 77 characters, no title.
    CurrentGame g;
    Settings s;
    ASSERT_TRUE(StkLit(PlainLine(), g, s));
    EXPECT_EQ(g.moveCount, 0);

    // Move numbers above 100 leave their squares empty; a count above 100 becomes 100.
    std::string line = PlainLine();
    // Taking off 35 gives 101 for 136, 220 for 255 and 100 for 135, so C1 alone gets a move. For
    // the count, 250 - 32 is 218, which is cut to 100.
    line[At("A1")] = static_cast<char>(136);
    line[At("B1")] = static_cast<char>(255);
    line[At("C1")] = static_cast<char>(135);
    line[64] = static_cast<char>(250);
    ASSERT_TRUE(StkLit(line, g, s));
    EXPECT_EQ(g.moveCount, 100);
    EXPECT_EQ(g.startPosition[CaseDeTexte("A1")], kVide);
    EXPECT_EQ(g.startPosition[CaseDeTexte("B1")], kVide);
    EXPECT_EQ(g.moves[100], CaseDeTexte("C1"));
    for (int n = 1; n < 100; ++n) EXPECT_EQ(g.moves[static_cast<std::size_t>(n)], 0) << n;

    // Control characters in the fields count as 0; a suggestion off the board is none.
    line = PlainLine();
    // Index 66 gets 95, which would be row 9 and so no square. At index 69, 200 - 32 is 168, which
    // is cut to 99. With 7 at index 75, TypNiv must still come back as 2 or less.
    line[64] = '\x05';
    line[66] = static_cast<char>(32 + 95);
    line[67] = '\x01';
    line[68] = '\x01';
    line[69] = static_cast<char>(200);
    line[75] = static_cast<char>(32 + 7);
    ASSERT_TRUE(StkLit(line, g, s));
    EXPECT_EQ(g.moveCount, 0);
    EXPECT_EQ(g.suggested, 0);
    EXPECT_EQ(g.tempsRestant, 0);
    EXPECT_EQ(s.FixCp, 99);
    EXPECT_LE(s.TypNiv, 2);
}

TEST(Collection, LineRules) {
    // CR LF is one line end but LF CR is two, and a final line end adds no empty line. 0x1A ends
    // the text, a zero byte drops what follows it on the line, and characters past 255 are lost.
    // The literal is split after \x1A because the c would otherwise be read as another hex digit,
    // and the length 7 keeps the zero byte in the string.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\r", {"", ""}},
        {"a\r\nb\x1A"
         "c\r\nd",
         {"a", "b"}},
        {std::string("ab\0cd\r\n", 7), {"ab"}},
        {std::string(300, 'x') + "\r\nz", {std::string(255, 'x'), "z"}},
        {std::string(255, 'y'), {std::string(255, 'y')}},
    };
    for (const auto& c : cases) EXPECT_EQ(DecoupeLignes(c.bytes), c.lines) << c.bytes.substr(0, 20);

    TempFolder dir;
    // The second line has 77 + 200 characters and is cut to 255. That leaves 178 for its title,
    // which comes back with 36. The entry after 0x1A is not read.
    dir.Write("velk.STK", PlainLine() + "one\r" + PlainLine() + std::string(200, 'L') + "\n" + PlainLine() +
                              "three\x1A" + PlainLine() + "lost\r\n");
    ListeCollection list = {"stale"};
    const auto titles = StkCharge(FileNames(dir.Executable()), list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].size(), 255u);
    EXPECT_EQ(titles, (std::vector<std::string>{"one", std::string(36, 'L'), "three"}));
}

TEST(Collection, FileTests) {
    TempFolder dir;
    const FileNames files(dir.Executable());
    EXPECT_FALSE(FicExiste(files, "STK"));
    ListeCollection list = {"stale"};
    // A missing file counts as an empty collection: the old list is cleared and no titles come
    // back.
    EXPECT_TRUE(StkCharge(files, list).empty());
    EXPECT_TRUE(list.empty());

    ScriptedMessages messages;
    // Writing an empty list still makes a file, of zero bytes, so FicExiste turns true although
    // there are no entries.
    ASSERT_TRUE(StkEcrit(files, {}, TextesFrancais(), messages));
    EXPECT_TRUE(FicExiste(files, "STK"));
    EXPECT_EQ(dir.Read("velk.STK"), "");
    ASSERT_TRUE(StkEcrit(files, {"a", "b"}, TextesFrancais(), messages));
    EXPECT_EQ(dir.Read("velk.STK"), "a\r\nb\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(Collection, FailedWriteNamesTheFileAndKeepsTheOldOne) {
    TempFolder dir;
    // A folder in the file's place: no one can rename over it.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path("velk.STK"))));
    ScriptedMessages messages;
    // The failure must show twice: in the false result and in a single error box that holds the
    // full path.
    EXPECT_FALSE(StkEcrit(FileNames(dir.Executable()), {"a"}, TextesFrancais(), messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
    EXPECT_NE(messages.shown[0].text.find(dir.Path("velk.STK")), std::string::npos);
    EXPECT_TRUE(QDir(QString::fromStdString(dir.Path("velk.STK"))).exists());
}

// A disk that fills up during a write, made by a file-size limit of 100
// bytes (which needs no privilege; the signal it raises is ignored, so the
// write itself fails). Every writer keeps the old file whole, leaves no
// temporary file and names the file in an error box.
TEST(Collection, WriteStoppedByAFullDiskKeepsTheOldFileAndIsShown) {
    const std::string ancien(184, 'a');
    const std::vector<std::string> longues(2, std::string(132, 'b'));  // 268 bytes with their CR LF
    const struct {
        const char* cas;
        const char* fichier;
        std::function<bool(const FileNames&, ScriptedMessages&)> ecrit;
    } cases[] = {
        {"collection", "velk.STK",
         [&](const FileNames& f, ScriptedMessages& m) { return StkEcrit(f, longues, TextesFrancais(), m); }},
        {"settings", "velk.INI",
         [&](const FileNames& f, ScriptedMessages& m) {
             Settings s;
             return EcritConfig(s, f, TextesFrancais(), m);
         }},
        {"any file", "velk.TXT",
         [&](const FileNames& f, ScriptedMessages&) {
             return RemplaceFichier(f.FicNom("TXT"), LignesCrLf(longues)).Reussie();
         }},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        // The settings file must read as one so that it may be rewritten.
        const std::string avant = std::string(c.fichier) == "velk.INI" ? "[X]\r\n" + ancien : ancien;
        dir.Write(c.fichier, avant);
        ScriptedMessages messages;
        bool ecrit;
        {
            const LimiteTaille limite(100);
            ecrit = c.ecrit(FileNames(dir.Executable()), messages);
        }
        EXPECT_FALSE(ecrit) << c.cas;
        EXPECT_EQ(dir.Read(c.fichier), avant) << c.cas;
        EXPECT_EQ(QDir(QString::fromStdString(dir.Path(""))).entryList(QDir::Files).size(), 1) << c.cas;
        if (std::string(c.cas) != "any file") {
            ASSERT_EQ(messages.shown.size(), 1u) << c.cas;
            EXPECT_EQ(messages.shown[0].kind, "error") << c.cas;
            EXPECT_NE(messages.shown[0].text.find(dir.Path(c.fichier)), std::string::npos) << c.cas;
        }
    }
}

// A shared install on a full disk, made by the in-place path and a
// file-size limit above the old length and below the new one: inserting a
// game after row 30 of 46, appending one, and saving the settings leave
// every old byte, leave no other file, and say why. The limit leaves room
// for a few of the settings' keys: they are saved together or not at all.
TEST(Collection, InPlaceWriteThatFindsNoRoomLeavesEveryOldByte) {
    const std::string stk = LignesCrLf(Parties(46));
    const std::string ini = "[CONFIG]\r\nBip=0\r\n";
    const CurrentGame partie = PartieJouee("F5D6C4");
    const auto stocke = [&](const FileNames& f, ScriptedMessages& m, bool ajoute) {
        ListeCollection liste;
        EditionStk edition(liste, TextesFrancais());
        edition.Ouvre(f, m);
        Settings s;
        const int i = ajoute ? edition.Ecrire(edition.Fin(), "Partie 47", partie, s).index
                             : edition.Inserer(30, "Partie 47", partie, s);
        EXPECT_GE(i, 30);
        CurrentGame g = partie;
        return edition.Ok(f, g, m);
    };
    const struct {
        const char* cas;
        const char* fichier;
        const std::string& avant;
        std::size_t place;  // beyond the old length
        std::function<bool(const FileNames&, ScriptedMessages&)> ecrit;
    } cases[] = {
        {"insert after row 30", "velk.STK", stk, 5,
         [&](const FileNames& f, ScriptedMessages& m) { return stocke(f, m, false); }},
        {"append", "velk.STK", stk, 5, [&](const FileNames& f, ScriptedMessages& m) { return stocke(f, m, true); }},
        {"settings", "velk.INI", ini, 30,
         [&](const FileNames& f, ScriptedMessages& m) { return EcritConfig(Settings{}, f, TextesFrancais(), m); }},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.Write(c.fichier, c.avant);
        FileNames files(dir.Executable());
        files.SetEcritureSurPlace(true);
        ScriptedMessages messages;
        bool ecrit;
        {
            const LimiteTaille limite(c.avant.size() + c.place);
            ecrit = c.ecrit(files, messages);
        }
        EXPECT_FALSE(ecrit) << c.cas;
        EXPECT_EQ(dir.Read(c.fichier), c.avant) << c.cas;
        EXPECT_EQ(QDir(QString::fromStdString(dir.Path(""))).entryList(QDir::Files).size(), 1) << c.cas;
        ASSERT_EQ(messages.shown.size(), 1u) << c.cas;
        EXPECT_EQ(messages.shown[0].kind, "error") << c.cas;
        EXPECT_EQ(messages.shown[0].text,
                  "Impossible d'\xE9"
                  "crire le fichier " +
                      dir.Path(c.fichier) + " (fichier trop grand)")
            << c.cas;
    }
}

// Written in place, the file holds exactly the new bytes, and stays the same
// file: a shorter collection leaves no tail of the old one.
TEST(Collection, InPlaceWriteGivesExactlyTheNewBytes) {
    const struct {
        const char* cas;
        int avant, apres;
    } cases[] = {{"shrinks", 46, 5}, {"grows", 5, 46}, {"empties", 3, 0}};
    for (const auto& c : cases) {
        TempFolder dir;
        dir.Write("velk.STK", LignesCrLf(Parties(c.avant)));
        const ino_t inode = Inode(dir.Path("velk.STK"));
        FileNames files(dir.Executable());
        files.SetEcritureSurPlace(true);
        ScriptedMessages messages;
        EXPECT_TRUE(StkEcrit(files, Parties(c.apres), TextesFrancais(), messages)) << c.cas;
        EXPECT_EQ(dir.Read("velk.STK"), LignesCrLf(Parties(c.apres))) << c.cas;
        EXPECT_EQ(Inode(dir.Path("velk.STK")), inode) << c.cas << ": written in place";
        EXPECT_EQ(QDir(QString::fromStdString(dir.Path(""))).entryList(QDir::Files).size(), 1) << c.cas;
        EXPECT_TRUE(messages.shown.empty()) << c.cas;
    }
}

// posix_fallocate as the system's, but the next `interruptions` calls are
// stopped by a signal, as a long reservation may be.
namespace {
int interruptions = 0;
}  // namespace

extern "C" int posix_fallocate(int fd, off_t debut, off_t taille) {
    if (interruptions > 0) {
        --interruptions;
        return EINTR;
    }
    using Reelle = int (*)(int, off_t, off_t);
    static const auto reelle = reinterpret_cast<Reelle>(dlsym(RTLD_NEXT, "posix_fallocate"));
    return reelle(fd, debut, taille);
}

// A reservation stopped by a signal is made again: the write goes through.
TEST(Collection, InPlaceReservationInterruptedBySignalIsMadeAgain) {
    TempFolder dir;
    dir.Write("velk.STK", LignesCrLf(Parties(5)));
    FileNames files(dir.Executable());
    files.SetEcritureSurPlace(true);
    ScriptedMessages messages;
    interruptions = 2;
    EXPECT_TRUE(StkEcrit(files, Parties(46), TextesFrancais(), messages));
    interruptions = 0;
    EXPECT_EQ(dir.Read("velk.STK"), LignesCrLf(Parties(46)));
    EXPECT_TRUE(messages.shown.empty());
}

// A file reached through a link, the link's own folder beside it: the link
// stays a link and what it points to gets the bytes, also when that file is
// not there yet, and in place as well.
TEST(Collection, ALinkStaysALinkAndItsTargetIsWritten) {
    const struct {
        const char* cas;
        const char* cible;  // the link's text, from the link's folder
        bool existe;
        bool surPlace;
    } cases[] = {
        {"to a file in another folder", "autre/velk.STK", true, false},
        {"to a file not there yet", "autre/velk.STK", false, false},
        {"through a link not there yet", "lien2", false, false},
        {"in place", "autre/velk.STK", true, true},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path("autre"))));
        if (c.existe) dir.Write("autre/velk.STK", "old\r\n");
        ASSERT_EQ(symlink("autre/velk.STK", dir.Path("lien2").c_str()), 0);
        ASSERT_EQ(symlink(c.cible, dir.Path("velk.STK").c_str()), 0);
        EXPECT_TRUE(RemplaceFichier(dir.Path("velk.STK"), "new\r\n", c.surPlace).Reussie()) << c.cas;
        struct stat st {};
        ASSERT_EQ(lstat(dir.Path("velk.STK").c_str(), &st), 0) << c.cas;
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.cas;
        EXPECT_EQ(dir.Read("autre/velk.STK"), "new\r\n") << c.cas;
        EXPECT_EQ(QDir(QString::fromStdString(dir.Path("autre"))).entryList(QDir::Files).size(), 1) << c.cas;
    }
}

// A shared install: the folder takes no new file, the file itself may be
// writable. Such a file is written in place; a read-only one is refused and
// kept whole.
TEST(Collection, ReadOnlyFolderWritesAWritableFileInPlace) {
    TempFolder dir;
    const QString folder = QString::fromStdString(dir.Path("ro"));
    ASSERT_TRUE(QDir().mkpath(folder));
    dir.Write("ro/velk.STK", "old\r\n");
    dir.Write("ro/velk.TXT", "old\r\n");
    // Owner, group and others get the same rights, so the outcome does not depend on which of them
    // the writer counts as.
    const auto tous = [](bool ecriture) {
        QFile::Permissions p = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        if (ecriture) p |= QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        return p;
    };
    // A folder needs the execute right to be passed through; without it even the writable file
    // inside could not be opened.
    const auto traversable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QFile::setPermissions(QString::fromStdString(dir.Path("")), tous(false) | traversable | QFile::WriteOwner);
    QFile::setPermissions(QString::fromStdString(dir.Path("ro/velk.STK")), tous(true));
    QFile::setPermissions(QString::fromStdString(dir.Path("ro/velk.TXT")), tous(false));
    QFile::setPermissions(folder, tous(false) | traversable);
    const FileNames files(dir.Path("ro/velk"));
    // Permissions do not hold back the superuser, so the writes have to run without those rights.
    // Both results are folded into the one bool that comes back, and an empty optional means the
    // rights could not be dropped.
    const std::optional<bool> ok = SansDroitsSuperutilisateur([&] {
        ScriptedMessages messages;
        const bool ecrit = StkEcrit(files, {"new"}, TextesFrancais(), messages) && messages.shown.empty();
        const bool refuse = !RemplaceFichier(files.FicNom("TXT"), "new\r\n");
        return ecrit && refuse;
    });
    // This has to come before the skip, which leaves the test at once: files cannot be deleted
    // from a folder without the write right.
    QFile::setPermissions(folder, tous(true) | traversable);
    if (!ok) GTEST_SKIP() << "the rights of the superuser could not be dropped";
    EXPECT_TRUE(*ok);
    EXPECT_EQ(dir.Read("ro/velk.STK"), "new\r\n");
    EXPECT_EQ(dir.Read("ro/velk.TXT"), "old\r\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2) << "no temporary file is left behind";
}
