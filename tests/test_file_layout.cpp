// Where the program keeps its files: beside the executable in a portable
// copy, in the user's own folders when it is installed where the user may
// not write, and the archive in a folder the settings name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <string>

#include "collection/Collection.h"
#include "core/FileNames.h"
#include "core/FileReplace.h"
#include "core/Text1252.h"
#include "database/GamesFile.h"
#include "shell/AboutModel.h"
#include "shell/StringTable.h"
#include "application/Velk.h"
#include "support/ArchiveWriter.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

const auto kLecture = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
const auto kTraversable = kLecture | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// A folder that every user may read, and no one but its owner may write.
void LectureSeule(const std::string& dossier) { QFile::setPermissions(QString::fromStdString(dossier), kTraversable); }
// A folder every user may read, as the owner may write it.
void Ouvert(const std::string& dossier) {
    QFile::setPermissions(QString::fromStdString(dossier), kTraversable | QFile::WriteOwner);
}

// The user's folders inside a test folder, as a home of its own would hold them.
DossiersUtilisateur DossiersDans(const TempFolder& dir) { return DossiersXdg(dir.Path("home"), "", ""); }

bool EstDossier(const std::string& path) { return QDir(QString::fromStdString(path)).exists(); }

struct Fenetre : PlacedWindow {
    int Left() const override { return 10; }
    int Top() const override { return 20; }
    int Width() const override { return 633; }
    int Height() const override { return 463; }
    void SetBounds(int, int, int, int) override {}
};

}  // namespace

TEST(FileLayout, UserFoldersFollowTheDesktopConventions) {
    const struct {
        const char *home, *config, *data;
        DossiersUtilisateur attendu;
    } cases[] = {
        {"/home/ana", "", "", {"/home/ana/", "/home/ana/.config/velk/", "/home/ana/.local/share/velk/"}},
        {"/home/ana/", "/cfg", "/d/", {"/home/ana/", "/cfg/velk/", "/d/velk/"}},
        // A relative value is not a folder of the conventions: it is ignored.
        {"/home/ana", "cfg", "./d", {"/home/ana/", "/home/ana/.config/velk/", "/home/ana/.local/share/velk/"}},
        {"", "", "", {"/", "/.config/velk/", "/.local/share/velk/"}},
    };
    for (const auto& c : cases) {
        const DossiersUtilisateur d = DossiersXdg(c.home, c.config, c.data);
        EXPECT_EQ(d.maison, c.attendu.maison) << c.home;
        EXPECT_EQ(d.reglages, c.attendu.reglages) << c.home << " " << c.config;
        EXPECT_EQ(d.donnees, c.attendu.donnees) << c.home << " " << c.data;
    }
}

// Installed, the settings go to the settings folder, what the user makes
// to the data folder, and the book and the help come from the data folder
// when the user put one there, else from the shared folder of the install.
TEST(FileLayout, InstalledFilesLieInTheUsersFolders) {
    TempFolder dir;
    const DossiersUtilisateur user{"/home/ana/", dir.Path("cfg/velk/"), dir.Path("data/velk/")};
    const FileNames files("/usr/games/velk", user);
    EXPECT_EQ(files.Mode(), Disposition::Installee);
    EXPECT_EQ(files.FicNom("INI"), dir.Path("cfg/velk/velk.INI"));
    for (const char* ext : {"STK", "TXT", "TRN", "JOU", "PAR"})
        EXPECT_EQ(files.FicNom(ext), dir.Path("data/velk/velk.") + ext) << ext;
    EXPECT_EQ(files.FicAnnee(1999), dir.Path("data/velk/ZNL_1999.ZNB"));
    EXPECT_EQ(files.FicNom("BIB"), "/usr/share/games/velk/velk.BIB");
    EXPECT_EQ(files.FicNom("HLP"), "/usr/share/games/velk/velk.HLP");

    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(user.donnees)));
    dir.Write("data/velk/velk.BIB", "F5D6\r\n");
    EXPECT_EQ(files.FicNom("BIB"), dir.Path("data/velk/velk.BIB"));
    EXPECT_EQ(files.FicNom("HLP"), "/usr/share/games/velk/velk.HLP");
}

