// The game review window, reached from the main window's Tools menu as the
// user reaches it, with a scripted search in place of the engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Notation.h"
#include "core/Text1252.h"
#include "gui/main/u_Oth.h"
#include "shell/Aide.h"
#include "app/Fiches.h"
#include "shell/IniFile.h"
#include "gui/platform/PlatformForm.h"
#include "shell/RevueGraphe.h"
#include "application/Velk.h"
#include "gui/shell/u_Cfg.h"
#include "gui/shell/u_Hlp.h"
#include "gui/shell/u_Rev.h"
#include "support/Commands.h"
#include "support/ScriptedSearch.h"
#include "support/TestSupport.h"

using namespace velk;
namespace eng = velk::engine;

namespace {

// Ten moves of two characters each, so kPartie.substr(0, 2 * n) is the game after n moves: the
// tests compare 6 characters for move 3 and 16 for move 8.
const std::string kPartie = "F5D6C3D3C4F4F6F3E6E7";

// Answers `avant` searches as the scripted search does, then waits for the stop flag.
struct Recherche {
    // Declared before repond, whose initialiser calls script.Searcher(): members are initialised
    // in the order of their declaration.
    ScriptedSearch script;
    Analysis::Cherche repond = script.Searcher();
    std::atomic<int> appels{0};
    // The default, 1048576 answered calls, is meant never to be reached, so a review runs to its
    // end unless a test lowers it.
    std::atomic<int> avant{1 << 20};
    eng::SearchResult operator()(const eng::SearchRequest& q) {
        // The count is compared before it is incremented. With avant = 5, the calls that find 0 to
        // 4 are answered at once; the sixth finds 5, leaves appels at 6 and spins until its stop
        // flag is set. It then still returns an answer, which lets the tests see what the review
        // does with a result that comes after the stop.
        if (appels++ >= avant)
            while (!q.stop->load()) std::this_thread::yield();
        return repond(q);
    }
    // Returns once appels has passed avant, which is when a search has entered its wait. It spins
    // for good if the review needs no more than avant searches, so avant must be small for the
    // game pasted. It handles no events: a caller that looks at the window must run processEvents
    // afterwards.
    void AttendBloquee() const {
        while (appels <= avant) std::this_thread::yield();
    }
};

// A cell with no item reads as an empty string, just like an item with no text, so a row not yet
// reviewed can be tested without a null check.
std::string Texte(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* i = g->item(row, col);
    return i ? DepuisQString(i->text()) : std::string();
}

class Revues : public ::testing::Test {
public:
    // Called by each test rather than by SetUp, because some tests must first write velk.INI in
    // the folder, and others start the program several times.
    void Start() {
        velk_ = std::make_unique<Velk>(folder.Executable(), messages);
        fiches_ = std::make_unique<Fiches>(*velk_);
        oth = fiches_->frmOth.get();
        rev = fiches_->frmRev.get();
        oth->show();
        // Recherche holds atomics and cannot be copied, so the lambda passes the calls on to the
        // fixture's own instance. Tests can thus change avant and read appels while a review runs.
        V().revue.cherche = [this](const eng::SearchRequest& q) { return recherche(q); };
    }
    // The forms go first because they were built on *velk_. Loops call this by hand between two
    // runs and the framework calls it once more at the end, when resetting the empty pointers does
    // nothing. After it oth and rev dangle until the next Start.
    void TearDown() override {
        fiches_.reset();
        velk_.reset();
    }
    Velk& V() { return *velk_; }
    void Colle(const std::string& texte) {
        QGuiApplication::clipboard()->setText(VersQString(texte));
        QTest::keyClick(oth, Qt::Key_V, Qt::ControlModifier);
    }
    // The review ended by itself, its results shown as the event loop shows them.
    void Fin() {
        // The wait comes before the event loop: the other way round, results arriving during the
        // wait would not yet be on the window when the test reads it.
        V().revue.Attend();
        QCoreApplication::processEvents();
    }
    // Rows count from 0 and moves from 1, so row 2 is move 3. visualRect gives coordinates in the
    // viewport, hence the click is sent there and not to the table itself.
    void CliqueLigne(int row) {
        const QRect r = rev->grd_Rev->visualRect(rev->grd_Rev->model()->index(row, 2));
        QTest::mouseClick(rev->grd_Rev->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The moves are stored from index 1. A zero entry is written "--", which keeps two characters
    // for each entry, so the result compares directly with kPartie and its prefixes.
    std::string Coups() {
        std::string t;
        for (int k = 1; k <= V().game.moveCount; ++k) t += V().game.moves[k] ? TexteCase(V().game.moves[k]) : "--";
        return t;
    }

    TempFolder folder;
    ScriptedMessages messages;
    Recherche recherche;
    std::unique_ptr<Velk> velk_;
    std::unique_ptr<Fiches> fiches_;
    TfrmOth* oth = nullptr;
    TfrmRev* rev = nullptr;
};

TEST_F(Revues, TheCommandReviewsTheGameBesideTheMainWindowAndCopiesItAsAGame) {
    Start();
    // The game is still empty here, so the command must be out of reach; the paste that follows
    // makes it available.
    CommandeHorsDePortee(*oth, "mnuRevue");
    EXPECT_FALSE(rev->isVisible()) << "no move, no review";
    Colle(kPartie);
    ASSERT_EQ(V().game.moveCount, 10);

    Commande(*oth, "mnuRevue");
    EXPECT_TRUE(rev->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "not modal";
    EXPECT_EQ(DepuisQString(rev->windowTitle()), "Analyser la Partie");
    Fin();
    EXPECT_FALSE(V().revue.EnCours());
    EXPECT_EQ(rev->pgb_Revue->value(), 10);
    EXPECT_EQ(rev->pgb_Revue->maximum(), 10);
    ASSERT_EQ(rev->grd_Rev->rowCount(), 10);
    EXPECT_EQ(DepuisQString(rev->grd_Rev->horizontalHeaderItem(6)->text()), "Perte");
    // The scripted search's best move is the first legal square, worth +6: F5
    // is not (D3 comes first), and another move scores -6 from its reply.
    const std::vector<std::string> f5 = {"1", "Noir", "F5", "-6", "D3", "+6", "12 ?"};
    // The first move scores -6 where D3 would score +6, so its loss is 6 - (-6) = 12, which the
    // default thresholds mark "?".
    for (int col = 0; col < 7; ++col) EXPECT_EQ(Texte(rev->grd_Rev, 0, col), f5[col]) << col;
    // Counts the moves that cost nothing, for the sum checked below.
    int nuls = 0;
    for (int row = 0; row < 10; ++row) nuls += Texte(rev->grd_Rev, row, 6) == "0";
    const TotalRevue noir = TotalCouleur(V().revue.Coups(), kNoir, V().revue.seuils);
    EXPECT_EQ(noir.coups, 5);
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows:
    // the c of "cisions" would become part of it. The other split literals have the same reason.
    EXPECT_EQ(DepuisQString(rev->l_Noir->text()), "Noir : perte " + std::to_string(noir.perte) +
                                                      ", impr\xE9"
                                                      "cisions 0, erreurs " +
                                                      std::to_string(noir.erreurs));
    // With this search a move loses either 0 or enough to be a mistake, so the mistakes of both
    // colours and the rows at "0" add up to the ten moves.
    EXPECT_EQ(noir.erreurs + TotalCouleur(V().revue.Coups(), kBlanc, V().revue.seuils).erreurs + nuls, 10);
    // The graph marks the mistake of the first move.
    const QPoint p = PointGraphe(rev->pct_Graphe->image.size(), V().revue.Coups(), 1);
    EXPECT_EQ(rev->pct_Graphe->image.pixelColor(p), kMarqueErreur);
    EXPECT_FALSE(rev->c_Arret->isEnabled());
    EXPECT_TRUE(rev->c_Analyser->isEnabled());

    // The copy pastes back as the same game.
    QTest::mouseClick(rev->c_Copier, Qt::LeftButton);
    const std::string copie = DepuisQString(QGuiApplication::clipboard()->text());
    // In the copied text the loss is negative and stands in brackets after the move, with the
    // better move and the mark.
    EXPECT_NE(copie.find("1. F5 (-12 D3 ?)"), std::string::npos) << copie;
    Commande(*oth, "mnuNewGame");
    // The key is sent directly because Colle would first replace the copied review in the
    // clipboard.
    QTest::keyClick(oth, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Coups(), kPartie);
    // The single message also shows that pasting the annotated text raised none.
    EXPECT_TRUE(messages.shown.size() == 1 && messages.shown[0].kind == "confirm") << "only the new game's question";

    // The same game again: the review shown is kept, with nothing to do.
    const int appels = recherche.appels;
    Commande(*oth, "mnuRevue");
    EXPECT_FALSE(V().revue.EnCours());
    EXPECT_EQ(recherche.appels, appels);
    EXPECT_EQ(rev->pgb_Revue->value(), 10);
}

// Each case stops a review halfway in a different way, then checks that the moves already scored
// stay on show and that nothing arrives later.
TEST_F(Revues, StopKeepsWhatIsDoneAndSoDoesEveryWayOfEndingTheReview) {
    const struct {
        const char* cas;
        std::function<void(Revues&)> fait;
        bool visible;
        int coups;  // moves on the board afterwards
    } cases[] = {
        {"Stop", [](Revues& t) { QTest::mouseClick(t.rev->c_Arret, Qt::LeftButton); }, true, 10},
        {"closing the window", [](Revues& t) { QTest::mouseClick(t.rev->c_Fermer, Qt::LeftButton); }, false, 10},
        {"Esc", [](Revues& t) { QTest::keyClick(t.rev, Qt::Key_Escape); }, false, 10},
        {"a new game", [](Revues& t) { Commande(*t.oth, "mnuNewGame"); }, true, 0},
        {"a move taken back", [](Revues& t) { CliqueBouton(*t.oth, "sp_Undo"); }, true, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cas);
        Start();
        Colle(kPartie);
        // recherche belongs to the fixture and outlives the restart in each turn, so its count
        // must go back to 0 before the command, or the calls of the last case would use up the
        // five answers.
        recherche.appels = 0;
        recherche.avant = 5;
        Commande(*oth, "mnuRevue");
        recherche.AttendBloquee();
        // The search thread is now blocked, so the results cannot change any more; this pass
        // brings those already found to the window.
        QCoreApplication::processEvents();
        ASSERT_TRUE(V().revue.EnCours());
        EXPECT_TRUE(rev->c_Arret->isEnabled());
        EXPECT_FALSE(rev->c_Analyser->isEnabled());
        // The exact number of moves that five answers complete is not fixed here. Whatever was
        // reached becomes the reference for the checks after the stop.
        const int faits = V().revue.Faits();
        EXPECT_GE(faits, 2);
        EXPECT_EQ(rev->pgb_Revue->value(), faits) << "results show as they come";
        // The review works backwards from the end of the game, so row 9 is filled while row 0 is
        // still blank.
        EXPECT_FALSE(Texte(rev->grd_Rev, 9, 6).empty()) << "the last move first";
        EXPECT_TRUE(Texte(rev->grd_Rev, 0, 6).empty());

        c.fait(*this);
        // Checked before any event is handled: the action itself must have ended the review by the
        // time it returns.
        EXPECT_FALSE(V().revue.EnCours());
        // The blocked search returned an answer when its stop flag was set; an unchanged count
        // shows that this answer is not taken as a reviewed move.
        EXPECT_EQ(V().revue.Faits(), faits);
        EXPECT_EQ(rev->isVisible(), c.visible);
        EXPECT_EQ(V().game.moveCount, c.coups);
        // Gives late notifications a chance to arrive, so that the checks below would catch one
        // that moved the progress bar.
        QCoreApplication::processEvents();
        EXPECT_EQ(rev->pgb_Revue->value(), faits);
        EXPECT_EQ(DepuisQString(rev->l_Etat->text()), "Revue interrompue");
        EXPECT_EQ(rev->c_Analyser->isEnabled(), c.coups > 0) << "a game with no move has nothing to review";
        // Needed before the next Start, which assigns velk_ first and would otherwise destroy the
        // old Velk while the old forms still refer to it.
        TearDown();
    }
}

TEST_F(Revues, ARowOrAPointOfTheGraphSetsTheBoardToThatMoveAndTheReviewGoesOn) {
    Start();
    Colle(kPartie);
    // Low enough to hold the review midway, so that the click on a row happens while it is
    // running.
    recherche.avant = 4;
    Commande(*oth, "mnuRevue");
    recherche.AttendBloquee();
    QCoreApplication::processEvents();
    CliqueLigne(2);
    EXPECT_EQ(V().game.moveCount, 3);
    EXPECT_EQ(Coups(), kPartie.substr(0, 6));
    EXPECT_EQ(DepuisQString(oth->lst_Cps->item(0)->text()), "03 - C3");
    EXPECT_TRUE(V().revue.EnCours()) << "its own navigation does not stop it";

    // Raised before the restart, since appels is already past 4 and each search of the new review
    // would block. The search now waiting is not released by this: it looks at its stop flag
    // alone, which c_Arret sets.
    recherche.avant = 1 << 20;
    QTest::mouseClick(rev->c_Arret, Qt::LeftButton);
    QTest::mouseClick(rev->c_Analyser, Qt::LeftButton);
    Fin();
    EXPECT_EQ(V().revue.Faits(), 10) << "the whole line again, though the board shows move 3";
    const QPoint huit = PointGraphe(rev->pct_Graphe->image.size(), V().revue.Coups(), 8);
    QTest::mouseClick(rev->pct_Graphe, Qt::LeftButton, {}, huit);
    // From move 3 to move 8: the graph also goes forward, to moves that the board no longer shows.
    EXPECT_EQ(V().game.moveCount, 8);
    EXPECT_EQ(Coups(), kPartie.substr(0, 16));
    CliqueLigne(9);
    EXPECT_EQ(Coups(), kPartie) << "forward along the line";
}

// A review of game A, game B pasted, the same ones in every case.
TEST_F(Revues, AReviewOfAnotherGameSaysSoAndNeitherARowNorTheGraphMovesTheBoard) {
    // Shares just its first move, F5, with kPartie, so neither game is the beginning of the other.
    const std::string kAutre = "F5F6E6F4E3C5";
    Start();
    V().settings.Jeu = false;  // the moves played here get no reply
    Colle(kPartie);
    Commande(*oth, "mnuRevue");
    Fin();
    EXPECT_FALSE(rev->l_Perimee->isVisible());
    // Copies taken before the paste: the points of the first review are still needed to read its
    // curve and to click on it once another game is on the board.
    const std::vector<CoupRevu> revus = V().revue.Coups();
    const QSize taille = rev->pct_Graphe->image.size();

    Colle(kAutre);
    ASSERT_EQ(Coups(), kAutre);
    EXPECT_TRUE(rev->l_Perimee->isVisible());
    EXPECT_EQ(DepuisQString(rev->l_Perimee->text()), V().strings.sRevuePerimee);
    EXPECT_NE(V().strings.sRevuePerimee.find("partie pr\xE9"), std::string::npos);
    // The notice must take its room above the table instead of covering the first rows.
    EXPECT_GE(rev->grd_Rev->geometry().top(), rev->l_Perimee->geometry().bottom()) << "the notice hides no row";
    ASSERT_EQ(rev->grd_Rev->rowCount(), 10) << "the old review stays readable";
    EXPECT_EQ(Texte(rev->grd_Rev, 0, 2), "F5");
    EXPECT_EQ(DepuisQString(rev->l_Noir->text())
                  .rfind("Noir, partie pr\xE9"
                         "c\xE9"
                         "dente : perte ",
                         0),
              0u)
        << DepuisQString(rev->l_Noir->text());
    EXPECT_EQ(DepuisQString(rev->l_Blanc->text()).rfind("Blanc, partie pr\xE9", 0), 0u);
    // The same point of move 1 would carry the mistake colour in a current review; in an outdated
    // one it has the colour of the faded curve.
    EXPECT_EQ(rev->pct_Graphe->image.pixelColor(PointGraphe(taille, revus, 1)), kCourbePerimee);

    // Neither a row nor the graph replaces the pasted game or its forward list.
    CliqueLigne(8);
    QTest::mouseClick(rev->pct_Graphe, Qt::LeftButton, {}, PointGraphe(taille, revus, 4));
    EXPECT_EQ(Coups(), kAutre);
    // The six moves of kAutre. Had a click replaced the line behind the board, the Redo steps
    // below would follow another game.
    EXPECT_EQ(V().game.referenceLength, 6);
    CliqueBouton(*oth, "sp_Undo");
    CliqueBouton(*oth, "sp_Undo");
    CliqueBouton(*oth, "sp_Redo");
    CliqueBouton(*oth, "sp_Redo");
    EXPECT_EQ(Coups(), kAutre) << "forward still replays the pasted game";
    EXPECT_TRUE(rev->l_Perimee->isVisible());

    // One click reviews the game on the board.
    const int appels = recherche.appels;
    QTest::mouseClick(rev->c_Analyser, Qt::LeftButton);
    Fin();
    // More searches than before prove that the click started a new review rather than showing the
    // old one again.
    EXPECT_GT(recherche.appels, appels);
    EXPECT_FALSE(rev->l_Perimee->isVisible());
    ASSERT_EQ(rev->grd_Rev->rowCount(), 6);
    EXPECT_EQ(Texte(rev->grd_Rev, 5, 2), "C5");
    EXPECT_EQ(DepuisQString(rev->l_Noir->text()).rfind("Noir : perte ", 0), 0u);
    EXPECT_EQ(rev->pct_Graphe->image.pixelColor(PointGraphe(taille, V().revue.Coups(), 1)), kMarqueErreur);

    // Taken back within the reviewed game, it still navigates.
    CliqueBouton(*oth, "sp_Undo");
    CliqueBouton(*oth, "sp_Undo");
    EXPECT_FALSE(rev->l_Perimee->isVisible());
    // Two moves back leaves four on the board; row 4 goes forward to move 5, ten characters, and
    // row 1 then goes back to move 2, four characters.
    CliqueLigne(4);
    EXPECT_EQ(Coups(), kAutre.substr(0, 10));
    CliqueLigne(1);
    EXPECT_EQ(Coups(), kAutre.substr(0, 4));
    // Another move played leaves it; taken back, the board is on it again.
    int autre = 0;
    for (int sq = 11; sq <= 88 && autre == 0; ++sq)
        if (sq != CaseDeTexte("E6") && V().game.CoupLegal(sq, V().game.CoulTrait())) autre = sq;
    ASSERT_NE(autre, 0);
    // Squares are numbered with the row in the tens and the column in the units, each 40 pixels
    // wide. Square 43 gives x = 40 * 2 + 20 = 100 and y = 40 * 3 + 20 = 140, its centre.
    QTest::mouseClick(oth->pct_Oth, Qt::LeftButton, {}, QPoint(40 * (autre % 10 - 1) + 20, 40 * (autre / 10 - 1) + 20));
    ASSERT_EQ(V().game.moveCount, 3);
    EXPECT_TRUE(rev->l_Perimee->isVisible());
    // Row 5 would lead to move 6 of the reviewed game. The board has left that game at move 3, so
    // the click must change neither the count nor the move just played.
    CliqueLigne(5);
    EXPECT_EQ(V().game.moveCount, 3);
    EXPECT_EQ(V().game.moves[3], autre);
    // Back to F5 F6, the beginning of the reviewed game, so the notice goes and the rows navigate
    // again.
    CliqueBouton(*oth, "sp_Undo");
    EXPECT_FALSE(rev->l_Perimee->isVisible());
    CliqueLigne(5);
    EXPECT_EQ(Coups(), kAutre) << "along the reviewed game";

    // A new game is no game to review: out of date, nothing to run.
    Commande(*oth, "mnuNewGame");
    EXPECT_TRUE(rev->l_Perimee->isVisible());
    EXPECT_FALSE(rev->c_Analyser->isEnabled());
}

// The thresholds read at start-up mark the table: a loss of 12 is an
// inaccuracy here, a mistake by default.
TEST_F(Revues, TheThresholdsOfTheSettingsFileMarkTheTableAndTheGraph) {
    // Written before Start because the thresholds are read at start-up. With 12 and 13, a loss of
    // 12 reaches the first, which counts from its own value, and stays below the second.
    folder.Write("velk.INI", "[REVUE]\r\nImprecision=12\r\nErreur=13\r\n");
    Start();
    Colle(kPartie);
    Commande(*oth, "mnuRevue");
    Fin();
    EXPECT_EQ(Texte(rev->grd_Rev, 0, 6), "12 ?!");
    const std::vector<CoupRevu> coups = V().revue.Coups();
    EXPECT_EQ(rev->pct_Graphe->image.pixelColor(PointGraphe(rev->pct_Graphe->image.size(), coups, 1)),
              kMarqueImprecision);
    // The thresholds are given here as numbers rather than read from V().revue.seuils, so the
    // label is checked against what the file says.
    const TotalRevue noir = TotalCouleur(coups, kNoir, SeuilsRevue{12, 13});
    EXPECT_GT(noir.imprecisions, 0);
    EXPECT_EQ(DepuisQString(rev->l_Noir->text()), "Noir : perte " + std::to_string(noir.perte) +
                                                      ", impr\xE9"
                                                      "cisions " +
                                                      std::to_string(noir.imprecisions) + ", erreurs 0");
}

// The offscreen screen has no room for both windows side by side: the
// review goes to the side with more room, level with the main window.
TEST_F(Revues, TheFirstOpeningGoesBesideTheMainWindowOnTheSideWithRoom) {
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool aGauche : {true, false}) {
        SCOPED_TRACE(aGauche);
        Start();
        // The width of the frame on each side, measured on the main window and then added to the
        // review's geometry, which leaves the frame out.
        const QMargins bord(oth->geometry().left() - oth->frameGeometry().left(),
                            oth->geometry().top() - oth->frameGeometry().top(),
                            oth->frameGeometry().right() - oth->geometry().right(),
                            oth->frameGeometry().bottom() - oth->geometry().bottom());
        // The main window against one edge of the screen, 30 pixels down.
        const int x = aGauche ? ecran.left() : ecran.right() - oth->frameGeometry().width() + 1;
        // QRect::right() is the last pixel inside, left + width - 1, hence the + 1 in x. On a
        // screen from 0 to 799, a frame 300 wide goes to 799 - 300 + 1 = 500 and ends at 799.
        oth->move(x, ecran.top() + 30);
        Colle(kPartie);
        Commande(*oth, "mnuRevue");
        const QRect cadre = rev->geometry().marginsAdded(bord);
        EXPECT_EQ(cadre.top(), oth->frameGeometry().top());
        if (aGauche) {
            EXPECT_EQ(cadre.right(), ecran.right()) << "on the right, on the screen";
        } else {
            EXPECT_EQ(cadre.left(), ecran.left()) << "on the left, on the screen";
        }
        // Moved by the user, it stays there when opened again.
        rev->hide();
        // A place that the automatic positioning would not choose, so finding it again shows that
        // the second opening left the window alone.
        rev->setGeometry(QRect(QPoint(40, 50), rev->size()));
        Commande(*oth, "mnuRevue");
        EXPECT_EQ(rev->geometry().topLeft(), QPoint(40, 50));
        Fin();
        TearDown();
    }
    // A run that never opened it writes no place, so that the next first opening goes beside too.
    folder.Write("velk.INI", "");
    Start();
    oth->close();
    // "none" is the default returned for a missing key. The check on PRIN shows that closing did
    // save the windows' places, so REVU is absent because it was left out, not because nothing was
    // written.
    EXPECT_EQ(IniFile(folder.Path("velk.INI")).ReadString("ECRANS", "REVU", "none"), "none");
    EXPECT_NE(IniFile(folder.Path("velk.INI")).ReadString("ECRANS", "PRIN", "none"), "none");
}

TEST_F(Revues, ThePlaceOfTheWindowIsKeptBetweenRuns) {
    folder.Write("velk.INI", "[ECRANS]\r\nREVU=0100020006400449\r\n");
    Start();
    // The stored place is applied from the start, before the window is first shown: the first two
    // groups of four digits, 0100 and 0200, are its left and top.
    EXPECT_EQ(rev->geometry().topLeft(), QPoint(100, 200));
    Colle(kPartie);
    Commande(*oth, "mnuRevue");
    EXPECT_EQ(rev->geometry().topLeft(), QPoint(100, 200)) << "the place stored wins";
    Fin();
    rev->setGeometry(QRect(QPoint(130, 90), rev->size()));
    // The expected text is made while the window still exists in its new place, then compared with
    // what closing writes.
    const std::string place = EcranTexte(QtPlacedWindow(rev));
    oth->close();
    EXPECT_EQ(IniFile(folder.Path("velk.INI")).ReadString("ECRANS", "REVU", ""), place);
    // Left 130 and top 90, each padded to four digits.
    EXPECT_EQ(place.substr(0, 8), "01300090");
}

TEST_F(Revues, TheWindowSpeaksThreeLanguagesAndF1OpensItsSection) {
    std::string aide;
    ASSERT_TRUE(LitFichierAide(VELK_HELP_FILE, aide));
    const struct {
        int langue;
        const char* titre;
        const char* analyser;
        const char* profondeur;
        const char* perte;
        const char* noir;
        const char* ancre;
    } cases[] = {
        {0, "Analyser la Partie", "&Analyser", "Normale", "Perte", "Noir : perte ", "fr1700"},
        {1, "Review Game", "&Review", "Normal", "Loss", "Black : loss ", "en1700"},
        {2, "Analizar la Partida", "&Analizar", "Normal", "P\xE9rdida", "Negro : p\xE9rdida ", "es1700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.langue);
        folder.Write("velk.INI", "[CONFIG]\r\nLangue=" + std::to_string(c.langue) + "\r\n");
        // The help text must be in the program's folder for F1 to have a section to open; it is
        // written before Start, as the settings are.
        folder.Write("velk.HLP", aide);
        Start();
        Colle(kPartie);
        Commande(*oth, "mnuRevue");
        Fin();
        EXPECT_EQ(DepuisQString(rev->windowTitle()), c.titre);
        EXPECT_EQ(DepuisQString(rev->c_Analyser->text()), c.analyser);
        EXPECT_EQ(DepuisQString(rev->cb_Prof->currentText()), c.profondeur);
        EXPECT_EQ(rev->cb_Prof->count(), 3);
        EXPECT_EQ(DepuisQString(rev->grd_Rev->horizontalHeaderItem(6)->text()), c.perte);
        EXPECT_EQ(DepuisQString(rev->l_Noir->text()).rfind(c.noir, 0), 0u) << DepuisQString(rev->l_Noir->text());
        // Every text and heading fits its column, and the columns fit the table.
        const QFontMetrics fm = rev->grd_Rev->fontMetrics();
        int total = 0;
        for (int col = 0; col < 7; ++col) {
            const int largeur = rev->grd_Rev->columnWidth(col);
            total += largeur;
            EXPECT_LT(fm.horizontalAdvance(rev->grd_Rev->horizontalHeaderItem(col)->text()), largeur) << col;
            for (int row = 0; row < rev->grd_Rev->rowCount(); ++row)
                EXPECT_LT(fm.horizontalAdvance(rev->grd_Rev->item(row, col)->text()) + 6, largeur)
                    << row << ", " << col;
            // The scripted game gives short scores and losses, so these two columns are also
            // measured with longer texts that a real game can produce.
            if (col != 3 && col != 6) continue;
            for (const char* t : {"=+64", "=-64", "64 ?!"}) EXPECT_LT(fm.horizontalAdvance(t) + 6, largeur) << col;
        }
        // A larger sum would bring a horizontal scroll bar and hide part of the row.
        EXPECT_LE(total, rev->grd_Rev->viewport()->width());
        // Sent to the table rather than to the window, as when the user has just clicked a row.
        // The anchor expected is the language's prefix followed by the same section number.
        QTest::keyClick(rev->grd_Rev, Qt::Key_F1);
        EXPECT_TRUE(fiches_->frmHlp->isVisible());
        EXPECT_EQ(fiches_->frmHlp->Ancre(), c.ancre);
        fiches_->frmHlp->hide();
        TearDown();
    }
}

// The configuration dialog changes the language: the open review and its
// help take it at once.
TEST_F(Revues, AnOpenReviewAndItsHelpTakeANewLanguageAtOnce) {
    std::string aide;
    ASSERT_TRUE(LitFichierAide(VELK_HELP_FILE, aide));
    folder.Write("velk.HLP", aide);
    Start();
    Colle(kPartie);
    Commande(*oth, "mnuRevue");
    Fin();
    QTest::keyClick(rev->grd_Rev, Qt::Key_F1);
    ASSERT_TRUE(fiches_->frmHlp->isVisible());
    EXPECT_EQ(fiches_->frmHlp->Ancre(), "fr1700");
    Colle("F5F6E6F4");  // the review now of an earlier game
    ASSERT_TRUE(rev->l_Perimee->isVisible());

    // Set before the command because the dialog keeps Commande from returning until it is closed.
    // The timer fires in the event loop that runs meanwhile, chooses the language and presses OK.
    QTimer::singleShot(0, oth, [this] {
        TfrmCfg& cfg = *fiches_->frmCfg;
        cfg.cb_Langue->setCurrentIndex(LangueAnglais);
        QTest::mouseClick(cfg.c_Ok, Qt::LeftButton);
    });
    Commande(*oth, "mnuConfig");
    ASSERT_TRUE(rev->isVisible());
    EXPECT_EQ(DepuisQString(rev->windowTitle()), "Review Game");
    EXPECT_EQ(DepuisQString(rev->c_Analyser->text()), "&Review");
    EXPECT_EQ(DepuisQString(rev->c_Copier->text()), "&Copy");
    EXPECT_EQ(DepuisQString(rev->c_Fermer->text()), "C&lose");
    EXPECT_EQ(DepuisQString(rev->cb_Prof->currentText()), "Normal");
    EXPECT_EQ(DepuisQString(rev->grd_Rev->horizontalHeaderItem(6)->text()), "Loss");
    // The cells already filled are translated too, not just the headings and buttons.
    EXPECT_EQ(Texte(rev->grd_Rev, 0, 1), "Black");
    // The label keeps its "earlier game" form through the change of language: the text is rebuilt
    // from the state of the review, not reset.
    EXPECT_EQ(DepuisQString(rev->l_Noir->text()).rfind("Black, earlier game : loss ", 0), 0u)
        << DepuisQString(rev->l_Noir->text());
    EXPECT_EQ(DepuisQString(rev->l_Perimee->text()),
              "This review is of an earlier game; Review scores the game on the board.");
    EXPECT_EQ(DepuisQString(rev->l_Exacte->text()), " exact");
    ASSERT_TRUE(fiches_->frmHlp->isVisible());
    // F1 is not pressed again: the open help moves by itself to the same section in the new
    // language.
    EXPECT_EQ(fiches_->frmHlp->Ancre(), "en1700");
    EXPECT_EQ(DepuisQString(fiches_->frmHlp->windowTitle()), "Velk for Windows - Help");
}

}  // namespace
