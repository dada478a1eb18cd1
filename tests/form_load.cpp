// The load dialog: its controls, the tournament choice and its filter, the
// year bars, and a load of fixture files through Ok.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/Notation.h"
#include "core/Text1252.h"
#include "gui/database/u_Load.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"
#include "support/ArchiveWriter.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Copies the texts in row order, so a comparison with a vector checks order and count as well as
// content.
std::vector<std::string> Items(const QListWidget& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.count(); ++i) v.push_back(DepuisQString(l.item(i)->text()));
    return v;
}

// Gives row numbers rather than texts, so the tests can tell which place is selected; an empty
// vector means that nothing is.
std::vector<int> Selected(const QListWidget& l) {
    std::vector<int> v;
    for (const QListWidgetItem* it : l.selectedItems()) v.push_back(l.row(it));
    return v;
}

// The dialog on a small archive: ten tournaments, three players and games in three year files. The
// dialog is already shown when a test body begins.
class LoadForm : public ::testing::Test {
protected:
    // The members exist before this body runs, so velk was built on an empty folder. That is why
    // the names are read by hand once the archive has been written.
    LoadForm() {
        ArchiveWriter w(folder);
        w.Tournois({"Open de Paris", "Masters", "Coupe", "Tokyo Open", "Berlin", "Rome", "Oslo", "Madrid", "Lisbonne",
                    "Athenes"});
        w.Joueurs({"???", "Martin", "Petit"});
        // A game is its moves, then tournament, black and white as indexes into the two name
        // lists. {"F5D6C5", 1, 1, 9} is a "Masters" game by "Martin" against a player 9 whom the
        // three-name table does not hold.
        w.Annee(1990, {{"F5D6C3", 0, 1, 2}, {"F5F6E6", 1, 2, 1}, {"F5D6C5", 1, 1, 9}});
        // The year given in the options differs from the 1991 passed first. The Ok test expects
        // 1992, both in the loaded game and in the progress text.
        w.Annee(1991, {{"F5D6C3D3", 1, 2, 2}}, YearOptions().Annee(1992));
        w.Annee(2005, {{"F5D6", 1, 1, 1}});
        LangueFR(velk.strings);
        LitNoms(velk.tournaments, velk.files, "TRN", kLongueurTournoi);
        LitNoms(velk.players, velk.files, "JOU", kLongueurJoueur);
        velk.store.Reserve();
        // Showing the dialog fills its lists and captions, so the strings and names above must be
        // in place first.
        dlg.show();
    }

