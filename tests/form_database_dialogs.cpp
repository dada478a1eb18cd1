// The players dialog, the game list and the ASCII export, shown offscreen:
// alone on a program object of the test, and opened from the main window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/Notation.h"
#include "core/Text1252.h"
#include "database/GamesFile.h"
#include "gui/database/u_Exp.h"
#include "gui/database/u_Jou.h"
#include "gui/database/u_List.h"
#include "gui/main/u_Oth.h"
#include "app/Fiches.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"
#include "support/ArchiveWriter.h"
#include "support/Commands.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Each test drives a dialog as a user would, with clicks and keys sent to its widgets, and then
// reads back the widgets, the painted images, the output file and the state of the program object.
// The Dialogs fixture owns that object and fills its tables; a derived fixture adds one dialog
// built on it, so a test sets a selection, files games, plays moves and then calls show(), which
// loads the dialog from that state. FromMainWindow goes the longer way: it writes an archive to
// disk, starts the program object and its forms from it, and opens the dialogs by menu command.
// Those commands run a modal loop, so the actions for a dialog have to be queued before the
// command is given.
std::string Texte(const QAbstractButton* b) { return DepuisQString(b->text()); }

std::vector<std::string> Items(const QListWidget* l) {
    std::vector<std::string> v;
    for (int i = 0; i < l->count(); ++i) v.push_back(DepuisQString(l->item(i)->text()));
    return v;
}

// A double click as the window system delivers it: a click, then the double click.
void DoubleClick(QAbstractItemView* v, const QPoint& p) {
    // Item views take their mouse input on the viewport, and p is in its coordinates, which are
    // those visualItemRect returns.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
}

// A program object of the test with the French texts, players and games.
class Dialogs : public ::testing::Test {
protected:
    // The fixture's members, the derived class's dialog included, are built before this body runs.
    // Texts and tables therefore arrive after the dialog exists, and its captions and lists have
    // to be right at show().
    void SetUp() override {
        AppliqueLangue(velk.settings, velk.files, velk.strings);
        // The order fixes the player numbers that the tests use: Personne is 0, Martin Jean 1,
        // Petit Anne 2, Mallet Luc 3, Durand Paul 4 and Thomas Max 5.
        for (const char* n : {"Personne", "Martin Jean", "Petit Anne", "Mallet Luc", "Durand Paul", "Thomas Max"})
            velk.players.Add(n);
        // These bring the table to 20 names, more than the 15 the list holds for an empty search
        // text.
        for (int i = 0; i < 14; ++i) velk.players.Add("Joueur " + std::to_string(i));
        velk.tournaments.Add("Open de Paris");
        // A fatal failure in SetUp keeps the test body from running, so no test files games in a
        // store without room.
        ASSERT_GT(velk.store.Reserve(2), 0);
    }
    // Files the game at index Count(), that is at the end, so record numbers follow the order of
    // the calls from 0. The ASSERT leaves this helper alone; the calling test is marked failed but
    // goes on.
    void Range(const ArchiveGame& g, std::uint16_t annee = 2000) {
        ASSERT_TRUE(velk.store.RangePartie(RecordDe(g, annee), velk.store.Count()));
    }
    // Plays the text two characters at a time: "F5D6" plays F5, then D6. The bound i + 1 < size
    // leaves out an odd last character.
    void Joue(const std::string& texte) {
        for (std::size_t i = 0; i + 1 < texte.size(); i += 2)
            ASSERT_TRUE(velk.game.JoueCoupPartie(CaseDeTexte(texte.substr(i, 2))));
    }

    // The declaration order matters: velk is built from the folder and the messages, so both must
    // come before it and outlive it.
    TempFolder folder;
    ScriptedMessages messages;
    Velk velk{folder.Executable(), messages};
};

// ---- Players ----

class PlayersDialog : public Dialogs {
protected:
    // TearDown runs even after a failed assertion, so a dialog that a test left open is hidden
    // before it is destroyed.
    void TearDown() override { jou.hide(); }
    // As a member of the derived class it is built after velk and destroyed before it.
    TfrmJou jou{velk};
};

