// The save, pick and position dialogs, driven by their buttons, keys and
// clicks; the collection file and the game read back afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "gui/collection/u_Get.h"
#include "gui/collection/u_Pos.h"
#include "gui/collection/u_Stk.h"
#include "core/Notation.h"
#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Reads the rows from top to bottom as the program's own byte strings, so that they compare
// directly with literals.
std::vector<std::string> Items(const QListWidget* l) {
    std::vector<std::string> v;
    for (int i = 0; i < l->count(); ++i) v.push_back(DepuisQString(l->item(i)->text()));
    return v;
}

std::string Texte(const QLabel* l) { return DepuisQString(l->text()); }
std::string Texte(const QAbstractButton* b) { return DepuisQString(b->text()); }
std::string Texte(const QLineEdit* e) { return DepuisQString(e->text()); }

// Clicks the row's centre in viewport coordinates, as a user would, then checks that this row
// alone is selected. A failed ASSERT leaves this helper only; the calling test goes on.
void Select(QListWidget* l, int row) {
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    ASSERT_EQ(l->selectedItems().size(), 1);
    ASSERT_EQ(l->row(l->selectedItems().front()), row);
}

// Sends a single click before the double click at the same point. The row must exist, since its
// item is used unchecked.
void DoubleClick(QListWidget* l, int row) {
    const QPoint p = l->visualItemRect(l->item(row)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
}

using Lignes = std::vector<std::string>;

// Gives each test its own folder, message recorder and application object. folder and messages are
// declared before velk and so are destroyed after it.
class CollectionDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        velk = std::make_unique<Velk>(folder.Executable(), messages);
        LangueFR(velk->strings);
        velk->settings.Jeu = false;
    }
    void Play(const std::string& moves) {
        // Takes two characters at a time, so "F5D6C3" plays F5, D6 and C3. A refused move ends the
        // helper and is named in the failure.
        for (std::size_t i = 0; i + 1 < moves.size(); i += 2)
            ASSERT_TRUE(G().JoueCoupPartie(CaseDeTexte(moves.substr(i, 2)))) << moves.substr(i, 2);
    }
    // The file holding one line per game, under the given titles.
    void Collection(const std::vector<std::pair<std::string, std::string>>& games) {
        std::string bytes;
        for (const auto& [moves, title] : games) {
            CurrentGame g;
            // Unlike Play, this does not check that the moves are accepted, so the texts given
            // here must be legal games.
            for (std::size_t i = 0; i + 1 < moves.size(); i += 2) g.JoueCoupPartie(CaseDeTexte(moves.substr(i, 2)));
            bytes += StkLigne(g, velk->settings) + title + "\r\n";
        }
        folder.Write("velk.STK", bytes);
    }
    std::string Fichier() const { return folder.Read("velk.STK"); }

    CurrentGame& G() { return velk->game; }

    TempFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<Velk> velk;
};

// ---- Save dialog ----

class SaveDialog : public CollectionDialogs {
protected:
    // Call this after the game and the collection file are ready, because showing the dialog fills
    // its list from them.
    void Open() {
        stk = std::make_unique<TfrmStk>(*velk);
        stk->show();
    }
    // The dialog was given velk by reference, so it is destroyed while velk still exists.
    void TearDown() override { stk.reset(); }
    void Type(const QString& text) { QTest::keyClicks(stk->t_Titre, text); }

    std::unique_ptr<TfrmStk> stk;
};

