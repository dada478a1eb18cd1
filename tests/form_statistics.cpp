// The statistics window beside the main window: opened from the Base menu,
// following the moves of the board, and playing its own selected move.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "core/Text1252.h"
#include "gui/database/u_Load.h"
#include "gui/database/u_Sta.h"
#include "gui/platform/PlatformForm.h"
#include "gui/shell/u_Cfg.h"
#include "gui/main/u_Oth.h"
#include "app/Fiches.h"
#include "application/Velk.h"
#include "support/ArchiveWriter.h"
#include "support/Commands.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// Black to move and no move for black: white has C5 and E7.
constexpr const char* kAvantPasse = "F5F6D3G5H5H4F7H6";

class StatisticsForm : public ::testing::Test {
protected:
    // Writes the archive, starts the program on it and loads the year.
    void Demarre(const std::vector<ArchiveGame>& games) {
        ArchiveWriter w(folder);
        w.Tournois({"Diverses parties", "Open de Paris"});
        w.Joueurs({"???", "Martin Jean", "Petit Anne"});
        w.Annee(2000, games);
        velk = std::make_unique<Velk>(folder.Executable(), messages);
        fiches = std::make_unique<Fiches>(*velk);
        fiches->frmOth->show();  // runs the start-up
        velk->settings.Jeu = false;
        // Through the load dialog, as the Base menu opens it: Ok with every tournament.
        TfrmLoad& load = *fiches->frmLoad;
        QTimer::singleShot(0, load.c_Ok, [&load] { load.c_Ok->click(); });
        Commande(Oth(), "mnuCharge");
        ASSERT_EQ(velk->store.Count(), static_cast<int>(games.size()));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, "Parties: " + std::to_string(games.size()));
        messages.shown.clear();
    }

    TfrmSta& Sta() { return *fiches->frmSta; }
    TfrmOth& Oth() { return *fiches->frmOth; }

    std::vector<std::string> Lignes() {
        std::vector<std::string> v;
        for (int r = 0; r < 10; ++r) v.push_back(Sta().Cellule(r, 0) + " " + Sta().Cellule(r, 1));
        while (!v.empty() && v.back() == " ") v.pop_back();
        return v;
    }

    void ClickSquare(const char* name) {
        const Square s = CaseDeTexte(name);
        QTest::mouseClick(Oth().pct_Oth, Qt::LeftButton, {}, QPoint(40 * (s % 10 - 1) + 20, 40 * (s / 10 - 1) + 20));
    }

    void SelectRow(int r) {
        QTableWidget* g = Sta().grd_Sta;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, 1)).center());
        ASSERT_EQ(g->currentRow(), r);
    }

    TempFolder folder;
    ScriptedMessages messages;
    std::unique_ptr<Velk> velk;
    std::unique_ptr<Fiches> fiches;
};

using Rows = std::vector<std::string>;

TEST_F(StatisticsForm, FollowsTheBoardAndPlaysItsSelectedMove) {
    std::vector<ArchiveGame> games(6, {"F5F6E6F4", 1, 1, 2, 40, 36});
    games.insert(games.end(), 2, {"F5D6C3D3", 1, 2, 1, 20, 30});
    games.push_back({"F5D6C5F4", 0, 1, 2, 32, 32});
    games.push_back({"F5F4E3F6"});
    Demarre(games);

    Commande(Oth(), "mnuStatistik");
    ASSERT_TRUE(Sta().isVisible());
    EXPECT_FALSE(Sta().isModal());
    EXPECT_EQ(DepuisQString(Sta().windowTitle()), "Statistiques");
    EXPECT_EQ(DepuisQString(Sta().l_Cp->text()), "Cp");
    EXPECT_EQ(DepuisQString(Sta().l_Nbr->text()), "Parties");
    EXPECT_EQ(DepuisQString(Sta().l_Pourc->text()),
              "R\xE9"
              "el");
    EXPECT_EQ(DepuisQString(Sta().l_Score->text()), "Th\xE9orique");
    EXPECT_EQ(DepuisQString(Sta().c_Annuler->text()), "Annuler");
    EXPECT_EQ(Lignes(), (Rows{" 10", "F5 10"}));
    EXPECT_EQ(DepuisQString(Sta().c_Ok->text()), "Jo&uer");
    EXPECT_TRUE(Sta().c_Ok->isEnabled());

    // A move on the main board: the window recounts.
    ClickSquare("F5");
    EXPECT_EQ(Lignes(), (Rows{" 10", "F6 6", "D6 3", "F4 1"}));
    EXPECT_EQ(Sta().grd_Sta->currentRow(), 1);

    // Its own move goes into the game, the main window shows it, and the
    // computer does not answer it.
    velk->settings.Jeu = true;
    SelectRow(2);
    QTest::mouseClick(Sta().c_Ok, Qt::LeftButton);
    const CurrentGame& g = velk->game;
    ASSERT_EQ(g.moveCount, 2);
    EXPECT_EQ(g.moves[2], CaseDeTexte("D6"));
    EXPECT_EQ(g.board[CaseDeTexte("D6")], kBlanc);
    EXPECT_EQ(Oth().lst_Cps->count(), 2);
    EXPECT_GE(Oth().cb_Mobil->findText("C3"), 0);  // black's moves now
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Lignes(), (Rows{" 3", "C3 2", "C5 1"}));
    EXPECT_EQ(Sta().Cellule(1, 2), "0.0%");  // black lost both, 20-44
    EXPECT_EQ(Sta().Cellule(1, 3), "20.0");

    // Enter in the grid plays the selected row, row 1 after every count.
    QTest::keyClick(Sta().grd_Sta, Qt::Key_Return);
    ASSERT_EQ(g.moveCount, 3);
    EXPECT_EQ(g.moves[3], CaseDeTexte("C3"));
    EXPECT_EQ(Lignes(), (Rows{" 2", "D3 2"}));

    // The fixed row plays nothing and counts nothing again.
    Sta().grd_Sta->setCurrentCell(0, 0);
    QTest::mouseClick(Sta().c_Ok, Qt::LeftButton);
    EXPECT_EQ(g.moveCount, 3);
    EXPECT_EQ(Sta().grd_Sta->currentRow(), 0);

    // Escape hides it; the board's moves no longer recount it.
    QTest::keyClick(&Sta(), Qt::Key_Escape);
    EXPECT_FALSE(Sta().isVisible());
    velk->settings.Jeu = false;
    ClickSquare("D3");
    ASSERT_EQ(g.moveCount, 4);
    EXPECT_EQ(Lignes(), (Rows{" 2", "D3 2"}));
}

