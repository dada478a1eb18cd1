// The diagram dialog typed at with the keyboard and mouse, and the print
// page composed from the current game and printed to a PDF file.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "collection/Diagram.h"
#include "collection/PrintPage.h"
#include "gui/collection/u_Dgr.h"
#include "gui/collection/u_Imp.h"
#include "core/Notation.h"
#include "core/Painters.h"
#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// 60 moves, no pass, 33-31.
constexpr const char* kPartie60 =
    "D3E3F6C6F2C2D6F3B6C5E2F4F5G4C3G2B5D2D1G6G5B7B8A5B2A2G7H6B4C4G1E7C7C8H5A4E6F7E8A7A3F1C1D7A1H7"
    "H2B1B3A8A6H4F8D8E1G3H8H1H3G8";
// Black has no move after these; white then has C5 and E7.
constexpr const char* kAvantPasse = "F5F6D3G5H5H4F7H6";

std::vector<Square> Coups(const std::string& t) {
    std::vector<Square> v;
    for (std::size_t i = 0; i + 1 < t.size(); i += 2)
        v.push_back(t.substr(i, 2) == "--" ? 0 : CaseDeTexte(t.substr(i, 2)));
    return v;
}

// The figures to type for a transcript, two per square in reading order.
std::string Frappe(const std::string& t) {
    std::array<int, 89> numero{};
    int m = 0;
    for (Square s : Coups(t))
        if (s != 0) numero[static_cast<std::size_t>(s)] = ++m;
    std::string figures;
    for (int k = 0; k < kCasesDg; ++k)
        if (!EstCentreDg(k)) figures += DeuxChiffres(numero[static_cast<std::size_t>(CaseDeIndex(k))]);
    return figures;
}

QRgb Noir() { return qRgb(0, 0, 0); }
QRgb Blanc() { return qRgb(255, 255, 255); }

class Forms : public ::testing::Test {
protected:
    Forms() : velk(folder.Executable(), messages) {
        LangueFR(velk.strings);
        velk.settings.Couleur = 1;
    }

    void Joue(const std::string& t) {
        for (Square s : Coups(t)) ASSERT_TRUE(velk.game.JoueCoupPartie(s)) << TexteCase(s);
    }

    QRgb Fond() const { return CouleurPlateau(velk.settings.Couleur).rgb(); }

    TempFolder folder;
    ScriptedMessages messages;
    Velk velk;
};

using DiagramForm = Forms;
using PrintForm = Forms;

// The pixel of a 30-pixel square's disc, away from the figures.
QRgb DisquePetit(const QImage& image, const char* square) {
    const Square s = CaseDeTexte(square);
    return image.pixel(30 * (s % 10 - 1) + 15, 30 * (s / 10 - 1) + 8);
}

}  // namespace