// Follows one save from the first showing to the file on disk, checking at each stage the widgets,
// the shared collectionList and the game.
TEST_F(SaveDialog, StoresTheGameUnderATitle) {
    Play("F5D6C3");
    Open();
    EXPECT_EQ(Texte(stk->l_NomPart), "Nom");
    EXPECT_EQ(Texte(stk->c_Inserer),
              "&Ins\xE9"
              "rer");
    EXPECT_EQ(Texte(stk->c_Ecrit), "&Ecrire");
    EXPECT_EQ(Texte(stk->c_Supprimer), "&Supprimer");
    EXPECT_EQ(Texte(stk->c_Ok), "Ok");
    EXPECT_EQ(Texte(stk->c_Annuler), "Annuler");
    // With no file yet, the list holds just the end place, a single space. It is selected from the
    // start, so a first insertion has a row to go before.
    EXPECT_EQ(Items(stk->Lst_Tit), Lignes{" "});
    EXPECT_TRUE(stk->Lst_Tit->item(0)->isSelected());
    EXPECT_FALSE(stk->c_Inserer->isEnabled());
    EXPECT_TRUE(stk->c_Ecrit->isEnabled());
    EXPECT_TRUE(stk->c_Supprimer->isEnabled());
    EXPECT_EQ(velk->collectionList, Lignes{" "});

    Type("Essai");
    EXPECT_TRUE(stk->c_Inserer->isEnabled());
    QTest::mouseClick(stk->c_Inserer, Qt::LeftButton);
    // The new title lands before the selected end place. The field is emptied as well, which turns
    // the insert button off again.
    EXPECT_EQ(Items(stk->Lst_Tit), (Lignes{"Essai", " "}));
    EXPECT_EQ(Texte(stk->t_Titre), "");
    EXPECT_FALSE(stk->c_Inserer->isEnabled());

    // Built before "Ok", which changes the game's description and referenceLength as checked
    // below.
    const std::string line = StkLigne(G(), velk->settings) + "Essai";
    QTest::mouseClick(stk->c_Ok, Qt::LeftButton);
    EXPECT_FALSE(stk->isVisible());
    EXPECT_EQ(stk->result(), QDialog::Accepted);
    // The end place is not written: the file has one line although the list had two rows.
    EXPECT_EQ(Fichier(), line + "\r\n");
    EXPECT_EQ(G().description, "STK:Essai");
    // The saved game becomes the reference, with its three moves F5, D6 and C3.
    EXPECT_EQ(G().referenceLength, 3);
    // Closing empties both the shared list and the widget, so nothing is carried over to the next
    // showing.
    EXPECT_TRUE(velk->collectionList.empty());
    EXPECT_EQ(stk->Lst_Tit->count(), 0);

    // The next showing starts from the file again.
    stk->show();
    EXPECT_EQ(Items(stk->Lst_Tit), (Lignes{"Essai", " "}));
    EXPECT_EQ(velk->collectionList, (Lignes{line, " "}));
}

// Edits a two-game collection row by row. Each insertion or deletion shifts the rows after it, so
// the row numbers below depend on the order of the steps.
TEST_F(SaveDialog, ListEditsFollowTheSelection) {
    Collection({{"F5", "A"}, {"F5D6", "B"}});
    const std::string before = Fichier();
    Play("E6F4");
    Open();
    ASSERT_EQ(Items(stk->Lst_Tit), (Lignes{"A", "B", " "}));

    // Insert before the selected title.
    Select(stk->Lst_Tit, 1);
    Type("C");
    QTest::mouseClick(stk->c_Inserer, Qt::LeftButton);
    EXPECT_EQ(Items(stk->Lst_Tit), (Lignes{"A", "C", "B", " "}));

    // Rewrite A under its old title; rewriting the end place with no title does nothing.
    Select(stk->Lst_Tit, 0);
    QTest::mouseClick(stk->c_Ecrit, Qt::LeftButton);
    EXPECT_EQ(Items(stk->Lst_Tit), (Lignes{"A", "C", "B", " "}));
    // The titles look the same after a rewrite, so the stored line is compared: A now holds the
    // game E6F4 instead of F5.
    EXPECT_EQ(velk->collectionList[0], StkLigne(G(), velk->settings) + "A");
    Select(stk->Lst_Tit, 3);
    QTest::mouseClick(stk->c_Ecrit, Qt::LeftButton);
    EXPECT_EQ(stk->Lst_Tit->count(), 4);

    // Delete B; the end place stays.
    Select(stk->Lst_Tit, 2);
    QTest::mouseClick(stk->c_Supprimer, Qt::LeftButton);
    EXPECT_EQ(Items(stk->Lst_Tit), (Lignes{"A", "C", " "}));
    // With B gone, row 2 is the end place, and deleting it must change nothing.
    Select(stk->Lst_Tit, 2);
    QTest::mouseClick(stk->c_Supprimer, Qt::LeftButton);
    EXPECT_EQ(Items(stk->Lst_Tit), (Lignes{"A", "C", " "}));
    ASSERT_EQ(velk->collectionList.size(), 3u);
    EXPECT_EQ(StkTitre(velk->collectionList[0]), "A");
    EXPECT_EQ(StkTitre(velk->collectionList[1]), "C");
    EXPECT_EQ(velk->collectionList[2], " ");

    // "Annuler" loses all of it.
    QTest::mouseClick(stk->c_Annuler, Qt::LeftButton);
    EXPECT_FALSE(stk->isVisible());
    // The edits lived in collectionList until now, so the file still has its first bytes and the
    // game was not marked as saved.
    EXPECT_EQ(Fichier(), before);
    EXPECT_TRUE(velk->collectionList.empty());
    EXPECT_EQ(G().description, "");
    EXPECT_EQ(G().referenceLength, 0);
}

