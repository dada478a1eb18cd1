/*
 * Fills a grid with the games RemplitListe finds for the current game and selection, and passes
 * the picked one to ChoisitPartie. The result stays in liste_, and a grid row number is also the
 * index of its record there, so the grid must keep the order of liste_. Showing the dialog
 * rebuilds both. A double click and the OK button both end in grd_LstDblClick, which accepts the
 * dialog; Cancel and Escape close it without calling ChoisitPartie.
 */
#include "u_List.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

namespace {

// In pixels, 592 together: the grid is 617 wide, so 25 are left for its frame and the vertical
// scroll bar.
constexpr std::array<int, kColonnesListe> kLargeurs = {160, 36, 144, 144, 24, 42, 42};
constexpr int kHauteurLigne = 17;

}  // namespace

TfrmList::TfrmList(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    // 640 x 363 with the frame around it: 4-pixel borders and a 19-pixel caption.
    PrepareForm(*this, "frmList", 632, 336);
    move(137, 132);

    grd_Lst = Place(new QTableWidget(kLignesListe, kColonnesListe, this), 8, 8, 617, 273);
    grd_Lst->setObjectName("grd_Lst");
    grd_Lst->horizontalHeader()->hide();
    grd_Lst->verticalHeader()->hide();
    grd_Lst->verticalHeader()->setMinimumSectionSize(1);
    grd_Lst->horizontalHeader()->setMinimumSectionSize(1);
    grd_Lst->verticalHeader()->setDefaultSectionSize(kHauteurLigne);
    grd_Lst->setShowGrid(true);
    // Cut the text at the cell edge as the grid always did, rather than ellipsis dots.
    grd_Lst->setTextElideMode(Qt::ElideNone);
    grd_Lst->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Lst->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Lst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Lst->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette p = grd_Lst->palette();
    p.setColor(QPalette::Base, palette().button().color());
    grd_Lst->setPalette(p);
    connect(grd_Lst, &QTableWidget::cellDoubleClicked, this, [this](int, int) { grd_LstDblClick(); });

    pnl_Bouton = Place(new Panel(this), 8, 288, 617, 41);
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 32, 8);
    c_Annuler = Bouton(pnl_Bouton, "c_Annuler", 504, 8);
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
}

void TfrmList::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TfrmList::FormShow() {
    c_Ok->setText(VersQString(velk_.strings.sOk));
    c_Annuler->setText(VersQString(velk_.strings.sAnnuler));
    grd_Lst->clearContents();
    // The previous show may have cut the grid down to fewer rows, and setItem cannot place an item
    // in a row that does not exist.
    grd_Lst->setRowCount(kLignesListe);
    // The widths go back to their defaults first, because ElargitAnnees may have changed two of
    // them for the previous list.
    for (int c = 0; c < kColonnesListe; ++c) grd_Lst->setColumnWidth(c, kLargeurs[static_cast<std::size_t>(c)]);
    {
        const CurseurSablier sablier;
        liste_ = RemplitListe(velk_.store, velk_.players, velk_.tournaments, velk_.selection, velk_.game);
        for (int r = 0; r < LignesRemplies(); ++r)
            for (int c = 0; c < kColonnesListe; ++c)
                grd_Lst->setItem(r, c,
                                 new QTableWidgetItem(VersQString(
                                     liste_.lignes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    }
    // Measures the texts held in liste_, so it has to come after the filling.
    ElargitAnnees();
    // An empty list keeps one blank row, so that the selection of row 0 below still has a row to
    // land on.
    grd_Lst->setRowCount(std::max(1, LignesRemplies()));
    for (int r = 0; r < grd_Lst->rowCount(); ++r) grd_Lst->setRowHeight(r, kHauteurLigne);
    grd_Lst->scrollToTop();
    grd_Lst->setCurrentCell(0, 0);
    grd_Lst->selectRow(0);
    c_Annuler->setFocus();
}

void TfrmList::ElargitAnnees() {
    // A year is any 16-bit number: "-32768" needs more than the column's 36
    // pixels, which four digits fit. The text starts a margin in from the
    // cell's left and must end before its grid line. The tournament's
    // column gives up the room, so every other column stays where it is.
    const int marge = grd_Lst->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grd_Lst) + 1;
    int large = kLargeurs[1];
    for (const LigneListe& ligne : liste_.lignes)
        large = std::max(large, marge + grd_Lst->fontMetrics().horizontalAdvance(VersQString(ligne[1])) + 1);
    // When the widest year needs 44 pixels, column 1 goes from 36 to 44 and column 0 from 160 to
    // 152: the total stays 592.
    if (large == kLargeurs[1]) return;
    grd_Lst->setColumnWidth(1, large);
    grd_Lst->setColumnWidth(0, kLargeurs[0] - (large - kLargeurs[1]));
}

void TfrmList::grd_LstDblClick() {
    const int r = grd_Lst->currentRow();
    // Happens on the blank row of an empty list: the dialog is accepted, but the current game is
    // not touched.
    if (r < 0 || r >= LignesRemplies()) {
        accept();
        return;
    }
    ChoisitPartie(velk_.game, velk_.store.Partie(Record(r)), liste_.symetrie, velk_.players);
    accept();
}

void TfrmList::c_OkClick() { grd_LstDblClick(); }

void TfrmList::c_AnnulerClick() { QDialog::reject(); }

// Escape reaches the dialog as reject, so it takes the same way out as the Cancel button.
void TfrmList::reject() { c_AnnulerClick(); }

std::string TfrmList::Cellule(int row, int column) const {
    const QTableWidgetItem* item = grd_Lst->item(row, column);
    return item ? DepuisQString(item->text()) : std::string();
}

}  // namespace velk