    // Chooses a tournament by keyboard. A failed ASSERT leaves this helper only, and the calling
    // test goes on, so a missing name shows up again in the checks that follow.
    void Choose(const std::string& name) {
        const QList<QListWidgetItem*> found = dlg.lst_Noms->findItems(VersQString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        dlg.lst_Noms->setCurrentItem(found.front());
        QTest::keyClick(dlg.lst_Noms, Qt::Key_Return);
    }

    // Runs the dialog as the menu command does; inside it, sets the controls
    // and presses a button.
    int Exec(QPushButton* button, std::function<void()> set = {}) {
        // exec() on a dialog already on screen would not show it afresh, and it is the showing
        // that fills the lists and takes the controls from the selection.
        dlg.hide();
        // exec() blocks, so the work is queued beforehand and runs once the dialog's own event
        // loop turns. The lambda holds copies of button and set, since it runs later than this
        // statement.
        QTimer::singleShot(0, button, [button, set] {
            if (set) set();
            button->click();
        });
        return dlg.exec();
    }

    // The order of these four members matters: velk is built from folder and messages, and dlg
    // from velk. Destruction runs the other way, so the dialog goes while what it refers to still
    // exists.
    TempFolder folder;
    ScriptedMessages messages;
    Velk velk{folder.Executable(), messages};
    TfrmLoad dlg{velk};
};

TEST_F(LoadForm, ControlsAtTheirPlacesWithTheTextsOfTheLanguageShown) {
    EXPECT_EQ(dlg.size(), QSize(449, 337));
    const struct {
        QWidget* w;
        QRect place;
    } places[] = {
        {dlg.pnl_Select, {8, 8, 433, 273}},  {dlg.l_Tourn, {16, 8, 177, 17}},     {dlg.lst_Tourn, {16, 24, 185, 113}},
        {dlg.t_Nom, {240, 24, 177, 20}},     {dlg.lst_Noms, {240, 48, 177, 209}}, {dlg.l_Debut, {88, 148, 145, 17}},
        {dlg.hs_Debut, {16, 148, 69, 20}},   {dlg.t_Debut, {32, 148, 37, 20}},    {dlg.l_Fin, {88, 180, 145, 17}},
        {dlg.hs_Fin, {16, 180, 69, 20}},     {dlg.t_Fin, {32, 180, 37, 20}},      {dlg.l_LgOuv, {76, 212, 157, 17}},
        {dlg.hs_LgOuv, {16, 212, 57, 20}},   {dlg.t_LgOuv, {32, 212, 25, 20}},    {dlg.chk_SelJou, {16, 240, 217, 17}},
        {dlg.pnl_Bouton, {8, 288, 433, 41}}, {dlg.c_Ok, {24, 8, 81, 25}},         {dlg.t_Inf, {164, 12, 105, 20}},
        {dlg.c_Annuler, {328, 8, 81, 25}},
    };
    // geometry() is relative to the parent widget and leaves out any window frame, so these places
    // hold wherever the dialog stands on the screen.
    for (const auto& p : places) EXPECT_EQ(p.w->geometry(), p.place) << p.w->objectName().toStdString();
    // The year bars run from 1980 to 2079, a span of one hundred years. Four characters hold a
    // year and two hold the opening length, whose highest value is 15.
    EXPECT_EQ(dlg.hs_Debut->minimum(), 1980);
    EXPECT_EQ(dlg.hs_Fin->maximum(), 2079);
    EXPECT_EQ(dlg.hs_LgOuv->maximum(), 15);
    EXPECT_EQ(dlg.t_Debut->maxLength(), 4);
    EXPECT_EQ(dlg.t_LgOuv->maxLength(), 2);
    EXPECT_EQ(dlg.t_Nom->maxLength(), 19);
    EXPECT_TRUE(dlg.t_Inf->isHidden());
    EXPECT_FALSE(dlg.t_Inf->isEnabled());

    // The literal is split after \xE9 because a hexadecimal escape takes in as many hex digits as
    // follow: "\xE9e" would be read as one escape and not as two characters.
    EXPECT_EQ(DepuisQString(dlg.l_Debut->text()),
              "Premi\xE8re ann\xE9"
              "e");
    EXPECT_EQ(DepuisQString(dlg.chk_SelJou->text()), "S\xE9lection des joueurs");
    EXPECT_EQ(DepuisQString(dlg.c_Annuler->text()), "Annuler");
    // Sorted, without regard to case.
    EXPECT_EQ(Items(*dlg.lst_Noms),
              (std::vector<std::string>{"Athenes", "Berlin", "Coupe", "Lisbonne", "Madrid", "Masters", "Open de Paris",
                                        "Oslo", "Rome", "Tokyo Open"}));

    // The captions are taken when the dialog is shown, so a change of language appears only after
    // hiding and showing it again.
    dlg.hide();
    LangueEN(velk.strings);
    dlg.show();
    EXPECT_EQ(DepuisQString(dlg.l_Tourn->text()), "Tournaments");
    EXPECT_EQ(DepuisQString(dlg.l_LgOuv->text()), "Opening's moves");
    EXPECT_EQ(DepuisQString(dlg.c_Annuler->text()), "Escape");
    EXPECT_EQ(DepuisQString(dlg.chk_SelJou->text()), "Use players selection");
}

TEST_F(LoadForm, EightTournamentsDisableTheNames) {
    EXPECT_FALSE(dlg.lst_Tourn->isEnabled());
    const std::vector<std::string> eight = {"Masters", "Coupe",  "Berlin",   "Rome",
                                            "Oslo",    "Madrid", "Lisbonne", "Athenes"};
    // The names must still be open before each of the eight choices, so the checks after the loop
    // show that it is the eighth, and no earlier one, that closes them.
    for (std::size_t i = 0; i < eight.size(); ++i) {
        ASSERT_TRUE(dlg.lst_Noms->isEnabled());
        Choose(eight[i]);
        if (i == 0) {
            Choose("Masters");  // already chosen: nothing added
            EXPECT_EQ(dlg.lst_Tourn->count(), 1);
        }
    }
    // Chosen tournaments keep the order in which they were chosen, unlike the sorted list of
    // names.
    EXPECT_EQ(Items(*dlg.lst_Tourn), eight);
    EXPECT_EQ(Selected(*dlg.lst_Tourn), std::vector<int>{0});
    EXPECT_TRUE(dlg.lst_Tourn->isEnabled());
    EXPECT_FALSE(dlg.lst_Noms->isEnabled());
    EXPECT_FALSE(dlg.t_Nom->isEnabled());
    EXPECT_TRUE(Selected(*dlg.lst_Noms).empty());

    // Removing the selected one (the first) opens the list again.
    QTest::keyClick(dlg.lst_Tourn, Qt::Key_Enter);
    EXPECT_EQ(dlg.lst_Tourn->count(), 7);
    EXPECT_EQ(DepuisQString(dlg.lst_Tourn->item(0)->text()), "Coupe");
    EXPECT_TRUE(dlg.lst_Noms->isEnabled());
    EXPECT_TRUE(dlg.t_Nom->isEnabled());

    // Enter in the filter chooses its first name and is swallowed.
    QTest::keyClicks(dlg.t_Nom, "oPEN");
    // The filter finds the text anywhere in a name, whatever its case: "oPEN" matches the start of
    // "Open de Paris" and the end of "Tokyo Open".
    EXPECT_EQ(Items(*dlg.lst_Noms), (std::vector<std::string>{"Open de Paris", "Tokyo Open"}));
    EXPECT_EQ(Selected(*dlg.lst_Noms), std::vector<int>{0});
    QTest::keyClick(dlg.t_Nom, Qt::Key_Return);
    EXPECT_EQ(dlg.lst_Tourn->count(), 8);
    EXPECT_EQ(DepuisQString(dlg.lst_Tourn->item(7)->text()), "Open de Paris");
    // Choosing through the filter empties it, which brings back all ten names. The dialog staying
    // open shows that Return did not go on to press a button.
    EXPECT_TRUE(dlg.t_Nom->text().isEmpty());
    EXPECT_EQ(dlg.lst_Noms->count(), 10);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(messages.shown.empty());

    // The choice stays for the next showing.
    QTest::mouseClick(dlg.c_Annuler, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    // Closing empties the list of names, and the next showing fills it again. The chosen
    // tournaments stay, and as they are eight once more the names come back disabled.
    EXPECT_EQ(dlg.lst_Noms->count(), 0);
    dlg.show();
    EXPECT_EQ(dlg.lst_Tourn->count(), 8);
    EXPECT_FALSE(dlg.lst_Noms->isEnabled());
}

// A name of a list taken as the user takes it: selected then Return, or
// double-clicked where it is drawn.
enum class Geste { Entree, DoubleClic };

// Applies one of the two gestures to an entry of liste. choisis is the list that the gesture is
// meant to change, watched here to show that a single click leaves it alone; it may be the same
// list as liste.
void Prend(QListWidget& liste, QListWidget& choisis, const std::string& nom, Geste geste) {
    const QList<QListWidgetItem*> found = liste.findItems(VersQString(nom), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << nom;
    if (geste == Geste::Entree) {
        liste.setCurrentItem(found.front());
        QTest::keyClick(&liste, Qt::Key_Return);
        return;
    }
    liste.scrollToItem(found.front());
    const QRect place = liste.visualItemRect(found.front());
    // A mouse event goes to a point and not to an item, so the entry has to be inside the viewport
    // or the click would land on something else.
    ASSERT_TRUE(liste.viewport()->rect().contains(place.center())) << nom;
    // As the window system delivers it: a click, which only selects, then
    // the double click.
    const std::vector<std::string> avant = Items(choisis);
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(DepuisQString(liste.currentItem()->text()), nom);
    EXPECT_EQ(Items(choisis), avant) << "a click on " << nom;
    QTest::mouseDClick(liste.viewport(), Qt::LeftButton, {}, place.center());
}

TEST_F(LoadForm, ADoubleClickOnANameDoesWhatReturnDoes) {
    // The names list chooses, the tournaments list takes back, by either gesture.
    for (const Geste geste : {Geste::Entree, Geste::DoubleClic}) {
        const char* const vu = geste == Geste::Entree ? "Return" : "double click";
        QTest::keyClicks(dlg.t_Nom, "o");
        // Six of the ten names hold an "o": Coupe, Lisbonne, Open de Paris, Oslo, Rome and Tokyo
        // Open. Rome is fifth, so taking the first row by mistake would be noticed.
        ASSERT_EQ(dlg.lst_Noms->count(), 6) << vu;
        Prend(*dlg.lst_Noms, *dlg.lst_Tourn, "Rome", geste);  // not the first of the filtered names
        EXPECT_EQ(Items(*dlg.lst_Tourn), std::vector<std::string>{"Rome"}) << vu;
        EXPECT_TRUE(dlg.t_Nom->text().isEmpty()) << vu;
        EXPECT_EQ(dlg.lst_Noms->count(), 10) << vu;
        Prend(*dlg.lst_Noms, *dlg.lst_Tourn, "Tokyo Open", geste);  // the last, scrolled to
        Prend(*dlg.lst_Noms, *dlg.lst_Tourn, "Rome", geste);        // already chosen: nothing added
        EXPECT_EQ(Items(*dlg.lst_Tourn), (std::vector<std::string>{"Rome", "Tokyo Open"})) << vu;
        EXPECT_EQ(Selected(*dlg.lst_Tourn), std::vector<int>{0}) << vu;
        EXPECT_TRUE(dlg.lst_Tourn->isEnabled()) << vu;

        // The tournaments list is both the list acted on and the one watched, since here the
        // gesture takes an entry back.
        Prend(*dlg.lst_Tourn, *dlg.lst_Tourn, "Tokyo Open", geste);
        EXPECT_EQ(Items(*dlg.lst_Tourn), std::vector<std::string>{"Rome"}) << vu;
        EXPECT_EQ(Selected(*dlg.lst_Tourn), std::vector<int>{0}) << vu;
        // The last one taken back leaves the dialog as it opened.
        Prend(*dlg.lst_Tourn, *dlg.lst_Tourn, "Rome", geste);
        EXPECT_EQ(dlg.lst_Tourn->count(), 0) << vu;
        // The list must end empty and disabled, because the second gesture starts from the same
        // state in the next pass of the loop.
        EXPECT_FALSE(dlg.lst_Tourn->isEnabled()) << vu;
        EXPECT_TRUE(dlg.isVisible()) << vu;
        EXPECT_TRUE(messages.shown.empty()) << vu;
    }
}

TEST_F(LoadForm, AFilterThatMatchesNothingLeavesTheNamesDisabled) {
    Choose("Rome");
    QTest::keyClicks(dlg.t_Nom, "zz");
    EXPECT_EQ(dlg.lst_Noms->count(), 0);
    // With no match the names list is disabled while the filter stays open, so that the user can
    // still change the text.
    EXPECT_FALSE(dlg.lst_Noms->isEnabled());
    EXPECT_TRUE(dlg.t_Nom->isEnabled());

    dlg.t_Nom->setText("o");
    EXPECT_EQ(dlg.lst_Noms->count(), 6);
    // Six names match again, yet the list stays disabled with no row selected, so the Return below
    // has nothing to choose.
    EXPECT_FALSE(dlg.lst_Noms->isEnabled());
    EXPECT_TRUE(Selected(*dlg.lst_Noms).empty());
    QTest::keyClick(dlg.t_Nom, Qt::Key_Return);  // nothing selected: nothing chosen
    EXPECT_EQ(dlg.lst_Tourn->count(), 1);

    dlg.t_Nom->clear();
    EXPECT_EQ(dlg.lst_Noms->count(), 10);
    EXPECT_FALSE(dlg.lst_Noms->isEnabled());

    // Taking back the only chosen tournament is what enables the names again; emptying the filter
    // just above did not.
    QTest::keyClick(dlg.lst_Tourn, Qt::Key_Return);
    EXPECT_EQ(dlg.lst_Tourn->count(), 0);
    EXPECT_FALSE(dlg.lst_Tourn->isEnabled());
    EXPECT_TRUE(dlg.lst_Noms->isEnabled());
}

TEST_F(LoadForm, YearBarsDragEachOther) {
    dlg.hs_Fin->setValue(1990);
    dlg.hs_Debut->setValue(1995);
    // The first year may not pass the last one. Moving one bar beyond the other takes the other
    // along: 1995 pulls the end up from 1990, and below 1985 pulls the start down.
    EXPECT_EQ(dlg.hs_Fin->value(), 1995);
    EXPECT_EQ(dlg.t_Fin->text(), "1995");
    EXPECT_EQ(dlg.t_Debut->text(), "1995");
    dlg.hs_Fin->setValue(1985);
    EXPECT_EQ(dlg.hs_Debut->value(), 1985);
    EXPECT_EQ(dlg.t_Debut->text(), "1985");

    // Typed letters never reach the edit box.
    dlg.t_Fin->clear();
    QTest::keyClicks(dlg.t_Fin, "2x1.0 0");
    // Of "2x1.0 0" the letter, the point and the space are refused, which leaves the digits 2, 1,
    // 0, 0.
    EXPECT_EQ(dlg.t_Fin->text(), "2100");
    // A typed year takes effect when the box loses the focus. The event is sent by hand, so the
    // test does not depend on the platform moving the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dlg.t_Fin, &out);
    // 2100 lies above the range and is brought down to its upper end, 2079. The first year, 1985,
    // is still below it and does not move.
    EXPECT_EQ(dlg.t_Fin->text(), "2079");
    EXPECT_EQ(dlg.hs_Fin->value(), 2079);
    EXPECT_EQ(dlg.hs_Debut->value(), 1985);

    dlg.hs_Debut->setValue(2000);
    dlg.t_Fin->clear();
    QApplication::sendEvent(dlg.t_Fin, &out);
    // An empty box becomes the lowest year, 1980, and the rule between the two bars then draws the
    // first year down from 2000.
    EXPECT_EQ(dlg.t_Fin->text(), "1980");
    EXPECT_EQ(dlg.hs_Debut->value(), 1980);
    EXPECT_EQ(dlg.t_Debut->text(), "1980");

    // Only pasting brings a text that is not a number; nothing changes then.
    dlg.t_LgOuv->setText("a1");
    QApplication::sendEvent(dlg.t_LgOuv, &out);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
    // The refused text stays in the box for the user to correct, and the bar keeps its last good
    // value.
    EXPECT_EQ(dlg.t_LgOuv->text(), "a1");
    EXPECT_EQ(dlg.hs_LgOuv->value(), 0);

    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(dlg.hs_Debut, &in);
    EXPECT_EQ(dlg.t_Debut->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Highlight));
    QApplication::sendEvent(dlg.hs_Debut, &out);
    EXPECT_EQ(dlg.t_Debut->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(dlg.t_Debut->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(LoadForm, OkLoadsTheChosenGamesAndShowsTheirNumber) {
    for (const char* m : {"F5", "D6", "C3", "D3"}) ASSERT_TRUE(velk.game.JoueCoupPartie(CaseDeTexte(m)));
    velk.selection.longueurOuverture = 10;
    velk.selection.derniereAnnee = 2000;
    velk.selection.filtreJoueurs = true;
    velk.selection.noirChoisi = 2;
    // The dialog takes over the selection when it is shown, so the values set above need a new
    // showing to reach the controls.
    dlg.hide();
    dlg.show();
    // The selection asks for an opening of 10 moves but the game has only 4, and the bar shows the
    // smaller number.
    EXPECT_EQ(dlg.hs_LgOuv->value(), 4);
    EXPECT_EQ(dlg.t_LgOuv->text(), "4");
    EXPECT_EQ(dlg.hs_Fin->value(), 2000);
    EXPECT_TRUE(dlg.chk_SelJou->isChecked());

    // Two moves of the game, tournament "Masters", any player.
    EXPECT_EQ(Exec(dlg.c_Ok,
                   [this] {
                       Choose("Masters");
                       dlg.hs_LgOuv->setValue(2);
                       dlg.chk_SelJou->setChecked(false);
                   }),
              QDialog::Accepted);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "info");
    EXPECT_EQ(messages.shown[0].text, "Parties: 2");
    // Two games pass: F5D6C5 from the 1990 file and F5D6C3D3 dated 1992. F5D6C3 is of another
    // tournament, F5F6E6 leaves the opening at its second move, and the 2005 game lies past the
    // last year, 2000.
    ASSERT_EQ(velk.store.Count(), 2);
    EXPECT_EQ(velk.store.Partie(0).Blanc, 0);  // player 9 is not in the table
    EXPECT_EQ(velk.store.Partie(1).Annee, 1992);
    // Ok writes the controls back to the selection, including the player filter that was just
    // switched off.
    EXPECT_EQ(velk.selection.longueurOuverture, 2);
    EXPECT_EQ(velk.selection.premiereAnnee, 1980);
    EXPECT_EQ(velk.selection.derniereAnnee, 2000);
    EXPECT_FALSE(velk.selection.filtreJoueurs);
    // The progress field is hidden once the load ends but keeps its last text, from which the test
    // reads the last year reached.
    EXPECT_TRUE(dlg.t_Inf->isHidden());
    EXPECT_EQ(DepuisQString(dlg.t_Inf->text()),
              "Ann\xE9"
              "e 1992");
    EXPECT_EQ(dlg.lst_Noms->count(), 0);
    EXPECT_EQ(Items(*dlg.lst_Tourn), std::vector<std::string>{"Masters"});

    // Cancel keeps the selection and the store.
    EXPECT_EQ(Exec(dlg.c_Annuler, [this] { dlg.hs_Debut->setValue(2005); }), QDialog::Rejected);
    // The bar was moved to 2005 before Cancel. The selection still says 1980, so the controls are
    // written back by Ok only.
    EXPECT_EQ(velk.selection.premiereAnnee, 1980);
    EXPECT_EQ(velk.store.Count(), 2);
    EXPECT_EQ(messages.shown.size(), 1u);

    // Every tournament, the whole range, the player filter on: black player 2.
    EXPECT_EQ(Exec(dlg.c_Ok,
                   [this] {
                       EXPECT_EQ(dlg.hs_Debut->value(), 1980);  // as the selection says
                       // Return takes back "Masters", and an empty list of tournaments sets no
                       // limit on them.
                       QTest::keyClick(dlg.lst_Tourn, Qt::Key_Return);
                       dlg.hs_Fin->setValue(2079);
                       dlg.hs_LgOuv->setValue(0);
                       dlg.chk_SelJou->setChecked(true);
                   }),
              QDialog::Accepted);
    // Black player 2 has F5F6E6 of 1990 and F5D6C3D3 of 1992. The 2005 file is read too, as the
    // progress text below shows, but its game has black player 1.
    EXPECT_EQ(messages.shown.back().text, "Parties: 2");
    EXPECT_EQ(velk.store.Partie(0).Tournoi, 1);
    EXPECT_EQ(velk.store.Partie(1).Annee, 1992);
    EXPECT_EQ(DepuisQString(dlg.t_Inf->text()),
              "Ann\xE9"
              "e 2005");
}

// Tab into a year bar, Escape, open again: the year field is drawn
// selected only while its bar has the focus, closing and reopening included.
TEST_F(LoadForm, YearFieldIsNotLeftSelectedAfterEscapeAndReopening) {
    const QColor selection = QApplication::palette().color(QPalette::Highlight);
    // Reads the colour anew at each call, because the palette of the field changes as the focus
    // comes and goes.
    const auto fond = [this] { return dlg.t_Debut->palette().color(QPalette::Base); };
    dlg.hide();
    QTimer::singleShot(0, &dlg, [&] {
        // The focus moves as Tab moves it; the event comes as the window system sends it.
        dlg.hs_Debut->setFocus(Qt::TabFocusReason);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(dlg.hs_Debut, &in);
        EXPECT_EQ(fond(), selection) << "the bar has the focus";
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_NE(fond(), selection) << "closed";
    QTimer::singleShot(0, &dlg, [&] {
        // Lets the focus settle after the opening before it is looked at.
        QApplication::processEvents();
        EXPECT_NE(dlg.focusWidget(), dlg.hs_Debut);
        EXPECT_NE(fond(), selection) << "open again, the focus elsewhere";
        dlg.reject();
    });
    dlg.exec();
}

// A store that fills before the last chosen year says so beside the count.
TEST_F(LoadForm, AFullStoreNamesTheLastYearRead) {
    velk.store.Libere();
    // The smallest reservation gives room for 400 games, fewer than the 450 written next, so the
    // store fills inside the first year file.
    ASSERT_EQ(velk.store.Reserve(1), 400);
    ArchiveWriter(folder).Annee(1990, std::vector<ArchiveGame>(450, {"F5D6"}));
    EXPECT_EQ(Exec(dlg.c_Ok), QDialog::Accepted);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Parties: 400 (m\xE9moire pleine, derni\xE8re ann\xE9"
              "e lue : 1990)");
}

}  // namespace
