// The main window, driven like a user drives it: clicks on the board, the
// play button, the menu commands, and the pictures read back by pixels.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/Notation.h"
#include "core/Painters.h"
#include "core/Text1252.h"
#include "collection/Collection.h"
#include "gui/collection/u_Dgr.h"
#include "gui/collection/u_Get.h"
#include "gui/collection/u_Imp.h"
#include "gui/collection/u_Pos.h"
#include "gui/collection/u_Stk.h"
#include "database/LoadFilter.h"
#include "gui/database/u_Exp.h"
#include "gui/database/u_Jou.h"
#include "gui/database/u_List.h"
#include "gui/database/u_Load.h"
#include "gui/database/u_Sta.h"
#include "gui/main/Glyphs.h"
#include "gui/main/u_Oth.h"
#include "app/Fiches.h"
#include "shell/Aide.h"
#include "shell/IniFile.h"
#include "gui/platform/PlatformForm.h"
#include "gui/platform/PlatformMessages.h"
#include "application/Velk.h"
#include "gui/shell/u_Ana.h"
#include "gui/shell/u_Cfg.h"
#include "gui/shell/u_Cpw.h"
#include "gui/shell/u_Evl.h"
#include "gui/shell/u_Hlp.h"
#include "gui/shell/u_Run.h"
#include "support/ArchiveWriter.h"
#include "support/ScriptedSearch.h"
#include "support/Commands.h"
#include "support/GardeModale.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// A square is row * 10 + column, from 11 for A1 to 88 for H8, and a cell is 40 pixels wide. F5 is
// 56: column 6 gives x = 40 * 5 + 20 = 220, and row 5 gives y = 40 * 4 + 20 = 180.
QPoint Centre(int s) { return QPoint(40 * (s % 10 - 1) + 20, 40 * (s / 10 - 1) + 20); }

// Copies the rows from top to bottom, so comparisons with a vector check their order too. The move
// list has its newest move first, the log its oldest line.
std::vector<std::string> Lignes(const QListWidget* l) {
    std::vector<std::string> v;
    for (int i = 0; i < l->count(); ++i) v.push_back(DepuisQString(l->item(i)->text()));
    return v;
}

std::vector<std::string> Items(const QComboBox* c) {
    std::vector<std::string> v;
    for (int i = 0; i < c->count(); ++i) v.push_back(DepuisQString(c->itemText(i)));
    return v;
}

QColor Plateau(int i) { return CouleurPlateau(i); }

// The 41 x 41 pixels of cell s.
QImage Cellule(const QImage& im, int s) { return im.copy(40 * (s % 10 - 1), 40 * (s / 10 - 1), 41, 41); }

// Paints one cell alone with the program's own painter, to be compared with the same cell cut out
// of the board. The gray fill makes any pixel the painter leaves untouched differ from the board.
// A cell is 41 pixels because neighbours share their grid line.
QImage CelluleReference(int kind, const QColor& fond) {
    QImage im(41, 41, QImage::Format_RGB32);
    im.fill(Qt::gray);
    DessineCase(im, 0, 0, kind, fond);
    return im;
}

// The whole program without its message boxes: the windows are real, while questions and messages
// go to a script that the tests fill and read. Each test calls Start() itself.
class MainWindow : public ::testing::Test {
protected:
    // Called from the test body and not from a SetUp, so that a test can first write the archive,
    // settings or help file that start-up reads.
    void Start() {
        velk_ = std::make_unique<Velk>(folder.Executable(), messages);
        // A fixed seed makes the random choices, such as the book's reply, the same in each run.
        velk_->rng.seed(20240501);
        fiches_ = std::make_unique<Fiches>(*velk_);
        oth = fiches_->frmOth.get();
        oth->show();
    }
    // The forms refer to the Velk object, so they go first. Some tests call this themselves to end
    // a run before the next Start(); the later call by the framework then finds empty pointers and
    // does nothing. After it oth points to nothing until Start() sets it again.
    void TearDown() override {
        fiches_.reset();
        velk_.reset();
    }

    // The engine's answer, once its thread has ended, handled as the window's
    // event loop handles it.
    void AttendOrdi() {
        // Waiting for the thread is not enough: its answer reaches the window as an event, and
        // processEvents() is what delivers it and plays the move.
        V().analysis.Attend();
        QCoreApplication::processEvents();
    }

    Velk& V() { return *velk_; }
    CurrentGame& G() { return velk_->game; }
    // The picture the window paints into, not a grab of the screen, so the pixel checks do not
    // depend on what is visible.
    QImage& Board() { return oth->pct_Oth->image; }
    void Click(int s, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(oth->pct_Oth, b, {}, Centre(s)); }
    void ClickAt(int x, int y) { QTest::mouseClick(oth->pct_Oth, Qt::LeftButton, {}, QPoint(x, y)); }
    // Moves played by hand, without the computer answering.
    void Joue(std::initializer_list<int> coups) {
        // Turns the computer opponent off for these clicks and then puts the setting back, so that
        // a later command can still hand it the turn. Without this it would answer each move.
        const bool jeu = V().settings.Jeu;
        V().settings.Jeu = false;
        for (int s : coups) Click(s);
        V().settings.Jeu = jeu;
    }
    QColor Pixel(int x, int y) { return Board().pixelColor(x, y); }
    // The counters under the clock show these disc counts: painting them
    // again changes no pixel.
    bool CompteursMontrent(int noirs, int blancs) {
        // Paints the expected counts on a copy and compares it with what is shown. Equal pictures
        // mean that the same numbers were already there.
        QImage im = oth->pct_Inf->image.copy();
        DessineNombre(im, 0, 0, kNoir, noirs, Plateau(V().settings.Couleur));
        DessineNombre(im, 1, 0, kBlanc, blancs, Plateau(V().settings.Couleur));
        return im == oth->pct_Inf->image;
    }
    // Samples ten pixels left of the centre: still inside a disc, and clear of the number that the
    // transcript view writes over it.
    QColor DiscAt(int s) { return Pixel(Centre(s).x() - 10, Centre(s).y()); }
    // A start position set up on the game, as position entry leaves it.
    void Position(const std::string& picture, Colour trait) {
        // The game is replaced at its root: a start position, the side to move and no moves.
        G().startPosition = BoardFromPicture(picture);
        G().startColour = trait;
        G().moveCount = 0;
        // Marks the game as not begun from the usual position, which closes the database commands.
        G().standardStart = false;
        // Rebuilds the current board from the start position and the moves. The window follows, as
        // the tests read its list of moves right after this call.
        G().PartRestore();
    }
    // One reader for three kinds of widget; any other kind gives an empty string. Button texts
    // keep their "&", so the tests check the accelerator as well.
    std::string Texte(const QWidget* w) const {
        if (auto* l = qobject_cast<const QLabel*>(w)) return DepuisQString(l->text());
        if (auto* e = qobject_cast<const QLineEdit*>(w)) return DepuisQString(e->text());
        if (auto* b = qobject_cast<const QPushButton*>(w)) return DepuisQString(b->text());
        return {};
    }

    TempFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<Velk> velk_;
    std::unique_ptr<Fiches> fiches_;
    // Borrowed from fiches_, which owns the window.
    TfrmOth* oth = nullptr;
};

const QColor kNoirPur(0, 0, 0);
const QColor kBlancPur(255, 255, 255);

TEST_F(MainWindow, InitialPositionIsShownWithItsLegalMovesAndCounters) {
    Start();
    EXPECT_EQ(DepuisQString(oth->windowTitle()), "Velk pour Windows");
    // The list goes by square number, 34, 43, 56, 65, and its first entry is the one selected.
    EXPECT_EQ(Items(oth->cb_Mobil), (std::vector<std::string>{"D3", "C4", "F5", "E6"}));
    EXPECT_EQ(DepuisQString(oth->cb_Mobil->currentText()), "D3");
    EXPECT_TRUE(oth->cb_Mobil->isEnabled());
    EXPECT_EQ(Texte(oth->c_FctVar), "Jo&uer");
    EXPECT_EQ(Texte(oth->pnl_MobNoir), "4");
    EXPECT_EQ(Texte(oth->pnl_MobBlanc), "4");
    EXPECT_EQ(Texte(oth->t_TypJeu), "Niveau : Expert");
    // These are the 25 seconds of the default settings. The game clock stays hidden because time
    // is counted per move.
    EXPECT_EQ(Texte(oth->t_NivJeu), "25 s par coup");
    EXPECT_EQ(Texte(oth->t_ModJeu), "Joueur / Velk");
    EXPECT_FALSE(oth->pnl_Horl->isVisible());
    EXPECT_EQ(oth->lst_Cps->count(), 0);
    EXPECT_FALSE(oth->lst_Anal->isVisible());
    EXPECT_FALSE(oth->pnl_Clock->isVisible());
    EXPECT_FALSE(oth->shp_Blink->isVisible());
    // The counter image: a black and a white disc side by side.
    EXPECT_EQ(oth->pct_Inf->image.pixelColor(8, 20), kNoirPur);
    EXPECT_EQ(oth->pct_Inf->image.pixelColor(48, 20), kBlancPur);
    // Column letters and row digits on silver.
    EXPECT_EQ(oth->pct_Col->image.pixelColor(299, 16), QColor(192, 192, 192));
    EXPECT_EQ(oth->pct_Lig->image.pixelColor(16, 299), QColor(192, 192, 192));
}

TEST_F(MainWindow, BoardPixelsShowDiscsMarksAndTheBoardColour) {
    Start();
    const QColor bleu = Plateau(0);
    EXPECT_EQ(DiscAt(44), kBlancPur);  // D4
    EXPECT_EQ(DiscAt(45), kNoirPur);   // E4
    EXPECT_EQ(DiscAt(54), kNoirPur);   // D5
    EXPECT_EQ(DiscAt(55), kBlancPur);  // E5
    EXPECT_EQ(Pixel(20, 20), bleu);    // A1, empty
    EXPECT_EQ(Pixel(40, 20), kNoirPur) << "frame line";

    // The legal moves carry the dotted circle; inside it the board colour.
    for (int s : {34, 43, 56, 65}) {
        // The squares are D3, C4, F5 and E6. Comparing whole cells also catches a mark of the
        // right shape drawn at the wrong place.
        SCOPED_TRACE(s);
        EXPECT_EQ(Cellule(Board(), s), CelluleReference(kMarqueLegal, bleu));
        EXPECT_EQ(Pixel(Centre(s).x(), Centre(s).y()), bleu);
    }
    EXPECT_EQ(Cellule(Board(), 33), CelluleReference(kVide, bleu)) << "C3 is no move";

    // A suggestion is drawn dashed, the other moves stay dotted.
    G().suggested = 56;
    // Setting the field does not paint anything; the window shows it at the next refresh.
    oth->ToutAffiche();
    EXPECT_EQ(Cellule(Board(), 56), CelluleReference(kMarqueSuggest, bleu));
    // Makes sure that the two marks really differ, as otherwise the comparisons around this line
    // could not tell one from the other.
    EXPECT_NE(CelluleReference(kMarqueSuggest, bleu), CelluleReference(kMarqueLegal, bleu));
    EXPECT_EQ(Cellule(Board(), 34), CelluleReference(kMarqueLegal, bleu));
    EXPECT_EQ(DepuisQString(oth->cb_Mobil->currentText()), "F5") << "the suggestion is selected";

    // Without the legal-move help only the suggestion shows.
    V().settings.Aide = false;
    oth->ToutAffiche();
    EXPECT_EQ(Cellule(Board(), 56), CelluleReference(kMarqueSuggest, bleu));
    EXPECT_EQ(Cellule(Board(), 34), CelluleReference(kVide, bleu));

    // Another board colour: the empty cells follow at once, the discs only
    // after Initial forgets what it painted.
    V().settings.Couleur = 3;
    oth->ToutAffiche();
    const QColor rouge = Plateau(3);
    EXPECT_EQ(Pixel(20, 20), rouge);
    // This pixel lies in the corner of D4's cell, which runs from 120 to 160 both ways, and so
    // outside the disc. A refresh skips cells whose content it has already painted, and the old
    // colour stays there.
    EXPECT_EQ(Pixel(122, 122), bleu) << "D4's disc cell not painted again";
    oth->Initial();
    EXPECT_EQ(Pixel(122, 122), rouge);
    EXPECT_EQ(DiscAt(44), kBlancPur);
    EXPECT_EQ(Pixel(Centre(56).x(), Centre(56).y()), rouge);
    EXPECT_EQ(oth->pct_Inf->image.pixelColor(1, 1), rouge);
}

TEST_F(MainWindow, ClickOnF5PlaysItAndEverythingFollows) {
    Start();
    V().settings.Jeu = false;
    Click(56);
    EXPECT_EQ(G().moveCount, 1);
    EXPECT_EQ(G().moves[1], 56);
    EXPECT_EQ(G().CoulTrait(), kBlanc);
    EXPECT_EQ(G().board[56], kNoir);
    EXPECT_EQ(G().board[55], kNoir);
    EXPECT_EQ(DiscAt(56), kNoirPur);
    EXPECT_EQ(DiscAt(55), kNoirPur) << "the flipped disc is painted again";
    // White's replies in square order: F4 is 46, D6 is 64 and F6 is 66.
    EXPECT_EQ(Items(oth->cb_Mobil), (std::vector<std::string>{"F4", "D6", "F6"}));
    EXPECT_EQ(DepuisQString(oth->cb_Mobil->currentText()), "F4");
    EXPECT_EQ(Texte(oth->pnl_MobNoir), "3");
    EXPECT_EQ(Texte(oth->pnl_MobBlanc), "3");
    // From two discs each, black adds F5 and turns over E5, which makes 4 against 1.
    EXPECT_TRUE(CompteursMontrent(4, 1));
    // Shows that the helper can also say no, so that the line above proves something.
    EXPECT_FALSE(CompteursMontrent(2, 2));
    EXPECT_EQ(Lignes(oth->lst_Cps), (std::vector<std::string>{"01 - F5"}));
    EXPECT_EQ(oth->lst_Cps->currentRow(), 0);
    // The marks are those of white now.
    EXPECT_EQ(Cellule(Board(), 46), CelluleReference(kMarqueLegal, Plateau(0)));
    EXPECT_EQ(Cellule(Board(), 34), CelluleReference(kVide, Plateau(0)));
    EXPECT_TRUE(messages.shown.empty());

    // The play button and Enter in the list play the selected move.
    oth->cb_Mobil->setCurrentIndex(1);
    QTest::mouseClick(oth->c_FctVar, Qt::LeftButton);
    EXPECT_EQ(G().moveCount, 2);
    EXPECT_EQ(G().moves[2], 64);
    oth->cb_Mobil->setFocus();
    QTest::keyClick(oth->cb_Mobil, Qt::Key_Return);
    EXPECT_EQ(G().moveCount, 3);
    // The newest move stands at the top and the numbers count from 01.
    EXPECT_EQ(Lignes(oth->lst_Cps), (std::vector<std::string>{"03 - C3", "02 - D6", "01 - F5"}));
    // Items 13 pixels high.
    EXPECT_EQ(oth->lst_Cps->visualItemRect(oth->lst_Cps->item(1)).top() -
                  oth->lst_Cps->visualItemRect(oth->lst_Cps->item(0)).top(),
              13);
}

