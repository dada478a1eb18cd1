// The configuration dialog, the about box, the evaluation dialog and the
// analysis list, driven as the user drives them, and the one timer reaching
// the right window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Notation.h"
#include "core/Text1252.h"
#include "gui/main/u_Oth.h"
#include "shell/Analysis.h"
#include "app/Fiches.h"
#include "shell/IniFile.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"
#include "gui/shell/u_Ana.h"
#include "gui/shell/u_Cfg.h"
#include "gui/shell/u_Cpw.h"
#include "gui/shell/u_Evl.h"
#include "gui/shell/u_Run.h"
#include "support/ScriptedSearch.h"
#include "support/Commands.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// The casts are tried in turn: QAbstractButton covers push buttons and check boxes alike. A widget
// of another kind gives an empty string, so comparing with "" proves something only for a button,
// a label or a line edit. Accents come back as single bytes, as in "fix\xE9".
std::string Texte(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return DepuisQString(b->text());
    if (auto* l = qobject_cast<const QLabel*>(w)) return DepuisQString(l->text());
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return DepuisQString(e->text());
    return {};
}

// Keeps the order of the list, so position i of the vector is the index that currentIndex() gives.
std::vector<std::string> Items(const QComboBox* c) {
    std::vector<std::string> v;
    for (int i = 0; i < c->count(); ++i) v.push_back(DepuisQString(c->itemText(i)));
    return v;
}

std::vector<std::string> Items(const QListWidget* l) {
    std::vector<std::string> v;
    for (int i = 0; i < l->count(); ++i) v.push_back(DepuisQString(l->item(i)->text()));
    return v;
}

// The colour the user sees at the middle of a control.
QColor Vu(QWidget* w) {
    // grab() paints the widget into an image, so this reads what is really drawn and not a colour
    // property that the painting might ignore.
    const QImage im = w->grab().toImage();
    return im.pixelColor(im.width() / 2, im.height() / 2);
}

// The event goes straight to the widget and is handled before sendEvent returns. The real focus
// does not move, so the handler runs even when the window is not active, and focusWidget() stays
// as it was.
void Quitte(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// The counterpart of Quitte: the widget reacts as if it had been reached by the Tab key, with no
// change of the real focus.
void Entre(QWidget* w) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &in);
}

// Keys pass through the edit's own filter one by one, which setText would skip. Leaving the edit
// at the end is what makes the dialog take the value. With an empty text no key is sent, and the
// cleared edit itself is what gets committed.
void Tape(QLineEdit* e, const QString& texte) {
    e->clear();
    QTest::keyClicks(e, texte);
    Quitte(e);
}

// Base of the dialog fixtures. GoogleTest builds a new one for each test, so settings, messages
// and the temporary folder do not carry over from one test to the next.
class Dialogues : public ::testing::Test {
protected:
    // Runs once the members below exist but before the members of a derived fixture, so the
    // dialogs declared there are built with the strings loaded and a game begun.
    Dialogues() {
        AppliqueLangue(velk.settings, velk.files, velk.strings);
        velk.game.NouvPartie(velk.settings.FixTot);
    }

    // The order of declaration matters: velk is initialised from folder and messages, so both must
    // stand above it. Destruction goes the other way, and velk is gone before what it was given.
    TempFolder folder;
    ScriptedMessages messages;
    Velk velk{folder.Executable(), messages};
    TfrmRun run;
};

// ---- Configuration ----

class Configuration : public Dialogues {
protected:
    // Built before the test body runs. What a test writes into the settings can therefore reach
    // the controls only when show() reads them again.
    TfrmCfg cfg{velk};
};

TEST_F(Configuration, ShowsTheSettingsAndEnterOnAnnulerChangesNothing) {
    Settings& s = velk.settings;
    s.Jeu = false;
    s.Bip = false;
    s.FixCp = 12;
    s.TypJeu = 2;
    s.Couleur = 3;
    // A copy by value, whereas s is a reference to the live settings: comparing the two afterwards
    // reveals a change made by the dialog.
    const Settings avant = s;
    cfg.show();

    EXPECT_EQ(cfg.size(), QSize(441, 289));
    EXPECT_EQ(Texte(cfg.c_Ok), "Ok");
    EXPECT_EQ(Texte(cfg.c_Sauver), "&Ecrire");
    EXPECT_EQ(Texte(cfg.c_Annuler), "Annuler");
    EXPECT_EQ(Texte(cfg.chk_Jeu), "Jeu contre Velk");
    EXPECT_EQ(Texte(cfg.chk_Sugg), "Affichage suggestion");
    EXPECT_FALSE(cfg.chk_Jeu->isChecked());
    EXPECT_TRUE(cfg.chk_Bavard->isChecked());
    EXPECT_FALSE(cfg.chk_Bip->isChecked());
    EXPECT_TRUE(cfg.chk_Aide->isChecked());
    EXPECT_TRUE(cfg.chk_Sugg->isChecked());
    EXPECT_EQ(Items(cfg.cb_TypNiv), (std::vector<std::string>{"Temps fix\xE9", "Temps global", "Temps infini"}));
    EXPECT_EQ(cfg.cb_TypNiv->currentIndex(), 0);
    // The literal is cut after \xE9 because a hexadecimal escape takes in all the hex digits that
    // follow, and the b of "butant" is one. The same goes for "Fran\xE7" before its a, while the o
    // after \xF1 needs no cut.
    EXPECT_EQ(Items(cfg.cb_TypJeu), (std::vector<std::string>{"Expert", "Confirm\xE9",
                                                              "D\xE9"
                                                              "butant"}));
    EXPECT_EQ(cfg.cb_TypJeu->currentIndex(), 2);
    EXPECT_EQ(Items(cfg.cb_Langue), (std::vector<std::string>{"Fran\xE7"
                                                              "ais",
                                                              "English", "Espa\xF1ol"}));
    EXPECT_EQ(cfg.cb_Langue->currentIndex(), 0);
    EXPECT_EQ(DepuisQString(cfg.cb_Couleur->currentText()), "Rouge");
    EXPECT_EQ(cfg.shp_Coul->Brush(), QColor(255, 0, 0));
    // TypNiv is at index 0, time per move, so the edit and the bar show FixCp, here 12, and not
    // the time for the game.
    EXPECT_EQ(Texte(cfg.t_ValTim), "12");
    EXPECT_EQ(cfg.hs_Tim->value(), 12);
    EXPECT_EQ(Texte(cfg.l_ValTim), "s par coup");
    // The focus starts on Annuler, so Enter pressed right after opening leaves through that button
    // and applies nothing.
    EXPECT_EQ(cfg.focusWidget(), cfg.c_Annuler);

    QTest::keyClick(cfg.c_Annuler, Qt::Key_Return);
    EXPECT_FALSE(cfg.isVisible());
    EXPECT_EQ(cfg.result(), QDialog::Rejected);
    EXPECT_EQ(s.Jeu, avant.Jeu);
    EXPECT_EQ(s.FixCp, avant.FixCp);
    EXPECT_EQ(s.TypJeu, avant.TypJeu);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Configuration, SwatchesShowTheSixColoursAndAClickChoosesOne) {
    cfg.show();
    // Object names are compared with regard to case: the first swatch is written with a small c,
    // the fourth with a capital one.
    ASSERT_EQ(cfg.l_Coul[0]->objectName(), "l_coul0");
    ASSERT_EQ(cfg.l_Coul[3]->objectName(), "l_Coul3");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Vu(cfg.l_Coul[static_cast<std::size_t>(i)]), CouleurPlateau(i)) << i;
    EXPECT_EQ(cfg.shp_Coul->Brush(), QColor(0, 0, 255));

    QTest::mouseClick(cfg.l_Coul[3], Qt::LeftButton);
    EXPECT_EQ(DepuisQString(cfg.cb_Couleur->currentText()), "Rouge");
    EXPECT_EQ(cfg.shp_Coul->Brush(), QColor(255, 0, 0));
    // The brush is only a property; a pixel near the corner of the grabbed image shows that the
    // shape is painted with it as well.
    EXPECT_EQ(cfg.shp_Coul->grab().toImage().pixelColor(4, 4), QColor(255, 0, 0));

    // Choosing in the list fills the shape as well.
    QTest::keyClick(cfg.cb_Couleur, Qt::Key_Down);
    EXPECT_EQ(DepuisQString(cfg.cb_Couleur->currentText()), "Violet");
    EXPECT_EQ(cfg.shp_Coul->Brush(), QColor(255, 0, 255));
    // A click on a swatch or a choice in the list changes the dialog alone. The setting keeps its
    // 0 until Ok.
    EXPECT_EQ(velk.settings.Couleur, 0) << "nothing applied before Ok";
}

