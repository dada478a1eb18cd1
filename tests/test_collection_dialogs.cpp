// The edits behind the save, pick and position dialogs: the collection list
// with its end place, the titles, writing back, reading an entry, and the
// position being set up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <unistd.h>

#include "collection/CollectionEdit.h"
#include "collection/PositionEdit.h"
#include "core/Notation.h"
#include "tests/support/TestSupport.h"

using namespace velk;

namespace {

// Takes the text two characters at a time, so "F5D6C3" is three moves. Comparing i + 1 with the
// size keeps the unsigned index right for an empty text and leaves out a lone last character. A
// refused move ends only this helper: the calling test goes on.
void Play(CurrentGame& g, const std::string& moves) {
    for (std::size_t i = 0; i + 1 < moves.size(); i += 2)
        ASSERT_TRUE(g.JoueCoupPartie(CaseDeTexte(moves.substr(i, 2)))) << moves.substr(i, 2);
}

using Lignes = std::vector<std::string>;

// A collection of two entries, A and B, made from two short games.
class SaveEdits : public ::testing::Test {
protected:
    // The file is written before Ouvre, which reads it. Each line is the fixed part from StkLigne
    // followed at once by the title, and lines end in CR LF. The game to be stored differs from
    // both entries, and its description "old" shows later whether Ok touched it.
    void SetUp() override {
        Play(a, "F5");
        Play(b, "F5D6C3");
        lineA = StkLigne(a, settings) + "A";
        lineB = StkLigne(b, settings) + "B";
        folder.Write("velk.STK", lineA + "\r\n" + lineB + "\r\n");
        Play(game, "F5F6E6");
        game.description = "old";
        edition.Ouvre(files, messages);
    }
    // Built from the game and the settings as they stand at the call, so a test that steps the
    // game back gets the shorter line here too.
    std::string Ligne(const std::string& title) const { return StkLigne(game, settings) + title; }

    TempFolder folder;
    // Members are initialised in the order they are declared, so the folder must stand above this
    // line.
    FileNames files{folder.Executable()};
    ScriptedMessages messages;
    Settings settings;
    CurrentGame a, b, game;
    std::string lineA, lineB;
    ListeCollection liste;
    // The edition works on liste itself, which is why the tests can read each edit there. The list
    // therefore has to be declared first and outlive it.
    EditionStk edition{liste, TextesFrancais()};
};

}  // namespace

TEST(CollectionTitles, FieldAndStoredTitle) {
    // What is typed, what the entry field keeps of it, and what would be stored. The literal
    // holding \x1A is cut in two because the c after it is a hexadecimal digit and would be taken
    // into the escape.
    const struct {
        std::string typed, field, stored;
    } cases[] = {
        {"Essai", "Essai", "Essai"},
        {" Essai", "", ""},
        {" ", "", ""},
        {"", "", ""},
        {"Deux  mots ", "Deux  mots ", "Deux  mots "},
        // A line break or an end-of-file byte in a title would split the file or end it there.
        {"a\r\nb\x1A"
         "c\td",
         "a\r\nb\x1A"
         "c\td",
         "abcd"},
        {"\t x", "\t x", ""},
        {std::string(36, 'L'), std::string(36, 'L'), std::string(35, 'L')},
        {"Ma\xEEtre", "Ma\xEEtre", "Ma\xEEtre"},
    };
    // A leading space empties the field at once, but a leading tab does not. When storing, the tab
    // is dropped first, and the space behind it then leads the title: "\t x" becomes " x" and ends
    // up empty. Storing also cuts to 35 characters, one fewer than the 36 the field keeps here.
    for (const auto& c : cases) {
        EXPECT_EQ(TitreChange(c.typed), c.field) << c.typed;
        EXPECT_EQ(TitreEntree(c.typed), c.stored) << c.typed;
    }
    EXPECT_EQ(DescriptionStk("Essai"), "STK:Essai");
    EXPECT_EQ(DescriptionStk(std::string(36, 'T')), "STK:" + std::string(36, 'T'));
    // The whole description stops at 50 characters: 4 for "STK:" and 46 of the 60 typed. The 36
    // characters above fit uncut.
    EXPECT_EQ(DescriptionStk(std::string(60, 'T')), "STK:" + std::string(46, 'T'));
}