TEST_F(MainWindow, ClicksThatPlayNothing) {
    Start();
    // The cases cover the three reasons for refusing a click: a point on a grid line, the wrong
    // button, and a square that is not a legal move.
    struct Cas {
        const char* what;
        QPoint at;
        Qt::MouseButton button;
    };
    const Cas cases[] = {
        {"vertical grid line left of F5", {200, 180}, Qt::LeftButton},
        {"horizontal grid line above F5", {220, 160}, Qt::LeftButton},
        {"grid line y = 40", {100, 40}, Qt::LeftButton},
        {"right button on F5", Centre(56), Qt::RightButton},
        {"occupied square D4", Centre(44), Qt::LeftButton},
        {"illegal empty square A1", Centre(11), Qt::LeftButton},
    };
    for (const Cas& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(oth->pct_Oth, c.button, {}, c.at);
        EXPECT_EQ(G().moveCount, 0);
        // The computer opponent is on here, so a click taken for a move or a pass would have
        // started its turn and left lines in the log.
        EXPECT_EQ(oth->lst_Anal->count(), 0) << "the computer did not play";
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindow, ClickPassesWhenTheSideToMoveHasNoMove) {
    Start();
    V().settings.Jeu = false;
    // Black cannot flank the corner disc; white can play C1.
    Position("OX......\n........\n........\n........\n........\n........\n........\n........", kNoir);
    EXPECT_EQ(oth->cb_Mobil->count(), 0);
    EXPECT_FALSE(oth->cb_Mobil->isEnabled());
    EXPECT_EQ(Texte(oth->c_FctVar), "&Passer");
    EXPECT_FALSE(oth->Menu(MenuItem::mnuBase)->isEnabled()) << "not the standard start";

    // With no legal move the square clicked does not matter: H8 is empty and far from any disc,
    // and the click still counts as the pass.
    Click(88);
    EXPECT_EQ(G().moveCount, 1);
    // A pass is stored as move 0 and counts as a move, which is how the turn goes to the other
    // side. The list shows it as a row of dashes.
    EXPECT_EQ(G().moves[1], 0);
    EXPECT_EQ(G().CoulTrait(), kBlanc);
    EXPECT_EQ(Lignes(oth->lst_Cps), (std::vector<std::string>{"----------"}));
    EXPECT_EQ(Items(oth->cb_Mobil), (std::vector<std::string>{"C1"}));
    EXPECT_TRUE(messages.shown.empty()) << "the user's pass shows nothing";

    // The play button passes too.
    Position("OX......\n........\n........\n........\n........\n........\n........\n........", kNoir);
    QTest::mouseClick(oth->c_FctVar, Qt::LeftButton);
    EXPECT_EQ(G().moveCount, 1);
    EXPECT_EQ(G().CoulTrait(), kBlanc);
}

TEST_F(MainWindow, NothingHappensOnceTheGameIsOver) {
    Start();
    // Only black discs are left, so neither side can turn anything over and the game is finished
    // with 62 squares empty.
    Position("XX......\n........\n........\n........\n........\n........\n........\n........", kNoir);
    Click(13);
    Click(88);
    QTest::mouseClick(oth->c_FctVar, Qt::LeftButton);
    // The computer is on by default, so this command would hand it the turn if the game were not
    // over.
    Commande(*oth, "mnuEchange");
    EXPECT_EQ(G().moveCount, 0);
    EXPECT_EQ(oth->lst_Anal->count(), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindow, ComputerAnswersF5FromTheBook) {
    Start();
    ASSERT_TRUE(V().settings.Jeu);
    Click(56);
    // The book reply needs no search, so both moves are there as soon as the click returns,
    // without waiting for the engine's thread.
    ASSERT_EQ(G().moveCount, 2);
    const int reponse = G().moves[2];
    // 64 is D6 and 66 is F6, the two replies that the book may choose here.
    EXPECT_TRUE(reponse == 64 || reponse == 66) << reponse;
    EXPECT_EQ(G().board[reponse], kBlanc);
    EXPECT_EQ(G().CoulTrait(), kNoir);
    // The log of a turn played from the book: the number of legal moves, the source of the move,
    // the move and the time used. It was filled although the list is hidden again.
    EXPECT_EQ(Lignes(oth->lst_Anal), (std::vector<std::string>{"Coups possibles :3",
                                                               "Biblioth\xE8que de d\xE9"
                                                               "buts",
                                                               "Je joue  " + TexteCase(reponse), "Ok = 00:00"}));
    EXPECT_FALSE(oth->lst_Anal->isVisible());
    EXPECT_EQ(Lignes(oth->lst_Cps), (std::vector<std::string>{"02 - " + TexteCase(reponse), "01 - F5"}));
    EXPECT_EQ(DiscAt(reponse), kBlancPur);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fiches_->frmRun->TimerActif());
}

TEST_F(MainWindow, BookAnswerToF5TakesBothRepliesAtRandom) {
    Start();
    bool d6 = false;
    bool f6 = false;
    // Tries a new seed in each round until both replies have been seen, and gives up after 40. A
    // choice that always falls on one reply fails the check after the loop.
    for (unsigned seed = 1; seed <= 40 && !(d6 && f6); ++seed) {
        // Each round starts from an empty game; otherwise the click on F5 would fall on an
        // occupied square.
        G().NouvPartie(V().settings.FixTot);
        G().PartRestore();
        V().rng.seed(seed);
        Click(56);
        ASSERT_EQ(G().moveCount, 2);
        d6 |= G().moves[2] == 64;
        f6 |= G().moves[2] == 66;
    }
    EXPECT_TRUE(d6 && f6);
}

TEST_F(MainWindow, OutOfTheBookTheEngineThinksWhileTheWindowStaysLive) {
    Start();
    ScriptedSearch search;
    // The scripted search stays in its thread until it is told to stop, so the test can look at
    // the window for as long as it needs while the computer "thinks".
    search.waitForStop = true;
    velk::engine::Progress iteration;
    iteration.depth = 6;
    iteration.score = 2;
    iteration.line = {EngineSquare(45), EngineSquare(33)};
    search.iterations = {iteration};
    // The search has to be replaced before the turn begins, because the command below starts it.
    V().analysis.cherche = search.Searcher();
    Joue({56, 66});  // F5 F6: no book answer for black
    ASSERT_EQ(G().moveCount, 2);
    // Counted now, since the log gives the number of moves before the computer plays, and the
    // position will have changed by the time the log is read.
    const int nbCoups = G().NbCoupsLegaux(kNoir);
    V().settings.TypJeu = 1;
    std::uint32_t maintenant = 5000;
    // The clock reads this variable instead of the real time, so that seconds pass only when the
    // test adds them. It is captured by reference and is in milliseconds.
    V().clock.ticks = [&maintenant] { return maintenant; };

    Commande(*oth, "mnuEchange");
    // The handler has returned: the engine thinks on its own thread.
    ASSERT_TRUE(V().turn.Pense());
    EXPECT_TRUE(oth->pnl_Clock->isVisible());
    // During the computer's turn the clock takes the upper place and the log grows to 201 by 153
    // pixels. Both go back to their small places once the move is played, as checked near the end.
    EXPECT_EQ(oth->pnl_Clock->geometry(), QRect(16, 152, 81, 25));
    EXPECT_EQ(oth->lst_Anal->geometry(), QRect(16, 216, 201, 153));
    EXPECT_TRUE(oth->lst_Anal->isVisible()) << "Bavard is on";
    EXPECT_TRUE(oth->shp_Blink->isVisible());
    EXPECT_FALSE(oth->cb_Mobil->isVisible());
    EXPECT_FALSE(oth->lst_Cps->isVisible());
    EXPECT_EQ(Texte(oth->pnl_Clock), "00:00");
    EXPECT_EQ(Texte(oth->c_FctVar), "&Arr\xEAt");
    EXPECT_TRUE(oth->c_FctVar->isEnabled());
    // Board, toolbar and menus are closed while the engine thinks, which leaves the play button,
    // now labelled as the stop, as the way to end the turn.
    EXPECT_FALSE(oth->pct_Oth->isEnabled());
    EXPECT_FALSE(oth->pnl_Bouton->isEnabled());
    EXPECT_FALSE(oth->Menu(MenuItem::mnuJeu)->isEnabled());
    EXPECT_FALSE(oth->Menu(MenuItem::mnuFichier)->isEnabled());
    EXPECT_FALSE(V().analysis.StopCalcul);
    EXPECT_EQ(oth->shp_Blink->Brush(), Plateau(0));
    EXPECT_TRUE(fiches_->frmRun->TimerActif());
    EXPECT_EQ(fiches_->frmRun->tim_Run.interval(), 1000);

    // The event loop runs: the finished iteration reaches the log.
    search.WaitUntilThinking();
    QCoreApplication::processEvents();
    ASSERT_GT(oth->lst_Anal->count(), 0);
    EXPECT_EQ(Lignes(oth->lst_Anal).back(), "Prof. 6 : +2 E4 C3");
    // Seven seconds on, a tick of the one timer.
    maintenant += 7000;
    // Calls the timer's handler directly: with the clock 7000 ms on, one tick is enough to show
    // 00:07.
    fiches_->frmRun->tim_RunTimer();
    EXPECT_EQ(Texte(oth->pnl_Clock), "00:07");
    // A tick also changes the blinking shape from one board colour to another, a visible sign that
    // the program is alive.
    EXPECT_EQ(oth->shp_Blink->Brush(), Plateau(1));
    // A second turn cannot start inside this one, nor a click play.
    CommandeHorsDePortee(*oth, "mnuEchange");
    Click(34);
    EXPECT_EQ(G().moveCount, 2);

    // "Arret": the engine answers at once with its best move so far.
    QTest::mouseClick(oth->c_FctVar, Qt::LeftButton);
    // The click only asks for the stop. The move is played later, when the thread has ended and
    // its answer has been handled.
    EXPECT_TRUE(V().analysis.StopCalcul);
    AttendOrdi();
    EXPECT_FALSE(V().turn.Pense());
    ASSERT_EQ(G().moveCount, 3);
    const Square joue = G().moves[3];
    EXPECT_EQ(G().board[joue], kNoir);
    EXPECT_EQ(G().CoulTrait(), kBlanc);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fiches_->frmRun->TimerActif());
    // The whole log in order. The iteration seen live is not repeated at the end, and the time is
    // still 7 seconds because the clock was not moved again.
    EXPECT_EQ(Lignes(oth->lst_Anal),
              (std::vector<std::string>{"Coups possibles :" + std::to_string(nbCoups),
                                        "Biblioth\xE8que de d\xE9"
                                        "buts",
                                        "Analyse: Confirm\xE9", "Prof. 6 : +2 E4 C3", "Calcul interrompu",
                                        "Positions : 1234", "Je joue  " + TexteCase(joue), "Ok = 00:07"}));
    // Back to the user's view, the expected reply marked as the suggestion.
    EXPECT_FALSE(oth->pnl_Clock->isVisible());
    EXPECT_FALSE(oth->shp_Blink->isVisible());
    EXPECT_FALSE(oth->lst_Anal->isVisible());
    EXPECT_TRUE(oth->cb_Mobil->isVisible());
    EXPECT_TRUE(oth->lst_Cps->isVisible());
    EXPECT_EQ(oth->pnl_Clock->geometry(), QRect(16, 248, 81, 25));
    EXPECT_EQ(oth->lst_Anal->geometry(), QRect(16, 216, 81, 25));
    EXPECT_TRUE(oth->pct_Oth->isEnabled());
    EXPECT_TRUE(oth->pnl_Bouton->isEnabled());
    EXPECT_TRUE(oth->Menu(MenuItem::mnuJeu)->isEnabled());
    EXPECT_EQ(Texte(oth->c_FctVar), "Jo&uer");
    // The reply the engine expects from its opponent. It must be legal for white, as white is now
    // to move.
    const Square suggestion = V().turn.Suggestion();
    ASSERT_GT(suggestion, 0);
    EXPECT_EQ(G().suggested, suggestion);
    EXPECT_TRUE(G().CoupLegal(suggestion, kBlanc));
    EXPECT_EQ(Cellule(Board(), suggestion), CelluleReference(kMarqueSuggest, Plateau(0)));
    EXPECT_EQ(DepuisQString(oth->cb_Mobil->currentText()), TexteCase(suggestion));
    // The next entered move clears it.
    Joue({suggestion});
    // Playing any move clears the mark, so that a suggestion never outlives the position it was
    // made for.
    EXPECT_EQ(G().suggested, 0);
    // The analysis dialog shows the same log.
    QTimer::singleShot(0, oth, [this] {
        EXPECT_EQ(Lignes(fiches_->frmAna->lst_Inf).size(), 8u);
        fiches_->frmAna->c_Ok->click();
    });
    Commande(*oth, "mnuVueAnal");
}