TEST_F(Configuration, TheTimeControlChoosesWhichValueTheBarShows) {
    // Two different values, so that the text shows which of them the bar is bound to: 8 for a
    // move, 40 for the whole game.
    velk.settings.FixCp = 8;
    velk.settings.FixTot = 40;
    cfg.show();
    EXPECT_EQ(Texte(cfg.t_ValTim), "8");

    QTest::keyClick(cfg.cb_TypNiv, Qt::Key_Down);
    ASSERT_EQ(cfg.cb_TypNiv->currentIndex(), 1);
    EXPECT_EQ(Texte(cfg.t_ValTim), "40");
    EXPECT_EQ(cfg.hs_Tim->value(), 40);
    EXPECT_EQ(Texte(cfg.l_ValTim), "mn pour la partie");

    QTest::keyClick(cfg.cb_TypNiv, Qt::Key_Down);
    ASSERT_EQ(cfg.cb_TypNiv->currentIndex(), 2);
    // The dialog itself is still visible, so false here means that the bar and the edit were
    // hidden on their own, infinite time having no value to set.
    EXPECT_FALSE(cfg.hs_Tim->isVisible());
    EXPECT_FALSE(cfg.t_ValTim->isVisible());
    EXPECT_EQ(Texte(cfg.l_ValTim), "");

    QTest::keyClick(cfg.cb_TypNiv, Qt::Key_Home);
    ASSERT_EQ(cfg.cb_TypNiv->currentIndex(), 0);
    EXPECT_TRUE(cfg.hs_Tim->isVisible());
    EXPECT_TRUE(cfg.t_ValTim->isVisible());
    // The time per move has survived the passage through the two other modes: each time control
    // keeps its own value.
    EXPECT_EQ(Texte(cfg.t_ValTim), "8");
}

TEST_F(Configuration, TheTimeEditTakesDigitsWithinOneToNinetyNine) {
    cfg.show();
    // The x is refused as it is typed and the digits around it remain, which gives 42.
    Tape(cfg.t_ValTim, "4x2");
    EXPECT_EQ(Texte(cfg.t_ValTim), "42");
    EXPECT_EQ(cfg.ValeurCoup(), 42);
    Tape(cfg.t_ValTim, "");
    // An edit left empty falls back to the lower limit, 1. "00" below ends there too, since its
    // value 0 lies under the range.
    EXPECT_EQ(Texte(cfg.t_ValTim), "1");
    EXPECT_EQ(cfg.ValeurCoup(), 1);
    Tape(cfg.t_ValTim, "00");
    EXPECT_EQ(Texte(cfg.t_ValTim), "1");

    // Only pasting brings a text that is not a number: the error, and no change.
    cfg.t_ValTim->setText("a1");
    // setText goes round the key filter, so the bad text is met only on leaving the edit. The
    // value stays at the 1 that the previous entry left.
    Quitte(cfg.t_ValTim);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
    EXPECT_EQ(cfg.ValeurCoup(), 1);
    EXPECT_EQ(cfg.hs_Tim->value(), 1);

    // The bar with the focus draws its edit box selected, and leaving it keeps its value.
    Entre(cfg.hs_Tim);
    // The bar shows its focus through the edit: the edit's background takes the highlight colour
    // and gets the ordinary one back when the bar is left.
    EXPECT_EQ(cfg.t_ValTim->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Highlight));
    cfg.hs_Tim->setValue(17);
    EXPECT_EQ(Texte(cfg.t_ValTim), "17");
    Quitte(cfg.hs_Tim);
    EXPECT_EQ(cfg.t_ValTim->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(cfg.ValeurCoup(), 17);
    // The dialog has held 42, 1 and 17 in turn, yet the setting is still at its starting value of
    // 25, because Ok was not pressed.
    EXPECT_EQ(velk.settings.FixCp, 25);
}