TEST_F(PlayersDialog, ShowsTheSelectionTheDiscsAndTheFirstNames) {
    velk.selection.noirChoisi = 2;
    jou.show();
    EXPECT_TRUE(jou.opt_Noir->isChecked());
    EXPECT_EQ(Texte(jou.opt_Noir), "Petit Anne");
    EXPECT_EQ(Texte(jou.opt_Blanc), "Personne");  // number 0: no player
    EXPECT_EQ(Texte(jou.c_Ok), "Ok");
    EXPECT_EQ(Texte(jou.c_Annuler), "Annuler");
    EXPECT_EQ(Texte(jou.c_Efface), "&Effacer");
    ASSERT_EQ(jou.lst_Noms->count(), 15);
    EXPECT_EQ(DepuisQString(jou.lst_Noms->item(0)->text()), "Personne");
    EXPECT_EQ(jou.lst_Noms->currentRow(), 0);
    EXPECT_TRUE(jou.lst_Noms->isEnabled());
    EXPECT_EQ(jou.focusWidget(), jou.t_Nom);
    // The picture stacks two 30-pixel squares: (15, 15) is the middle of the upper disc, (15, 45)
    // that of the lower one, and (3, 3) lies in a corner outside the disc.
    EXPECT_EQ(jou.pct_Inf->image.pixelColor(15, 15), QColor(Qt::black));
    EXPECT_EQ(jou.pct_Inf->image.pixelColor(15, 45), QColor(Qt::white));
    EXPECT_EQ(jou.pct_Inf->image.pixelColor(3, 3), CouleurPlateau(velk.settings.Couleur));
    // Names 13 pixels high, picked anywhere across the list.
    QListWidget* l = jou.lst_Noms;
    EXPECT_EQ(l->visualItemRect(l->item(1)).top() - l->visualItemRect(l->item(0)).top(), 13);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(120, l->visualItemRect(l->item(2)).center().y()));
    EXPECT_EQ(l->currentRow(), 2);
}

TEST_F(PlayersDialog, TypedNamesGoToTheCheckedColourAndOkCommitsThem) {
    jou.show();
    QTest::keyClicks(jou.t_Nom, "ma");
    // The search ignores case and also finds the text inside a name: Martin Jean and Mallet Luc
    // begin with "ma", Thomas Max holds it further on.
    EXPECT_EQ(Items(jou.lst_Noms), (std::vector<std::string>{"Martin Jean", "Mallet Luc", "Thomas Max"}));
    QTest::keyClick(jou.t_Nom, Qt::Key_Return);
    EXPECT_TRUE(jou.isVisible());  // Enter chose a name, it pressed no button
    EXPECT_EQ(Texte(jou.opt_Noir), "Martin Jean");
    EXPECT_EQ(DepuisQString(jou.t_Nom->text()), "");
    // Choosing a name empties the search text, which brings the full 15 rows back.
    EXPECT_EQ(jou.lst_Noms->count(), 15);

    // From here chosen names go to white. The focus must return to the text field, or the next
    // keys would not reach the search.
    jou.opt_Blanc->click();
    ASSERT_TRUE(jou.opt_Blanc->isChecked());
    EXPECT_EQ(jou.focusWidget(), jou.t_Nom);
    QTest::keyClicks(jou.t_Nom, "an");
    // Beginning with "an": none; holding it: Martin Jean, Petit Anne, Durand Paul.
    ASSERT_EQ(Items(jou.lst_Noms), (std::vector<std::string>{"Martin Jean", "Petit Anne", "Durand Paul"}));
    QListWidget* l = jou.lst_Noms;
    // Row 1 of the filtered list is Petit Anne, whose table number is 2; a row number is not a
    // player number once a search is typed.
    DoubleClick(l, l->visualItemRect(l->item(1)).center());
    EXPECT_EQ(Texte(jou.opt_Blanc), "Petit Anne");
    EXPECT_EQ(Texte(jou.opt_Noir), "Martin Jean");
    EXPECT_EQ(velk.selection.noirChoisi, 0);  // nothing committed yet

    // This also shows that the double click emptied the field: with "an" still there the text
    // would be "andur", which no name holds.
    QTest::keyClicks(jou.t_Nom, "dur");
    QTest::keyClick(jou.lst_Noms, Qt::Key_Return);
    EXPECT_EQ(Texte(jou.opt_Blanc), "Durand Paul");

    QTest::mouseClick(jou.c_Ok, Qt::LeftButton);
    EXPECT_FALSE(jou.isVisible());
    // Ok stores table numbers, not rows: Martin Jean is 1 and Durand Paul 4, although each was row
    // 0 of its filtered list when chosen.
    EXPECT_EQ(velk.selection.noirChoisi, 1);
    EXPECT_EQ(velk.selection.blancChoisi, 4);

    // The next showing starts again from black and the committed players.
    jou.opt_Blanc->setChecked(true);
    jou.show();
    EXPECT_TRUE(jou.opt_Noir->isChecked());
    EXPECT_EQ(Texte(jou.opt_Blanc), "Durand Paul");
}