// A line of the search wider than the log keeps its depth and score in
// view, takes no scroll bar, and shows whole in its tooltip.
TEST_F(MainWindow, ALongLineOfTheLogShowsWholeInItsTooltip) {
    Start();
    ScriptedSearch search;
    search.waitForStop = true;
    velk::engine::Progress iteration;
    iteration.depth = 16;
    iteration.score = 15;
    // Sixteen squares make a text wider than the list; the assertion below makes sure that it
    // really is, whatever font the platform has.
    for (int s : {46, 36, 47, 38, 64, 34, 35, 43, 53, 25, 33, 65, 24, 73, 16, 63})
        iteration.line.push_back(EngineSquare(s));
    search.iterations = {iteration};
    V().analysis.cherche = search.Searcher();
    Joue({56, 66});
    Commande(*oth, "mnuEchange");
    search.WaitUntilThinking();
    QCoreApplication::processEvents();

    QListWidget* log = oth->lst_Anal;
    ASSERT_TRUE(log->isVisible());
    // The iteration is the last line written so far, as the search is still waiting for its stop.
    const QListWidgetItem* ligne = log->item(log->count() - 1);
    const std::string attendu = "Prof. 16 : +15 F4 F3 G4 H3 D6 D3 E3 C4 C5 E2 C3 E6 D2 C7 F1 C6";
    EXPECT_EQ(DepuisQString(ligne->text()), attendu);
    ASSERT_GT(log->fontMetrics().horizontalAdvance(ligne->text()), log->viewport()->width()) << "wider than the list";
    EXPECT_EQ(DepuisQString(ligne->toolTip()), attendu);
    EXPECT_FALSE(log->horizontalScrollBar()->isVisible());
    EXPECT_EQ(log->visualItemRect(ligne).left(), 0) << "the start of the line in view";
    // Each line has its tooltip, not only the ones that are too long.
    for (int i = 0; i < log->count(); ++i) EXPECT_EQ(log->item(i)->toolTip(), log->item(i)->text());

    // The scripted search ends only when stopped, so the turn has to be ended here before the
    // test's objects go away.
    QTest::mouseClick(oth->c_FctVar, Qt::LeftButton);
    AttendOrdi();
}

TEST_F(MainWindow, TheGlobalClockShowsWhatTheComputerHasLeft) {
    Start();
    ScriptedSearch search;
    search.waitForStop = true;
    V().analysis.cherche = search.Searcher();
    // Switches from a fixed time per move to one clock for the whole game; the refresh after it
    // shows that clock.
    V().settings.TypNiv = 1;
    oth->ToutAffiche();
    std::uint32_t maintenant = 5000;
    V().clock.ticks = [&maintenant] { return maintenant; };
    Joue({56, 66});
    Commande(*oth, "mnuEchange");
    EXPECT_EQ(Texte(oth->pnl_Horl), "25:00");
    maintenant += 7000;
    fiches_->frmRun->tim_RunTimer();
    EXPECT_EQ(Texte(oth->pnl_Horl), "24:53") << "running down while the computer thinks";
    // Two more seconds pass without a tick. The move must still be charged all nine, so the time
    // is taken from the clock and not from a count of ticks.
    maintenant += 2000;
    V().analysis.Arrete();
    AttendOrdi();
    EXPECT_EQ(G().moveCount, 3);
    // 1500 seconds less 9 leave 1491, which reads 24:51.
    EXPECT_EQ(G().tempsRestant, 1500 - 9);
    EXPECT_EQ(Texte(oth->pnl_Horl), "24:51");
    ASSERT_GT(oth->lst_Anal->count(), 0);
    EXPECT_EQ(Lignes(oth->lst_Anal).back(), "Ok = 00:09") << "the seconds after the last tick count too";
    // The search got its time limit from the full clock and from 58, the squares still empty after
    // the four starting discs and two moves.
    EXPECT_EQ(search.Requests().at(0).limits.seconds, velk::engine::timeForMove(1500, 58));
    // The minute commands go on working on the same clock.
    Commande(*oth, "mnuAjouteMn");
    // One minute more would make 1551, so the clock stops at its upper bound of 1500.
    EXPECT_EQ(G().tempsRestant, 1500);
}

TEST_F(MainWindow, ClosingWhileTheComputerThinksStopsTheEngine) {
    Start();
    ScriptedSearch search;
    search.waitForStop = true;
    V().analysis.cherche = search.Searcher();
    Joue({56, 66});
    Commande(*oth, "mnuEchange");
    ASSERT_TRUE(V().turn.Pense());
    oth->close();
    // The close goes through at once, although the search would have gone on until told to stop.
    EXPECT_TRUE(oth->FermetureFaite());
    EXPECT_FALSE(V().turn.Pense());
    EXPECT_FALSE(V().analysis.EnCours());
    EXPECT_FALSE(fiches_->frmRun->TimerActif());
    // An answer still waiting in the event queue would be delivered here, and must not play a move
    // in the closed window.
    QCoreApplication::processEvents();
    EXPECT_EQ(G().moveCount, 2) << "no move after the close";
    EXPECT_TRUE(folder.Exists("velk.INI"));
}

TEST_F(MainWindow, AWholeGameAgainstTheComputerWithTheMovesClicked) {
    Start();
    V().analysis.bornes = {2, 6, 1};  // shallow, so that the game stays quick
    V().settings.Bip = false;
    int tours = 0;
    // The game ends when neither side has a move. The limit of 80 rounds keeps a turn that adds
    // nothing from looping for ever.
    while ((G().NbCoupsLegaux(kNoir) > 0 || G().NbCoupsLegaux(kBlanc) > 0) && tours < 80) {
        ++tours;
        ASSERT_EQ(G().CoulTrait(), kNoir) << "the user always has black";
        const int avant = G().moveCount;
        // The user plays the last legal move of the list, or passes by a click.
        const std::vector<std::string> coups = Items(oth->cb_Mobil);
        // An empty list means that black must pass, and then a click on any square will do.
        Click(coups.empty() ? 11 : CaseDeTexte(coups.back()));
        ASSERT_GT(G().moveCount, avant) << "the click was refused";
        AttendOrdi();
        ASSERT_FALSE(V().turn.Pense());
        // While a move is still possible after the round, both sides have had their turn, and
        // passes count as moves, so the count has grown by two. A user's move that ends the game
        // leaves no answer to expect.
        if (G().NbCoupsLegaux(kNoir) + G().NbCoupsLegaux(kBlanc) > 0) {
            ASSERT_EQ(G().moveCount, avant + 2);
        }
    }
    EXPECT_EQ(G().NbCoupsLegaux(kNoir) + G().NbCoupsLegaux(kBlanc), 0) << "played to the end";
    EXPECT_TRUE(CompteursMontrent(CompteCouleur(G().board, kNoir), CompteCouleur(G().board, kBlanc)));
    // The only message a game may bring is the one the computer shows when it passes.
    for (const auto& m : messages.shown) EXPECT_EQ(m.text, "Je passe");
    EXPECT_TRUE(oth->pct_Oth->isEnabled());
    EXPECT_FALSE(fiches_->frmRun->TimerActif());
}

TEST_F(MainWindow, ComputerWithoutAMovePassesAtOnce) {
    Start();
    // White cannot flank the corner disc; black can play C1.
    Position("XO......\n........\n........\n........\n........\n........\n........\n........", kBlanc);
    Commande(*oth, "mnuEchange");
    ASSERT_EQ(messages.shown.size(), 1u);
    // The computer announces its pass in a box, whereas a pass by the user shows nothing.
    EXPECT_EQ(messages.shown[0].text, "Je passe");
    EXPECT_EQ(G().moveCount, 1);
    EXPECT_EQ(G().moves[1], 0);
    EXPECT_EQ(G().CoulTrait(), kNoir);
    EXPECT_EQ(Lignes(oth->lst_Anal), (std::vector<std::string>{"Coups possibles :0", "Je passe", "Ok = 00:00"}));
}

TEST_F(MainWindow, ExchangeDoesNothingWhenNotPlayingTheComputer) {
    Start();
    V().settings.Jeu = false;
    Commande(*oth, "mnuEchange");
    EXPECT_EQ(G().moveCount, 0);
    EXPECT_EQ(oth->lst_Anal->count(), 0);
    // With the computer on, the command hands it the side to move.
    V().settings.Jeu = true;
    Commande(*oth, "mnuEchange");
    // The move is there when the command returns: the computer has played for black, and the turn
    // is now white's.
    EXPECT_EQ(G().moveCount, 1);
    EXPECT_EQ(G().CoulTrait(), kBlanc);
}

TEST_F(MainWindow, TranscriptShowsTheStartPositionUntilTheNextClick) {
    Start();
    Commande(*oth, "mnuHistoire");
    EXPECT_FALSE(oth->Historique()) << "nothing to show in an empty game";

    Joue({56, 64});  // F5 D6
    // Kept to show afterwards that the transcript changes the picture of the board only, not the
    // list of moves.
    const std::vector<std::string> coupsNoirs = Items(oth->cb_Mobil);
    Commande(*oth, "mnuHistoire");
    ASSERT_TRUE(oth->Historique());
    EXPECT_EQ(DiscAt(56), kNoirPur) << "move 1 by black";
    EXPECT_EQ(DiscAt(64), kBlancPur) << "move 2 by white";
    // F5 turned E5 black and D6 turned D5 white. The transcript shows both as they stood before
    // the first move, with the numbered moves laid over them.
    EXPECT_EQ(DiscAt(55), kBlancPur) << "E5 as it stood at the start";
    EXPECT_EQ(DiscAt(54), kNoirPur);
    // The numbers are written over the discs; the lists stay as they were.
    EXPECT_NE(Cellule(Board(), 56), CelluleReference(kNoir, Plateau(0)));
    EXPECT_EQ(Items(oth->cb_Mobil), coupsNoirs);
    EXPECT_EQ(oth->lst_Cps->count(), 2);

    // A refresh paints the position but stays in the transcript view.
    V().settings.TypNiv = 1;
    oth->ToutAffiche();
    Commande(*oth, "mnuAjouteMn");
    EXPECT_TRUE(oth->Historique());
    EXPECT_EQ(DiscAt(55), kNoirPur);

    // The next click only leaves the view, even on a legal square.
    Commande(*oth, "mnuHistoire");
    // C3 is a legal move for black, so an empty C3 afterwards proves that this click was spent on
    // leaving the view. The same click then plays it further down.
    Click(33);
    EXPECT_FALSE(oth->Historique());
    EXPECT_EQ(G().moveCount, 2);
    EXPECT_EQ(DiscAt(55), kNoirPur);
    EXPECT_EQ(G().board[33], kVide);
    EXPECT_EQ(Cellule(Board(), 56), CelluleReference(kNoir, Plateau(0)));
    Joue({33});
    EXPECT_EQ(G().moveCount, 3);
}

TEST_F(MainWindow, TakeBackWithTheNewestAndAnOlderItemSelected) {
    Start();
    Joue({56, 64, 33, 34});  // F5 D6 C3 D3
    ASSERT_EQ(oth->lst_Cps->count(), 4);
    ASSERT_EQ(oth->lst_Cps->currentRow(), 0);

    // With the newest move selected, one move is taken back.
    Commande(*oth, "mnuArriere");
    EXPECT_EQ(G().moveCount, 3);
    EXPECT_EQ(G().board[34], kVide);
    EXPECT_EQ(Cellule(Board(), 34).pixelColor(20, 20), Plateau(0));
    EXPECT_EQ(Lignes(oth->lst_Cps), (std::vector<std::string>{"03 - C3", "02 - D6", "01 - F5"}));
    EXPECT_EQ(oth->lst_Cps->currentRow(), 0);

    // The second item, D6: back to the position before it.
    oth->lst_Cps->setCurrentRow(1);
    Commande(*oth, "mnuArriere");
    EXPECT_EQ(G().moveCount, 1);
    EXPECT_EQ(G().CoulTrait(), kBlanc);
    EXPECT_EQ(G().board[64], kVide);
    EXPECT_EQ(G().board[33], kVide);
    EXPECT_EQ(Lignes(oth->lst_Cps), (std::vector<std::string>{"01 - F5"}));
    EXPECT_EQ(Items(oth->cb_Mobil), (std::vector<std::string>{"F4", "D6", "F6"}));
    EXPECT_EQ(DiscAt(64), Plateau(0));

    Commande(*oth, "mnuArriere");
    // One move was left, so the second command meets an empty game and must do nothing.
    Commande(*oth, "mnuArriere");
    EXPECT_EQ(G().moveCount, 0);
    EXPECT_EQ(Items(oth->cb_Mobil), (std::vector<std::string>{"D3", "C4", "F5", "E6"}));
}

TEST_F(MainWindow, ForwardFollowsTheReferenceList) {
    Start();
    Joue({56, 64, 33});
    // Keeps the present moves as the list that the forward command will follow, F5 D6 C3.
    G().HistoFixe();
    // Cancel keeps the game; OK starts a new one and keeps the reference.
    messages.answers = {false, true};
    Commande(*oth, "mnuNewGame");
    EXPECT_EQ(G().moveCount, 3);
    Commande(*oth, "mnuNewGame");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, "confirm");
    EXPECT_EQ(messages.shown[0].text, "Nouvelle Partie");
    EXPECT_EQ(G().moveCount, 0);
    EXPECT_EQ(oth->lst_Cps->count(), 0);
    EXPECT_EQ(G().board[56], kVide);

    Commande(*oth, "mnuAvance");
    Commande(*oth, "mnuAvance");
    EXPECT_EQ(G().moveCount, 2);
    EXPECT_EQ(DiscAt(64), kBlancPur);
    EXPECT_EQ(Lignes(oth->lst_Cps), (std::vector<std::string>{"02 - D6", "01 - F5"}));
    Commande(*oth, "mnuAvance");
    // The reference has three moves, so the fourth step forward has nothing to play.
    Commande(*oth, "mnuAvance");
    EXPECT_EQ(G().moveCount, 3) << "the end of the reference list";

    // Once another move is played forward stops.
    oth->lst_Cps->setCurrentRow(1);
    Commande(*oth, "mnuArriere");
    ASSERT_EQ(G().moveCount, 1);
    Joue({66});  // F6 instead of D6
    Commande(*oth, "mnuAvance");
    // Move 2 is now F6 where the reference has D6. The games have parted, and forward no longer
    // adds a move.
    EXPECT_EQ(G().moveCount, 2);
    EXPECT_EQ(G().moves[2], 66);
}