TEST_F(Configuration, OkAppliesTheDialogAndMovesTheGameTime) {
    velk.game.tempsRestant = 700;
    cfg.show();
    // Moves to time for the game first, so the 30 typed next goes to FixTot and FixCp keeps its
    // 25.
    QTest::keyClick(cfg.cb_TypNiv, Qt::Key_Down);
    Tape(cfg.t_ValTim, "30");
    QTest::mouseClick(cfg.chk_Bip, Qt::LeftButton);
    QTest::keyClick(cfg.cb_TypJeu, Qt::Key_Down);
    QTest::mouseClick(cfg.l_Coul[4], Qt::LeftButton);
    QTest::mouseClick(cfg.c_Ok, Qt::LeftButton);

    EXPECT_FALSE(cfg.isVisible());
    EXPECT_EQ(cfg.result(), QDialog::Accepted);
    // A reference, so the checks after the second Ok further down read the new values as well.
    const Settings& s = velk.settings;
    EXPECT_FALSE(s.Bip);
    EXPECT_TRUE(s.Jeu && s.Bavard && s.Aide && s.Suggest);
    EXPECT_EQ(s.FixTot, 30);
    EXPECT_EQ(s.FixCp, 25);
    EXPECT_EQ(s.TypNiv, 1);
    EXPECT_EQ(s.TypJeu, 1);
    EXPECT_EQ(s.Couleur, 4);
    // The remaining time moves by the change in minutes: from 25 to 30 is 5 more, or 300 seconds,
    // and 700 + 300 = 1000.
    EXPECT_EQ(velk.game.tempsRestant, 1000);

    // Fewer minutes than have gone by: one second is left.
    velk.game.tempsRestant = 200;
    cfg.show();
    // The dialog reopens on the time control applied just before, time for the game, so the edit
    // stands for FixTot at once.
    Tape(cfg.t_ValTim, "10");
    cfg.c_Ok->click();
    EXPECT_EQ(s.FixTot, 10);
    // From 30 to 10 minutes takes away 1200 seconds, and 200 - 1200 would be negative. The result
    // is held at 1.
    EXPECT_EQ(velk.game.tempsRestant, 1);
}

TEST_F(Configuration, AStoredZeroShowsOneAndOkKeepsIt) {
    velk.settings.FixCp = 0;
    cfg.show();
    EXPECT_EQ(Texte(cfg.t_ValTim), "1");
    EXPECT_EQ(cfg.hs_Tim->value(), 1);
    cfg.c_Ok->click();
    // The 1 on display comes from the lower limit of the controls. As the user did not touch it,
    // Ok leaves the stored 0 alone instead of writing back what is shown.
    EXPECT_EQ(velk.settings.FixCp, 0);
}

TEST_F(Configuration, SaveWritesTheFileAndAnnulerKeepsTheSettings) {
    cfg.show();
    QTest::mouseClick(cfg.chk_Jeu, Qt::LeftButton);
    QTest::keyClick(cfg.cb_TypJeu, Qt::Key_End);
    QTest::keyClick(cfg.cb_Langue, Qt::Key_Down);
    Tape(cfg.t_ValTim, "9");
    // Ecrire sends the state of the controls to the file and leaves velk.settings alone; only Ok
    // changes the running program.
    QTest::mouseClick(cfg.c_Sauver, Qt::LeftButton);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "info");
    EXPECT_EQ(messages.shown[0].text,
              "Configuration enregistr\xE9"
              "e");
    EXPECT_TRUE(cfg.isVisible()) << "the dialog stays open";
    // Reading the file back through a new IniFile checks what is on disk. The fallback of -1
    // matches none of the expected values, so a key that was not written makes its check fail.
    const IniFile ini(velk.files.FicNom("INI"));
    EXPECT_EQ(ini.ReadInteger("CONFIG", "Jeu", -1), 0);
    EXPECT_EQ(ini.ReadInteger("CONFIG", "TypJeu", -1), 2);
    EXPECT_EQ(ini.ReadInteger("CONFIG", "Langue", -1), 1);
    EXPECT_EQ(ini.ReadInteger("CONFIG", "FixCp", -1), 9);
    // The time for the game was not on display, but it is written all the same, with its unchanged
    // value of 25.
    EXPECT_EQ(ini.ReadInteger("CONFIG", "FixTot", -1), 25);

    cfg.c_Annuler->click();
    EXPECT_FALSE(cfg.isVisible());
    EXPECT_TRUE(velk.settings.Jeu);
    EXPECT_EQ(velk.settings.TypJeu, 0);
    EXPECT_EQ(velk.settings.FixCp, 25);
    // English went into the file as language 1, while the strings in use are still the French
    // ones.
    EXPECT_EQ(velk.strings.Titre, "Velk pour Windows");

    // What the user changed and did not apply is gone at the next showing.
    cfg.show();
    // show() fills the controls from the settings again, so the unchecked box and the 9 typed
    // earlier do not come back, even though the file now holds them.
    EXPECT_TRUE(cfg.chk_Jeu->isChecked());
    EXPECT_EQ(Texte(cfg.t_ValTim), "25");
}

TEST_F(Configuration, ARefusedSaveShowsOnlyTheError) {
    // The folder "absent" does not exist under the temporary folder, so the file beside the
    // supposed executable cannot be created.
    velk.files.SetExecutable(folder.Path("absent/velk"));
    cfg.show();
    cfg.c_Sauver->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
    EXPECT_TRUE(cfg.isVisible());
}

TEST_F(Configuration, AfterSpanishSpanishIsSelected) {
    // Setting the number is not enough: AppliqueLangue loads the strings from it. The dialog was
    // already built in French and takes the Spanish texts at show().
    velk.settings.Langue = LangueEspagnol;
    AppliqueLangue(velk.settings, velk.files, velk.strings);
    cfg.show();
    EXPECT_EQ(Texte(cfg.c_Ok), "Perfecto");
    EXPECT_EQ(Texte(cfg.c_Annuler), "Abandonar");
    EXPECT_EQ(Texte(cfg.c_Sauver), "&Grabar");
    EXPECT_EQ(DepuisQString(cfg.cb_Couleur->currentText()), "Azul");
    EXPECT_EQ(cfg.cb_Langue->currentIndex(), LangueEspagnol);
    cfg.c_Ok->click();
    EXPECT_EQ(velk.strings.Titre, "Velk para Windows");

    cfg.show();
    // The list runs French, English, Spanish, so one step up from Spanish is English.
    QTest::keyClick(cfg.cb_Langue, Qt::Key_Up);
    cfg.c_Ok->click();
    EXPECT_EQ(velk.settings.Langue, LangueAnglais);
    EXPECT_EQ(velk.strings.Titre, "Velk for Windows");

    // The dialog shows the new language from its next showing on.
    cfg.show();
    EXPECT_EQ(Texte(cfg.c_Annuler), "Escape");
    EXPECT_EQ(Texte(cfg.chk_Bip), "Bip");
    EXPECT_EQ(Texte(cfg.l_ValTim), "s for each move");
}