TEST_F(DiagramForm, TypedDiagramTestsCompleteAndOkLoadsIt) {
    Joue("F5D6");
    TfrmDgr dlg(velk);
    dlg.show();
    EXPECT_EQ(DepuisQString(dlg.c_Tester->text()), "&Tester");
    EXPECT_EQ(DepuisQString(dlg.c_Recup->text()), "&Partie");
    EXPECT_EQ(DepuisQString(dlg.c_Inserer->text()), "&Ins\xE9rer");
    EXPECT_TRUE(dlg.c_Tester->isDefault());
    EXPECT_FALSE(dlg.c_Ok->isEnabled());
    EXPECT_TRUE(dlg.c_Recup->isEnabled());
    EXPECT_FALSE(dlg.t_Erreur->isEnabled());
    EXPECT_EQ(dlg.t_Erreur->focusPolicy(), Qt::NoFocus);

    // The starting discs, and an empty square in the board colour.
    const QImage& oth = dlg.pct_Oth->image;
    EXPECT_EQ(DisquePetit(oth, "D4"), Blanc());
    EXPECT_EQ(DisquePetit(oth, "E4"), Noir());
    EXPECT_EQ(DisquePetit(oth, "D5"), Noir());
    EXPECT_EQ(DisquePetit(oth, "E5"), Blanc());
    EXPECT_EQ(oth.pixel(3, 3), Fond());
    EXPECT_EQ(oth.pixel(30, 3), Noir());  // the grid line

    QTest::keyClicks(dlg.t_Key, VersQString(Frappe(kPartie60)));
    EXPECT_EQ(dlg.Diagram().valeurs[static_cast<std::size_t>(IndexDeCase(CaseDeTexte("D3")))], 1);
    EXPECT_EQ(dlg.Diagram().valeurs[static_cast<std::size_t>(IndexDeCase(CaseDeTexte("G8")))], 60);
    EXPECT_EQ(dlg.Diagram().curseur, 0);  // wrapped round after the last square
    EXPECT_TRUE(dlg.t_Key->text().isEmpty());

    // Enter presses the default button.
    QTest::keyClick(dlg.t_Key, Qt::Key_Return);
    EXPECT_EQ(DepuisQString(dlg.t_Erreur->text()), "Partie compl\xEAte(33-31)");
    EXPECT_TRUE(dlg.c_Ok->isEnabled());
    const QImage& verif = dlg.pct_Verif->image;
    const Board& b = velk.game.board;
    for (const char* s : {"A1", "H8", "D4", "C6"})
        EXPECT_EQ(DisquePetit(verif, s), b[CaseDeTexte(s)] == kNoir ? Noir() : Blanc()) << s;

    QTest::mouseClick(dlg.c_Ok, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    const CurrentGame& g = velk.game;
    EXPECT_EQ(g.moveCount, 60);
    EXPECT_EQ(std::vector<Square>(g.moves.begin() + 1, g.moves.begin() + 61), Coups(kPartie60));
    EXPECT_EQ(g.referenceLength, 60);
    EXPECT_TRUE(g.standardStart);

    // Every showing starts again from an empty diagram.
    dlg.show();
    EXPECT_EQ(dlg.Diagram().valeurs, DiagrammeDg().valeurs);
    EXPECT_TRUE(dlg.t_Erreur->text().isEmpty());
    EXPECT_FALSE(dlg.c_Ok->isEnabled());
}

TEST_F(DiagramForm, FaultsShowInTheFieldAndPartialGamesLoad) {
    TfrmDgr dlg(velk);
    dlg.show();
    EXPECT_FALSE(dlg.c_Recup->isEnabled());  // no move yet
    QTest::mouseClick(dlg.c_Tester, Qt::LeftButton);
    EXPECT_EQ(DepuisQString(dlg.t_Erreur->text()), "Coup manquant: 1");
    EXPECT_FALSE(dlg.c_Ok->isEnabled());
    EXPECT_TRUE(messages.shown.empty());

    // Moves 1 to 9 of a game with a forced pass; move 10 is missing.
    std::string figures = Frappe(std::string(kAvantPasse) + "--C5");
    QTest::keyClicks(dlg.t_Key, VersQString(figures));
    QTest::mouseClick(dlg.c_Tester, Qt::LeftButton);
    EXPECT_EQ(DepuisQString(dlg.t_Erreur->text()), "Coup manquant: 10");
    ASSERT_TRUE(dlg.c_Ok->isEnabled());

    // Any change of numbers asks for a new test.
    QTest::keyClick(dlg.t_Key, Qt::Key_Home);
    QTest::keyClicks(dlg.t_Key, "0");
    EXPECT_FALSE(dlg.c_Ok->isEnabled());
    QTest::keyClick(dlg.t_Key, Qt::Key_Left);  // back to the tens of square 0, unchanged
    QTest::keyClick(dlg.t_Key, Qt::Key_Right);
    QTest::keyClicks(dlg.t_Key, "0");
    QTest::mouseClick(dlg.c_Tester, Qt::LeftButton);
    ASSERT_TRUE(dlg.c_Ok->isEnabled());
    QTest::mouseClick(dlg.c_Inverser, Qt::LeftButton);
    EXPECT_TRUE(dlg.c_Ok->isEnabled());  // turning keeps the state of Ok
    QTest::mouseClick(dlg.c_Inverser, Qt::LeftButton);

    QTest::mouseClick(dlg.c_Ok, Qt::LeftButton);
    const CurrentGame& g = velk.game;
    ASSERT_EQ(g.moveCount, 10);
    EXPECT_EQ(g.moves[9], 0);
    EXPECT_EQ(g.moves[10], CaseDeTexte("C5"));
}

TEST_F(DiagramForm, KeysMouseAndButtonsEditTheDiagram) {
    TfrmDgr dlg(velk);
    dlg.show();
    const DiagrammeDg& d = dlg.Diagram();
    const QImage& oth = dlg.pct_Oth->image;

    // A click puts the cursor under the tens figure of the square.
    QTest::mouseClick(dlg.pct_Oth, Qt::LeftButton, {}, QPoint(2 * 30 + 3, 2 * 30 + 3));  // square 18
    EXPECT_EQ(d.curseur, 18);
    EXPECT_EQ(oth.pixel(2 * 30 + 11, 2 * 30 + 25), Noir());
    QTest::mouseClick(dlg.pct_Oth, Qt::RightButton, {}, QPoint(15, 15));
    QTest::mouseClick(dlg.pct_Oth, Qt::LeftButton, {}, QPoint(105, 105));  // a starting disc
    QTest::mouseClick(dlg.pct_Oth, Qt::LeftButton, {}, QPoint(60, 15));    // a grid line
    EXPECT_EQ(d.curseur, 18);

    QTest::keyClick(dlg.t_Key, Qt::Key_Down);
    EXPECT_EQ(d.curseur, 26);
    EXPECT_EQ(oth.pixel(2 * 30 + 11, 2 * 30 + 25), Fond());  // the old cursor is gone
    EXPECT_EQ(oth.pixel(2 * 30 + 11, 3 * 30 + 25), Noir());
    QTest::keyClick(dlg.t_Key, Qt::Key_Right);
    EXPECT_EQ(oth.pixel(2 * 30 + 18, 3 * 30 + 25), Noir());  // under the units now
    QTest::keyClick(dlg.t_Key, Qt::Key_Right);
    EXPECT_EQ(d.curseur, 29);
    QTest::keyClick(dlg.t_Key, Qt::Key_Up);
    EXPECT_EQ(d.curseur, 21);

    QTest::keyClicks(dlg.t_Key, "75");  // shown as 60
    EXPECT_EQ(d.valeurs[21], 60);
    QTest::keyClick(dlg.t_Key, Qt::Key_Home);
    QTest::keyClicks(dlg.t_Key, "0723x");
    EXPECT_EQ(d.valeurs[0], 7);
    EXPECT_EQ(d.valeurs[1], 23);
    EXPECT_EQ(d.curseur, 2);

    QTest::keyClick(dlg.t_Key, Qt::Key_Home);
    QTest::keyClick(dlg.t_Key, Qt::Key_Insert);
    EXPECT_EQ(d.valeurs[0], 0);
    EXPECT_EQ(d.valeurs[1], 7);
    EXPECT_EQ(d.valeurs[2], 23);
    QTest::keyClick(dlg.t_Key, Qt::Key_Delete);
    EXPECT_EQ(d.valeurs[0], 7);
    QTest::keyClicks(dlg.t_Key, "+");
    EXPECT_EQ(d.valeurs[0], 8);
    EXPECT_EQ(d.valeurs[1], 24);
    EXPECT_EQ(d.valeurs[21], 60);
    QTest::mouseClick(dlg.c_Moins, Qt::LeftButton);
    EXPECT_EQ(d.valeurs[0], 7);
    EXPECT_EQ(d.valeurs[21], 59);

    QTest::mouseClick(dlg.c_Efface, Qt::LeftButton);
    EXPECT_EQ(d.valeurs, DiagrammeDg().valeurs);
    EXPECT_EQ(d.curseur, 0);
}

TEST_F(DiagramForm, GameButtonNumbersTheGameOnceAndCancelKeepsIt) {
    Joue(std::string(kAvantPasse) + "--C5");
    TfrmDgr dlg(velk);
    dlg.show();
    ASSERT_TRUE(dlg.c_Recup->isEnabled());
    QTest::mouseClick(dlg.c_Recup, Qt::LeftButton);
    EXPECT_FALSE(dlg.c_Recup->isEnabled());
    EXPECT_EQ(dlg.Diagram().valeurs[static_cast<std::size_t>(IndexDeCase(CaseDeTexte("C5")))], 9);
    QTest::mouseClick(dlg.c_Tester, Qt::LeftButton);
    EXPECT_EQ(dlg.ListeTest(), Coups(std::string(kAvantPasse) + "--C5"));

    QTest::keyClick(dlg.t_Key, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(velk.game.moveCount, 10);
    EXPECT_EQ(velk.game.referenceLength, 0);

    // A game from an entered position cannot be written as a diagram.
    velk.game.standardStart = false;
    dlg.show();
    EXPECT_FALSE(dlg.c_Recup->isEnabled());
}

TEST_F(DiagramForm, EnterPressesTheFocusedButtonAndARestoredWindowKeepsTheDiagram) {
    TfrmDgr dlg(velk);
    dlg.show();
    QTest::keyClicks(dlg.t_Key, "0102");
    dlg.showMinimized();
    dlg.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.Diagram().valeurs[0], 1);
    EXPECT_EQ(dlg.Diagram().valeurs[1], 2);
    EXPECT_EQ(dlg.Diagram().curseur, 2);

    dlg.c_Annuler->setFocus();
    ASSERT_TRUE(dlg.c_Annuler->hasFocus());
    QTest::keyClick(dlg.c_Annuler, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.t_Erreur->text().isEmpty());  // no test ran
}

TEST(PrintArea, KeepsTheSizeInInches) {
    EXPECT_EQ(ZoneImpression(300, 300), QRect(0, 0, 1872, 1081));
    EXPECT_EQ(ZoneImpression(96, 96), QRect(0, 0, 599, 346));
    EXPECT_EQ(ZoneImpression(600, 300), QRect(0, 0, 3744, 1081));
}

namespace {

// The 40-pixel square of the game diagram on the page, as an image.
QImage CasePage(const QImage& page, const char* square) {
    const Square s = CaseDeTexte(square);
    return page.copy(20 + 40 * (s % 10 - 1), 20 + 40 * (s / 10 - 1), 41, 41);
}

// A square painted alone, the way the page should show it.
QImage Attendu(int code, int numero) {
    QImage image(41, 41, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (numero > 0)
        DessineNombreImp(image, 0, 0, code, numero);
    else
        DessineCaseImp(image, 0, 0, code);
    return image;
}

}  // namespace

TEST_F(PrintForm, PageShowsTheNumberedMovesOfThePlayersAndThePosition) {
    Joue(std::string(kAvantPasse) + "--C5");
    TfrmImp imp(velk);
    imp.setWindowTitle("Imprimer la Partie");
    imp.show();
    const QImage page = imp.Page();
    ASSERT_EQ(page.size(), QSize(599, 346));
    EXPECT_EQ(page.pixel(0, 0), Noir());
    EXPECT_EQ(page.pixel(598, 345), Noir());
    EXPECT_EQ(page.pixel(380, 60), Blanc());
    EXPECT_FALSE(imp.l_Date->text().isEmpty());

    // Numbered without a gap over the pass; the colour is the player's.
    EXPECT_EQ(CasePage(page, "F5"), Attendu(kNoir, 1));
    EXPECT_EQ(CasePage(page, "F6"), Attendu(kBlanc, 2));
    EXPECT_EQ(CasePage(page, "H6"), Attendu(kBlanc, 8));
    EXPECT_EQ(CasePage(page, "C5"), Attendu(kBlanc, 9));
    EXPECT_EQ(CasePage(page, "D4"), Attendu(kBlanc, 0));  // the start position
    EXPECT_EQ(CasePage(page, "E4"), Attendu(kNoir, 0));
    EXPECT_EQ(CasePage(page, "A1"), Attendu(kVide, 0));
    EXPECT_NE(Attendu(kBlanc, 9), Attendu(kBlanc, 8));

    // The position reached, and its disc counts.
    const Board& b = velk.game.board;
    for (const char* s : {"C5", "D5", "E5", "F6", "H6", "A1"}) {
        const Square q = CaseDeTexte(s);
        const QRgb centre = page.pixel(352 + 30 * (q % 10 - 1) + 15, 100 + 30 * (q / 10 - 1) + 15);
        const QRgb bord = page.pixel(352 + 30 * (q % 10 - 1) + 15, 100 + 30 * (q / 10 - 1) + 5);
        EXPECT_EQ(centre, b[q] == kNoir ? Noir() : Blanc()) << s;
        EXPECT_EQ(bord, b[q] == kVide ? Blanc() : Noir()) << s;
    }
    QImage inf(81, 41, QImage::Format_RGB32);
    inf.fill(Qt::white);
    DessineNombreImp(inf, 0, 0, kNoir, CompteCouleur(b, kNoir));
    DessineNombreImp(inf, 1, 0, kBlanc, CompteCouleur(b, kBlanc));
    EXPECT_EQ(page.copy(432, 49, 81, 41), inf);

    // The caption marks a print in progress: the page will not close.
    imp.close();
    EXPECT_TRUE(imp.isVisible());
    imp.setWindowTitle(QString());
    imp.close();
    EXPECT_FALSE(imp.isVisible());
}

TEST_F(PrintForm, EnteredStartAndTakenBackMoves) {
    CurrentGame& g = velk.game;
    g.startPosition[CaseDeTexte("A1")] = kNoir;
    g.startColour = kBlanc;
    g.standardStart = false;
    g.board = g.startPosition;
    Joue("F4F5F6");  // white first
    g.moveCount = 2;
    g.PartRestore();

    TfrmImp imp(velk);
    imp.show();
    const QImage page = imp.Page();
    EXPECT_EQ(CasePage(page, "A1"), Attendu(kNoir, 0));
    EXPECT_EQ(CasePage(page, "F4"), Attendu(kBlanc, 1));
    EXPECT_EQ(CasePage(page, "F5"), Attendu(kNoir, 2));
    EXPECT_EQ(CasePage(page, "F6"), Attendu(kVide, 0));                      // taken back
    EXPECT_EQ(CasePage(page, "E4"), Attendu(kNoir, 0));                      // start, not the position
    EXPECT_EQ(imp.pct_Pos->image.pixel(30 * 4 + 15, 30 * 3 + 15), Blanc());  // E4 turned by F4
    EXPECT_EQ(imp.pct_Pos->image.pixel(30 * 4 + 15, 30 * 3 + 5), Noir());
    EXPECT_EQ(imp.pct_Pos->image.pixel(30 * 5 + 15, 30 * 5 + 15), Blanc());  // F6 empty
    EXPECT_EQ(imp.pct_Pos->image.pixel(30 * 5 + 15, 30 * 5 + 5), Blanc());

    // A new game shows the start position alone, here and in the position.
    g.NouvPartie(velk.settings.FixTot);
    imp.hide();
    imp.show();
    const QImage vide = imp.Page();
    EXPECT_EQ(CasePage(vide, "F4"), Attendu(kVide, 0));
    EXPECT_EQ(CasePage(vide, "A1"), Attendu(kVide, 0));
    EXPECT_EQ(CasePage(vide, "D5"), Attendu(kNoir, 0));
}

TEST_F(PrintForm, PrintsThePageToAFile) {
    Joue(kAvantPasse);
    TfrmImp imp(velk);
    imp.show();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = QString::fromStdString(folder.Path("page.pdf"));
    printer.setOutputFileName(path);
    ASSERT_TRUE(imp.Imprime(printer));
    EXPECT_GT(QFileInfo(path).size(), 1000);
    EXPECT_EQ(folder.Read("page.pdf").substr(0, 5), "%PDF-");
}