TEST_F(MainWindow, SymmetriesMirrorTheGameOnTheBoard) {
    Start();
    struct Cas {
        const char* item;
        int f5Devient;
    };
    // F5 is row 5, column 6. Mirroring on A1-H8 swaps the two and gives 65, E6. On A8-H1 each is
    // also taken from 9, which gives 34, D3. Through the centre each is taken from 9 in its place,
    // which gives 43, C4.
    const Cas cases[] = {{"mnuAxeA1H8", 65}, {"mnuAxeA8H1", 34}, {"mnuAxeCentre", 43}};
    for (const Cas& c : cases) {
        SCOPED_TRACE(c.f5Devient);
        G().NouvPartie(V().settings.FixTot);
        G().PartRestore();
        Joue({56});
        Commande(*oth, c.item);
        EXPECT_EQ(G().moves[1], c.f5Devient);
        EXPECT_EQ(G().board[c.f5Devient], kNoir);
        EXPECT_EQ(G().board[56], kVide);
        EXPECT_EQ(DiscAt(c.f5Devient), kNoirPur);
        EXPECT_EQ(DiscAt(56), Plateau(0));
        EXPECT_EQ(Lignes(oth->lst_Cps), (std::vector<std::string>{"01 - " + TexteCase(c.f5Devient)}));
        EXPECT_EQ(G().CoulTrait(), kBlanc);
        // A mirrored position has the same number of replies, three for white as after F5.
        EXPECT_EQ(Texte(oth->pnl_MobBlanc), "3");
    }
    // Twice the same gives the game back.
    Commande(*oth, "mnuAxeCentre");
    Commande(*oth, "mnuAxeCentre");
    EXPECT_EQ(G().moves[1], 43);
}

TEST_F(MainWindow, MinutesAreAddedAndRemovedWithinTheirBounds) {
    Start();
    EXPECT_FALSE(oth->Menu(MenuItem::mnuAjouteMn)->isEnabled());
    EXPECT_FALSE(oth->Menu(MenuItem::mnuEnleveMn)->isEnabled());
    EXPECT_FALSE(oth->Bouton("sp_Add")->isEnabled());
    // A value in the middle of the range, so that either command would change it if it were let
    // through.
    G().tempsRestant = 600;
    CommandeHorsDePortee(*oth, "mnuAjouteMn");
    CommandeHorsDePortee(*oth, "mnuEnleveMn");
    EXPECT_EQ(G().tempsRestant, 600) << "fixed time per move";

    V().settings.TypNiv = 1;
    oth->ToutAffiche();
    EXPECT_TRUE(oth->Menu(MenuItem::mnuAjouteMn)->isEnabled());
    EXPECT_TRUE(oth->Bouton("sp_Sub")->isEnabled());
    EXPECT_TRUE(oth->pnl_Horl->isVisible());
    EXPECT_EQ(Texte(oth->t_NivJeu), "25 mn pour la partie");

    struct Cas {
        std::function<void()> commande;
        int avant;
        int apres;
    };
    const auto ajoute = [this] { Commande(*oth, "mnuAjouteMn"); };
    const auto enleve = [this] { Commande(*oth, "mnuEnleveMn"); };
    // A minute is 60 seconds, held between 1 and 1500. Adding to 1460 would make 1520 and stops at
    // 1500; taking from 30 or from 60 stops at 1, and 61 comes to 1 without the bound.
    const Cas cases[] = {
        {ajoute, 1500, 1500}, {ajoute, 1460, 1500}, {ajoute, 600, 660}, {enleve, 30, 1},
        {enleve, 60, 1},      {enleve, 61, 1},      {enleve, 600, 540},
    };
    for (const Cas& c : cases) {
        SCOPED_TRACE(c.avant);
        // The field is 16 bits wide, hence the cast from the table's int; the range up to 1500
        // fits easily.
        G().tempsRestant = static_cast<std::int16_t>(c.avant);
        c.commande();
        EXPECT_EQ(G().tempsRestant, c.apres);
        EXPECT_EQ(Texte(oth->pnl_Horl), TexteTemps(c.apres));
    }

    // In this third mode there is no time to show, so the clock and the minute commands go away
    // again.
    V().settings.TypNiv = 2;
    oth->ToutAffiche();
    EXPECT_EQ(Texte(oth->t_NivJeu), " ");
    EXPECT_FALSE(oth->pnl_Horl->isVisible());
    EXPECT_FALSE(oth->Menu(MenuItem::mnuEnleveMn)->isEnabled());
}

TEST_F(MainWindow, LanguageSwitchChangesMenuCaptionAndHints) {
    Start();
    EXPECT_EQ(DepuisQString(oth->Menu(MenuItem::mnuFichier)->text()), "&Fichier");
    EXPECT_EQ(DepuisQString(oth->Bouton("sp_Undo")->toolTip()), "Revenir en Arri\xE8re");
    EXPECT_EQ(DepuisQString(oth->Bouton("sp_Read")->toolTip()), "Lire une Partie");

    V().settings.Langue = LangueAnglais;
    // The order matters: the strings of the new language are loaded first, then the menus and
    // hints take them, and then the window is painted again.
    AppliqueLangue(V().settings, V().files, V().strings);
    oth->AppliqueTextes();
    oth->Initial();
    EXPECT_EQ(DepuisQString(oth->windowTitle()), "Velk for Windows");
    EXPECT_EQ(DepuisQString(oth->Menu(MenuItem::mnuFichier)->text()), "&File");
    EXPECT_EQ(DepuisQString(oth->Menu(MenuItem::mnuBase)->text()), "&Database");
    EXPECT_EQ(DepuisQString(oth->Menu(MenuItem::mnuHelp)->text()), "&?");
    EXPECT_EQ(DepuisQString(oth->Bouton("sp_Undo")->toolTip()), "Back Moves");
    EXPECT_EQ(Texte(oth->t_TypJeu), "Level : Expert");
    EXPECT_EQ(Texte(oth->t_ModJeu), "Player / Velk");
    EXPECT_EQ(Texte(oth->c_FctVar), "&Play");
}

TEST_F(MainWindow, ConfigurationCommandShowsTheNewLanguage) {
    Start();
    // The dialog's own work, as its Ok would do it: another language.
    QTimer::singleShot(0, fiches_->frmCfg.get(), [this] {
        V().settings.Langue = LangueEspagnol;
        AppliqueLangue(V().settings, V().files, V().strings);
        // Accepting closes the dialog and lets the command go on. The test makes no call to rename
        // the window itself, so the texts checked below come from the command.
        fiches_->frmCfg->accept();
    });
    Commande(*oth, "mnuConfig");
    EXPECT_EQ(DepuisQString(fiches_->frmCfg->windowTitle()), "Configuration");
    EXPECT_EQ(DepuisQString(oth->windowTitle()), "Velk para Windows");
    EXPECT_EQ(DepuisQString(oth->Menu(MenuItem::mnuFichier)->text()), "&Fichero");
    EXPECT_EQ(DepuisQString(oth->Bouton("sp_New")->toolTip()), "Nueva Partida");
    EXPECT_EQ(Texte(oth->c_FctVar), "&Jugar");
}

TEST_F(MainWindow, DialogsTakeTheCleanedCaptionOfTheirCommand) {
    // Written before Start(), since the players and load commands are open only if start-up finds
    // both names files.
    ArchiveWriter archive(folder);
    archive.Tournois({"Paris"});
    archive.Joueurs({"Alice", "Bob"});
    Start();
    Joue({56, 64});
    struct Cas {
        const char* commande;
        QDialog* dialogue;
        const char* titre;
    };
    const Cas cases[] = {
        {"mnuReadGame", fiches_->frmGet.get(), "Lire une Partie"},
        {"mnuSaveGame", fiches_->frmStk.get(), "Ecrire la Partie"},
        {"mnuVueAnal", fiches_->frmAna.get(), "Voir l'Analyse"},
        {"mnuPosition", fiches_->frmPos.get(), "Entrer une Position"},
        {"mnuDiagram", fiches_->frmDgr.get(), "Entrer un Diagramme"},
        {"mnuEvalue", fiches_->frmEvl.get(), "Evaluer la Position"},
        {"mnuConfig", fiches_->frmCfg.get(), "Configuration"},
        {"mnuJoueurs", fiches_->frmJou.get(), "Choisir les Joueurs"},
        {"mnuCharge", fiches_->frmLoad.get(), "Charger les Parties"},
        {"mnuAbout", fiches_->frmCpw.get(), "A propos de"},
    };
    for (const Cas& c : cases) {
        SCOPED_TRACE(c.titre);
        QDialog* ouvert = nullptr;
        // Cancel whatever modal box the command opened.
        QTimer::singleShot(0, oth, [&ouvert] {
            ouvert = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (ouvert) ouvert->reject();
        });
        Commande(*oth, c.commande);
        // If the command opened nothing, the timer is still waiting. Letting it run here keeps it
        // from firing in the next case, after ouvert has gone out of scope.
        QCoreApplication::processEvents();
        EXPECT_EQ(ouvert, c.dialogue);
        EXPECT_EQ(DepuisQString(c.dialogue->windowTitle()), c.titre);
        EXPECT_EQ(G().moveCount, 2) << "a cancelled dialog leaves the game";
        EXPECT_EQ(G().board[64], kBlanc);
        EXPECT_FALSE(oth->Historique());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindow, CommandsThatNeedSomethingDoNothingWithoutIt) {
    ArchiveWriter archive(folder);
    archive.Tournois({"Paris"});
    archive.Joueurs({"Alice", "Bob"});
    archive.Annee(2000, {{"F5D6C3D3C4", 0, 0, 1}});
    Start();
    // Loaded games: none. The commands are within reach and do nothing.
    for (const char* c : {"mnuStatistik", "mnuListPart", "mnuExport"}) Commande(*oth, c);
    EXPECT_FALSE(fiches_->frmSta->isVisible());
    // The command gives a dialog its title when it opens it, so an empty title shows that the
    // dialog was not opened at all, not merely closed again.
    EXPECT_TRUE(fiches_->frmList->windowTitle().isEmpty());
    EXPECT_TRUE(fiches_->frmExp->windowTitle().isEmpty());

    // A loaded game but not the standard start: the Base menu is off, and
    // its items and buttons with it.
    ASSERT_EQ(ChargeParties({V().files, V().store, V().players, V().tournaments}, V().selection, G(), {}), 1);
    Position("OX......\n........\n........\n........\n........\n........\n........\n........", kNoir);
    for (const char* c : {"mnuJoueurs", "mnuCharge", "mnuStatistik", "mnuListPart", "mnuExport"})
        CommandeHorsDePortee(*oth, c);
    EXPECT_FALSE(fiches_->frmSta->isVisible());
    for (const QDialog* d : std::initializer_list<const QDialog*>{fiches_->frmJou.get(), fiches_->frmLoad.get(),
                                                                  fiches_->frmList.get(), fiches_->frmExp.get()})
        EXPECT_TRUE(d->windowTitle().isEmpty()) << d->objectName().toStdString();

    // The evaluation wants at least 20 empty squares.
    const std::string plein = "XXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\n";
    Position(plein + "XXXXX...\n........\n........", kNoir);
    Commande(*oth, "mnuEvalue");
    EXPECT_TRUE(fiches_->frmEvl->windowTitle().isEmpty()) << "19 empty squares";
    Position(plein + "XXXX....\n........\n........", kNoir);
    QDialog* ouvert = nullptr;
    QTimer::singleShot(0, oth, [&ouvert] {
        ouvert = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (ouvert) ouvert->reject();
    });
    Commande(*oth, "mnuEvalue");
    QCoreApplication::processEvents();
    EXPECT_EQ(ouvert, fiches_->frmEvl.get()) << "20 empty squares";

    // Help without its file names the file it looked for.
    EXPECT_TRUE(messages.shown.empty());
    // No help file was put in the folder, so the key leads to the message and not to the window.
    QTest::keyClick(oth, Qt::Key_F1);
    EXPECT_FALSE(fiches_->frmHlp->isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "error");
    EXPECT_EQ(messages.shown[0].text, "Impossible de lire le fichier " + folder.Path("velk.HLP"));
}

// F1 shows the shipped help in the program's language at the section of
// the window it was pressed in, above a modal dialog too.
TEST_F(MainWindow, F1ShowsTheHelpAtTheSectionOfItsWindowInTheProgramsLanguage) {
    std::string aide;
    // Uses the help file that comes with the program, so the test also checks that its text has
    // the sections the windows ask for.
    ASSERT_TRUE(LitFichierAide(VELK_HELP_FILE, aide));
    folder.Write("velk.HLP", aide);
    Start();
    TfrmHlp& hlp = *fiches_->frmHlp;
    // The scroll position stands for the section shown: greater means further down the guide.
    const auto defile = [&hlp] { return hlp.txt_Aide->verticalScrollBar()->value(); };

    QTest::keyClick(oth, Qt::Key_F1);
    ASSERT_TRUE(hlp.isVisible());
    // An anchor is the language followed by the number of a section; the main window asks for
    // 1050.
    EXPECT_EQ(hlp.Ancre(), "fr1050");
    EXPECT_TRUE(hlp.txt_Aide->toPlainText().startsWith("Velk pour Windows"));
    EXPECT_FALSE(hlp.txt_Aide->toPlainText().contains("Velk for Windows")) << "one language only";
    EXPECT_EQ(hlp.windowTitle(), "Velk pour Windows - Aide");
    EXPECT_FALSE(hlp.isModal());
    const int principale = defile();
    EXPECT_GT(principale, 0);

    V().settings.Langue = LangueAnglais;
    AppliqueLangue(V().settings, V().files, V().strings);
    fiches_->frmSta->show();
    QTest::keyClick(fiches_->frmSta.get(), Qt::Key_F1);
    EXPECT_EQ(hlp.Ancre(), "en1600");
    EXPECT_TRUE(hlp.txt_Aide->toPlainText().startsWith("Velk for Windows"));
    // Both positions are in guides of the same order, though in different languages, so the
    // statistics section must lie further down than that of the main window.
    EXPECT_GT(defile(), principale) << "the statistics come later in the guide";
    fiches_->frmSta->hide();

    V().settings.Langue = LangueEspagnol;
    AppliqueLangue(V().settings, V().files, V().strings);
    hlp.hide();
    bool modale = false;
    QTimer::singleShot(0, oth, [&] {
        TfrmPos& pos = *fiches_->frmPos;
        // Pressed in an edit box of a modal dialog, to show that the key works there too.
        QTest::keyClick(pos.t_Key, Qt::Key_F1);
        // The help has to be modal itself here, or the dialog below would keep it from taking any
        // input. The state is noted now and checked after the command returns.
        modale = hlp.isVisible() && hlp.windowModality() == Qt::ApplicationModal;
        // The help goes first, as it stands above the dialog that is closed next.
        hlp.hide();
        pos.reject();
    });
    Commande(*oth, "mnuPosition");
    EXPECT_TRUE(modale) << "readable above the modal dialog";
    EXPECT_EQ(hlp.Ancre(), "es1550");
    EXPECT_TRUE(hlp.txt_Aide->toPlainText().startsWith("Velk para Windows"));
    EXPECT_TRUE(hlp.txt_Aide->toPlainText().contains("Ingresar Posici\u00f3n"));

    QTest::keyClick(oth, Qt::Key_F1);
    EXPECT_FALSE(hlp.isModal()) << "no longer modal from the main window";
    EXPECT_EQ(hlp.Ancre(), "es1050");

    // A link of the contents goes to its section; a change of language shows the section in the new one.
    hlp.txt_Aide->scrollToAnchor("es");
    emit hlp.txt_Aide->anchorClicked(QUrl("#es1200"));
    EXPECT_GT(defile(), 0);
    EXPECT_TRUE(hlp.txt_Aide->toPlainText().startsWith("Velk para Windows"));
    QTimer::singleShot(0, fiches_->frmCfg.get(), [this] {
        V().settings.Langue = LangueAnglais;
        AppliqueLangue(V().settings, V().files, V().strings);
        fiches_->frmCfg->accept();
    });
    Commande(*oth, "mnuConfig");
    EXPECT_TRUE(hlp.isVisible());
    // The section is 1050, the one the help was last opened at from the main window, and not the
    // 1200 that the link went to.
    EXPECT_EQ(hlp.Ancre(), "en1050");
    EXPECT_EQ(hlp.windowTitle(), "Velk for Windows - Help");
    EXPECT_TRUE(hlp.txt_Aide->toPlainText().startsWith("Velk for Windows"));
    EXPECT_FALSE(hlp.txt_Aide->toPlainText().contains("Velk para Windows")) << "one language only";
}

TEST_F(MainWindow, PrintAsksAndIsNotEnteredTwice) {
    Start();
    TfrmImp& imp = *fiches_->frmImp;
    messages.answers = {false};
    Commande(*oth, "mnuImprime");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, "confirm");
    EXPECT_EQ(messages.shown[0].text, "Imprimer la Partie");
    EXPECT_TRUE(imp.windowTitle().isEmpty());
    EXPECT_FALSE(imp.isVisible());

    // The title serves as the sign that a page is being printed. With it set, the command must
    // return before asking its question, so the count of boxes stays at one.
    imp.setWindowTitle("Imprimer la Partie");  // a print in progress
    Commande(*oth, "mnuImprime");
    EXPECT_EQ(messages.shown.size(), 1u);
}