// ---- About box ----

class APropos : public Dialogues {
protected:
    // The name is handed over by the caller and not taken from the strings, which is why it can
    // stay French in the first test while the program is set to English.
    APropos() { cpw.SetNom("Velk pour Windows"); }
    TfrmCpw cpw{velk, run};
};

// The program is switched to English before the box opens, and the lines are expected in French
// nonetheless: this box does not follow the language.
TEST_F(APropos, ShowsNameVersionAndTheLinesInFrench) {
    velk.settings.Langue = LangueAnglais;
    AppliqueLangue(velk.settings, velk.files, velk.strings);
    cpw.show();
    EXPECT_EQ(cpw.size(), QSize(297, 241));
    EXPECT_EQ(Texte(cpw.pnl_Nom), "Velk pour Windows");
    EXPECT_EQ(Texte(cpw.l_Version), "version \"b\xEAta\" du 08/08/1996");
    EXPECT_EQ(Texte(cpw.c_Ok), "Ok");
    const std::string mem = Texte(cpw.t_Mem);
    // rfind with position 0 can match only at the very start, so it tests the prefix. The figure
    // in the middle depends on the machine and is left unchecked; the last 10 characters are then
    // compared with " Ko libres".
    EXPECT_EQ(mem.rfind("M\xE9moire: ", 0), 0u) << mem;
    EXPECT_EQ(mem.substr(mem.size() - 10), " Ko libres") << mem;
    const std::string sys = Texte(cpw.t_Sys);
    EXPECT_EQ(sys.rfind("Ressources syst\xE8mes: ", 0), 0u) << sys;
    EXPECT_EQ(sys.substr(sys.size() - 8), "% libres") << sys;
    EXPECT_FALSE(cpw.t_Mem->isEnabled());
    EXPECT_FALSE(cpw.t_Sys->isEnabled());
    // The panel's frame: a lowered outer line around a raised inner one.
    const QImage vue = cpw.grab().toImage();
    // Reduces the pixel at column 100 to its brightness, so the frame can be judged by lighter and
    // darker without fixing the exact colours of the style.
    const auto gris = [&vue](int y) { return qGray(vue.pixel(100, y)); };
    // The box is 241 pixels high, so row 232 mirrors row 8 and row 231 mirrors row 9. Opposite
    // comparisons at the two edges are what give the frame its relief.
    EXPECT_LT(gris(8), gris(9));      // top edge: dark outside, light inside
    EXPECT_GT(gris(232), gris(231));  // bottom edge: light outside, dark inside

    EXPECT_EQ(cpw.shp_Ani->geometry(), QRect(36, 96, 17, 17));
    EXPECT_EQ(cpw.shp_Ani->Brush(), QColor(0, 0, 255));
    EXPECT_TRUE(run.TimerActif());
    // The animation wants ten ticks a second; the evaluation dialog sets the same timer to 1000.
    EXPECT_EQ(run.tim_Run.interval(), 100);
}

TEST_F(APropos, TheDiscSweepsToTheRightAndBack) {
    cpw.show();
    struct Cas {
        int pas, gauche;
    };
    int fait = 0;
    // The steps must rise from case to case, because the box is not reset between them. The left
    // edge is 36 + 8 for each place: 7 steps give 36 + 56 = 92, and 24 steps reach the far end at
    // 228.
    for (const Cas& c : {Cas{1, 44}, Cas{7, 92}, Cas{23, 220}, Cas{24, 228}, Cas{25, 220}, Cas{48, 36}}) {
        while (fait < c.pas) {
            cpw.PasAnimation();
            ++fait;
        }
        // Folds the 48 steps of a round trip into a place from 0 to 24. Step 23 is place 23, step
        // 24 is the turning point, step 25 is 48 - 25 = 23 again, and step 48 is place 0. The
        // colour follows the place, so it runs backwards on the return.
        const int k = c.pas % 48 > 23 ? 48 - c.pas % 48 : c.pas % 48;
        EXPECT_EQ(cpw.shp_Ani->geometry(), QRect(c.gauche, 96, 17, 17)) << c.pas;
        EXPECT_EQ(cpw.shp_Ani->Brush(), CouleurPlateau(k % 6)) << c.pas;
    }
    // After 48 steps the counter is back at 0 and the cycle can repeat.
    EXPECT_EQ(cpw.Compteur(), 0);

    // Each showing starts again from the left.
    cpw.PasAnimation();
    cpw.PasAnimation();
    cpw.accept();
    cpw.show();
    EXPECT_EQ(cpw.Compteur(), 0);
    EXPECT_EQ(cpw.shp_Ani->geometry(), QRect(36, 96, 17, 17));
}

TEST_F(APropos, TheTimerStopsHoweverTheBoxCloses) {
    // Each entry pairs a name, shown if the check fails, with one way of closing. The four take
    // different paths through Qt, and the timer must stop on all of them.
    const std::pair<const char*, std::function<void()>> sorties[] = {
        {"Ok", [this] { QTest::mouseClick(cpw.c_Ok, Qt::LeftButton); }},
        {"Enter", [this] { QTest::keyClick(&cpw, Qt::Key_Return); }},
        {"Esc", [this] { QTest::keyClick(&cpw, Qt::Key_Escape); }},
        {"close box", [this] { cpw.close(); }},
    };
    for (const auto& [nom, sortie] : sorties) {
        cpw.show();
        // The same box is opened again on each round, so this also proves that the timer starts
        // anew after having been stopped.
        ASSERT_TRUE(run.TimerActif()) << nom;
        sortie();
        EXPECT_FALSE(cpw.isVisible()) << nom;
        EXPECT_FALSE(run.TimerActif()) << nom;
    }
}

// ---- Evaluation ----

class Evaluation : public Dialogues {
protected:
    Evaluation() {
        // Puts a clock moved by hand in place of the real one, so elapsed times are exact. The
        // lambda reads now at each call, and adding to now in a test is enough to make time pass.
        velk.clock.ticks = [this] { return now; };
    }
    // "Ok", then the engine's answer as the dialog's event loop takes it.
    void EvalueJusquauBout() {
        evl.c_Ok->click();
        // Two steps are needed: Attend waits for the engine's thread, then processEvents lets the
        // dialog receive the answer on its own thread. Without the second the grid would not be
        // filled yet.
        velk.analysis.Attend();
        QCoreApplication::processEvents();
    }
    // In milliseconds: adding 7000 moves the dialog's clock on by seven seconds.
    std::uint32_t now = 5000000;
    TfrmEvl evl{velk, run};
};

