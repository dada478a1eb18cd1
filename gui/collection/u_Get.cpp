/*
 * Shows the titles of the stored collection and loads the chosen entry into the current game.
 * FormShow lists the titles in the order ChargePourLecture returns them, because the row number of
 * the selected line is what LitEntreeChoisie later receives along with velk_.collectionList. The
 * widget and that shared list are emptied together in done, after the entry has been read.
 */
#include "u_Get.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "collection/CollectionEdit.h"
#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

namespace {

constexpr int kHauteurItem = 13;

}  // namespace

TfrmGet::TfrmGet(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmGet", 449, 383);

    pnl_Stk = Place(new Panel(this), 8, 8, 433, 321);
    lst_Tit = Place(new QListWidget(pnl_Stk), 16, 16, 401, 289);
    lst_Tit->setObjectName("lst_Tit");
    lst_Tit->setSelectionMode(QAbstractItemView::SingleSelection);
    lst_Tit->setUniformItemSizes(true);

    pnl_Bouton = Place(new Panel(this), 8, 336, 433, 41);
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 24, 8);
    c_Annuler = Bouton(pnl_Bouton, "c_Annuler", 328, 8);

    connect(lst_Tit, &QListWidget::itemDoubleClicked, this, [this] { c_OkClick(); });
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
}

void TfrmGet::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored; reloading then would throw away the user's selection.
    if (!e->spontaneous()) FormShow();
}

void TfrmGet::FormShow() {
    Centre(*this);
    c_Ok->setText(VersQString(velk_.strings.sOk));
    c_Annuler->setText(VersQString(velk_.strings.sAnnuler));
    lst_Tit->clear();
    std::vector<std::string> titres;
    {
        // The block limits the wait cursor to the load itself.
        const CurseurSablier sablier;
        ChargePourLecture(velk_.files, velk_.collectionList, titres, velk_.strings, velk_.messages);
    }
    for (const std::string& t : titres) {
        auto* item = new QListWidgetItem(VersQString(t), lst_Tit);
        item->setSizeHint(QSize(0, kHauteurItem));
    }
    // With the first row selected, Ok works at once; on an empty list nothing is selected and
    // c_OkClick returns without closing.
    if (!titres.empty()) lst_Tit->setCurrentRow(0);
    c_Annuler->setFocus();
}

void TfrmGet::c_OkClick() {
    const QList<QListWidgetItem*> items = lst_Tit->selectedItems();
    if (items.isEmpty()) return;
    // A line too short to be an entry loads nothing: the dialog stays open on it.
    if (LitEntreeChoisie(velk_.files, velk_.collectionList, lst_Tit->row(items.front()), velk_.game, velk_.settings,
                         velk_.strings, velk_.messages))
        accept();
}

void TfrmGet::c_AnnulerClick() { reject(); }

void TfrmGet::FormClose() {
    lst_Tit->clear();
    velk_.collectionList.clear();
}

// Both accept and reject end here, so the clean-up runs whichever way the dialog finishes.
void TfrmGet::done(int r) {
    FormClose();
    QDialog::done(r);
}

}  // namespace velk