// With no printer to take the page, the error box names the printer and
// the page closes.
TEST_F(MainWindow, PrintWithoutPrinterSaysSoAndClosesThePage) {
    Start();
    TfrmImp& imp = *fiches_->frmImp;
    // A name that no printer should have, so that the attempt fails on any machine. No answer is
    // scripted, and the confirmation then counts as accepted.
    imp.imprimante = "velk-no-such-printer";
    Commande(*oth, "mnuImprime");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, "confirm");
    EXPECT_EQ(messages.shown[1].kind, "error");
    const std::string debut = "Impossible d'imprimer sur l'imprimante ";
    // Only the start of the message is compared, since what follows depends on the printers of the
    // machine.
    EXPECT_EQ(messages.shown[1].text.substr(0, debut.size()), debut);
    EXPECT_GT(messages.shown[1].text.size(), debut.size()) << "a printer name or the lack of one";
    EXPECT_FALSE(imp.isVisible());
    // The title must be cleared after the failure as well, because a title left in place would
    // make the next print command return at once.
    EXPECT_TRUE(imp.windowTitle().isEmpty());
}

// A game read from the collection keeps the suggested square it was stored
// with: the replay that follows does not wipe it, and the board marks it.
TEST_F(MainWindow, ReadGameKeepsItsSuggestedSquare) {
    // A game built apart from the program: F5 with a suggestion for white's reply, written as one
    // stored line followed by its title.
    CurrentGame stocke;
    ASSERT_TRUE(stocke.JoueCoupPartie(56));
    stocke.suggested = 46;  // F4
    Settings reglages;
    folder.Write("velk.STK", StkLigne(stocke, reglages) + "Essai\r\n");
    Start();
    // With the legal-move marks off, a mark on the board can only be the suggestion.
    V().settings.Aide = false;
    TfrmGet& get = *fiches_->frmGet;
    QTimer::singleShot(0, &get, [&get] {
        get.lst_Tit->setCurrentRow(0);
        QTest::mouseClick(get.c_Ok, Qt::LeftButton);
    });
    Commande(*oth, "mnuReadGame");
    ASSERT_EQ(G().moveCount, 1);
    EXPECT_EQ(G().suggested, 46);
    EXPECT_EQ(Cellule(Board(), 46), CelluleReference(kMarqueSuggest, Plateau(0)));
    // F6 is a legal reply as well and would carry a dotted circle if the help were on.
    EXPECT_EQ(Cellule(Board(), 66), CelluleReference(0, Plateau(0))) << "no other mark without Aide";
}

TEST_F(MainWindow, CopyPutsTheBoardPictureAndTheMovesOnTheClipboard) {
    Start();
    Joue({56, 64, 33});
    Commande(*oth, "mnuCopier");
    const QImage copie = QGuiApplication::clipboard()->image();
    // Eight cells of 40 pixels and the closing grid line make 321.
    ASSERT_EQ(copie.size(), QSize(321, 321));
    // The clipboard may hand the picture back in another pixel format, so it is brought to the
    // board's format before comparing.
    EXPECT_EQ(copie.convertToFormat(QImage::Format_RGB32), Board());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "F5D6C3");
}