TEST_F(Evaluation, OpensReadyForTheNumberOfMoves) {
    evl.show();
    EXPECT_EQ(evl.size(), QSize(353, 233));
    EXPECT_EQ(Texte(evl.c_Ok), "Ok");
    EXPECT_EQ(Texte(evl.c_Annuler), "Annuler");
    EXPECT_EQ(Texte(evl.l_Meilleur), "meilleurs coups");
    EXPECT_EQ(evl.hs_Nbc->value(), 3);
    EXPECT_EQ(Texte(evl.t_Nbc), "3");
    EXPECT_TRUE(evl.hs_Nbc->isEnabled() && evl.t_Nbc->isEnabled() && evl.c_Ok->isEnabled());
    EXPECT_FALSE(evl.pnl_Clock->isVisible());
    EXPECT_FALSE(evl.shp_Blink->isVisible());
    // Five rows, as many as the largest number of moves that can be asked for. The three columns
    // hold the move, its score and the line that follows.
    EXPECT_EQ(evl.grd_Evl->rowCount(), 5);
    EXPECT_EQ(evl.grd_Evl->columnCount(), 3);
    EXPECT_FALSE(evl.grd_Evl->isEnabled());
    EXPECT_EQ(evl.focusWidget(), evl.c_Annuler);
}

TEST_F(Evaluation, TheNumberOfMovesStaysWithinTwoToFive) {
    evl.show();
    // 9 is brought down to the upper limit of 5, the empty edit below goes up to 2, and in "x4"
    // the letter is refused, which leaves 4. The bar follows the edit in each case, and the edit
    // follows the bar.
    Tape(evl.t_Nbc, "9");
    EXPECT_EQ(Texte(evl.t_Nbc), "5");
    EXPECT_EQ(evl.hs_Nbc->value(), 5);
    Tape(evl.t_Nbc, "");
    EXPECT_EQ(Texte(evl.t_Nbc), "2");
    EXPECT_EQ(evl.hs_Nbc->value(), 2);
    Tape(evl.t_Nbc, "x4");
    EXPECT_EQ(evl.hs_Nbc->value(), 4);
    evl.hs_Nbc->setValue(5);
    EXPECT_EQ(Texte(evl.t_Nbc), "5");

    // A new showing starts from 3.
    evl.c_Annuler->click();
    evl.show();
    EXPECT_EQ(evl.hs_Nbc->value(), 3);
}

TEST_F(Evaluation, AnnulerBeforeOkClosesWithoutComputing) {
    evl.show();
    QTest::keyClick(evl.c_Annuler, Qt::Key_Return);
    EXPECT_FALSE(evl.isVisible());
    EXPECT_TRUE(messages.shown.empty());
    // No engine is running, so Annuler closes at once; during a search the same button only asks
    // for a stop.
    EXPECT_FALSE(run.TimerActif());
}

// The cells of the grid, row by row, empty rows left out.
std::vector<std::vector<std::string>> Grille(const QTableWidget* g) {
    std::vector<std::vector<std::string>> v;
    for (int r = 0; r < g->rowCount(); ++r) {
        std::vector<std::string> row;
        bool vide = true;
        for (int c = 0; c < g->columnCount(); ++c) {
            const QTableWidgetItem* it = g->item(r, c);
            // A cell that holds no item gives a null pointer and counts as empty text.
            row.push_back(it ? DepuisQString(it->text()) : std::string());
            vide = vide && row.back().empty();
        }
        // Since empty rows are dropped, an index in the result equals the row of the grid only as
        // long as no empty row comes before it.
        if (!vide) v.push_back(row);
    }
    return v;
}

TEST_F(Evaluation, OkEvaluatesOnTheEnginesThreadAndTheDialogStaysOnTheBestMoves) {
    // Seven legal moves for black: room for five rows.
    velk.game = PartieJouee("F5D6C3D3C4F4");
    // Five rows can be filled only if there are five moves to play. ASSERT stops here, as the row
    // counts below would mean nothing otherwise.
    ASSERT_GE(velk.game.NbCoupsLegaux(velk.game.CoulTrait()), 5);
    ScriptedSearch search;
    // The scripted search holds until it is told to stop, which leaves time to look at the dialog
    // while it is computing. Without this the answer could arrive before the checks.
    search.waitForStop = true;
    velk.analysis.cherche = search.Searcher();
    for (int nombre : {3, 5}) {
        SCOPED_TRACE(nombre);
        evl.show();
        // For 3 the bar is left alone, so that round also shows that the opening value is what the
        // engine receives.
        if (nombre != 3) evl.hs_Nbc->setValue(nombre);
        evl.c_Ok->click();
        // The click has returned: the engine works on its own thread.
        EXPECT_FALSE(velk.analysis.StopCalcul);
        EXPECT_FALSE(evl.c_Ok->isEnabled());
        EXPECT_FALSE(evl.hs_Nbc->isEnabled());
        EXPECT_FALSE(evl.t_Nbc->isEnabled());
        EXPECT_TRUE(evl.pnl_Clock->isVisible());
        EXPECT_TRUE(evl.shp_Blink->isVisible());
        EXPECT_EQ(Texte(evl.pnl_Clock), "00:00");
        // The light takes its colour from the elapsed seconds modulo 6: at 0 it is blue, and after
        // 7 seconds 7 % 6 = 1 gives green.
        EXPECT_EQ(evl.shp_Blink->Brush(), QColor(0, 0, 255));
        EXPECT_TRUE(run.TimerActif());
        EXPECT_EQ(run.tim_Run.interval(), 1000);
        EXPECT_TRUE(Grille(evl.grd_Evl).empty());

        now += 7000;
        evl.TopHorloge();
        EXPECT_EQ(Texte(evl.pnl_Clock), "00:07");
        EXPECT_EQ(evl.shp_Blink->Brush(), QColor(0, 255, 0));

        // "Annuler" while it runs stops it; Esc does no more.
        QTest::keyClick(&evl, Qt::Key_Escape);
        EXPECT_TRUE(velk.analysis.StopCalcul);
        EXPECT_TRUE(evl.isVisible());
        evl.c_Annuler->click();
        // The stop has been asked for but the answer has not been taken in yet, so a second
        // Annuler must not close the dialog under a running search.
        EXPECT_TRUE(evl.isVisible());
        velk.analysis.Attend();
        // The engine's answer is delivered here. Until then the dialog still counts as computing,
        // even though the thread has finished.
        QCoreApplication::processEvents();

        // What was found, one best move a row; the dialog stays.
        EXPECT_TRUE(evl.isVisible());
        EXPECT_FALSE(evl.Calcul());
        const auto lignes = Grille(evl.grd_Evl);
        ASSERT_EQ(lignes.size(), static_cast<std::size_t>(nombre));
        EXPECT_EQ(lignes[0][0], "C2") << "the scripted search takes the squares in order";
        EXPECT_EQ(lignes[0][1], "+6");
        // The scripted search gives each further move one point less, so the order of the rows can
        // be read from the scores.
        EXPECT_EQ(lignes[1][1], "+5");
        EXPECT_FALSE(lignes[0][2].empty()) << "the line after the move";
        EXPECT_EQ(search.Requests().back().bestMoves, nombre);
        EXPECT_FALSE(run.TimerActif());
        // The stop flag is up again whenever no search is running; it was down only between Ok and
        // Annuler.
        EXPECT_TRUE(velk.analysis.StopCalcul);
        EXPECT_TRUE(evl.c_Ok->isEnabled());
        EXPECT_FALSE(evl.pnl_Clock->isVisible());
        // Now "Annuler" closes it; the next showing starts empty.
        evl.c_Annuler->click();
        EXPECT_FALSE(evl.isVisible());
        evl.show();
        // Closing and showing again clears the results, so the second round starts from an empty
        // grid as well.
        EXPECT_TRUE(Grille(evl.grd_Evl).empty());
        evl.c_Annuler->click();
    }
    EXPECT_TRUE(messages.shown.empty()) << "no message box any more";
}