// Covers what the title field accepts from the keyboard and what a double click on a row puts into
// it.
TEST_F(SaveDialog, TitleFieldRules) {
    Collection({{"F5", "Essai"}});
    Open();
    // A space as the first character is refused, so a title cannot look like the end place.
    Type(" ");
    EXPECT_EQ(Texte(stk->t_Titre), "");
    Type("Titre");
    QTest::keyClick(stk->t_Titre, Qt::Key_Home);
    // A space typed in front of existing text empties the whole field, and the insert button
    // follows it.
    QTest::keyClick(stk->t_Titre, Qt::Key_Space);
    EXPECT_EQ(Texte(stk->t_Titre), "");
    EXPECT_FALSE(stk->c_Inserer->isEnabled());

    // At most 35 characters.
    Type(QString(40, 'x'));
    EXPECT_EQ(Texte(stk->t_Titre), std::string(35, 'x'));
    // Cleared so that the text checked next can come from the double click alone.
    stk->t_Titre->clear();

    DoubleClick(stk->Lst_Tit, 0);
    EXPECT_EQ(Texte(stk->t_Titre), "Essai");
    stk->t_Titre->clear();
    // Row 1 is the end place; its space is not copied into the field.
    DoubleClick(stk->Lst_Tit, 1);
    EXPECT_EQ(Texte(stk->t_Titre), "");
}

// Shows that "Ok" writes even when the list has no game: the file exists with zero bytes, and the
// current game gets no description because it was not stored.
TEST_F(SaveDialog, OkWithoutAFileCreatesAnEmptyOne) {
    Open();
    QTest::mouseClick(stk->c_Ok, Qt::LeftButton);
    EXPECT_TRUE(folder.Exists("velk.STK"));
    EXPECT_EQ(Fichier(), "");
    EXPECT_EQ(G().description, "");
}