// Changes stay in the dialog until Ok. The cleared players are dropped by the Cancel button and
// the chosen Petit Anne by Escape, so 3 survives both; the last round clears again and Ok writes 0
// for both colours.
TEST_F(PlayersDialog, ClearThenOkOrCancel) {
    velk.selection.noirChoisi = 3;
    velk.selection.blancChoisi = 3;
    jou.show();
    QTest::mouseClick(jou.c_Efface, Qt::LeftButton);
    EXPECT_EQ(Texte(jou.opt_Noir), "Personne");
    QTest::mouseClick(jou.c_Annuler, Qt::LeftButton);
    EXPECT_FALSE(jou.isVisible());
    EXPECT_EQ(velk.selection.noirChoisi, 3);
    EXPECT_EQ(velk.selection.blancChoisi, 3);

    jou.show();
    QTest::keyClicks(jou.t_Nom, "Pet");
    QTest::keyClick(jou.t_Nom, Qt::Key_Return);
    QTest::keyClick(&jou, Qt::Key_Escape);
    EXPECT_FALSE(jou.isVisible());
    EXPECT_EQ(velk.selection.noirChoisi, 3);

    jou.show();
    QTest::mouseClick(jou.c_Efface, Qt::LeftButton);
    QTest::mouseClick(jou.c_Ok, Qt::LeftButton);
    EXPECT_EQ(velk.selection.noirChoisi, 0);
    EXPECT_EQ(velk.selection.blancChoisi, 0);
}

TEST_F(PlayersDialog, NoMatchLeavesTheListEmptyAndEnterDoesNothing) {
    velk.selection.noirChoisi = 5;
    jou.show();
    QTest::keyClicks(jou.t_Nom, "zz");
    EXPECT_EQ(jou.lst_Noms->count(), 0);
    EXPECT_FALSE(jou.lst_Noms->isEnabled());
    QTest::keyClick(jou.t_Nom, Qt::Key_Return);
    EXPECT_TRUE(jou.isVisible());
    EXPECT_EQ(DepuisQString(jou.t_Nom->text()), "zz");
    // Choix() gives the dialog's pending choice, here still the 5 loaded at show(), so Enter on an
    // empty list changed nothing even before Ok.
    EXPECT_EQ(jou.Choix().noir, 5);
}

TEST_F(PlayersDialog, OnlyASelectedNameIsChosen) {
    velk.selection.noirChoisi = 5;
    jou.show();
    QTest::keyClicks(jou.t_Nom, "ma");
    QListWidget* l = jou.lst_Noms;
    ASSERT_EQ(l->currentRow(), 0);
    // Ctrl+click takes the selection off the current name.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier, l->visualItemRect(l->item(0)).center());
    // A row can be current without being selected. Enter has to go by the selection, from the text
    // field as well as from the list; going by the current row would choose Martin Jean here.
    ASSERT_TRUE(l->selectedItems().isEmpty());
    QTest::keyClick(jou.t_Nom, Qt::Key_Return);
    QTest::keyClick(l, Qt::Key_Return);
    EXPECT_EQ(jou.Choix().noir, 5);
    EXPECT_EQ(DepuisQString(jou.t_Nom->text()), "ma");
}

// A count of zero does not disable the list by itself: with an empty text it stays enabled even
// over an empty table, and it is disabled once a typed text finds nothing.
TEST_F(PlayersDialog, EmptyTableLeavesTheListEnabledForAnEmptyText) {
    velk.players.Clear();
    jou.show();
    EXPECT_EQ(jou.lst_Noms->count(), 0);
    EXPECT_TRUE(jou.lst_Noms->isEnabled());
    QTest::keyClicks(jou.t_Nom, "a");
    EXPECT_FALSE(jou.lst_Noms->isEnabled());
}