TEST_F(Evaluation, ExactScoresAreMarked) {
    velk.game = PartieJouee("F5D6C3D3C4F4");
    ScriptedSearch search;
    // An exact score is shown with "=" in front. From -2 the scores fall by one a row, so the
    // third reads -4.
    search.exact = true;
    search.score = -2;
    velk.analysis.cherche = search.Searcher();
    evl.show();
    evl.c_Ok->click();
    velk.analysis.Attend();
    QCoreApplication::processEvents();
    const auto lignes = Grille(evl.grd_Evl);
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0][1], "=-2");
    EXPECT_EQ(lignes[2][1], "=-4");
}

// No scripted search is set here: the real engine answers, so the checks bear on the form of the
// results and not on given moves.
TEST_F(Evaluation, TheEngineFillsOneRowPerBestMoveAsked) {
    velk.game = PartieJouee("F5D6C3D3C4F4");
    velk.settings.TypNiv = 2;          // no time limit:
    velk.analysis.bornes = {3, 6, 1};  // the depth alone ends the search
    // An optional "=", a sign that must be there even for a positive score, then digits and
    // nothing else.
    const QRegularExpression score("^=?[+-][0-9]+$");
    for (int nombre : {3, 5}) {
        SCOPED_TRACE(nombre);
        evl.show();
        evl.hs_Nbc->setValue(nombre);
        evl.c_Ok->click();
        velk.analysis.Attend();
        QCoreApplication::processEvents();
        const auto lignes = Grille(evl.grd_Evl);
        ASSERT_EQ(lignes.size(), static_cast<std::size_t>(nombre));
        std::vector<std::string> coups;
        for (const auto& l : lignes) {
            // The evaluation does not play anything, so the side to move is still the one whose
            // moves were asked for.
            EXPECT_TRUE(velk.game.CoupLegal(CaseDeTexte(l[0]), velk.game.CoulTrait())) << l[0];
            EXPECT_TRUE(score.match(QString::fromStdString(l[1])).hasMatch()) << l[1];
            coups.push_back(l[0]);
        }
        // std::unique compares neighbours only, so equal moves must first be brought together by
        // sorting. It returns end() when it finds no repeat.
        std::sort(coups.begin(), coups.end());
        EXPECT_EQ(std::unique(coups.begin(), coups.end()), coups.end()) << "distinct moves";
        evl.c_Annuler->click();
    }
}

// The room a cell's text takes: the style's margins on both sides and the grid line.
int LargeurCellule(const QTableWidget& g, const QString& texte) {
    // With a style metric of 2, for instance, the margin is 3 on each side, and the cell needs the
    // width of the text plus 2 * 3 + 1 = 7 pixels.
    const int marge = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
    return g.fontMetrics().horizontalAdvance(texte) + 2 * marge + 1;
}

// Every score, the widest too, stands whole in its column, every move in
// its own, and the columns hold within the grid.
TEST_F(Evaluation, ScoresAndMovesFitTheirColumns) {
    velk.game = PartieJouee("F5D6C3D3C4F4");
    ScriptedSearch search;
    search.exact = true;
    velk.analysis.cherche = search.Searcher();
    // The two runs reach both ends of the scale: 64 falls to 62 by the third row, and -62 falls to
    // -64, so the widest positive and negative texts both appear.
    for (int score : {64, -62}) {
        SCOPED_TRACE(score);
        search.score = score;
        evl.show();
        EvalueJusquauBout();
        const auto lignes = Grille(evl.grd_Evl);
        ASSERT_EQ(lignes.size(), 3u);
        EXPECT_EQ(lignes[0][1], score > 0 ? "=+64" : "=-62");
        EXPECT_EQ(lignes[2][1], score > 0 ? "=+62" : "=-64");
        // Only the move and the score must fit whole. The third column, with the line of play, is
        // left out of this check.
        for (const auto& l : lignes) {
            EXPECT_LE(LargeurCellule(*evl.grd_Evl, QString::fromStdString(l[0])), evl.grd_Evl->columnWidth(0)) << l[0];
            EXPECT_LE(LargeurCellule(*evl.grd_Evl, QString::fromStdString(l[1])), evl.grd_Evl->columnWidth(1)) << l[1];
        }
        evl.c_Annuler->click();
    }
    int total = 0;
    for (int c = 0; c < evl.grd_Evl->columnCount(); ++c) total += evl.grd_Evl->columnWidth(c);
    // If the columns were wider than the viewport together, the grid would have to scroll
    // sideways.
    EXPECT_LE(total, evl.grd_Evl->viewport()->width());
}