TEST_F(SaveEdits, OpenAppendsTheEndPlace) {
    EXPECT_EQ(edition.Titres(), (Lignes{"A", "B", " "}));
    EXPECT_EQ(liste, (Lignes{lineA, lineB, " "}));
    // The end place is a single space in both lists, and its index equals the number of entries.
    // It can be selected but is no stored game.
    EXPECT_EQ(edition.Fin(), 2);
    EXPECT_TRUE(edition.EstPartieStockee(1));
    EXPECT_FALSE(edition.EstPartieStockee(2));
    EXPECT_TRUE(edition.TitreStocke().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SaveEdits, InsertGoesBeforeTheSelectedItem) {
    // Returns the index the new entry takes: C gets 1 and B moves to 2.
    EXPECT_EQ(edition.Inserer(1, "C", game, settings), 1);
    EXPECT_EQ(edition.Titres(), (Lignes{"A", "C", "B", " "}));
    EXPECT_EQ(liste, (Lignes{lineA, Ligne("C"), lineB, " "}));
    EXPECT_EQ(edition.TitreStocke(), "C");

    // The end place appends; the same title twice is allowed.
    EXPECT_EQ(edition.Inserer(edition.Fin(), "C", game, settings), 3);
    // The new entry takes index 3, where the end place stood, and the end place moves on to 4.
    // Both lists must shift together, or a title would point at another game's line.
    EXPECT_EQ(edition.Titres(), (Lignes{"A", "C", "B", "C", " "}));
    EXPECT_EQ(liste[3], Ligne("C"));

    // No item, an index past the end place, an empty or space-led title: nothing.
    for (int i : {-1, 5, 9}) EXPECT_EQ(edition.Inserer(i, "D", game, settings), -1) << i;
    // "\r\n" is refused as an empty title because its control characters are dropped before the
    // test.
    for (const char* t : {"", " D", "\r\n"}) EXPECT_EQ(edition.Inserer(0, t, game, settings), -1) << t;
    EXPECT_EQ(liste.size(), 5u);
    // A refused insertion keeps the title of the last one that succeeded, and Ok relies on that
    // title.
    EXPECT_EQ(edition.TitreStocke(), "C");
}

TEST_F(SaveEdits, RewriteReplacesTheEntryOrAppends) {
    // No title typed: the entry keeps its old title.
    auto e = edition.Ecrire(0, "", game, settings);
    EXPECT_EQ(e.index, 0);
    // True when an old entry gave way to the new one, false when the line was only appended.
    EXPECT_TRUE(e.supprime);
    EXPECT_EQ(liste, (Lignes{Ligne("A"), lineB, " "}));
    EXPECT_EQ(edition.TitreStocke(), "A");

    e = edition.Ecrire(1, "New", game, settings);
    EXPECT_TRUE(e.supprime);
    EXPECT_EQ(edition.Titres(), (Lignes{"A", "New", " "}));
    EXPECT_EQ(liste[1], Ligne("New"));

    // The end place with no title does nothing; with a title it appends.
    e = edition.Ecrire(2, "", game, settings);
    // At the end place there is no old title to fall back on, so an empty field leaves nothing to
    // store.
    EXPECT_EQ(e.index, -1);
    EXPECT_EQ(edition.TitreStocke(), "New");
    e = edition.Ecrire(2, "Last", game, settings);
    EXPECT_EQ(e.index, 2);
    EXPECT_FALSE(e.supprime);
    EXPECT_EQ(edition.Titres(), (Lignes{"A", "New", "Last", " "}));
    EXPECT_EQ(edition.Ecrire(-1, "X", game, settings).index, -1);
}

TEST_F(SaveEdits, RewriteTakesAnOldTitleOnlyAsAStoredTitle) {
    // Entries from a file that did not follow the format: no title, a long one.
    folder.Write("velk.STK", lineA.substr(0, 77) + "\r\n" + lineA.substr(0, 77) + std::string(40, 'L') + "\r\n");
    // Cutting line A after 77 characters leaves it without its title. The 40 letters of the second
    // entry are read back as 36, still one more than a stored title may have.
    edition.Ouvre(files, messages);
    ASSERT_EQ(edition.Titres(), (Lignes{"", std::string(36, 'L'), " "}));
    // The field and the old title are both empty here, so the rewrite is refused. The next entry
    // passes, but its old title goes through the same cut as a typed one: 36 letters become 35.
    EXPECT_EQ(edition.Ecrire(0, "", game, settings).index, -1);
    EXPECT_EQ(edition.Ecrire(1, "", game, settings).index, 1);
    EXPECT_EQ(liste[1], Ligne(std::string(35, 'L')));
    EXPECT_EQ(edition.Titres()[1], std::string(35, 'L'));
}

TEST_F(SaveEdits, DeleteNeverTakesTheEndPlace) {
    EXPECT_FALSE(edition.Supprimer(2));
    EXPECT_FALSE(edition.Supprimer(-1));
    EXPECT_TRUE(edition.Supprimer(0));
    EXPECT_EQ(edition.Titres(), (Lignes{"B", " "}));
    // B has moved down to index 0. Once it is gone the end place holds that index, so the same
    // call is then refused.
    EXPECT_TRUE(edition.Supprimer(0));
    EXPECT_FALSE(edition.Supprimer(0));
    EXPECT_EQ(liste, (Lignes{" "}));
}

TEST_F(SaveEdits, OkWritesTheEntriesAndFixesTheStoredGame) {
    // Stepped back: only the moves up to the displayed position are stored.
    game.moveListBox.selected = 1;
    game.Arriere();
    ASSERT_EQ(game.moveCount, 1);
    ASSERT_EQ(edition.Inserer(2, "Mine", game, settings), 2);
    ASSERT_TRUE(edition.Ok(files, game, messages));
    // The end place is not written: three entries give three lines, each closed by CR LF.
    EXPECT_EQ(folder.Read("velk.STK"), lineA + "\r\n" + lineB + "\r\n" + Ligne("Mine") + "\r\n");
    EXPECT_EQ(game.description, "STK:Mine");
    EXPECT_EQ(game.referenceLength, 1);
    // The reference counts from 1, like the move list. Its length of 1 matches the single move
    // left after stepping back, not the three that were played.
    EXPECT_EQ(game.reference[1], CaseDeTexte("F5"));
    edition.Ferme();
    EXPECT_TRUE(liste.empty());
    EXPECT_TRUE(edition.Titres().empty());
}

TEST_F(SaveEdits, OkWithoutAStoredTitleLeavesTheGame) {
    // Deleting changes the file but stores no game, so TitreStocke stays empty and Ok leaves the
    // description and the reference alone.
    ASSERT_TRUE(edition.Supprimer(0));
    ASSERT_TRUE(edition.Ok(files, game, messages));
    EXPECT_EQ(folder.Read("velk.STK"), lineB + "\r\n");
    EXPECT_EQ(game.description, "old");
    EXPECT_EQ(game.referenceLength, 0);

    // No file at all: Ok creates an empty one.
    TempFolder empty;
    const FileNames none(empty.Executable());
    edition.Ouvre(none, messages);
    EXPECT_EQ(edition.Titres(), (Lignes{" "}));
    ASSERT_TRUE(edition.Ok(none, game, messages));
    EXPECT_TRUE(empty.Exists("velk.STK"));
    // With the end place as the only item, the file is created with no bytes at all, not even a
    // line end.
    EXPECT_EQ(empty.Read("velk.STK"), "");
}

TEST_F(SaveEdits, FailedWriteKeepsTheListsAndTheGame) {
    TempFolder other;
    // A folder bearing the file's name cannot be opened for writing, which makes Ok fail whatever
    // the user's rights are.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(other.Path("velk.STK"))));
    const FileNames blocked(other.Executable());
    edition.Ouvre(blocked, messages);
    ASSERT_EQ(edition.Inserer(0, "X", game, settings), 0);
    EXPECT_FALSE(edition.Ok(blocked, game, messages));
    // The insertion survives the failed write in both lists, and the game is not marked as stored.
    // Its description and reference change only once the file has been written.
    EXPECT_EQ(edition.Titres(), (Lignes{"X", " "}));
    EXPECT_EQ(liste, (Lignes{Ligne("X"), " "}));
    EXPECT_EQ(game.description, "old");
    EXPECT_EQ(game.referenceLength, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
}

TEST_F(SaveEdits, AnUnreadableFileIsNeverOverwritten) {
    const QString path = QString::fromStdString(folder.Path("velk.STK"));
    const auto tous = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The part below runs with reduced rights, so the folder is opened to everyone. Otherwise the
    // folder itself could block access and the test would no longer be about the file.
    QFile::setPermissions(QString::fromStdString(folder.Path("")), tous);
    // The file can be written but not read. The system would let Ok write, so the refusal must
    // come from the failed reading at Ouvre.
    QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther);
    // Permission bits do not hold back the superuser, hence the reduced rights. An empty result
    // means they could not be dropped, which is different from a false one, where some condition
    // failed.
    const std::optional<bool> refuse = SansDroitsSuperutilisateur([&] {
        ScriptedMessages boxes;
        edition.Ouvre(files, boxes);
        const bool vide = edition.Titres() == Lignes{" "};
        const bool nomme =
            boxes.shown.size() == 1 && boxes.shown[0].text.find(folder.Path("velk.STK")) != std::string::npos;
        // Editing is still possible after the failed reading; the refusal comes only at Ok.
        const bool insere = edition.Inserer(0, "X", game, settings) == 0;
        return vide && nomme && insere && !edition.Ok(files, game, boxes);
    });
    // Reading is restored before the skip below, so it happens on both ways out, and folder.Read
    // needs it for the last comparison.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!refuse) GTEST_SKIP() << "the rights of the superuser could not be dropped";
    EXPECT_TRUE(*refuse);
    EXPECT_EQ(folder.Read("velk.STK"), lineA + "\r\n" + lineB + "\r\n");
}

// A file whose reading stopped before its end loses that end when it is
// written back: the dialog says so and leaves it alone, even after an edit.
// A closing end-of-file byte alone ends a text as usual.
TEST_F(SaveEdits, AFileReadOnlyInPartIsNeverRewritten) {
    // The field entier tells whether reading reached the end of the file, and so whether Ok may
    // write. The zero byte is built with std::string(1, '\0') because a literal would end at it
    // and add nothing.
    const struct {
        const char* cas;
        std::string bytes;
        bool entier;
    } cases[] = {
        {"byte 26 inside", lineA + "\r\n\x1A" + lineB + "\r\n", false},
        {"byte 0 inside", lineA + "\r\n" + lineB + std::string(1, '\0') + "\r\nlost\r\n", false},
        {"line over 255", lineA + "\r\n" + lineB + std::string(300, 'x') + "\r\n", false},
        {"closing byte 26", lineA + "\r\n" + lineB + "\r\n\x1A", true},
    };
    for (const auto& c : cases) {
        folder.Write("velk.STK", c.bytes);
        ScriptedMessages boxes;
        edition.Ouvre(files, boxes);
        EXPECT_EQ(edition.Titres().front(), "A") << c.cas;
        EXPECT_EQ(edition.Inserer(0, "X", game, settings), 0) << c.cas;
        EXPECT_EQ(edition.Ok(files, game, boxes), c.entier) << c.cas;
        // The case that succeeds has to stay last: its Ok names the game after the entry X, and a
        // partial case after it would no longer find the description "old".
        if (c.entier) {
            EXPECT_TRUE(boxes.shown.empty()) << c.cas;
            continue;
        }
        EXPECT_EQ(folder.Read("velk.STK"), c.bytes) << c.cas;
        // Opening and the refused Ok show two boxes in all, both with the same text and the file's
        // name.
        ASSERT_EQ(boxes.shown.size(), 2u) << c.cas;
        for (const auto& shown : boxes.shown) {
            EXPECT_EQ(shown.kind, "error") << c.cas;
            EXPECT_EQ(shown.text, TextesFrancais().sLecturePartielle + files.FicNom("STK")) << c.cas;
        }
        EXPECT_EQ(game.description, "old") << c.cas;
    }
}

TEST(CollectionPick, ReadsTheEntryNamesItAndFixesItsMoves) {
    CurrentGame stored;
    Play(stored, "F5D6C3D3C4");
    Settings s;
    s.FixCp = 7;
    // Entry 0 is a line that cannot be read as a game, so the loop below covers no selection, an
    // index past the end and a bad entry. All three must leave the game as it was.
    const ListeCollection liste = {std::string(76, '#'), StkLigne(stored, s) + "Essai"};

    CurrentGame g;
    Play(g, "E6");
    g.description = "before";
    Settings mine;
    for (int i : {-1, 2, 0}) {
        EXPECT_FALSE(LitEntree(liste, i, g, mine)) << i;
        EXPECT_EQ(g.moveCount, 1);
        EXPECT_EQ(g.description, "before");
        EXPECT_EQ(g.referenceLength, 0);
    }

    ASSERT_TRUE(LitEntree(liste, 1, g, mine));
    EXPECT_EQ(g.description, "STK:Essai");
    EXPECT_EQ(g.moveCount, 5);
    // The settings come out of the entry as well: 7 was put into the stored line and mine was left
    // at its defaults.
    EXPECT_EQ(mine.FixCp, 7);
    EXPECT_EQ(g.referenceLength, 5);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(g.reference[static_cast<std::size_t>(n)], stored.moves[static_cast<std::size_t>(n)]);
    // Rebuilds the board from the start position and the moves just read. Avance then has nowhere
    // to go, since the reference ends at move 5, where the game already stands.
    g.PartRestore();
    EXPECT_EQ(g.board, stored.board);
    g.Avance();
    EXPECT_EQ(g.moveCount, 5);
}

// ---- Position entry ----

namespace {

// ARepeindre returns the squares changed since its last call, and all 64 the first time. Taking
// that first answer here lets a test see only its own changes.
EditionPosition Ouverte(const CurrentGame& g) {
    EditionPosition e;
    e.Ouvre(g);
    e.ARepeindre();
    return e;
}

// The pixel centre of the square at index k of the dialog board.
int X(int k) { return ColonneDIndex(k) * 30 + 15; }
// Squares are 30 pixels apart. Index 27 is row 3, column 3 counted from 0, so both coordinates are
// 3 * 30 + 15 = 105.
int Y(int k) { return LigneDIndex(k) * 30 + 15; }

}  // namespace

TEST(PositionEntry, StartsFromTheBoardWithItsSideToMove) {
    CurrentGame g;
    Play(g, "F5D6C3");
    EditionPosition e;
    e.Ouvre(g);
    // Black begins, so White is to move after three moves.
    EXPECT_EQ(e.Trait(), kBlanc);
    EXPECT_EQ(e.Curseur(), 0);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(e.Code(k), g.board[CaseDeIndex(k)]) << k;
    EXPECT_EQ(e.Compte(kNoir), CompteCouleur(g.board, kNoir));
    EXPECT_EQ(e.Compte(kBlanc), CompteCouleur(g.board, kBlanc));
    // The first painting paints everything, the next nothing.
    EXPECT_EQ(e.ARepeindre().size(), 64u);
    EXPECT_TRUE(e.ARepeindre().empty());
    // The cursor's square is painted again after the cursor was drawn over it.
    e.CurseurDessine();
    EXPECT_EQ(e.ARepeindre(), std::vector<int>{0});
}

TEST(PositionEntry, CursorKeysWrapRoundTheBoard) {
    // Indices run row by row, so up and down are steps of 8 taken modulo 64: 3 - 8 + 64 = 59. Left
    // and right run on from one row to the next, as from 7 to 8.
    const struct {
        int from;
        ToucheCurseur key;
        int to;
    } cases[] = {
        {0, ToucheCurseur::Gauche, 63}, {63, ToucheCurseur::Droite, 0}, {7, ToucheCurseur::Droite, 8},
        {8, ToucheCurseur::Gauche, 7},  {3, ToucheCurseur::Haut, 59},   {59, ToucheCurseur::Bas, 3},
        {20, ToucheCurseur::Bas, 28},   {20, ToucheCurseur::Haut, 12},  {37, ToucheCurseur::Debut, 0},
    };
    const CurrentGame g;
    for (const auto& c : cases) {
        EditionPosition e = Ouverte(g);
        while (e.Curseur() != c.from) e.Deplace(ToucheCurseur::Droite);
        EXPECT_TRUE(e.Deplace(c.key));
        EXPECT_EQ(e.Curseur(), c.to) << c.from;
        EXPECT_TRUE(e.ARepeindre().empty());  // moving alone changes no square
    }
    EditionPosition e = Ouverte(g);
    // False means that the cursor did not move; it is on square 0 already.
    EXPECT_FALSE(e.Deplace(ToucheCurseur::Debut));
}

TEST(PositionEntry, TypedLettersOfTheLanguage) {
    const struct {
        char ch;
        const char* noir;
        const char* blanc;
        int code;  // 1: nothing happens
    } cases[] = {
        {'n', "N", "B", kNoir}, {'N', "N", "B", kNoir},  {'b', "N", "B", kBlanc}, {'B', "N", "B", kBlanc},
        {'b', "B", "W", kNoir}, {'w', "B", "W", kBlanc}, {'W', "B", "W", kBlanc}, {'n', "B", "W", 1},
        {' ', "N", "B", kVide}, {'x', "N", "B", 1},      {'1', "N", "B", 1},      {'\xF1', "N", "B", 1},
        {'n', "", "", 1},
    };
    CurrentGame g;
    // Board square 11 is index 0. With a white disc there, typing White is accepted and moves the
    // cursor on, yet the square needs no painting, while a space is a real change. The same b
    // means White with the letters N and B, but Black with B and W.
    g.board[11] = kBlanc;
    for (const auto& c : cases) {
        EditionPosition e = Ouverte(g);
        const bool done = e.Tape(c.ch, c.noir, c.blanc);
        EXPECT_EQ(done, c.code != 1) << c.ch << c.noir;
        EXPECT_EQ(e.Code(0), done ? c.code : kBlanc) << c.ch << c.noir;
        EXPECT_EQ(e.Curseur(), done ? 1 : 0);
        EXPECT_EQ(e.ARepeindre(), done && c.code != kBlanc ? std::vector<int>{0} : std::vector<int>{});
    }
}

TEST(PositionEntry, TypingRunsOnAndWraps) {
    CurrentGame g;
    EditionPosition e = Ouverte(g);
    e.Deplace(ToucheCurseur::Gauche);
    ASSERT_EQ(e.Curseur(), 63);
    EXPECT_TRUE(e.Tape('n', "N", "B"));
    EXPECT_EQ(e.Curseur(), 0);
    EXPECT_TRUE(e.Tape('b', "N", "B"));
    EXPECT_EQ(e.Code(63), kNoir);
    EXPECT_EQ(e.Code(0), kBlanc);
    // Spaces over the centre: the counters follow.
    while (e.Curseur() != 27) e.Deplace(ToucheCurseur::Droite);
    // Each space clears a square and moves on, so two of them empty 27 and 28. Each colour had
    // three discs, two in the centre and one typed; 27 takes one from White and 28 one from Black.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(e.Tape(' ', "N", "B"));
    EXPECT_EQ(e.Compte(kNoir), 2);   // D5 and H8
    EXPECT_EQ(e.Compte(kBlanc), 2);  // E5 and A1
    EXPECT_EQ(e.Code(27), kVide);
    EXPECT_EQ(e.Code(28), kVide);
}

TEST(PositionEntry, MouseButtonsSetAndClearSquares) {
    CurrentGame g;
    EditionPosition e = Ouverte(g);
    const int k = 0;
    EXPECT_TRUE(e.Clique(BoutonSouris::Gauche, X(k), Y(k)));
    EXPECT_EQ(e.Code(k), kNoir);
    EXPECT_TRUE(e.Clique(BoutonSouris::Gauche, X(k), Y(k)));
    EXPECT_EQ(e.Code(k), kVide);
    EXPECT_TRUE(e.Clique(BoutonSouris::Droit, X(k), Y(k)));
    EXPECT_EQ(e.Code(k), kBlanc);
    EXPECT_TRUE(e.Clique(BoutonSouris::Gauche, X(k), Y(k)));
    EXPECT_EQ(e.Code(k), kNoir);
    EXPECT_TRUE(e.Clique(BoutonSouris::Milieu, X(k), Y(k)));
    EXPECT_EQ(e.Code(k), kVide);
    // The middle button on an empty square still counts as a click on the board and returns true.
    EXPECT_TRUE(e.Clique(BoutonSouris::Milieu, X(k), Y(k)));
    EXPECT_EQ(e.Code(k), kVide);
    // A white centre disc: left makes it black; the cursor stays where it was.
    EXPECT_TRUE(e.Clique(BoutonSouris::Gauche, X(27), Y(27)));
    EXPECT_EQ(e.Code(27), kNoir);
    EXPECT_EQ(e.Curseur(), 0);
    // Pixel 239 is the last of square 7; 1 the first of square 0.
    EXPECT_TRUE(e.Clique(BoutonSouris::Droit, 239, 1));
    EXPECT_EQ(e.Code(7), kBlanc);
    // Square 0 is missing because it is empty again, as it was when last painted. The comparison
    // is with the last painting, not with the clicks made since, and the indices come in rising
    // order.
    EXPECT_EQ(e.ARepeindre(), (std::vector<int>{7, 27}));

    // Grid lines and places off the board change nothing.
    const std::pair<int, int> off[] = {{30, 15},  {15, 60},  {0, 15},  {15, 0},  {240, 15},
                                       {15, 240}, {241, 15}, {-5, 15}, {15, 301}};
    // The lines lie on the multiples of 30 from 0 to 240, so column c covers the pixels 30c + 1 to
    // 30c + 29. A negative value needs its own refusal, as -5 / 30 is 0 in whole numbers and would
    // look like column 0.
    for (auto [x, y] : off) EXPECT_FALSE(e.Clique(BoutonSouris::Gauche, x, y)) << x << "," << y;
    EXPECT_TRUE(e.ARepeindre().empty());
}

TEST(PositionEntry, OkStartsANewGameFromThePosition) {
    CurrentGame g;
    Play(g, "F5D6C3D3");
    g.HistoFixe();
    g.description = "kept";
    const CurrentGame::MoveArray moves = g.moves;
    const Board before = g.startPosition;

    EditionPosition e = Ouverte(g);
    // Clear the whole board, then one white disc; black to move has no move at all.
    for (int k = 0; k < 64; ++k) e.Tape(' ', "N", "B");
    // The 64 spaces have run the cursor once round the board, clearing every square. The click
    // needs no cursor position.
    e.Clique(BoutonSouris::Droit, X(0), Y(0));
    EXPECT_EQ(e.Trait(), kNoir);
    e.ChangeTrait();
    e.ChangeTrait();
    e.Accepte(g);

    EXPECT_FALSE(g.standardStart);
    EXPECT_EQ(g.startColour, kNoir);
    EXPECT_EQ(g.moveCount, 0);
    EXPECT_EQ(g.referenceLength, 0);
    // Accepting resets the count and leaves the old moves in the array, so moveCount and
    // referenceLength alone say what is valid there.
    EXPECT_EQ(g.moves, moves);
    EXPECT_EQ(g.description, "kept");
    for (int s = 0; s < 100; ++s) {
        // The board array has a border round its 64 squares. Accepting writes the squares only and
        // must leave the border as it was.
        if (!EstCase(s))
            EXPECT_EQ(g.startPosition[s], before[s]) << s;
        else
            EXPECT_EQ(g.startPosition[s], s == 11 ? kBlanc : kVide) << s;
    }
    g.PartRestore();
    EXPECT_EQ(g.board, g.startPosition);
    // The old moves are still in the array, but without a reference there is nothing to step
    // forward to.
    g.Avance();
    EXPECT_EQ(g.moveCount, 0);

    // The side that moves next is the one chosen.
    e.ChangeTrait();
    // The same edit can be accepted again. White has no move on this board either, yet CoulTrait
    // gives the side chosen, without looking for legal moves.
    e.Accepte(g);
    EXPECT_EQ(g.startColour, kBlanc);
    EXPECT_EQ(g.CoulTrait(), kBlanc);
}