TEST_F(MainWindow, CtrlVEntersTheGameOfTheClipboardOrSaysWhyNot) {
    Start();
    V().settings.Jeu = true;  // a pasted game is entered, not answered
    Joue({56, 64, 33});
    Commande(*oth, "mnuCopier");
    const auto copie = G().moves;
    Commande(*oth, "mnuNewGame");
    // The copy is followed by a new game, whose question would otherwise be counted among the
    // messages of the paste.
    messages.shown.clear();
    QTest::keyClick(oth, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(G().moves, copie) << "the copied game comes back";
    EXPECT_EQ(G().moveCount, 3);
    ASSERT_GT(oth->lst_Cps->count(), 0);
    EXPECT_EQ(Lignes(oth->lst_Cps).front(), "03 - C3");
    EXPECT_TRUE(messages.shown.empty());

    QGuiApplication::clipboard()->setText("1. d3 2. c3 3. e6 4. d2 5. d1 6. e1 7. b2 8. c1 9. a3 10. a1");
    QTest::keyClick(oth, Qt::Key_V, Qt::ControlModifier);
    // Ten moves are written and eleven are stored: after eight moves one side cannot play, and a
    // pass is put in as move 9. The ninth written move, a3, thus becomes move 10.
    EXPECT_EQ(G().moveCount, 11) << "the pass is found";
    EXPECT_EQ(G().moves[9], 0);
    EXPECT_EQ(TexteCase(G().moves[11]), "A1");

    // The game just pasted is kept as the measure: a refused text must leave it as it is.
    const auto avant = G().moves;
    const struct {
        const char* texte;
        std::string message;
    } refus[] = {
        {"F5 D6 A1", "Coup ill\xE9gal : 3. A1"}, {"Bonjour", "Pas une partie : 1. Bonjour"}, {"", "Pas une partie"}};
    for (const auto& r : refus) {
        messages.shown.clear();
        QGuiApplication::clipboard()->setText(r.texte);
        QTest::keyClick(oth, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(G().moves, avant) << r.texte;
        EXPECT_EQ(G().moveCount, 11) << r.texte;
        ASSERT_EQ(messages.shown.size(), 1u) << r.texte;
        EXPECT_EQ(messages.shown[0].kind, "info");
        EXPECT_EQ(messages.shown[0].text, r.message);
    }
}

TEST_F(MainWindow, StatisticsWindowIsHiddenWhenNoGameIsLoaded) {
    Start();
    fiches_->frmSta->show();
    // The move brings a refresh of the window, and with no games in the store the statistics have
    // nothing to show.
    Joue({56});
    EXPECT_FALSE(fiches_->frmSta->isVisible());
}

TEST_F(MainWindow, DescriptionIsShownUnderTheBoard) {
    Start();
    G().description = "Championnat de Paris 1995";
    oth->ToutAffiche();
    EXPECT_EQ(Texte(oth->t_Desc), "Championnat de Paris 1995");
    EXPECT_FALSE(oth->t_Desc->isEnabled());
}

TEST_F(MainWindow, StartWithoutAnyFile) {
    Start();
    EXPECT_TRUE(V().bookList.empty());
    EXPECT_EQ(V().players.Count(), 0);
    EXPECT_EQ(V().tournaments.Count(), 0);
    // Without a settings file the defaults apply: computer opponent, marks and log on, 25 seconds
    // a move and the first language.
    EXPECT_TRUE(V().settings.Jeu && V().settings.Aide && V().settings.Bavard);
    EXPECT_EQ(V().settings.FixTot, 25);
    EXPECT_EQ(V().settings.Langue, 0);
    EXPECT_EQ(G().moveCount, 0);
    EXPECT_EQ(G().tempsRestant, 1500);
    EXPECT_FALSE(oth->Menu(MenuItem::mnuBase)->isEnabled());
    EXPECT_FALSE(oth->Bouton("sp_Load")->isEnabled());
    EXPECT_TRUE(messages.shown.empty());
    // The progress window went through its five steps and closed.
    TfrmRun& run = *fiches_->frmRun;
    EXPECT_EQ(run.Etape(), 5);
    EXPECT_FALSE(run.isVisible());
    EXPECT_EQ(DepuisQString(run.l_Pct->text()), "100 %");
    const ScreenSize ecran = TailleEcran();
    // Centred by the width with its frame, which is the size the user sees.
    EXPECT_EQ(run.frameGeometry().left(), (ecran.width - run.frameGeometry().width()) / 2) << "centred";
    EXPECT_FALSE(folder.Exists("velk.INI")) << "start-up writes nothing";
}

TEST_F(MainWindow, BaseMenuNeedsBothNamesFilesAndTheStandardStart) {
    ArchiveWriter archive(folder);
    archive.Tournois({"Paris"});
    archive.Joueurs({"Alice", "Bob"});
    Start();
    EXPECT_EQ(V().tournaments.Count(), 1);
    EXPECT_EQ(V().players.Count(), 2);
    EXPECT_TRUE(oth->Menu(MenuItem::mnuBase)->isEnabled());
    EXPECT_TRUE(oth->Bouton("sp_Joueurs")->isEnabled());

    Position("OX......\n........\n........\n........\n........\n........\n........\n........", kNoir);
    EXPECT_FALSE(oth->Menu(MenuItem::mnuBase)->isEnabled());
    // The toolbar buttons follow the state of the menu that holds their commands.
    EXPECT_FALSE(oth->Bouton("sp_Stat")->isEnabled());
}

TEST_F(MainWindow, BaseMenuStaysOffWithOnlyOneNamesFile) {
    ArchiveWriter(folder).Joueurs({"Alice"});
    Start();
    EXPECT_FALSE(oth->Menu(MenuItem::mnuBase)->isEnabled());
}

TEST_F(MainWindow, ClosingWritesTheWindowPlacesOnly) {
    Start();
    // Read while the window is still open, in the form the settings file uses, so that it can be
    // compared with what the close writes.
    const std::string prin = EcranTexte(QtPlacedWindow(oth));
    oth->close();
    ASSERT_TRUE(oth->FermetureFaite());
    ASSERT_TRUE(folder.Exists("velk.INI"));
    const IniFile ini(folder.Path("velk.INI"));
    // A place is written as sixteen digits without spaces. In 0100005006330463, used in a later
    // test, the first four are the left edge, 100, and the next four the top, 50.
    const QRegularExpression seize("^[0-9]{16}$");
    for (const char* key : {"PRIN", "EVAL", "STAT", "LIST"}) {
        SCOPED_TRACE(key);
        const auto v = ini.ReadRaw("ECRANS", key);
        ASSERT_TRUE(v.has_value());
        EXPECT_TRUE(seize.match(QString::fromStdString(*v)).hasMatch()) << *v;
    }
    EXPECT_EQ(ini.ReadString("ECRANS", "PRIN", ""), prin);
    // The close writes the places but not the options, so a user who never saves a configuration
    // gets no section for it.
    EXPECT_FALSE(ini.ReadRaw("CONFIG", "Jeu").has_value());
    EXPECT_EQ(folder.Read("velk.INI").find("CONFIG"), std::string::npos);
    // Everything the run kept is released.
    EXPECT_TRUE(V().strings.ListeMsg.empty());
    EXPECT_EQ(V().store.Capacity(), 0);
}

// A settings file that is no text of lines is never rewritten: the
// configuration dialog's "Ecrire" and the close say why instead of calling
// the file unwritable, and the file keeps every byte.
TEST_F(MainWindow, ASettingsFileThatIsNoTextSaysWhyItIsNotRewritten) {
    const struct {
        const char* cas;
        // A std::string and not a plain pointer, because one of the texts holds a byte 0. Its
        // length, 22, is given by hand: 10 for the section line, 7 for the Bip line and 5 for the
        // last.
        std::string octets;
    } cases[] = {
        {"byte 0", std::string("[CONFIG]\r\nBip=0\r\nx\0y\r\n", 22)},
        {"CR alone", "[CONFIG]\rBip=0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        folder.Write("velk.INI", c.octets);
        messages.shown.clear();
        Start();
        TfrmCfg& cfg = *fiches_->frmCfg;
        QTimer::singleShot(0, &cfg, [&] {
            // The save fails with its message and leaves the dialog open, so it has to be
            // cancelled as well for the command to return.
            QTest::mouseClick(cfg.c_Sauver, Qt::LeftButton);
            QTest::mouseClick(cfg.c_Annuler, Qt::LeftButton);
        });
        Commande(*oth, "mnuConfig");
        oth->close();
        ASSERT_TRUE(oth->FermetureFaite());
        const std::string pourquoi = TextesFrancais().sIniPasTexte + folder.Path("velk.INI");
        // The first box comes from the dialog's save and the second from the close, which writes
        // the window places to the same file.
        ASSERT_EQ(messages.shown.size(), 2u) << "one box at the save, none of it saved, one at the close";
        for (const auto& m : messages.shown) {
            EXPECT_EQ(m.kind, "error");
            EXPECT_EQ(m.text, pourquoi);
        }
        EXPECT_EQ(folder.Read("velk.INI"), c.octets);
        // Ends this run so that the next case starts the program again on its own file.
        TearDown();
    }
}

TEST_F(MainWindow, QuitAsksFirst) {
    Start();
    messages.answers = {false};
    Commande(*oth, "mnuQuitVelk");
    EXPECT_TRUE(oth->isVisible());
    EXPECT_FALSE(folder.Exists("velk.INI"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Quitter Velk");
    // The script has no answer left, and a question then counts as accepted, so this time the
    // program quits.
    Commande(*oth, "mnuQuitVelk");
    EXPECT_FALSE(oth->isVisible());
    EXPECT_TRUE(folder.Exists("velk.INI"));
}

TEST_F(MainWindow, RememberedPlaceIsUsedAtStart) {
    folder.Write("velk.INI", "[ECRANS]\r\nPRIN=0100005006330463\r\n");
    Start();
    EXPECT_EQ(oth->geometry().topLeft(), QPoint(100, 50));
}

// Ten starts and closes leave every remembered window where the user put it,
// whether it was shown, shown and hidden again, or never shown.
TEST_F(MainWindow, WindowPlacesSurviveStartsAndCloses) {
    Start();
    // Asks for the windows afresh at each call, since every restart makes new ones and pointers
    // kept from an earlier run would no longer be valid.
    const auto fenetres = [this] {
        return std::vector<QWidget*>{oth, fiches_->frmEvl.get(), fiches_->frmSta.get(), fiches_->frmList.get()};
    };
    const std::vector<QPoint> places = {{300, 200}, {50, 60}, {500, 300}, {400, 100}};
    for (std::size_t i = 0; i < places.size(); ++i) fenetres()[i]->setGeometry(QRect(places[i], fenetres()[i]->size()));
    // Three histories are covered: the statistics stay shown until the close, the list is shown
    // and hidden again, and the evaluation is never shown.
    fiches_->frmSta->show();
    fiches_->frmList->show();
    fiches_->frmList->hide();
    std::vector<QRect> voulues;
    // Reads back what the windows really took, in case the platform altered the places asked for.
    for (QWidget* w : fenetres()) voulues.push_back(w->geometry());
    // The test needs frames that take up room. Without them, mixing up the place of the frame with
    // that of the inside would not shift anything, and ten rounds would prove nothing.
    ASSERT_NE(oth->frameGeometry(), oth->geometry()) << "the platform draws frames";
    // Repeated starts make a small drift add up: a window that moved by the width of its frame
    // each time would be ten widths away at the end.
    for (int start = 1; start <= 10; ++start) {
        SCOPED_TRACE(start);
        oth->close();
        TearDown();
        Start();
        fiches_->frmSta->show();
        for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(fenetres()[i]->geometry(), voulues[i]) << i;
    }
}

// A spin pair's edit box is drawn selected only while its bar has the
// focus: a bar that kept it when its dialog closed does not leave the box
// drawn so at the next showing.
TEST_F(MainWindow, SpinPairsAreNotLeftSelectedWhenTheirDialogOpensAgain) {
    Start();
    const QColor selection = QApplication::palette().color(QPalette::Highlight);
    struct Paire {
        QDialog* dialogue;
        QScrollBar* barre;
        QLineEdit* texte;
    };
    // One pair from each of three dialogs.
    const Paire paires[] = {
        {fiches_->frmCfg.get(), fiches_->frmCfg->hs_Tim, fiches_->frmCfg->t_ValTim},
        {fiches_->frmEvl.get(), fiches_->frmEvl->hs_Nbc, fiches_->frmEvl->t_Nbc},
        {fiches_->frmLoad.get(), fiches_->frmLoad->hs_Debut, fiches_->frmLoad->t_Debut},
    };
    for (const Paire& p : paires) {
        SCOPED_TRACE(p.dialogue->objectName().toStdString());
        p.dialogue->show();
        p.barre->setFocus(Qt::TabFocusReason);
        // The focus event is sent by hand as well, so that the field is drawn selected even where
        // the platform does not make the dialog its active window.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(p.barre, &in);
        ASSERT_EQ(p.texte->palette().color(QPalette::Base), selection);
        // Hidden while the bar still has the focus, so the bar gets no ordinary change of focus on
        // which to put the colour back.
        p.dialogue->hide();
        p.dialogue->show();
        EXPECT_NE(p.dialogue->focusWidget(), p.barre);
        EXPECT_NE(p.texte->palette().color(QPalette::Base), selection);
        p.dialogue->hide();
    }
}

// A dialog opens centred on the screen, at the same place the first time
// as at every later time.
TEST_F(MainWindow, DialogsOpenCentredEveryTime) {
    Start();
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    for (QDialog* d :
         std::initializer_list<QDialog*>{fiches_->frmCfg.get(), fiches_->frmPos.get(), fiches_->frmAna.get()}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        const QRect premiere = d->geometry();
        d->hide();
        d->show();
        EXPECT_EQ(d->geometry(), premiere);
        // Halving odd sizes can shift the centre by a pixel in each direction, so a total distance
        // of 2 is allowed.
        EXPECT_LE((d->geometry().center() - ecran.center()).manhattanLength(), 2);
        d->hide();
    }
}

// The desktop's boxes open above the window that asked for them, owned by
// it: the print page that stays on top, a modal dialog. Every form is owned
// by the main window.
TEST(PlatformBoxes, OpenAboveTheWindowThatAsked) {
    TempFolder folder;
    // Real message boxes here, not the scripted ones, because their owner and their state are what
    // is tested.
    PlatformMessages boites;
    Velk velk(folder.Executable(), boites);
    Fiches fiches(velk);
    TfrmOth& oth = *fiches.frmOth;
    boites.SetParent(&oth);
    oth.show();
    for (QWidget* w : std::initializer_list<QWidget*>{fiches.frmImp.get(), fiches.frmCfg.get(), fiches.frmSta.get(),
                                                      fiches.frmEvl.get(), fiches.frmLoad.get(), fiches.frmRun.get()}) {
        // A form is both a child of the main window and a window in its own right, so it stays
        // above its owner but has its own frame.
        EXPECT_EQ(w->parentWidget(), &oth) << w->objectName().toStdString();
        EXPECT_TRUE(w->isWindow()) << w->objectName().toStdString();
    }

    struct Vue {
        QWidget* proprietaire = nullptr;
        bool active = false;
    };
    std::vector<Vue> vues;
    // Closes the box that is up, as Escape does, and notes its owner.
    std::function<void()> ferme = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(0, &oth, ferme);
            return;
        }
        // Owner and state are read before the box is closed, because the box may be gone
        // afterwards.
        vues.push_back({box->parentWidget(), box->isEnabled()});
        box->reject();
    };

    QTimer::singleShot(0, &oth, ferme);
    Commande(oth, "mnuImprime");
    TfrmImp& imp = *fiches.frmImp;
    ASSERT_EQ(vues.size(), 1u);
    EXPECT_EQ(vues[0].proprietaire, &imp) << "the confirmation opens above the print page";
    EXPECT_TRUE(vues[0].active) << "the page takes no input, its box does";
    EXPECT_TRUE(imp.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Escape counts as a refusal, so the page was closed without printing.
    EXPECT_FALSE(imp.isVisible());

    TfrmCfg& cfg = *fiches.frmCfg;
    QTimer::singleShot(0, &cfg, [&] {
        // Queued before the click, because the click opens a box and does not return until that
        // box is closed. The function then runs in the box's own event loop.
        QTimer::singleShot(0, &oth, ferme);
        cfg.c_Sauver->click();  // "Configuration enregistrée"
        cfg.reject();
    });
    Commande(oth, "mnuConfig");
    ASSERT_EQ(vues.size(), 2u);
    EXPECT_EQ(vues[1].proprietaire, &cfg);
}

// The boxes speak the program's language: their buttons carry its own
// texts, Qt's own texts follow the language chosen where Qt's translations
// are installed, and the title stands whole in the window's frame.
TEST(PlatformBoxes, ButtonsReadTheProgramsTextsAndTheTitleHasRoom) {
    TempFolder folder;
    PlatformMessages boites;
    Velk velk(folder.Executable(), boites);
    // Hands over the address of the program's texts, so that a change of language reaches the
    // boxes without another call.
    boites.SetTextes(&velk.strings);
    Fiches fiches(velk);
    TfrmOth& oth = *fiches.frmOth;
    boites.SetParent(&oth);
    oth.show();
    velk.settings.Jeu = false;
    // Qt's translation files may be missing on a machine, and the checks on Qt's own texts are
    // then left out.
    const bool traductionsQt = QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm");

    struct Cas {
        int langue;
        std::string ok, annuler;
        bool accepte;
    };
    for (const Cas& c :
         {Cas{LangueFrancais, "Ok", "Annuler", false}, Cas{LangueEspagnol, "Perfecto", "Abandonar", true},
          Cas{LangueAnglais, "Ok", "Escape", false}}) {
        SCOPED_TRACE(c.langue);
        // The first case is the language the program starts in, so it needs no change. For the
        // others the number of the language is also its row in the list.
        if (c.langue != velk.settings.Langue) {
            QTimer::singleShot(0, &oth, [&] {
                TfrmCfg& cfg = *fiches.frmCfg;
                cfg.cb_Langue->setCurrentIndex(c.langue);
                QTest::mouseClick(cfg.c_Ok, Qt::LeftButton);
            });
            Commande(oth, "mnuConfig");
        }
        // The box must have a game to ask about, and a move on the board tells afterwards which
        // button was taken. The Spanish case accepts and empties the game, so the next one plays
        // F5 again.
        if (velk.game.moveCount == 0) QTest::mouseClick(oth.pct_Oth, Qt::LeftButton, {}, Centre(56));
        ASSERT_EQ(velk.game.moveCount, 1);

        std::string ok, annuler, titre;
        int largeur = 0, largeurTitre = 0;
        QTimer::singleShot(0, &oth, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves the lambda only, and the box stays open for the modal
            // guard to close.
            ASSERT_NE(box, nullptr);
            QAbstractButton* accepter = nullptr;
            QAbstractButton* refuser = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                // The buttons are found by their role and not by their text, as the text is what
                // is being checked.
                if (box->buttonRole(b) == QMessageBox::AcceptRole) accepter = b;
                if (box->buttonRole(b) == QMessageBox::RejectRole) refuser = b;
            }
            ASSERT_TRUE(accepter && refuser);
            ok = DepuisQString(accepter->text());
            annuler = DepuisQString(refuser->text());
            titre = DepuisQString(box->windowTitle());
            // The title is measured in bold, the wider form that a window's frame may use.
            QFont gras = box->font();
            gras.setBold(true);
            largeurTitre = QFontMetrics(gras).horizontalAdvance(box->windowTitle());
            largeur = box->width();
            QTest::mouseClick(c.accepte ? accepter : refuser, Qt::LeftButton);
        });
        Commande(oth, "mnuNewGame");
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(annuler, c.annuler);
        EXPECT_EQ(titre, velk.strings.Titre);
        // The frame's icon and buttons take about a hundred pixels beside the title.
        EXPECT_GE(largeur, largeurTitre + 100);
        // Accepting starts a new game with no moves, and refusing keeps the one move.
        EXPECT_EQ(velk.game.moveCount, c.accepte ? 0 : 1) << "the button answers as its role says";
        if (traductionsQt) {
            const QString annulerQt = QCoreApplication::translate("QLineEdit", "&Undo");
            // An English text comes back unchanged from the translation, and any other language
            // must change it.
            EXPECT_EQ(annulerQt == "&Undo", c.langue == LangueAnglais) << annulerQt.toStdString();
        }
    }
}

// What a command did, seen from outside: the dialog it opened, the boxes
// it showed, the game and the views.
struct Effet {
    // Compared as a pointer: the same dialog object, not just one of the same kind.
    const QWidget* dialogue = nullptr;
    bool statistiques = false;
    bool historique = false;
    std::vector<std::string> boites;
    std::vector<Square> coups;
    Board board{};
    int temps = 0;
    bool scores = false;
    // Compares all the members, so a field added to the struct takes part without further work.
    bool operator==(const Effet&) const = default;
};

// Text for the failure messages. The board is left out although it is compared, so two effects
// that differ only there read the same.
std::string Decrit(const Effet& e) {
    std::string t = e.dialogue ? DepuisQString(e.dialogue->objectName()) : "no dialog";
    if (e.statistiques) t += ", statistics";
    if (e.historique) t += ", transcript";
    for (const std::string& b : e.boites) t += ", box " + b;
    t += ", moves " + TexteSuite(e.coups) + ", " + std::to_string(e.temps) + " s";
    if (e.scores) t += ", scores";
    return t;
}

// Every toolbar button does what its menu item does, and every command of
// the toolbar does something of its own: a button or an item wired to
// another command's handler fails here.
TEST_F(MainWindow, EveryToolbarButtonDoesWhatItsMenuItemDoes) {
    ArchiveWriter archive(folder);
    archive.Tournois({"Paris"});
    archive.Joueurs({"Alice", "Bob"});
    archive.Annee(2000, {{"F5D6C3D3C4", 0, 0, 1}, {"F5F6E6F4", 0, 1, 0}});
    Start();
    ASSERT_EQ(ChargeParties({V().files, V().store, V().players, V().tournaments}, V().selection, G(), {}), 2);
    // A game with a move to go forward to (not the book's answer), the
    // clock of the whole game.
    Joue({56, 64, 33, 46});
    // The four moves become the reference and the last is taken back. Forward thus has F4 to
    // replay, while back still has three moves to work on.
    G().HistoFixe();
    Commande(*oth, "mnuArriere");
    V().settings.TypNiv = 1;
    // Well inside its bounds, so that adding and removing a minute both show, as 660 and 540.
    G().tempsRestant = 600;
    // A full copy of the game, put back before each command so that none sees the traces of
    // another.
    const CurrentGame depart = G();
    // The computer answers at once, so that its turn ends inside the command.
    ScriptedSearch search;
    V().analysis.cherche = search.Searcher();
    // The scores on the board have their own search, replaced by one that returns an empty result
    // at once.
    V().scores.cherche = [](const velk::engine::SearchRequest&) { return velk::engine::SearchResult{}; };

    // Runs one command from a fixed state and records what changed. All that a command can leave
    // behind is reset first: scores, game, statistics window and messages.
    const auto effet = [&](const std::function<void()>& commande) {
        V().montreScores = false;
        oth->Menu(MenuItem::mnuScores)->setChecked(false);
        G() = depart;
        G().PartRestore();
        oth->ToutAffiche();
        fiches_->frmSta->hide();
        messages.shown.clear();
        // Questions are refused, so that quitting, printing and starting anew show their box and
        // go no further.
        messages.answers = {false, false};
        Effet e;
        // Cancel whatever modal box the command opened.
        QTimer::singleShot(0, oth, [&e] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                e.dialogue = d;
                d->reject();
            }
        });
        commande();
        // Takes in the computer's move, and also lets the queued timer run out when the command
        // opened no dialog.
        AttendOrdi();
        e.statistiques = fiches_->frmSta->isVisible();
        e.historique = oth->Historique();
        for (const auto& m : messages.shown) e.boites.push_back(m.kind + " " + m.text);
        // Moves are numbered from 1 in the array, so entry 0 is passed over and moveCount entries
        // are copied.
        e.coups.assign(G().moves.begin() + 1, G().moves.begin() + 1 + G().moveCount);
        e.board = G().board;
        e.temps = G().tempsRestant;
        e.scores = V().montreScores;
        return e;
    };

    struct Cas {
        const char* bouton;
        const char* menu;
        const QWidget* dialogue;  // the dialog it opens, if any
    };
    const Cas cases[] = {
        {"sp_Quit", "mnuQuitVelk", nullptr},
        {"sp_New", "mnuNewGame", nullptr},
        {"sp_Read", "mnuReadGame", fiches_->frmGet.get()},
        {"sp_Save", "mnuSaveGame", fiches_->frmStk.get()},
        {"sp_Imp", "mnuImprime", nullptr},
        {"sp_Undo", "mnuArriere", nullptr},
        {"sp_Redo", "mnuAvance", nullptr},
        {"sp_Histoire", "mnuHistoire", nullptr},
        {"sp_Echange", "mnuEchange", nullptr},
        {"sp_Vue", "mnuVueAnal", fiches_->frmAna.get()},
        {"sp_Add", "mnuAjouteMn", nullptr},
        {"sp_Sub", "mnuEnleveMn", nullptr},
        {"sp_a1h8", "mnuAxeA1H8", nullptr},
        {"sp_a8h1", "mnuAxeA8H1", nullptr},
        {"sp_Centre", "mnuAxeCentre", nullptr},
        {"sp_Posit", "mnuPosition", fiches_->frmPos.get()},
        {"sp_Diag", "mnuDiagram", fiches_->frmDgr.get()},
        {"sp_Eval", "mnuEvalue", fiches_->frmEvl.get()},
        {"sp_Scores", "mnuScores", nullptr},
        {"sp_Joueurs", "mnuJoueurs", fiches_->frmJou.get()},
        {"sp_Load", "mnuCharge", fiches_->frmLoad.get()},
        {"sp_Stat", "mnuStatistik", nullptr},
        {"sp_List", "mnuListPart", fiches_->frmList.get()},
        {"sp_Exp", "mnuExport", fiches_->frmExp.get()},
    };
    // The first entry is a command that does nothing. A real command with no visible effect would
    // equal it and fail, and so would one that repeats an earlier command.
    std::vector<std::pair<std::string, Effet>> vus = {{"nothing", effet([] {})}};
    for (const Cas& c : cases) {
        SCOPED_TRACE(c.bouton);
        const Effet parMenu = effet([&] { Commande(*oth, c.menu); });
        const Effet parBouton = effet([&] { CliqueBouton(*oth, c.bouton); });
        EXPECT_TRUE(parBouton == parMenu) << "button: " << Decrit(parBouton) << "\nmenu: " << Decrit(parMenu);
        EXPECT_EQ(parMenu.dialogue, c.dialogue) << Decrit(parMenu);
        // Only the menu's effect is compared with the earlier ones, as the button's has just been
        // found equal to it.
        for (const auto& [autre, e] : vus) EXPECT_FALSE(e == parMenu) << c.menu << " does what " << autre << " does";
        vus.emplace_back(c.menu, parMenu);
    }
    const auto boutons =
        std::ranges::count_if(TfrmOth::Commandes(), [](const auto& c) { return c.bouton.nom != nullptr; });
    // The list holds the empty command besides the cases, hence the 1. A button added to the
    // toolbar without a case here fails this check.
    EXPECT_EQ(vus.size(), static_cast<std::size_t>(boutons) + 1) << "every toolbar button";
}