// The grid only shows results: disabled, it keeps the text and background
// of an enabled one.
TEST_F(Evaluation, TheDisabledGridReadsAsAnEnabledOne) {
    velk.game = PartieJouee("F5D6C3D3C4F4");
    ScriptedSearch search;
    velk.analysis.cherche = search.Searcher();
    evl.show();
    EvalueJusquauBout();
    // Both conditions are needed for the pixels to mean anything: an enabled grid would pass
    // trivially, and an empty one has no text to look at.
    ASSERT_FALSE(evl.grd_Evl->isEnabled());
    ASSERT_FALSE(Grille(evl.grd_Evl).empty());

    // The viewport is grabbed and not the whole grid, because visualRect gives positions in the
    // viewport's coordinates.
    const QImage vue = evl.grd_Evl->viewport()->grab().toImage();
    // The application's palette for this kind of widget, so colours set on the grid itself do not
    // enter into the reference.
    const QPalette normal = QApplication::palette(evl.grd_Evl);
    // An empty row shows the background of an enabled grid.
    const QRect vide = evl.grd_Evl->visualRect(evl.grd_Evl->model()->index(4, 2));
    // Three moves were asked for, so the fifth row, index 4, is empty and shows nothing but
    // background.
    EXPECT_EQ(vue.pixelColor(vide.center()), normal.color(QPalette::Active, QPalette::Base));
    // The darkest pixel of the first move is as dark as the text of an enabled grid.
    const QRect coup = evl.grd_Evl->visualRect(evl.grd_Evl->model()->index(0, 0));
    // Starts from white and keeps the smallest brightness found, which falls on the strokes of the
    // letters.
    int sombre = 255;
    for (int y = coup.top(); y < coup.bottom(); ++y)
        for (int x = coup.left(); x < coup.right(); ++x) sombre = std::min(sombre, qGray(vue.pixel(x, y)));
    // The margin of 40 allows for smoothed strokes, whose darkest pixel may not quite reach the
    // full text colour.
    EXPECT_LE(sombre, qGray(normal.color(QPalette::Active, QPalette::Text).rgb()) + 40);
    evl.c_Annuler->click();
}

// While the search goes on, the first row follows each finished iteration.
TEST_F(Evaluation, TheGridFillsAsEachIterationEnds) {
    velk.game = PartieJouee("F5D6C3D3C4F4");
    velk.settings.TypNiv = 2;  // no time limit: only "Annuler" ends it
    ScriptedSearch search;
    search.waitForStop = true;
    // Before :: the compiler looks only for namespaces and types, so this names the namespace velk
    // although the fixture has a member of that name.
    velk::engine::Progress iteration;
    iteration.depth = 8;
    iteration.score = 2;
    // The tens digit is the row and the units digit the column: 34 is D3, 33 is C3 and 43 is C4.
    iteration.line = {EngineSquare(34), EngineSquare(33), EngineSquare(43)};
    search.iterations = {iteration};
    velk.analysis.cherche = search.Searcher();
    evl.show();
    evl.c_Ok->click();
    // Waits until the scripted search is under way on its thread, so the iteration is ready for
    // processEvents to bring to the grid. The search itself goes on, held by waitForStop.
    search.WaitUntilThinking();
    QCoreApplication::processEvents();
    // The first square of the line goes into the move column and only the rest into the third. The
    // score has its sign but no "=", as it is not exact.
    ASSERT_EQ(Grille(evl.grd_Evl), (std::vector<std::vector<std::string>>{{"D3", "+2", "C3 C4"}}));
    EXPECT_TRUE(evl.Calcul());
    EXPECT_FALSE(evl.c_Ok->isEnabled());
    EXPECT_EQ(DepuisQString(evl.grd_Evl->item(0, 2)->toolTip()), "C3 C4");

    // Stopped, the grid shows the best moves the engine answered.
    evl.c_Annuler->click();
    velk.analysis.Attend();
    QCoreApplication::processEvents();
    const auto lignes = Grille(evl.grd_Evl);
    // The engine's final answer replaces the row of the iteration: D3 gives way to C2, and there
    // are now three rows, the number asked for at opening.
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0][0], "C2");
    EXPECT_TRUE(evl.c_Ok->isEnabled());
    evl.c_Annuler->click();
}

// ---- Analysis list ----

class Analyse : public Dialogues {
protected:
    TfrmAna ana{velk};
};

TEST_F(Analyse, ShowsTheLinesOfTheLogAndOkEmptiesThem) {
    const std::vector<std::string> lignes = {"Coups possibles :4",
                                             "Biblioth\xE8que de d\xE9"
                                             "buts",
                                             "Je joue  D3", "Ok = 00:00"};
    // The lines go into the log before the dialog is open; show() is what copies them into the
    // list.
    for (const std::string& l : lignes) velk.turn.InfoAff(l);
    ana.show();
    EXPECT_EQ(ana.size(), QSize(337, 208));
    EXPECT_EQ(Texte(ana.c_Ok), "Ok");
    EXPECT_EQ(Items(ana.lst_Inf), lignes);
    QTest::mouseClick(ana.c_Ok, Qt::LeftButton);
    EXPECT_FALSE(ana.isVisible());
    // Ok clears the list itself and not just the window, since the widget lives on after the
    // dialog is hidden.
    EXPECT_EQ(ana.lst_Inf->count(), 0);

    // A line wider than the list wraps, whole within its width.
    const std::string longue = "Prof. 16 : +15 F4 F3 G4 H3 D6 D3 E3 C4 C5 E2 C3 E6 D2 C7 F1 C6";
    velk.turn.InfoAff(longue);
    ana.show();
    // The newest line stands last, so it is found by the count, whatever earlier lines of the log
    // are listed before it.
    const QListWidgetItem* item = ana.lst_Inf->item(ana.lst_Inf->count() - 1);
    EXPECT_EQ(DepuisQString(item->text()), longue);
    // Makes sure that the text is really too wide for the list on this machine's font. If it
    // fitted on one line, the checks on wrapping would prove nothing.
    ASSERT_GT(ana.lst_Inf->fontMetrics().horizontalAdvance(item->text()), ana.lst_Inf->viewport()->width());
    const QRect place = ana.lst_Inf->visualItemRect(item);
    EXPECT_LE(place.right(), ana.lst_Inf->viewport()->width());
    EXPECT_GE(place.height(), 2 * ana.lst_Inf->fontMetrics().height()) << "on two lines at least";
    EXPECT_FALSE(ana.lst_Inf->horizontalScrollBar()->isVisible());
    QTest::mouseClick(ana.c_Ok, Qt::LeftButton);

    // Esc answers as Ok; an empty log shows an empty list.
    velk.turn.VideJournal();
    ana.show();
    EXPECT_EQ(ana.lst_Inf->count(), 0);
    QTest::keyClick(&ana, Qt::Key_Escape);
    EXPECT_FALSE(ana.isVisible());
}

