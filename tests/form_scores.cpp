// The scores of the legal moves on the main window's board: the command by
// its item, button and key, kept across a restart, in the three languages;
// the scores drawn over the board, never on another position, hidden while
// the computer thinks; and games pasted in GGF.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "app/Fiches.h"
#include "application/Velk.h"
#include "core/Board.h"
#include "core/Notation.h"
#include "core/Text1252.h"
#include "gui/main/ScoresCalque.h"
#include "gui/main/u_Oth.h"
#include "shell/Analysis.h"
#include "gui/platform/PlatformForm.h"
#include "support/Commands.h"
#include "support/ScriptedSearch.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

namespace eng = velk::engine;

QPoint Centre(int s) { return QPoint(40 * (s % 10 - 1) + 20, 40 * (s / 10 - 1) + 20); }

// A search for the scores that reports every legal move with the
// position's disc count as its score, then, unless `finit`, waits for its
// stop flag and reports once more, late.
struct RechercheScores {
    std::atomic<bool> finit{false};
    std::atomic<int> recherches{0};
    ScoresPlateau::Cherche Cherche() {
        return [this](const eng::SearchRequest& r) {
            ++recherches;
            Rapporte(r);
            if (finit) return eng::SearchResult{};
            while (!r.stop->load()) std::this_thread::yield();
            Rapporte(r);
            return eng::SearchResult{};
        };
    }
    static void Rapporte(const eng::SearchRequest& r) {
        eng::Progress p;
        p.depth = 7;
        p.percent = 81;
        const int disques = 64 - eng::countEmpties(r.position);
        for (eng::Bitboard m = eng::legalMoves(r.position); m; m &= m - 1)
            p.best.push_back({std::countr_zero(m), disques, false, {}});
        r.onProgress(p);
    }
};

int Disques(const Board& b) { return CompteCouleur(b, kNoir) + CompteCouleur(b, kBlanc); }

class ScoresBoard : public ::testing::Test {
protected:
    // The settings file given, or the one the last run left when `garde`.
    void Start(const std::string& ini = "", bool garde = false) {
        if (!garde) folder.Write("velk.INI", "[MOTEUR]\r\nProcesseurs=2\r\n" + ini);
        velk_ = std::make_unique<Velk>(folder.Executable(), messages);
        velk_->scores.tableMegabytes = 1;
        velk_->scores.reglage = {4, 0};
        fiches_ = std::make_unique<Fiches>(*velk_);
        oth = fiches_->frmOth.get();
        oth->show();
        oth->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(oth));
    }
    void TearDown() override {
        fiches_.reset();
        velk_.reset();
    }
    void Restart(const std::string& ini = "") {
        TearDown();
        Start(ini, ini.empty());
    }
    // The scores' search started and ended by itself, what it found shown.
    void AttendScores() {
        QCoreApplication::processEvents();
        V().scores.Attend();
        QCoreApplication::processEvents();
    }
    Velk& V() { return *velk_; }
    CurrentGame& G() { return velk_->game; }
    const ScoresCalque& Calque() const { return *oth->calque_Scores; }
    std::string Etat() const { return DepuisQString(oth->lbl_Scores->text()); }
    void Click(int s) { QTest::mouseClick(oth->pct_Oth, Qt::LeftButton, {}, Centre(s)); }
    // The scores of the position on the board drawn, from a search the test scripted.
    void AttendLeCalque() {
        const auto vu = [this] {
            return Calque().Montres().De(G().board, G().CoulTrait()) && !Calque().Montres().coups.empty();
        };
        while (!vu()) QCoreApplication::processEvents();
    }
    bool Coche() const { return oth->Menu(MenuItem::mnuScores)->isChecked(); }
    std::string Ini() const { return folder.Read("velk.INI"); }
    // Every legal square of the position on the board shows its score, and
    // no other square shows one.
    void MontreLaPosition() {
        const Colour c = G().CoulTrait();
        ASSERT_TRUE(Calque().Montres().De(G().board, c));
        int montres = 0;
        for (int s = 11; s <= 88; ++s) {
            if (!EstCase(s)) continue;
            const std::string t = Calque().TexteSur(static_cast<Square>(s));
            EXPECT_EQ(!t.empty(), G().CoupLegal(s, c)) << TexteCase(s);
            montres += !t.empty();
        }
        EXPECT_EQ(montres, G().NbCoupsLegaux(c));
    }

    TempFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<Velk> velk_;
    std::unique_ptr<Fiches> fiches_;
    TfrmOth* oth = nullptr;
};