TEST_F(StatisticsForm, PassesWhenTheSideToMoveHasNoMove) {
    const std::string avant = kAvantPasse;
    Demarre({{avant + "C5"}, {avant + "C5E7"}});
    for (std::size_t i = 0; i < avant.size(); i += 2)
        ASSERT_TRUE(velk->game.JoueCoupPartie(CaseDeTexte(avant.substr(i, 2))));

    Commande(Oth(), "mnuStatistik");
    EXPECT_EQ(Lignes(), Rows{" 2"});  // white's C5 is counted, not shown
    EXPECT_EQ(DepuisQString(Sta().c_Ok->text()), "&Passer");
    ASSERT_TRUE(Sta().c_Ok->isEnabled());

    QTest::mouseClick(Sta().c_Ok, Qt::LeftButton);
    ASSERT_EQ(velk->game.moveCount, 9);
    EXPECT_EQ(velk->game.moves[9], 0);
    EXPECT_EQ(Lignes(), (Rows{" 2", "C5 2"}));
    EXPECT_EQ(DepuisQString(Sta().c_Ok->text()), "Jo&uer");
}

TEST_F(StatisticsForm, NothingToPlayWhenNoGamePasses) {
    Demarre({{"F5D6C3"}});
    ClickSquare("F5");
    ClickSquare("F6");
    Commande(Oth(), "mnuStatistik");
    EXPECT_EQ(Lignes(), Rows{" 0"});
    EXPECT_FALSE(Sta().c_Ok->isEnabled());
}

// The window is owned by the main window, so the window manager keeps it
// above while both are shown: a click on the board leaves it there, and its
// command brings it forward.
TEST_F(StatisticsForm, StaysAboveTheMainWindowAndComesForward) {
    Demarre({{"F5D6C3"}, {"F5F6"}});
    Commande(Oth(), "mnuStatistik");
    ASSERT_TRUE(Sta().isVisible());
    EXPECT_TRUE(Sta().isWindow());
    EXPECT_EQ(Sta().parentWidget(), &Oth());
    ASSERT_NE(Sta().windowHandle(), nullptr);
    EXPECT_EQ(Sta().windowHandle()->transientParent(), Oth().windowHandle());

    QTest::mouseClick(Oth().pct_Oth, Qt::LeftButton, {}, QPoint(40 * 5 + 20, 40 * 4 + 20));  // F5
    ASSERT_EQ(velk->game.moveCount, 1);
    EXPECT_TRUE(Sta().isVisible());
    EXPECT_EQ(Sta().windowHandle()->transientParent(), Oth().windowHandle());

    Oth().activateWindow();
    QApplication::processEvents();
    Commande(Oth(), "mnuStatistik");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &Sta());
}

// A language chosen in the configuration shows at once in the open window.
TEST_F(StatisticsForm, AnOpenWindowTakesTheNewLanguageAtOnce) {
    Demarre({{"F5D6C3"}});
    Commande(Oth(), "mnuStatistik");
    QTimer::singleShot(0, fiches->frmCfg.get(), [this] {
        velk->settings.Langue = LangueAnglais;
        AppliqueLangue(velk->settings, velk->files, velk->strings);
        fiches->frmCfg->accept();
    });
    Commande(Oth(), "mnuConfig");
    ASSERT_TRUE(Sta().isVisible());
    EXPECT_EQ(DepuisQString(Sta().windowTitle()), "Statistics");
    EXPECT_EQ(DepuisQString(Sta().l_Nbr->text()), "Games");
    EXPECT_EQ(DepuisQString(Sta().c_Annuler->text()), "Escape");
    EXPECT_EQ(DepuisQString(Sta().c_Ok->text()), "&Play");
}

// The widest texts, such as "100.0%", are drawn whole in their columns.
TEST_F(StatisticsForm, CellTextsFitTheirColumns) {
    std::vector<ArchiveGame> games(3, {"F5D6", 1, 1, 2, 64, 64});
    Demarre(games);
    Commande(Oth(), "mnuStatistik");
    QTableWidget& g = *Sta().grd_Sta;
    const QFontMetrics m(g.font());
    int vus = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < g.columnCount(); ++c) {
            const QString texte = g.item(r, c)->text();
            if (texte.isEmpty()) continue;
            ++vus;
            const int place = g.columnWidth(c) - MargeCellule(g);
            EXPECT_EQ(m.elidedText(texte, Qt::ElideRight, place), texte) << r << "," << c;
        }
    EXPECT_EQ(vus, 11);  // the totals row has no move
    EXPECT_EQ(DepuisQString(g.item(1, 2)->text()), "100.0%");
    EXPECT_EQ(g.columnWidth(2), 52);
    EXPECT_TRUE(TextesTiennent(g, g.font())) << g.font().pixelSize();
}

}  // namespace