TEST_F(PlayersDialog, SearchTextHoldsAtMostNineteenCharacters) {
    jou.show();
    QTest::keyClicks(jou.t_Nom, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(jou.t_Nom->text().size(), 19);
}

// ---- Game list ----

class GameListDialog : public Dialogs {
protected:
    void TearDown() override { list.hide(); }
    TfrmList list{velk};
};

TEST_F(GameListDialog, RowsOfThePassingGamesNewestFirst) {
    // After the moves come the tournament, the black and white player numbers and two disc counts
    // for black. 35 and 33 are shown against the rest of 64, as "35-29" and "33-31".
    Range({"F5D6C3D3C4", 0, 1, 2, 35, 33}, 1995);
    // This game leaves the played F5D6 at its second move, so it gets no row.
    Range({"F5F6E6F4E3", 0, 2, 3, 5, 60}, 1996);
    Range({"F5D6C5F4E3", 3, 4, 1, 60, 64}, 1997);  // a tournament outside the table
    Joue("F5D6");
    EXPECT_EQ(list.pos(), QPoint(137, 132));
    list.show();
    EXPECT_EQ(Texte(list.c_Ok), "Ok");
    EXPECT_EQ(Texte(list.c_Annuler), "Annuler");
    EXPECT_EQ(list.grd_Lst->rowCount(), 2);
    EXPECT_EQ(list.LignesRemplies(), 2);
    // The last game filed comes first: row 0 is record 2 and row 1 is record 0, record 1 having
    // been passed over.
    EXPECT_EQ(list.Record(0), 2);
    std::vector<std::string> l0, l1;
    for (int c = 0; c < 7; ++c) {
        l0.push_back(list.Cellule(0, c));
        l1.push_back(list.Cellule(1, c));
    }
    // The fifth column is the move that follows the played ones, C5 after F5D6. Counts below ten
    // are padded to two places, as in "60- 4".
    EXPECT_EQ(l0, (std::vector<std::string>{"???", "1997", "Durand Paul", "Martin Jean", "C5", "60- 4", "64- 0"}));
    EXPECT_EQ(l1,
              (std::vector<std::string>{"Open de Paris", "1995", "Martin Jean", "Petit Anne", "C3", "35-29", "33-31"}));
    const int largeurs[] = {160, 36, 144, 144, 24, 42, 42};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(list.grd_Lst->columnWidth(c), largeurs[c]);
    EXPECT_EQ(list.grd_Lst->currentRow(), 0);
    EXPECT_EQ(list.focusWidget(), list.c_Annuler);
}

// A year is a signed 16-bit number; its column widens for the longest,
// taking the room from the tournament's column.
TEST_F(GameListDialog, TheLowestYearShowsWholeAndSigned) {
    Range({"F5D6C3", 0, 1, 2}, 1995);
    // Stored unsigned this is 32768; read back as a signed 16-bit number it is -32768, the longest
    // year text there is.
    Range({"F5D6C3", 0, 1, 2}, static_cast<std::uint16_t>(INT16_MIN));
    Joue("F5");
    list.show();
    // The rows go by order of filing, not by year: the game of year -32768 was filed after that of
    // 1995 and stands above it.
    EXPECT_EQ(list.Cellule(0, 1), "-32768");
    EXPECT_EQ(list.Cellule(1, 1), "1995");
    const QTableWidget* g = list.grd_Lst;
    // The text begins a margin in from the cell's left edge.
    const int marge = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    EXPECT_LE(marge + g->fontMetrics().horizontalAdvance("-32768"), g->visualItemRect(g->item(0, 1)).width());
    EXPECT_GT(g->columnWidth(1), 36);
    // Whatever the year column gains, the tournament column gives up, so the two together stay at
    // 196 pixels and the other columns keep their places.
    EXPECT_EQ(g->columnWidth(0) + g->columnWidth(1), 160 + 36);
    const int largeurs[] = {144, 144, 24, 42, 42};
    for (int c = 2; c < 7; ++c) EXPECT_EQ(g->columnWidth(c), largeurs[c - 2]);

    // The next showing without it gives the column its own width again.
    list.hide();
    // The store is emptied so that the long year is gone; the widths must be worked out afresh at
    // show(), not kept from the last time.
    velk.store.Vide();
    Range({"F5D6C3", 0, 1, 2}, 1995);
    list.show();
    EXPECT_EQ(g->columnWidth(0), 160);
    EXPECT_EQ(g->columnWidth(1), 36);
}

TEST_F(GameListDialog, NoPassingGameGivesOneEmptyRowAndOkJustCloses) {
    Range({"F5D6C3"});
    Joue("F5F6");
    // Gives the game a reference of its two played moves, so that a change made by Ok would be
    // seen below.
    velk.game.HistoFixe();
    list.show();
    // The grid keeps one blank row when no game passes, so rowCount() cannot tell whether there
    // are games; LignesRemplies() can.
    EXPECT_EQ(list.grd_Lst->rowCount(), 1);
    EXPECT_EQ(list.LignesRemplies(), 0);
    EXPECT_EQ(list.Cellule(0, 0), "");
    QTest::mouseClick(list.c_Ok, Qt::LeftButton);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(velk.game.referenceLength, 2);
    EXPECT_EQ(velk.game.description, "");
}

TEST_F(GameListDialog, DoubleClickChoosesTheRowsGame) {
    Range({"F5D6C3D3C4F4", 0, 1, 2});
    Range({"F5D6C5F4E3", 0, 4, 3});
    Joue("D3");  // the games are entered reflected, as the rows show them
    list.show();
    // Row 1 is the game filed first. Its second move D6 shows as C5, because the reflection that
    // takes F5 to D3 swaps column and row and counts both from the far side: column 4, row 6
    // becomes column 9-6 = 3, row 9-4 = 5.
    ASSERT_EQ(list.Cellule(1, 4), "C5");
    QTableWidget* g = list.grd_Lst;
    DoubleClick(g, g->visualItemRect(g->item(1, 2)).center());
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(velk.game.description, "DB:Martin Jean-Petit Anne");
    std::string ref;
    // The reference is numbered from 1. Its six moves are F5D6C3D3C4F4 under the same reflection,
    // so they continue the game as it was entered, from D3.
    for (int i = 1; i <= velk.game.referenceLength; ++i)
        ref += TexteCase(velk.game.reference[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ref, "D3C5F6F5E6E3");
}

TEST_F(GameListDialog, CancelWithARowChosenLeavesTheGame) {
    Range({"F5D6C3D3C4F4", 0, 1, 2});
    Range({"F5D6C5F4E3", 0, 4, 3});
    Joue("F5D6");
    velk.game.HistoFixe();
    // A copy by value, taken before the dialog opens, to compare the game with afterwards.
    const CurrentGame avant = velk.game;
    list.show();
    ASSERT_EQ(list.LignesRemplies(), 2);
    QTableWidget* g = list.grd_Lst;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(1, 2)).center());
    // The row is really chosen at this point, so the checks below show that a choice has no effect
    // without Ok or a double click.
    ASSERT_EQ(g->currentRow(), 1);
    QTest::mouseClick(list.c_Annuler, Qt::LeftButton);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.result(), QDialog::Rejected);
    EXPECT_EQ(velk.game.description, avant.description);
    EXPECT_EQ(velk.game.referenceLength, avant.referenceLength);
    EXPECT_EQ(velk.game.reference, avant.reference);
    EXPECT_EQ(velk.game.moves, avant.moves);
    EXPECT_EQ(velk.game.board, avant.board);
}