TEST_F(ScoresBoard, TheCommandByItsItemButtonAndKeyIsKeptAcrossARestart) {
    Start();
    AttendScores();
    EXPECT_FALSE(Coche());
    EXPECT_TRUE(Calque().Montres().coups.empty());
    EXPECT_FALSE(oth->lbl_Scores->isVisible());
    EXPECT_FALSE(V().scores.Actif());

    Commande(*oth, "mnuScores");
    EXPECT_TRUE(Coche());
    EXPECT_TRUE(oth->Bouton("sp_Scores")->isChecked()) << "the button shows the state";
    EXPECT_NE(Ini().find("Montrer=1"), std::string::npos);
    AttendScores();
    MontreLaPosition();
    EXPECT_TRUE(oth->lbl_Scores->isVisible());
    EXPECT_EQ(Etat(), "Prof. 4 (81%)\nScores estim\xE9s");

    CliqueBouton(*oth, "sp_Scores");
    EXPECT_FALSE(Coche());
    EXPECT_NE(Ini().find("Montrer=0"), std::string::npos);
    EXPECT_TRUE(Calque().Montres().coups.empty());
    EXPECT_FALSE(oth->lbl_Scores->isVisible());
    EXPECT_FALSE(V().scores.Actif());
    EXPECT_EQ(V().scores.Etat().numero, 0u);

    QTest::keyClick(oth, Qt::Key_F2);
    EXPECT_TRUE(Coche());
    AttendScores();
    MontreLaPosition();

    Restart();
    EXPECT_TRUE(Coche());
    AttendScores();
    MontreLaPosition();
    QTest::keyClick(oth, Qt::Key_F2);
    Restart();
    EXPECT_FALSE(Coche());
}

TEST_F(ScoresBoard, TheCommandAndTheStatusLineInTheThreeLanguages) {
    const struct {
        int langue;
        const char* menu;
        const char* etat;
    } cas[] = {
        {0, "&Montrer les Scores", "Prof. 4 (81%)\nScores estim\xE9s"},
        {1, "S&how Scores", "Depth 4 (81%)\nEstimated scores"},
        {2, "&Mostrar las Puntuaciones", "Hondura 4 (81%)\nPuntuaciones estimadas"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.menu);
        Restart("[CONFIG]\r\nLangue=" + std::to_string(c.langue) + "\r\n[SCORES]\r\nMontrer=1\r\n");
        EXPECT_EQ(DepuisQString(oth->Menu(MenuItem::mnuScores)->text()), c.menu);
        EXPECT_EQ(DepuisQString(oth->Bouton("sp_Scores")->toolTip()), NettoieTitre(c.menu));
        AttendScores();
        EXPECT_EQ(Etat(), c.etat);
    }
}

// The scores are drawn over the board: the board's own picture, which the
// print and the copy take, stays what it was.
TEST_F(ScoresBoard, TheScoresShownAreTheSearchsAndTheBoardsPictureStaysAsItWas) {
    Start();
    Click(56);
    Click(64);
    const QImage sans = oth->pct_Oth->image.copy();
    const QImage vuSans = oth->pct_Oth->grab().toImage();
    Commande(*oth, "mnuScores");
    AttendScores();
    MontreLaPosition();
    const EtatScores e = V().scores.Etat();
    ASSERT_TRUE(e.fini);
    int meilleurs = 0;
    for (const ScoreCoup& c : e.coups) {
        EXPECT_EQ(Calque().TexteSur(c.coup), TexteScore(c.score, c.exact));
        EXPECT_EQ(Calque().Meilleur(c.coup), c.score == e.coups.front().score);
        meilleurs += Calque().Meilleur(c.coup);
    }
    EXPECT_GE(meilleurs, 1);
    EXPECT_EQ(oth->pct_Oth->image, sans);
    Commande(*oth, "mnuCopier");
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(sans.format()), sans);
    // On screen, a square with a score changes; one without stays.
    const QImage vu = oth->pct_Oth->grab().toImage();
    const Square s = e.coups.front().coup;
    const QRect cellule(40 * (s % 10 - 1) + 1, 40 * (s / 10 - 1) + 1, 39, 39);
    EXPECT_NE(vu.copy(cellule), vuSans.copy(cellule));
    EXPECT_EQ(vu.copy(1, 1, 39, 39), vuSans.copy(1, 1, 39, 39)) << "A1 holds no score";
}

TEST_F(ScoresBoard, AMoveDuringASearchTakesTheOldScoresAwayAtOnceAndShowsTheNewOnes) {
    Start("[SCORES]\r\nMontrer=1\r\n");
    RechercheScores recherche;
    V().scores.cherche = recherche.Cherche();
    V().settings.Jeu = false;
    Click(56);  // the search of the start position already ran on the engine
    AttendLeCalque();
    const Board a = G().board;
    EXPECT_EQ(Calque().Montres().coups.front().score, Disques(a));
    EXPECT_EQ(Etat(), "Prof. 7 (81%)...\nScores estim\xE9s");

    Click(64);
    // At once, before any report of the new search.
    EXPECT_TRUE(Calque().Montres().coups.empty());
    EXPECT_EQ(Etat(), "");
    EXPECT_EQ(oth->cb_Mobil->count(), G().NbCoupsLegaux(G().CoulTrait())) << "the move list is the new position's";
    const Board b = G().board;
    int tours = 0;
    while (Calque().Montres().coups.empty() && tours < 100000) {
        ++tours;
        QCoreApplication::processEvents();
        const EtatScores& vus = Calque().Montres();
        if (vus.coups.empty()) continue;
        EXPECT_TRUE(vus.De(b, G().CoulTrait()));
        for (const ScoreCoup& c : vus.coups) EXPECT_EQ(c.score, Disques(b)) << "a score of the old position";
    }
    MontreLaPosition();
    // Taking the move back: the first position again, searched again.
    const int avant = recherche.recherches;
    Commande(*oth, "mnuArriere");
    EXPECT_TRUE(Calque().Montres().coups.empty());
    AttendLeCalque();
    EXPECT_TRUE(Calque().Montres().De(a, kBlanc));
    EXPECT_EQ(recherche.recherches, avant + 1);
}