// The shared folder of an install: a game's in <prefix>/share/games beside
// <prefix>/games, as the FHS has it, else <prefix>/share beside any folder.
TEST(FileLayout, TheSharedFolderFollowsTheExecutablesFolder) {
    const struct {
        const char *executable, *partage;
    } cases[] = {
        {"/usr/games/velk", "/usr/share/games/velk/"}, {"/usr/local/games/velk", "/usr/local/share/games/velk/"},
        {"/usr/bin/velk", "/usr/share/velk/"},         {"/home/ana/.local/bin/velk", "/home/ana/.local/share/velk/"},
        {"/opt/minigames/velk", "/opt/share/velk/"},   {"velk", "../share/velk/"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNames(c.executable).DossierPartage(), c.partage) << c.executable;
}

// The executable's folder decides: one the user may write, or one that
// already holds the settings file, keeps every file beside the executable.
TEST(FileLayout, TheExecutablesFolderChoosesTheLayout) {
    const struct {
        const char* cas;
        const char* dossier;  // the executable's folder in the test folder
        bool ecriture;
        bool reglagesPresents;
        const char* livre;  // the installed book's folder, or none
        Disposition attendu;
    } cases[] = {
        {"writable folder", "bin", true, false, nullptr, Disposition::Portable},
        {"read-only folder with the settings file", "bin", false, true, nullptr, Disposition::Portable},
        {"read-only folder without settings", "bin", false, false, nullptr, Disposition::Installee},
        {"writable folder of an installed tree", "bin", true, false, "share/velk", Disposition::Installee},
        {"writable folder of an installed game", "games", true, false, "share/games/velk", Disposition::Installee},
        {"installed tree with the settings file beside", "bin", true, true, "share/velk", Disposition::Portable},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        const std::string bin = dir.Path(c.dossier);
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(bin)));
        if (c.reglagesPresents) dir.Write(std::string(c.dossier) + "/velk.INI", "[CONFIG]\r\n");
        if (c.livre != nullptr) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path(c.livre))));
            dir.Write(std::string(c.livre) + "/velk.BIB", "F5D6\r\n");
        }
        Ouvert(dir.Path(""));
        QFile::setPermissions(
            QString::fromStdString(bin),
            c.ecriture ? kTraversable | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther : kTraversable);
        const DossiersUtilisateur user = DossiersDans(dir);
        const std::optional<bool> ok = SansDroitsSuperutilisateur([&] {
            const FileNames files = FileNames::Choisis(bin + "/velk", user);
            const std::string ini = c.attendu == Disposition::Portable ? bin + "/velk.INI" : user.reglages + "velk.INI";
            const std::string stk = c.attendu == Disposition::Portable ? bin + "/velk.STK" : user.donnees + "velk.STK";
            return files.Mode() == c.attendu && files.FicNom("INI") == ini && files.FicNom("STK") == stk;
        });
        Ouvert(bin);
        if (!ok) GTEST_SKIP() << "the rights of the superuser could not be dropped";
        EXPECT_TRUE(*ok) << c.cas;
    }
}

// Installed, the first start makes the user's folders, then a game saved to
// the collection lands in the data folder and the window places in the
// settings folder; nothing is written beside the executable.
TEST(FileLayout, AnInstalledStartMakesTheFoldersAndWritesIntoThem) {
    TempFolder dir;
    const DossiersUtilisateur user = DossiersDans(dir);
    ScriptedMessages messages;
    Velk v(FileNames(dir.Path("bin/velk"), user), messages);
    Demarrage(v, {});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(EstDossier(user.reglages));
    EXPECT_TRUE(EstDossier(user.donnees));

    EXPECT_TRUE(StkEcrit(v.files, {"Partie", "F5D6C3"}, v.strings, messages));
    Fenetre prin;
    Fermeture(v, {&prin, nullptr, nullptr, nullptr});
    EXPECT_TRUE(QFile::exists(QString::fromStdString(user.donnees + "velk.STK")));
    QFile ini(QString::fromStdString(user.reglages + "velk.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("PRIN=0010002006330463"));
    EXPECT_FALSE(EstDossier(dir.Path("bin")));
    EXPECT_TRUE(messages.shown.empty());
}

// A user folder that cannot be made is named in the error box, once, and
// the start goes on.
TEST(FileLayout, AFolderThatCannotBeMadeIsNamedInTheErrorBox) {
    TempFolder dir;
    const std::string home = dir.Path("home");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(home)));
    Ouvert(dir.Path(""));
    LectureSeule(home);
    const DossiersUtilisateur user = DossiersDans(dir);
    const std::optional<bool> ok = SansDroitsSuperutilisateur([&] {
        ScriptedMessages messages;
        Velk v(FileNames(dir.Path("bin/velk"), user), messages);
        Demarrage(v, {});
        return messages.shown.size() == 1 && messages.shown[0].kind == "error" &&
               messages.shown[0].text == TextesFrancais().sEcritureRefusee + user.reglages;
    });
    Ouvert(home);
    if (!ok) GTEST_SKIP() << "the rights of the superuser could not be dropped";
    EXPECT_TRUE(*ok);
}