TEST_F(SaveDialog, FailedWriteKeepsTheDialogOnTheSameEntries) {
    // A folder in the file's place: nothing can replace it.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.Path("velk.STK"))));
    // The folder in the file's place does not stop the dialog from opening, so the failure comes
    // at "Ok".
    Open();
    Type("Essai");
    QTest::mouseClick(stk->c_Inserer, Qt::LeftButton);
    QTest::mouseClick(stk->c_Ok, Qt::LeftButton);
    EXPECT_TRUE(stk->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
    EXPECT_EQ(Items(stk->Lst_Tit), (Lignes{"Essai", " "}));
    // The inserted line and the end place are both kept, so the user can try again without
    // retyping. The game is not marked as saved either.
    EXPECT_EQ(velk->collectionList.size(), 2u);
    EXPECT_EQ(G().description, "");
}

// ---- Pick dialog ----

class PickDialog : public CollectionDialogs {
protected:
    // As with the save dialog, the file must be written before this call, since showing reads it.
    void Open() {
        get = std::make_unique<TfrmGet>(*velk);
        get->show();
    }
    void TearDown() override { get.reset(); }

    std::unique_ptr<TfrmGet> get;
};

TEST_F(PickDialog, PicksAGameBack) {
    Collection({{"F5", "Essai"}, {"F5D6C3D3C4", "Longue"}});
    // A different first move is on the board, so the checks below cannot pass on what was there
    // before.
    Play("E6");
    Open();
    EXPECT_EQ(Texte(get->c_Ok), "Ok");
    // Unlike the save dialog, this list has no end place: two games give two rows, and the first
    // is selected.
    EXPECT_EQ(Items(get->lst_Tit), (Lignes{"Essai", "Longue"}));
    EXPECT_TRUE(get->lst_Tit->item(0)->isSelected());

    Select(get->lst_Tit, 1);
    QTest::mouseClick(get->c_Ok, Qt::LeftButton);
    EXPECT_FALSE(get->isVisible());
    EXPECT_EQ(get->result(), QDialog::Accepted);
    EXPECT_EQ(G().description, "STK:Longue");
    // "Ok" puts the five moves of the second line into the game. The board is compared only after
    // PartRestore has run.
    EXPECT_EQ(G().moveCount, 5);
    EXPECT_EQ(G().referenceLength, 5);
    EXPECT_TRUE(G().standardStart);
    EXPECT_TRUE(velk->collectionList.empty());
    G().PartRestore();  // as the main window does
    CurrentGame expected;
    for (const char* m : {"F5", "D6", "C3", "D3", "C4"}) expected.JoueCoupPartie(CaseDeTexte(m));
    EXPECT_EQ(G().board, expected.board);

    // A double click acts as "Ok".
    get->show();
    // The list was emptied on closing and is read again by show, so row 0 is "Essai" with its
    // single move.
    DoubleClick(get->lst_Tit, 0);
    EXPECT_FALSE(get->isVisible());
    EXPECT_EQ(G().description, "STK:Essai");
    EXPECT_EQ(G().moveCount, 1);
}

// Without a file the list is empty. "Ok" then leaves the dialog open and the game alone, with no
// message, and "Annuler" is the way out.
TEST_F(PickDialog, NothingToPick) {
    Play("F5");
    Open();
    EXPECT_EQ(get->lst_Tit->count(), 0);
    QTest::mouseClick(get->c_Ok, Qt::LeftButton);
    EXPECT_TRUE(get->isVisible());
    EXPECT_EQ(G().moveCount, 1);
    QTest::mouseClick(get->c_Annuler, Qt::LeftButton);
    EXPECT_FALSE(get->isVisible());
    EXPECT_EQ(get->result(), QDialog::Rejected);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PickDialog, ALineTooShortLoadsNothingAndSaysSo) {
    // Two lines, one of 70 characters and one empty. Both get a row, yet neither holds a game.
    folder.Write("velk.STK", std::string(70, '#') + "\r\n\r\n");
    Play("F5");
    Open();
    ASSERT_EQ(get->lst_Tit->count(), 2);
    EXPECT_TRUE(messages.shown.empty()) << "the file was read whole";
    for (int i : {0, 1}) {
        Select(get->lst_Tit, i);
        QTest::mouseClick(get->c_Ok, Qt::LeftButton);
        EXPECT_TRUE(get->isVisible());
        EXPECT_EQ(G().moveCount, 1);
        EXPECT_EQ(G().description, "");
        // Each "Ok" adds one message: one after row 0, two after row 1.
        ASSERT_EQ(messages.shown.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(messages.shown.back().kind, "error");
        EXPECT_EQ(messages.shown.back().text, velk->strings.sLigneSansPartie + folder.Path("velk.STK"));
    }
}

// A collection cut inside its 44th game, and a file that is no collection:
// the pick dialog says at once when the file was not read whole, and "Ok"
// on the row of a piece of a line says that it holds no game; a whole entry
// still loads.
TEST_F(PickDialog, ACutFileAndAFileOfOtherBytesAreExplained) {
    std::string entier;
    std::size_t debut44 = 0;
    for (int n = 1; n <= 46; ++n) {
        // Remembers where the 44th line begins, so the first case can cut 40 characters into it:
        // 43 whole lines and one piece make 44 rows.
        if (n == 44) debut44 = entier.size();
        entier += StkLigne(PartieJouee("F5D6C3"), velk->settings) + "Partie " + std::to_string(n) + "\r\n";
    }
    // Each case gives the file's bytes, the rows expected and whether the reading counts as whole.
    // The second string is built with its length of 20 because it contains zero bytes, at which a
    // plain literal would end.
    const struct {
        const char* cas;
        std::string octets;
        std::size_t lignes;
        bool lueEnEntier;
    } cases[] = {
        {"cut inside a game", entier.substr(0, debut44 + 40), 44, true},
        {"other bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        folder.Write("velk.STK", c.octets);
        // The recorder is shared by both cases, so it is emptied before the messages are counted.
        messages.shown.clear();
        // The first case ends with "Partie 43" loaded. A new game is needed before F5 can be
        // played again and moveCount be 1.
        G().NouvPartie(25);
        Play("F5");
        Open();
        ASSERT_EQ(static_cast<std::size_t>(get->lst_Tit->count()), c.lignes);
        // In both cases the last row has no title to show; it is the row on which "Ok" must fail.
        EXPECT_EQ(DepuisQString(get->lst_Tit->item(get->lst_Tit->count() - 1)->text()), "");
        std::vector<std::string> attendus;
        // attendus lists the messages in the order they appear: the partial reading while the
        // dialog is shown, then the missing game at "Ok". The cut file therefore expects one
        // message and the other file two.
        if (!c.lueEnEntier) attendus.push_back(velk->strings.sLecturePartielle + folder.Path("velk.STK"));
        ASSERT_EQ(messages.shown.size(), attendus.size());

        Select(get->lst_Tit, get->lst_Tit->count() - 1);
        QTest::mouseClick(get->c_Ok, Qt::LeftButton);
        attendus.push_back(velk->strings.sLigneSansPartie + folder.Path("velk.STK"));
        EXPECT_TRUE(get->isVisible());
        EXPECT_EQ(G().moveCount, 1);
        ASSERT_EQ(messages.shown.size(), attendus.size());
        for (std::size_t i = 0; i < attendus.size(); ++i) {
            EXPECT_EQ(messages.shown[i].kind, "error");
            EXPECT_EQ(messages.shown[i].text, attendus[i]);
        }
        if (c.lignes > 1) {
            // Rows count from 0, so row 42 is game 43, the last one before the cut.
            Select(get->lst_Tit, 42);
            QTest::mouseClick(get->c_Ok, Qt::LeftButton);
            EXPECT_FALSE(get->isVisible());
            EXPECT_EQ(G().description, "STK:Partie 43");
        } else {
            QTest::mouseClick(get->c_Annuler, Qt::LeftButton);
        }
        EXPECT_EQ(folder.Read("velk.STK"), c.octets) << "reading writes nothing";
    }
}

// ---- Position dialog ----

class PositionDialog : public CollectionDialogs {
protected:
    void Open() {
        pos = std::make_unique<TfrmPos>(*velk);
        pos->show();
    }
    // Ends the dialog before velk, to which it holds a reference.
    void TearDown() override { pos.reset(); }

    // Reads the picture's own image, not the screen, so x and y are pixels from the top left of
    // the board.
    QColor At(int x, int y) const { return pos->pct_Oth->image.pixelColor(x, y); }
    // The disc centre of the square at index k.
    QColor Disc(int k) const { return At((k % 8) * 30 + 15, (k / 8) * 30 + 15); }
    // The cursor line lies 12 pixels below the centre of a 30-pixel square: for index 57 the point
    // is (45, 237).
    QColor UnderLine(int k) const { return At((k % 8) * 30 + 15, (k / 8) * 30 + 27); }
    // Index k counts along the rows from A1: 27 is column 3, row 3, so the click falls at (105,
    // 105), on D4.
    void Click(int k, Qt::MouseButton b) {
        QTest::mouseClick(pos->pct_Oth, b, {}, QPoint((k % 8) * 30 + 15, (k / 8) * 30 + 15));
    }
    // Keys go to t_Key, the field that takes the keyboard for the whole board.
    void Key(Qt::Key k) { QTest::keyClick(pos->t_Key, k); }
    // Gives the black count, then the white one, so the usual start reads "2/2".
    std::string Counters() const {
        return DepuisQString(pos->pnl_PionNoir->text()) + "/" + DepuisQString(pos->pnl_PionBlanc->text());
    }

    std::unique_ptr<TfrmPos> pos;
    const QColor noir{0, 0, 0};
    const QColor blanc{255, 255, 255};
    // A function rather than a constant like noir and blanc, because velk is not yet created when
    // the fixture's members are initialised.
    QColor fond() const { return CouleurPlateau(velk->settings.Couleur); }
};

TEST_F(PositionDialog, ShowsTheBoardAndItsSideToMove) {
    Play("F5D6C3");
    Open();
    EXPECT_EQ(Texte(pos->c_Kijou), "&Joueur");
    EXPECT_EQ(Counters(),
              std::to_string(CompteCouleur(G().board, kNoir)) + "/" + std::to_string(CompteCouleur(G().board, kBlanc)));
    // Goes through all 64 indexes and turns each into the board's own square number with
    // CaseDeIndex before comparing colours.
    for (int k = 0; k < 64; ++k) {
        const int v = G().board[CaseDeIndex(k)];
        EXPECT_EQ(Disc(k), v == kNoir ? noir : v == kBlanc ? blanc : fond()) << k;
    }
    // After the three moves F5, D6 and C3 it is white's turn.
    EXPECT_EQ(pos->pct_Kijou->image.pixelColor(15, 15), blanc);
    EXPECT_EQ(pos->pct_Inf->image.pixelColor(15, 15), noir);
    EXPECT_EQ(pos->pct_Inf->image.pixelColor(45, 15), blanc);
    // The key field stays hidden under the board's frame.
    const QImage form = pos->grab().toImage();
    // Two points of the same column, one beside the top of the board and one lower down, have the
    // same colour when no part of the field shows.
    EXPECT_EQ(form.pixelColor(17, 30), form.pixelColor(17, 250));

    QTest::mouseClick(pos->c_Kijou, Qt::LeftButton);
    EXPECT_EQ(pos->pct_Kijou->image.pixelColor(15, 15), noir);
    EXPECT_EQ(pos->Edition().Trait(), kNoir);
}

// Goes through the mouse buttons, the cursor keys and the typed letters in one session; each count
// and cursor place follows from the steps before it.
TEST_F(PositionDialog, MouseAndKeysEditTheBoard) {
    Open();
    EXPECT_EQ(Counters(), "2/2");
    Click(0, Qt::LeftButton);
    EXPECT_EQ(Disc(0), noir);
    EXPECT_EQ(Counters(), "3/2");
    // The same button on a disc of its own colour takes the disc away.
    Click(0, Qt::LeftButton);
    EXPECT_EQ(Disc(0), fond());
    Click(1, Qt::RightButton);
    EXPECT_EQ(Disc(1), blanc);
    // The middle button empties a square. The counts run 2/2 after A1 is emptied, 2/3 with white
    // on B1, and 2/2 again here.
    Click(27, Qt::MiddleButton);  // the white centre disc D4
    EXPECT_EQ(Disc(27), fond());
    EXPECT_EQ(Counters(), "2/2");
    // On a grid line: nothing.
    QTest::mouseClick(pos->pct_Oth, Qt::LeftButton, {}, QPoint(60, 75));
    EXPECT_EQ(Disc(2), fond());

    // The cursor starts on A1 and is drawn under it; the keys move it.
    EXPECT_EQ(UnderLine(0), noir);
    Key(Qt::Key_Right);
    EXPECT_EQ(UnderLine(0), fond());
    EXPECT_EQ(UnderLine(1), noir);
    // Up from the top row goes round to the bottom one in the same column: from 1 to 7 * 8 + 1 =
    // 57.
    Key(Qt::Key_Up);
    EXPECT_EQ(pos->Edition().Curseur(), 57);
    EXPECT_EQ(UnderLine(57), noir);
    Key(Qt::Key_Home);
    EXPECT_EQ(pos->Edition().Curseur(), 0);

    // Typed discs: French letters, either case; a space empties; other characters do nothing.
    QTest::keyClicks(pos->t_Key, "nB b");
    EXPECT_EQ(Disc(0), noir);
    EXPECT_EQ(Disc(1), blanc);
    EXPECT_EQ(Disc(2), fond());
    EXPECT_EQ(Disc(3), blanc);
    EXPECT_EQ(pos->Edition().Curseur(), 4);
    // The field is emptied after the typing, so it does not gather text.
    EXPECT_EQ(Texte(pos->t_Key), "");
    QTest::keyClicks(pos->t_Key, "x7");
    EXPECT_EQ(pos->Edition().Curseur(), 4);
    EXPECT_EQ(Counters(), "3/3");
    EXPECT_TRUE(pos->isVisible());
}

TEST_F(PositionDialog, EnglishLetters) {
    LangueEN(velk->strings);
    Open();
    // The letter b means black here, while in French it means white. The language is set before
    // the dialog is created.
    QTest::keyClicks(pos->t_Key, "bwB");
    EXPECT_EQ(pos->Edition().Code(0), kNoir);
    EXPECT_EQ(pos->Edition().Code(1), kBlanc);
    EXPECT_EQ(pos->Edition().Code(2), kNoir);
    EXPECT_EQ(Texte(pos->c_Annuler), "Escape");
}

TEST_F(PositionDialog, OkMakesTheStartOfANewGame) {
    Play("F5D6C3D3");
    G().HistoFixe();
    Open();
    // Empty the whole board but for one white disc on H8, then white to move.
    for (int k = 0; k < 64; ++k) QTest::keyClick(pos->t_Key, Qt::Key_Space);
    Click(63, Qt::RightButton);
    EXPECT_EQ(Counters(), "0/1");
    // Four moves were played, so black is to move, and one click on the button gives the turn to
    // white.
    QTest::mouseClick(pos->c_Kijou, Qt::LeftButton);
    QTest::mouseClick(pos->c_Ok, Qt::LeftButton);
    EXPECT_FALSE(pos->isVisible());
    EXPECT_EQ(pos->result(), QDialog::Accepted);

    EXPECT_FALSE(G().standardStart);
    EXPECT_EQ(G().startColour, kBlanc);
    EXPECT_EQ(G().moveCount, 0);
    EXPECT_EQ(G().referenceLength, 0);
    G().PartRestore();  // as the main window does
    // The board numbers its squares from 11 to 88, with numbers in between that are no square;
    // index 63, clicked above, is 88.
    for (int s = 11; s <= 88; ++s) {
        if (!EstCase(s)) continue;
        EXPECT_EQ(G().board[s], s == 88 ? kBlanc : kVide) << s;
    }
    // No move of the earlier game may be left to step forward to, so the count stays 0.
    G().Avance();
    EXPECT_EQ(G().moveCount, 0);

    // The next showing starts from the board again, cursor on A1.
    pos->show();
    EXPECT_EQ(pos->Edition().Curseur(), 0);
    EXPECT_EQ(pos->Edition().Trait(), kBlanc);
    EXPECT_EQ(Counters(), "0/1");
}

TEST_F(PositionDialog, AnnulerChangesNothing) {
    Play("F5D6");
    // A copy, not a reference: it keeps the state before the dialog for the comparisons at the
    // end.
    const CurrentGame before = G();
    Open();
    for (int k = 0; k < 10; ++k) Click(k, Qt::LeftButton);
    QTest::keyClicks(pos->t_Key, "bbbnnn   ");
    QTest::mouseClick(pos->c_Kijou, Qt::LeftButton);
    QTest::mouseClick(pos->c_Annuler, Qt::LeftButton);
    EXPECT_FALSE(pos->isVisible());
    // The edits were made in the dialog's own position, so start, board, move count and colour
    // must all be as they were.
    EXPECT_EQ(G().startPosition, before.startPosition);
    EXPECT_EQ(G().board, before.board);
    EXPECT_EQ(G().moveCount, before.moveCount);
    EXPECT_EQ(G().startColour, before.startColour);
    EXPECT_TRUE(G().standardStart);
}

}  // namespace
