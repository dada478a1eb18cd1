/*
 * Shows the lines of the turn's journal in a wrapped list. Each opening of the dialog runs
 * FormShow, which empties the list and copies the journal afresh, so lines added while it is open
 * don't appear. Both the button and reject() go through c_OkClick, so the dialog ends as accepted
 * either way.
 */
#include "u_Ana.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

TfrmAna::TfrmAna(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmAna", 337, 208);

    pnl_Inf = Place(new Panel(this), 8, 8, 321, 145);
    pnl_Inf->setObjectName("pnl_Inf");
    lst_Inf = Place(new QListWidget(pnl_Inf), 8, 8, 305, 129);
    lst_Inf->setObjectName("lst_Inf");
    // Long lines of the search wrap: the depth and score lead, the moves follow.
    lst_Inf->setWordWrap(true);
    lst_Inf->setTextElideMode(Qt::ElideNone);
    lst_Inf->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst_Inf->setResizeMode(QListView::Adjust);

    pnl_Bouton = Place(new Panel(this), 8, 160, 321, 41);
    pnl_Bouton->setObjectName("pnl_Bouton");
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 120, 8);
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
}

void TfrmAna::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // they must not centre and refill the dialog again.
    if (!e->spontaneous()) FormShow();
}

void TfrmAna::FormShow() {
    Centre(*this);
    c_Ok->setText(VersQString(velk_.strings.sOk));
    lst_Inf->clear();
    for (const std::string& ligne : velk_.turn.Journal()) new QListWidgetItem(VersQString(ligne), lst_Inf);
    c_Ok->setFocus();
}

void TfrmAna::c_OkClick() {
    lst_Inf->clear();
    accept();
}

// Esc answers as the "Ok" button does.
void TfrmAna::reject() { c_OkClick(); }

}  // namespace velk