// [BASE] Dossier names the folder of the archive: the names files and the
// yearly games files are read there. A folder that is not there, or lacks
// the names files, leaves the tables empty and so the Base menu closed.
TEST(FileLayout, TheSettingsNameTheArchivesFolder) {
    const struct {
        const char* cas;
        const char* dossier;  // "@" stands for the archive's absolute folder
        bool ouverte;
    } cases[] = {
        {"absolute folder", "@", true},
        {"folder relative to the settings file", "archive", true},
        {"folder that does not exist", "/nowhere/at/all", false},
        {"folder without the names files", "vide", false},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        TempFolder archive;
        ArchiveWriter(archive).Tournois({"Paris"});
        ArchiveWriter(archive).Joueurs({"Ana", "Ben"});
        ArchiveWriter(archive).Annee(1999, {ArchiveGame("F5D6C3", 0, 1, 2)});
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path("vide"))));
        ASSERT_TRUE(QFile::link(QString::fromStdString(archive.Path("")), QString::fromStdString(dir.Path("archive"))));
        const std::string nom = std::string(c.dossier) == "@" ? archive.Path("") : c.dossier;
        dir.Write("velk.INI", "[BASE]\r\nDossier=" + nom + "\r\n");

        ScriptedMessages messages;
        Velk v(dir.Executable(), messages);
        Demarrage(v, {});
        const bool ouverte = v.tournaments.Count() > 0 && v.players.Count() > 0;
        EXPECT_EQ(ouverte, c.ouverte) << c.cas;
        if (c.ouverte) {
            int lues = 0;
            LitAnnee(v.files, 1999, [&](const GameRecord&) { return ++lues > 0; });
            EXPECT_EQ(lues, 1) << c.cas;
        }
    }
}

// Without the key the archive is where it always was, beside the executable.
TEST(FileLayout, WithoutTheKeyTheArchiveLiesBesideTheExecutable) {
    TempFolder dir;
    ArchiveWriter(dir).Tournois({"Paris"});
    ArchiveWriter(dir).Joueurs({"Ana", "Ben"});
    ScriptedMessages messages;
    Velk v(dir.Executable(), messages);
    Demarrage(v, {});
    EXPECT_EQ(v.tournaments.Count(), 1);
    EXPECT_EQ(v.files.FicAnnee(2001), dir.Path("ZNL_2001.ZNB"));
}

// The about box's line: the layout and its folders, the home written "~".
TEST(FileLayout, TheAboutBoxNamesTheLayoutAndItsFolders) {
    const DossiersUtilisateur user = DossiersXdg("/home/ana", "", "/srv/d");
    EXPECT_EQ(TexteDisposition(FileNames("/home/ana/velk/velk")), "Portable: /home/ana/velk");
    EXPECT_EQ(TexteDisposition(FileNames("/usr/games/velk", user)), "Install\xE9: ~/.config/velk et /srv/d/velk");
    const std::string detail = DetailDisposition(FileNames("/usr/games/velk", user));
    EXPECT_NE(detail.find("/home/ana/.config/velk/"), std::string::npos) << detail;
    EXPECT_NE(detail.find("/usr/share/games/velk/"), std::string::npos) << detail;

    // The tooltip's last line is the archive's folder, the usual one too.
    FileNames choisi("/usr/bin/velk", user);
    choisi.SetDossierBase("~/othello");
    const struct {
        FileNames files;
        const char* archive;
    } cases[] = {
        {FileNames("/home/ana/velk/velk"), "/home/ana/velk/"},
        {FileNames("/usr/bin/velk", user), "/srv/d/velk/"},
        {choisi, "/home/ana/othello/"},
    };
    for (const auto& c : cases) {
        const std::string t = DetailDisposition(c.files);
        const std::string derniere = t.substr(t.rfind('\n') + 1);
        EXPECT_EQ(derniere, std::string("Archive: ") + c.archive) << t;
    }
}

// File names are the system's UTF-8 bytes; the boxes and the about box show
// them in the texts' single-byte encoding, accents included.
TEST(FileLayout, AFileNameIsShownWithItsAccents) {
    const std::string dossier = "/home/jos\xC3\xA9/Parties d'\xC3\xA9t\xC3\xA9";
    const std::string montre = "/home/jos\xE9/Parties d'\xE9t\xE9";
    EXPECT_EQ(TexteChemin(dossier), montre);
    EXPECT_EQ(TexteChemin("/\xE2\x82\xAC/\xE4\xB8\xAD"), "/\x80/?")
        << "the euro sign is in the encoding, the rest is not";
    const StringTable t = TextesFrancais();
    EXPECT_EQ(TexteEcritureRefusee(t, dossier + "/velk.STK", EchecSysteme(ENOSPC)),
              t.sEcritureRefusee + montre + "/velk.STK (disque plein)");
    FileNames files(dossier + "/velk");
    EXPECT_EQ(TexteDisposition(files), "Portable: " + montre);
    const std::string detail = DetailDisposition(files);
    EXPECT_EQ(detail.substr(0, detail.find('\n')), "Copie portable");
    EXPECT_NE(detail.find("Fichiers: " + montre + "/"), std::string::npos) << detail;
    EXPECT_NE(detail.find("Archive: " + montre + "/"), std::string::npos) << detail;
}