// ---- Export ----

class ExportDialog : public Dialogs {
protected:
    void TearDown() override { exp.hide(); }
    // The expected text comes from ExporteAscii itself, so the tests check the options the dialog
    // passes and the file it writes, not the layout of the text. It reads the current game and
    // selection, so call it with both as they were at Ok.
    std::string Attendu(const OptionsExport& o) {
        return ExporteAscii({velk.store, velk.players, velk.tournaments}, velk.selection, velk.game, o);
    }
    // True where the preview shows a square inside the chosen size, painted in the board colour;
    // outside it and between squares the page is white.
    bool Plateau(int x, int y) { return exp.pct_Page->image.pixelColor(x, y) == CouleurPlateau(velk.settings.Couleur); }
    bool Blanc(int x, int y) { return exp.pct_Page->image.pixelColor(x, y) == QColor(Qt::white); }
    TfrmExp exp{velk};
};

TEST_F(ExportDialog, PreviewFollowsTheScrollBars) {
    exp.show();
    EXPECT_EQ(exp.hs_Hor->value(), 2);
    EXPECT_EQ(exp.hs_Ver->value(), 3);
    EXPECT_EQ(Texte(exp.chk_Tri), "Trie les parties");
    EXPECT_FALSE(exp.t_Inf->isVisible());
    EXPECT_EQ(exp.focusWidget(), exp.c_Annuler);
    // Squares on a 20-pixel pitch: columns at 12, 32, 52; rows at 12 .. 72.
    EXPECT_TRUE(Plateau(12, 12) && Plateau(32, 12) && Plateau(32, 52));
    // With 2 across and 3 down, the third column (x = 52) and the fourth row (y = 72) are still
    // white. The points at 22 fall in the gap between squares.
    EXPECT_TRUE(Blanc(52, 12) && Blanc(12, 72) && Blanc(22, 12) && Blanc(12, 22));
    exp.hs_Hor->setValue(3);
    EXPECT_TRUE(Plateau(52, 12) && Plateau(52, 52) && Blanc(52, 72));
    exp.hs_Ver->setValue(4);
    EXPECT_TRUE(Plateau(52, 72) && Plateau(12, 72));
    // Going back to 2 must wipe the third column, which was painted before, and leave the other
    // two at four rows.
    exp.hs_Hor->setValue(2);
    EXPECT_TRUE(Blanc(52, 72) && Plateau(32, 72));
}