// A modal dialog that the test leaves open fails the test, named, once it
// has stayed up its delay, and is closed so that the test goes on.
void LaisseUneBoiteOuverte() {
    // The guard reads this variable as its clock, so that the five seconds pass without waiting.
    std::chrono::steady_clock::time_point maintenant;
    GardeModale garde(std::chrono::seconds(5), [&maintenant] { return maintenant; });
    QDialog oubliee;
    oubliee.setObjectName("frmOubliee");
    oubliee.setWindowTitle("Oubli");
    oubliee.setModal(true);
    oubliee.show();
    // The first look finds the dialog and starts its delay. The two later looks come 4.9 and 5.1
    // seconds after it, one on either side of the limit.
    garde.Surveille();
    maintenant += std::chrono::milliseconds(4900);
    garde.Surveille();
    EXPECT_TRUE(oubliee.isVisible()) << "the test's own handler has its time to close it";
    maintenant += std::chrono::milliseconds(200);
    garde.Surveille();
    EXPECT_FALSE(oubliee.isVisible());
    EXPECT_EQ(oubliee.result(), QDialog::Rejected);
}

TEST(ModalGuard, ADialogLeftOpenFailsTheTestAndCloses) {
    // Passes only if the function reports a failure whose message holds this text, so the guard
    // has to give the object's name, its class and its title.
    EXPECT_NONFATAL_FAILURE(LaisseUneBoiteOuverte(), "frmOubliee (QDialog, \"Oubli\")");
}

TEST(ProgressWindow, FiveStepsFillTheBar) {
    TfrmRun run;
    run.show();
    run.FormShow();
    const QImage& im = run.pct_Run->image;
    // The bar is five steps of 45 pixels, 225 in all.
    ASSERT_EQ(im.size(), QSize(225, 25));
    EXPECT_EQ(im.pixelColor(100, 12), kBlancPur);
    EXPECT_EQ(im.pixelColor(0, 0), kNoirPur);
    const QColor cyan(0, 255, 255);
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        run.EtapeSuiv();
        const int w = step * 45;
        // After a step the filled part is w = step * 45 pixels wide. Its last column, w - 1, is
        // the black outline, so the colour is read one pixel before that: at 43 for the first
        // step.
        EXPECT_EQ(im.pixelColor(w - 2, 12), cyan);
        EXPECT_EQ(im.pixelColor(w - 1, 12), kNoirPur) << "the bar's outline";
        // After the fifth step w + 2 would be 227, beyond the picture's 225 pixels.
        if (step < 5) {
            EXPECT_EQ(im.pixelColor(w + 2, 12), kBlancPur);
        }
        EXPECT_EQ(DepuisQString(run.l_Pct->text()), std::to_string(20 * step) + " %");
    }
    EXPECT_EQ(im.pixelColor(1, 1), cyan);
    EXPECT_EQ(im.pixelColor(223, 23), cyan);
    // Showing it again starts an empty bar.
    run.FormShow();
    EXPECT_EQ(run.Etape(), 0);
    EXPECT_EQ(im.pixelColor(100, 12), kBlancPur);
}

TEST(ProgressWindow, TimerTicksGoToTheFirstUserThatTakesThem) {
    TfrmRun run;
    std::vector<std::string> vus;
    bool animation = false;
    // The three users of the one timer are asked in a fixed order. The first two answer whether
    // they took the tick, and a true stops it there; the main window comes last and has no answer
    // to give.
    run.animationTick = [&] {
        vus.push_back("cpw");
        return animation;
    };
    run.evaluationTick = [&] {
        vus.push_back("evl");
        return false;
    };
    run.mainClockTick = [&] { vus.push_back("oth"); };
    run.tim_RunTimer();
    EXPECT_EQ(vus, (std::vector<std::string>{"cpw", "evl", "oth"}));
    vus.clear();
    // Captured by reference above, so this changes what the first user answers at the next tick.
    animation = true;
    run.tim_RunTimer();
    EXPECT_EQ(vus, (std::vector<std::string>{"cpw"}));

    EXPECT_EQ(run.tim_Run.timerType(), Qt::PreciseTimer) << "never early: a tick 999 ms on would count nothing";
    run.DebTimer(100);
    EXPECT_TRUE(run.TimerActif());
    run.DebTimer(1000);
    EXPECT_EQ(run.tim_Run.interval(), 1000) << "a second start changes the interval";
    run.FinTimer();
    EXPECT_FALSE(run.TimerActif());
}

}  // namespace

// Tab goes through the toolbar's buttons from left to right.
TEST_F(MainWindow, TabGoesThroughTheToolbarFromLeftToRight) {
    ArchiveWriter archive(folder);
    archive.Tournois({"Paris"});
    archive.Joueurs({"Alice", "Bob"});
    // A clock for the whole game, which enables the two minute buttons. The archive does the same
    // for the database buttons, and Tab would pass over any button left disabled.
    folder.Write("velk.INI", "[CONFIG]\r\nTypNiv=1\r\n");
    Start();
    const QList<QToolButton*> boutons = oth->pnl_Bouton->findChildren<QToolButton*>();
    std::vector<QToolButton*> attendus(boutons.begin(), boutons.end());
    // The expected order comes from the places on the screen and not from the order in which the
    // buttons were made.
    std::ranges::sort(attendus, {}, [](const QToolButton* b) { return b->x(); });
    ASSERT_EQ(attendus.size(), 24u);
    for (const QToolButton* b : attendus) ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    oth->activateWindow();
    attendus.front()->setFocus(Qt::TabFocusReason);
    std::vector<std::string> vus, voulus;
    for (const QToolButton* b : attendus) voulus.push_back(b->objectName().toStdString());
    // Follows the focus from button to button and ends when it leaves the toolbar. The limit on
    // the count stops it if Tab goes round in a circle.
    for (QWidget* w = attendus.front(); w && w->parentWidget() == oth->pnl_Bouton && vus.size() < attendus.size();
         w = oth->focusWidget()) {
        vus.push_back(w->objectName().toStdString());
        QTest::keyClick(w, Qt::Key_Tab);
    }
    EXPECT_EQ(vus, voulus);
}

namespace {

// A folder of its own, named without its final "/" as a folder chooser names it.
std::string Dossier(const TempFolder& f) {
    // Path("") ends with "/", and that last character is taken off.
    std::string d = f.Path("");
    d.pop_back();
    return d;
}

}  // namespace