// ---- The forms together ----

class Ensemble : public ::testing::Test {
protected:
    // The forms are already built when this body runs, before the language is applied, so the main
    // window must be told to take its texts again at the end.
    Ensemble() {
        AppliqueLangue(velk->settings, velk->files, velk->strings);
        velk->game.NouvPartie(velk->settings.FixTot);
        velk->clock.ticks = [this] { return now; };
        fiches->frmOth->AppliqueTextes();
    }

    // Runs a command; inside its modal dialog, `dedans` acts.
    void Pendant(const char* commande, std::function<void(QDialog&)> dedans) {
        // The timer is set before the command because a modal dialog runs its own event loop and
        // Commande returns only once it has closed. With a delay of 0 the callback fires inside
        // that loop, when the dialog is up.
        QTimer::singleShot(0, fiches->frmOth.get(), [dedans] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // ASSERT leaves only this lambda, which must return void for it to compile. It keeps
            // dedans from being called with no dialog.
            ASSERT_NE(d, nullptr);
            // The action has to close the dialog before it ends; otherwise the command would go on
            // waiting in the modal loop.
            dedans(*d);
        });
        Commande(*fiches->frmOth, commande);
    }

    std::uint32_t now = 100000;
    TempFolder folder;
    ScriptedMessages messages;
    // Declared above fiches, which is built on it, and so destroyed after it: the forms go first,
    // while the object they refer to still exists.
    std::unique_ptr<Velk> velk = std::make_unique<Velk>(folder.Executable(), messages);
    std::unique_ptr<Fiches> fiches = std::make_unique<Fiches>(*velk);
};

TEST_F(Ensemble, TheTimerAnimatesTheOpenAboutBoxAndStopsWhenItCloses) {
    TfrmRun& run = *fiches->frmRun;
    int horlogePrincipale = 0;
    // Counts the ticks that reach the main window, to tell them from those the open dialog takes.
    run.mainClockTick = [&] { ++horlogePrincipale; };
    Pendant("mnuAbout", [&](QDialog& d) {
        EXPECT_EQ(&d, fiches->frmCpw.get());
        EXPECT_EQ(Texte(fiches->frmCpw->pnl_Nom), "Velk pour Windows");
        EXPECT_TRUE(run.TimerActif());
        // Calls the tick directly instead of waiting for 24 real ones at 100 ms. From the left
        // end, 36 + 24 * 8 = 228, the far end of the sweep.
        for (int i = 0; i < 24; ++i) run.tim_RunTimer();
        EXPECT_EQ(fiches->frmCpw->shp_Ani->geometry().left(), 228);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(run.TimerActif());
    // While the box was open its ticks went to the animation alone, and the main clock received
    // none.
    EXPECT_EQ(horlogePrincipale, 0);
    EXPECT_EQ(DepuisQString(fiches->frmCpw->windowTitle()), "A propos de");

    // With no dialog open the tick goes to the main window's clock.
    run.tim_RunTimer();
    EXPECT_EQ(horlogePrincipale, 1);
}

TEST_F(Ensemble, TheTimerRunsTheEvaluationClock) {
    TfrmRun& run = *fiches->frmRun;
    TfrmEvl& evl = *fiches->frmEvl;
    ScriptedSearch search;
    search.waitForStop = true;
    velk->analysis.cherche = search.Searcher();
    Pendant("mnuEvalue", [&](QDialog& d) {
        EXPECT_EQ(&d, &evl);
        evl.c_Ok->click();
        now += 1999;
        run.tim_RunTimer();
        // 1999 ms count as one whole second; the remainder is cut off and not rounded.
        EXPECT_EQ(Texte(evl.pnl_Clock), "00:01");
        now += 3600 * 1000;
        run.tim_RunTimer();
        // 1999 + 3,600,000 ms make 3601 whole seconds. From one hour on the clock gains an hours
        // field, and 3601 % 6 = 1 gives the light its second colour.
        EXPECT_EQ(Texte(evl.pnl_Clock), "1:00:01");
        EXPECT_EQ(evl.shp_Blink->Brush(), CouleurPlateau(3601 % 6));
        // The first Annuler stops the search and the one at the end closes the dialog. The answer
        // must be taken in between them, or the second would not close anything.
        evl.c_Annuler->click();
        velk->analysis.Attend();
        QCoreApplication::processEvents();
        EXPECT_TRUE(evl.isVisible());
        EXPECT_EQ(DepuisQString(evl.grd_Evl->item(0, 0)->text()), "D3");
        evl.c_Annuler->click();
    });
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(evl.isVisible());
    EXPECT_FALSE(run.TimerActif());
}

TEST_F(Ensemble, TheAnalysisDialogCopiesTheMainWindowsLog) {
    TfrmOth& oth = *fiches->frmOth;
    oth.InfoAff("Coups possibles :4");
    oth.InfoAff(
        "Biblioth\xE8que de d\xE9"
        "buts");
    std::vector<std::string> vu;
    Pendant("mnuVueAnal", [&](QDialog&) {
        // Copied while the dialog is open, because Ok on the next line empties its list.
        vu = Items(fiches->frmAna->lst_Inf);
        fiches->frmAna->c_Ok->click();
    });
    EXPECT_EQ(vu, (std::vector<std::string>{"Coups possibles :4",
                                            "Biblioth\xE8que de d\xE9"
                                            "buts"}));
    // The dialog has its own list, so clearing it at Ok does not touch the two lines in the main
    // window.
    EXPECT_EQ(oth.lst_Anal->count(), 2) << "the main window keeps its log";
}

TEST_F(Ensemble, TheConfigurationCommandAppliesTheChosenLanguage) {
    Pendant("mnuConfig", [&](QDialog&) {
        TfrmCfg& cfg = *fiches->frmCfg;
        cfg.cb_Langue->setCurrentIndex(LangueAnglais);
        cfg.c_Ok->click();
    });
    EXPECT_EQ(velk->strings.Titre, "Velk for Windows");
    // The main window takes its new title as part of the command, without being shown again.
    EXPECT_EQ(DepuisQString(fiches->frmOth->windowTitle()), "Velk for Windows");
}

}  // namespace