TEST_F(ExportDialog, OkWritesTheFileAndTheBarsKeepTheirPlaces) {
    // Two openings alternate, four games of F5F4E3F6 and three of F5D6C3D3, so sorting has
    // something to reorder.
    for (int i = 0; i < 7; ++i) Range({i % 2 ? "F5D6C3D3" : "F5F4E3F6", 0, 1, 2}, static_cast<std::uint16_t>(1990 + i));
    Range({"F5F6E6F4"});
    // Old contents show whether the export replaces the file or adds to it.
    folder.Write("velk.TXT", "ancien");
    Joue("F5");
    exp.show();
    exp.hs_Hor->setValue(3);
    exp.chk_Tri->setChecked(true);
    QTest::mouseClick(exp.c_Ok, Qt::LeftButton);
    EXPECT_FALSE(exp.isVisible());
    EXPECT_EQ(DepuisQString(exp.t_Inf->text()), "8/8");
    // The dialog is closed, so isVisible() would be false whatever the field's state;
    // isVisibleTo() asks whether it would show with the dialog.
    EXPECT_TRUE(exp.t_Inf->isVisibleTo(&exp));
    EXPECT_EQ(folder.Read("velk.TXT"), Attendu({3, 3, true}));
    // Makes sure that sorting changes this text; otherwise the check above would pass with the box
    // ignored.
    EXPECT_NE(folder.Read("velk.TXT"), Attendu({3, 3, false}));
    EXPECT_TRUE(messages.shown.empty());

    exp.show();
    // The scroll bars keep their values from one showing to the next, while the sort box and the
    // progress text start afresh.
    EXPECT_EQ(exp.hs_Hor->value(), 3);
    EXPECT_FALSE(exp.chk_Tri->isChecked());
    EXPECT_FALSE(exp.t_Inf->isVisibleTo(&exp));
}