// The archive in a folder the user chooses: the settings keep it, the Base
// menu opens at once with the load dialog, whose games come from there, and
// the next start finds it again.
TEST_F(MainWindow, AFolderChosenForTheArchiveOpensTheBaseAtOnce) {
    TempFolder ailleurs;
    ArchiveWriter archive(ailleurs);
    archive.Tournois({"Paris"});
    archive.Joueurs({"Alice", "Bob"});
    archive.Annee(2000, {{"F5D6C3D3C4", 0, 0, 1}, {"F5F6E6F4", 0, 1, 0}});
    Start();
    // The program's own folder has no archive, so what opens the menu later can only be the folder
    // chosen.
    ASSERT_FALSE(oth->Menu(MenuItem::mnuBase)->isEnabled());

    // The answer that the scripted folder chooser will give.
    messages.dossiers = {Dossier(ailleurs)};
    QDialog* ouvert = nullptr;
    QTimer::singleShot(0, oth, [&] {
        ouvert = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Ok is pressed only if the dialog that came up is the load dialog; the check after the
        // command reports any other.
        if (ouvert == fiches_->frmLoad.get()) QTest::mouseClick(fiches_->frmLoad->c_Ok, Qt::LeftButton);
    });
    Commande(*oth, "mnuDossierBase");
    QCoreApplication::processEvents();

    EXPECT_EQ(ouvert, fiches_->frmLoad.get());
    EXPECT_EQ(DepuisQString(fiches_->frmLoad->windowTitle()), "Charger les Parties");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, "folder");
    EXPECT_EQ(messages.shown[0].text, "Dossier de la Base");
    EXPECT_EQ(messages.departs, std::vector<std::string>{folder.Path("")}) << "opened where the archive was looked for";
    // The first box was the chooser and the second is the count of the load, which shows that the
    // games were read from the new folder.
    EXPECT_EQ(messages.shown[1].text, "Parties: 2") << "the games of the folder chosen";
    EXPECT_EQ(V().store.Count(), 2);
    EXPECT_TRUE(oth->Menu(MenuItem::mnuBase)->isEnabled());
    EXPECT_TRUE(oth->Bouton("sp_Stat")->isEnabled());
    EXPECT_EQ(DepuisQString(oth->Menu(MenuItem::mnuBase)->toolTip()), "Archive : " + Dossier(ailleurs) + "/");
    // The settings keep the folder as the chooser named it, while the tooltip just above adds the
    // closing "/".
    EXPECT_EQ(IniFile(folder.Path("velk.INI")).ReadString("BASE", "Dossier", ""), Dossier(ailleurs));

    // A second run on the same program folder has only the settings file to tell it where the
    // archive is.
    oth->close();
    TearDown();
    Start();
    EXPECT_EQ(V().players.Count(), 2);
    EXPECT_TRUE(oth->Menu(MenuItem::mnuBase)->isEnabled());
}

// A folder without the two names files is refused, naming what it lacks, and
// so is any folder while the settings file cannot be rewritten; a chooser
// cancelled does nothing. Each time the archive in use, its loaded games and
// the settings file stay as they were.
TEST_F(MainWindow, AFolderForTheArchiveIsRefusedWhenItLacksANamesFile) {
    ArchiveWriter ici(folder);
    ici.Tournois({"Rome"});
    ici.Joueurs({"Carla"});
    ici.Annee(2001, {{"F5D6", 0, 0, 0}});
    const std::string reglages = "[CONFIG]\r\nBip=0\r\n";
    folder.Write("velk.INI", reglages);
    Start();
    // One game is loaded from the archive in use, so that the checks can tell whether a refusal
    // has touched the store.
    ASSERT_EQ(ChargeParties({V().files, V().store, V().players, V().tournaments}, V().selection, G(), {}), 1);
    ASSERT_TRUE(oth->Menu(MenuItem::mnuBase)->isEnabled());

    TempFolder joueursSeuls, tournoisSeuls, vide, complet;
    ArchiveWriter(joueursSeuls).Joueurs({"Alice"});
    ArchiveWriter(tournoisSeuls).Tournois({"Paris"});
    ArchiveWriter(complet).Tournois({"Paris"});
    ArchiveWriter(complet).Joueurs({"Alice"});
    // A names file that names no one is as good as none.
    ArchiveWriter(vide).Tournois({"Paris"}, 0);
    // The length is given because the text holds a byte 0: 10 and 7 characters for the two lines,
    // then the byte and the line end, 20 in all.
    const std::string illisible = std::string("[CONFIG]\r\nBip=0\r\n\0\r\n", 20);
    const struct {
        const char* quoi;
        std::optional<std::string> choisi;
        std::string reglages;
        std::string boite;
    } cases[] = {
        {"cancelled", std::nullopt, reglages, ""},
        {"players only", Dossier(joueursSeuls), reglages,
         "info Pas d'archive dans " + Dossier(joueursSeuls) + "/ ; il y manque le fichier des tournois velk.TRN."},
        {"tournaments only", Dossier(tournoisSeuls), reglages,
         "info Pas d'archive dans " + Dossier(tournoisSeuls) + "/ ; il y manque le fichier des joueurs velk.JOU."},
        {"no names", Dossier(vide), reglages,
         "info Pas d'archive dans " + Dossier(vide) +
             "/ ; il y manque le fichier des tournois velk.TRN et le fichier des joueurs velk.JOU."},
        {"settings not rewritable", Dossier(complet), illisible,
         "error Le fichier n'est pas un texte de lignes (un octet 0 ou un CR seul) et ne sera pas r\xE9\xE9"
         "crit : " +
             folder.Path("velk.INI")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quoi);
        // Each case puts its own settings file in place while the program runs, and the same bytes
        // must be there after the command.
        folder.Write("velk.INI", c.reglages);
        messages.shown.clear();
        messages.dossiers.clear();
        // With no folder in the script the chooser counts as cancelled, and its own box is then
        // the only one expected.
        if (c.choisi) messages.dossiers.push_back(*c.choisi);
        Commande(*oth, "mnuDossierBase");
        std::vector<std::string> boites;
        for (const auto& m : messages.shown) boites.push_back(m.kind + " " + m.text);
        std::vector<std::string> attendues = {"folder Dossier de la Base"};
        if (!c.boite.empty()) attendues.push_back(c.boite);
        EXPECT_EQ(boites, attendues);
        EXPECT_EQ(folder.Read("velk.INI"), c.reglages);
        // Folder, game count and first player must all be the old ones, so a refused folder may
        // not be taken over even in part.
        EXPECT_EQ(V().files.DossierArchive(), folder.Path(""));
        EXPECT_EQ(V().store.Count(), 1);
        EXPECT_EQ(V().players.Name(0), "Carla");
        EXPECT_TRUE(fiches_->frmLoad->windowTitle().isEmpty()) << "no load dialog";
    }
}

// The Base menu's title, greyed or not, tells over it where the archive is
// looked for, and why the menu is greyed.
TEST_F(MainWindow, TheBaseMenusTooltipNamesTheFolderLookedIn) {
    // Sends the menu bar a tooltip event at the middle of the Base title and reads the text that
    // appears. It needs no mouse, and works the same when the menu is greyed.
    const auto bulle = [this] {
        QMenuBar* barre = oth->menuBar();
        const QPoint sur = barre->actionGeometry(oth->Menu(MenuItem::mnuBase)).center();
        QHelpEvent e(QEvent::ToolTip, sur, barre->mapToGlobal(sur));
        QApplication::sendEvent(barre, &e);
        return DepuisQString(QToolTip::text());
    };
    const std::string choix = "Pour en choisir un autre : Fichier > Dossier de la Base";
    Start();
    EXPECT_EQ(bulle(),
              "Archive cherch\xE9"
              "e dans " +
                  folder.Path("") +
                  " ; il y manque le fichier des tournois velk.TRN et le fichier des joueurs velk.JOU.\n" + choix);

    // A relative folder is taken from the program's folder, so the message names
    // folder.Path("archive/"). The line is written while the first run is still open, and the
    // close that follows must keep it when it adds the window places.
    folder.Write("velk.INI", "[BASE]\r\nDossier=archive\r\n");
    ArchiveWriter(folder).Tournois({"Paris"});
    ArchiveWriter(folder).Joueurs({"Alice"});
    oth->close();
    TearDown();
    Start();
    EXPECT_FALSE(oth->Menu(MenuItem::mnuBase)->isEnabled()) << "the names files beside the program are not looked at";
    EXPECT_EQ(bulle(),
              "Archive cherch\xE9"
              "e dans " +
                  folder.Path("archive/") +
                  " ; il y manque le fichier des tournois velk.TRN et le fichier des joueurs velk.JOU.\n" + choix);

    // Without the setting the next start looks beside the program again, where the names files
    // have been all along.
    folder.Write("velk.INI", "");
    oth->close();
    TearDown();
    Start();
    ASSERT_TRUE(oth->Menu(MenuItem::mnuBase)->isEnabled());
    EXPECT_EQ(bulle(), "Archive : " + folder.Path(""));
    // The archive is there but the game does not begin from the usual position, so the tooltip
    // gives that as the reason instead of a missing file.
    Position("OX......\n........\n........\n........\n........\n........\n........\n........", kNoir);
    EXPECT_EQ(bulle(), "Archive : " + folder.Path("") +
                           "\nLa Base ne suit que les parties jou\xE9"
                           "es depuis la position de d\xE9part.");
}

// Within a menu no two items share an accelerator, in any language, so that
// a letter always reaches its item. The Game menu's captions are the
// program's own as they have always been, clashes included.
TEST_F(MainWindow, AMenusAcceleratorsAreDistinctInEveryLanguage) {
    Start();
    for (const char* nom : {"mnuFichier", "mnuOutils", "mnuSymetrie"}) {
        const auto* menu = oth->findChild<QMenu*>(nom);
        ASSERT_NE(menu, nullptr) << nom;
        for (int langue = 0; langue < NbLangues; ++langue) {
            V().settings.Langue = static_cast<std::uint8_t>(langue);
            AppliqueLangue(V().settings, V().files, V().strings);
            oth->AppliqueTextes();
            std::vector<QChar> lettres;
            for (const QAction* a : menu->actions()) {
                if (a->isSeparator()) continue;
                const QString t = a->text();
                // The letter after "&" is the accelerator.
                const auto p = t.indexOf('&');
                if (p < 0) continue;  // an item without a letter clashes with none
                // A caption ending in "&" would have no letter to read at p + 1.
                ASSERT_LT(p + 1, t.size()) << t.toStdString();
                // Put in lower case, because two items on "F" and "f" answer to the same key.
                lettres.push_back(t[p + 1].toLower());
            }
            // adjacent_find compares neighbours only, so the letters have to be sorted for equal
            // ones to stand side by side.
            std::ranges::sort(lettres);
            EXPECT_EQ(std::ranges::adjacent_find(lettres), lettres.end()) << nom << ", language " << langue;
        }
    }
}

// Every key of the two command tables, each key once: a menu item's key
// triggers its action, and the menu shows it; a key without a menu item does
// its command, and that alone, in the main window, and in another window
// only when the table says so (F1 the help of the window it is pressed in;
// the paste key a game, while another window keeps its own paste).
TEST_F(MainWindow, EveryKeyOfTheCommandTablesDoesItsCommand) {
    std::string aide;
    ASSERT_TRUE(LitFichierAide(VELK_HELP_FILE, aide));
    folder.Write("velk.HLP", aide);
    Start();
    oth->activateWindow();
    // Qt gives shortcuts to the active window, so the keys would go nowhere before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(oth));
    V().scores.cherche = [](const velk::engine::SearchRequest&) { return velk::engine::SearchResult{}; };

    // Collects the keys of both tables, so a key used once in each is noticed as well as one used
    // twice in the same table.
    std::vector<QKeySequence> vues;
    const auto nouvelles = [&vues](const QList<QKeySequence>& touches) {
        for (const QKeySequence& k : touches) {
            EXPECT_EQ(std::ranges::count(vues, k), 0) << k.toString().toStdString() << " has two commands";
            vues.push_back(k);
        }
    };

    for (const TfrmOth::LigneCommande& c : TfrmOth::Commandes()) {
        QAction* a = oth->Menu(c.item);
        SCOPED_TRACE(a->objectName().toStdString());
        // One entry may stand for several key combinations, as a standard key such as paste can,
        // and each of them is tried.
        const QList<QKeySequence> touches = c.touche.Sequences();
        EXPECT_EQ(a->shortcuts(), touches);
        nouvelles(touches);
        for (const QKeySequence& k : touches) {
            int declenchee = 0;
            const auto lien = QObject::connect(a, &QAction::triggered, [&declenchee] { ++declenchee; });
            QTest::keySequence(oth, k);
            // Cut before declenchee goes out of scope, since the lambda refers to it.
            QObject::disconnect(lien);
            EXPECT_EQ(declenchee, 1) << k.toString().toStdString();
        }
    }

    TfrmHlp& hlp = *fiches_->frmHlp;
    QWidget* autre = fiches_->frmSta.get();
    QGuiApplication::clipboard()->setText("F5D6C3");
    // What each key without a menu item does, told apart by its effect, and
    // whether it does it in the other windows too.
    const struct {
        QKeySequence touche;
        std::function<bool()> fait;
        bool partout;
    } effets[] = {
        {QKeySequence(Qt::Key_F1), [&hlp] { return hlp.isVisible(); }, true},
        {QKeySequence(QKeySequence::Paste), [this] { return G().moveCount == 3; }, false},
    };
    for (const TfrmOth::LigneTouche& t : TfrmOth::Touches()) {
        const QList<QKeySequence> touches = t.touche.Sequences();
        ASSERT_FALSE(touches.isEmpty());
        SCOPED_TRACE(touches.front().toString().toStdString());
        nouvelles(touches);
        const auto e = std::ranges::find_if(effets, [&](const auto& f) { return touches.contains(f.touche); });
        // A key added to the table without an entry here stops the test, so that none goes
        // unchecked.
        ASSERT_NE(e, std::end(effets)) << "a key whose effect this test does not know";
        for (const QKeySequence& k : touches)
            for (QWidget* ou : {static_cast<QWidget*>(oth), autre}) {
                SCOPED_TRACE(k.toString().toStdString() + " in " + ou->objectName().toStdString());
                // Both effects are undone before each key: the help is hidden and the game
                // emptied, so what is seen afterwards comes from this key alone.
                hlp.hide();
                G().NouvPartie(V().settings.FixTot);
                oth->ToutAffiche();
                QTest::keySequence(ou, k);
                // All the effects are looked at, not just the expected one. Paste pressed in the
                // statistics window must give neither a game nor the help, while F1 there gives
                // the help and no game.
                for (const auto& f : effets) EXPECT_EQ(f.fait(), &f == &*e && (ou == oth || e->partout));
            }
    }
}