TEST_F(ScoresBoard, TheComputersTurnStopsAndHidesTheScoresWhichComeBackAfterItsMove) {
    Start("[SCORES]\r\nMontrer=1\r\n");
    RechercheScores recherche;
    V().scores.cherche = recherche.Cherche();
    ScriptedSearch ordi;
    ordi.waitForStop = true;
    V().analysis.cherche = ordi.Searcher();
    V().settings.Jeu = false;
    Click(56);
    Click(66);  // F5 F6: no book answer for black
    V().settings.Jeu = true;
    AttendLeCalque();

    Commande(*oth, "mnuEchange");  // the computer plays black
    ASSERT_TRUE(V().turn.Pense());
    ordi.WaitUntilThinking();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Calque().Montres().coups.empty());
    EXPECT_FALSE(oth->lbl_Scores->isVisible());
    EXPECT_FALSE(V().scores.Actif());
    V().scores.Attend();  // no search of the scores runs beside the computer's
    EXPECT_EQ(V().scores.Etat().numero, 0u);

    QTest::mouseClick(oth->c_FctVar, Qt::LeftButton);  // "Arret": the computer plays
    V().analysis.Attend();
    QCoreApplication::processEvents();
    ASSERT_FALSE(V().turn.Pense());
    ASSERT_EQ(G().moveCount, 3);
    AttendLeCalque();
    MontreLaPosition();
    EXPECT_TRUE(oth->lbl_Scores->isVisible());
}

// Closing the window stops the scores' engine deep in a search.
TEST_F(ScoresBoard, ClosingStopsASearchOfTheEngine) {
    Start("[SCORES]\r\nMontrer=1\r\n");
    V().scores.reglage = {60, 0};
    QGuiApplication::clipboard()->setText("F5D6C5F4E3C6F3G6E6F6D7B5E7C3D3C7B3E2B4G5G4C4F7A4F2D2");
    QTest::keyClick(oth, Qt::Key_V, Qt::ControlModifier);
    while (V().scores.Etat().profondeur < 6) QCoreApplication::processEvents();
    EXPECT_TRUE(V().scores.Actif());
    oth->close();
    EXPECT_FALSE(V().scores.Actif());
    V().scores.Attend();
}

TEST_F(ScoresBoard, AGgfGamePastedIsItsTranscriptsGameAndABadOneChangesNothing) {
    Start();
    V().settings.Jeu = true;                                // a pasted game is entered, not answered
    const std::string transcript = "D3C3E6D2D1E1B2C1A3A1";  // black passes after C1
    QGuiApplication::clipboard()->setText(VersQString(transcript));
    QTest::keyClick(oth, Qt::Key_V, Qt::ControlModifier);
    const auto parTranscript = G().moves;
    ASSERT_EQ(G().moveCount, 11);
    Commande(*oth, "mnuNewGame");
    messages.shown.clear();

    QGuiApplication::clipboard()->setText(
        "(;GM[Othello]PC[Server]PB[a]PW[b]TY[8]BO[8 -------- -------- -------- ---O*--- ---*O--- -------- -------- "
        "-------- *]B[d3]W[c3]B[e6]W[d2]B[d1]W[e1]B[b2]W[c1]B[PA]W[a3]B[a1];)");
    QTest::keyClick(oth, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(G().moves, parTranscript);
    EXPECT_EQ(G().moveCount, 11);
    EXPECT_TRUE(G().standardStart);
    EXPECT_TRUE(oth->Menu(MenuItem::mnuAvance)->isEnabled());

    const auto avant = G().moves;
    const Board plateau = G().board;
    const struct {
        const char* texte;
        std::string message;
    } refus[] = {{"(;GM[Othello]B[F5]W[D6]B[A1];)", "Coup ill\xE9gal : 3. A1"},
                 {"(;GM[Othello]B[F5]W[Bonjour];)", "Pas une partie : 2. Bonjour"},
                 {"(;GM[Othello]B[F5]W[D6]", "Pas une partie"}};
    for (const auto& r : refus) {
        SCOPED_TRACE(r.texte);
        messages.shown.clear();
        QGuiApplication::clipboard()->setText(r.texte);
        QTest::keyClick(oth, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(G().moves, avant);
        EXPECT_EQ(G().board, plateau);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, "info");
        EXPECT_EQ(messages.shown[0].text, r.message);
    }
}

}  // namespace