TEST_F(ExportDialog, NothingPassingLeavesTheOldFile) {
    Range({"F5D6C3"});
    folder.Write("velk.TXT", "ancien");
    // F5F6 is not how the filed game begins, so no game passes; the old file must stay whole, and
    // no message appears.
    Joue("F5F6");
    exp.show();
    QTest::mouseClick(exp.c_Ok, Qt::LeftButton);
    EXPECT_FALSE(exp.isVisible());
    EXPECT_EQ(folder.Read("velk.TXT"), "ancien");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExportDialog, WriteFailureNamesTheFile) {
    Range({"F5D6C3"});
    // A directory that bears the output file's name makes opening it for writing fail.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.Path("velk.TXT"))));
    exp.show();
    QTest::mouseClick(exp.c_Ok, Qt::LeftButton);
    EXPECT_FALSE(exp.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
    EXPECT_NE(messages.shown[0].text.find(velk.files.FicNom("TXT")), std::string::npos);
}

// ---- From the main window ----

class FromMainWindow : public ::testing::Test {
protected:
    // Nothing below loads the tournaments and players by itself, so they must be on disk before
    // the program object and its forms are built. The games are then read from the archive of 2000
    // and filed one by one.
    void Demarre(const std::vector<ArchiveGame>& games) {
        ArchiveWriter w(folder);
        w.Tournois({"Open de Paris"});
        w.Joueurs({"Personne", "Martin Jean", "Petit Anne"});
        w.Annee(2000, games);
        velk = std::make_unique<Velk>(folder.Executable(), messages);
        fiches = std::make_unique<Fiches>(*velk);
        fiches->frmOth->show();
        velk->settings.Jeu = false;
        LitAnnee(velk->files, 2000,
                 [this](const GameRecord& r) { return velk->store.RangePartie(r, velk->store.Count()); });
        ASSERT_EQ(velk->store.Count(), static_cast<int>(games.size()));
    }
    void TearDown() override {
        // The forms are built on *velk, so they go first.
        fiches.reset();
        velk.reset();
    }
    // Runs `pendant` inside the dialog's modal loop, then closes it if still open.
    static void Pendant(QDialog* d, std::function<void()> pendant) {
        // Call this before the command that opens the dialog: the command does not return until
        // the dialog closes, and the zero timer fires once its event loop runs. Each call serves
        // one opening.
        QTimer::singleShot(0, d, [d, pendant] {
            pendant();
            // Without this a dialog left open by `pendant` would keep the command from returning,
            // and the test would hang.
            if (d->isVisible()) d->reject();
        });
    }

    TempFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<Velk> velk;
    std::unique_ptr<Fiches> fiches;
};

TEST_F(FromMainWindow, ChosenGameIsFollowedByTheForwardCommand) {
    Demarre({{"F5D6C3D3C4F4", 0, 1, 2}, {"F5F6E6F4E3C5", 0, 2, 1}});
    CurrentGame& g = velk->game;
    // These are the first five moves of the second game in another order. They reach the same
    // position, so that game is listed although its move order differs.
    for (const char* m : {"F5", "F4", "E3", "F6", "E6"}) ASSERT_TRUE(g.JoueCoupPartie(CaseDeTexte(m)));
    const Board avant = g.board;
    TfrmList* list = fiches->frmList.get();
    std::string titre;
    // Stays at -1 if the queued actions never ran, which fails the check below.
    int lignes = -1;
    Pendant(list, [&] {
        titre = DepuisQString(list->windowTitle());
        lignes = list->LignesRemplies();
        QTest::mouseClick(list->c_Ok, Qt::LeftButton);
    });
    Commande(*fiches->frmOth, "mnuListPart");
    EXPECT_EQ(titre, "Lister les Parties");
    EXPECT_EQ(lignes, 1);
    EXPECT_EQ(g.description, "DB:Petit Anne-Martin Jean");
    // Choosing the game changes the reference but not the moves played or the board; the forward
    // command then takes the sixth move, C5, from it.
    EXPECT_EQ(g.moveCount, 5);
    EXPECT_EQ(g.board, avant);
    Commande(*fiches->frmOth, "mnuAvance");
    EXPECT_EQ(g.moveCount, 6);
    EXPECT_EQ(g.moves[6], CaseDeTexte("C5"));
}

TEST_F(FromMainWindow, PlayersAndExportDialogsTakeTheirCommandsCaptions) {
    Demarre({{"F5D6C3", 0, 1, 2}});
    TfrmJou* jou = fiches->frmJou.get();
    std::string titreJou;
    Pendant(jou, [&] {
        titreJou = DepuisQString(jou->windowTitle());
        QTest::keyClicks(jou->t_Nom, "pet");
        QTest::keyClick(jou->t_Nom, Qt::Key_Return);
        QTest::mouseClick(jou->c_Ok, Qt::LeftButton);
    });
    Commande(*fiches->frmOth, "mnuJoueurs");
    EXPECT_EQ(titreJou, "Choisir les Joueurs");
    EXPECT_EQ(velk->selection.noirChoisi, 2);

    TfrmExp* exp = fiches->frmExp.get();
    std::string titreExp;
    Pendant(exp, [&] {
        titreExp = DepuisQString(exp->windowTitle());
        QTest::mouseClick(exp->c_Ok, Qt::LeftButton);
    });
    Commande(*fiches->frmOth, "mnuExport");
    EXPECT_EQ(titreExp, "Exporter en ASCII");
    EXPECT_FALSE(folder.Exists("velk.TXT"));  // player 2 never had black
    // Martin Jean, number 1, has black in the only game, so the same command now writes the file.
    velk->selection.noirChoisi = 1;
    Pendant(exp, [&] { QTest::mouseClick(exp->c_Ok, Qt::LeftButton); });
    Commande(*fiches->frmOth, "mnuExport");
    EXPECT_NE(folder.Read("velk.TXT").find("Martin Jean"), std::string::npos);
}

}  // namespace
