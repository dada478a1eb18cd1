/*
 * Edits the entries of the game collection and writes them back on request. Each edit goes to
 * edition_ first, and the list widget is then changed at the index it returns, so that a row
 * number stays valid as an entry index. The title field feeds insertion and rewriting, and
 * t_TitreChange keeps its content and the insert button consistent. The collection file is written
 * from c_OkClick, and done empties the widget and closes the edition on every exit.
 */
#include "u_Stk.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

namespace {

constexpr int kHauteurItem = 13;

}  // namespace

TfrmStk::TfrmStk(Velk& velk, QWidget* parent)
    : QDialog(parent), velk_(velk), edition_(velk.collectionList, velk.strings) {
    PrepareForm(*this, "frmStk", 449, 385);

    pnl_Stk = Place(new Panel(this), 8, 8, 433, 321);
    l_NomPart = Place(new QLabel(pnl_Stk), 16, 8, 257, 17);
    l_NomPart->setObjectName("l_NomPart");
    t_Titre = Place(new QLineEdit(pnl_Stk), 16, 24, 401, 20);
    t_Titre->setObjectName("t_Titre");
    t_Titre->setMaxLength(static_cast<int>(kLongueurTitre));
    c_Inserer = Bouton(pnl_Stk, "c_Inserer", 16, 48);
    c_Ecrit = Bouton(pnl_Stk, "c_Ecrit", 176, 48);
    c_Supprimer = Bouton(pnl_Stk, "c_Supprimer", 336, 48);
    Lst_Tit = Place(new QListWidget(pnl_Stk), 16, 80, 401, 233);
    Lst_Tit->setObjectName("Lst_Tit");
    Lst_Tit->setSelectionMode(QAbstractItemView::SingleSelection);
    Lst_Tit->setUniformItemSizes(true);

    pnl_Bouton = Place(new Panel(this), 8, 336, 433, 41);
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 24, 8);
    c_Annuler = Bouton(pnl_Bouton, "c_Annuler", 328, 8);

    // This signal also fires when the code calls setText or clear, so the insert button follows
    // those changes without further calls.
    connect(t_Titre, &QLineEdit::textChanged, this, [this] { t_TitreChange(); });
    connect(Lst_Tit, &QListWidget::itemDoubleClicked, this, [this] { Lst_TitDblClick(); });
    connect(c_Inserer, &QPushButton::clicked, this, [this] { c_InsererClick(); });
    connect(c_Ecrit, &QPushButton::clicked, this, [this] { c_EcritClick(); });
    connect(c_Supprimer, &QPushButton::clicked, this, [this] { c_SupprimerClick(); });
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
}

void TfrmStk::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Opening the edition again on a mere window restore would rebuild the list and clear the
    // title being typed.
    if (!e->spontaneous()) FormShow();
}

void TfrmStk::FormShow() {
    Centre(*this);
    const StringTable& t = velk_.strings;
    c_Ok->setText(VersQString(t.sOk));
    c_Annuler->setText(VersQString(t.sAnnuler));
    c_Supprimer->setText(VersQString(t.sSupprimer));
    c_Ecrit->setText(VersQString(t.sEcrire));
    c_Inserer->setText(VersQString(t.sInserer));
    l_NomPart->setText(VersQString(t.Msg(mNom)));
    Lst_Tit->clear();
    {
        const CurseurSablier sablier;
        edition_.Ouvre(velk_.files, velk_.messages);
    }
    const auto& titres = edition_.Titres();
    for (std::size_t i = 0; i < titres.size(); ++i) AjouteTitre(static_cast<int>(i), titres[i]);
    // Selected after the rows are in place, since a row must exist before it can become current.
    Lst_Tit->setCurrentRow(edition_.Fin());
    t_Titre->clear();
    // Clearing a field that is already empty emits no signal, so the button state is set by a
    // direct call.
    t_TitreChange();
    c_Annuler->setFocus();
}

void TfrmStk::t_TitreChange() {
    const std::string text = DepuisQString(t_Titre->text());
    // A text that TitreChange does not return unaltered is dropped whole. The clear calls this
    // method again through textChanged before the next line runs.
    if (TitreChange(text) != text) t_Titre->clear();
    // Reads the field again instead of using text, which is out of date once the field has been
    // cleared.
    c_Inserer->setEnabled(!t_Titre->text().isEmpty());
}

void TfrmStk::Lst_TitDblClick() {
    const int i = Choisi();
    if (i < 0) return;
    t_Titre->setText(Lst_Tit->item(i)->text());
}

void TfrmStk::c_InsererClick() {
    const int i = edition_.Inserer(Choisi(), DepuisQString(t_Titre->text()), velk_.game, velk_.settings);
    // A negative index means nothing was inserted: the list is left alone and the typed title
    // stays for another try.
    if (i < 0) return;
    // Shows the title as the edition stored it, which need not be the text as typed.
    AjouteTitre(i, edition_.TitreStocke());
    t_Titre->clear();
}

void TfrmStk::c_EcritClick() {
    const EditionStk::Ecriture e =
        edition_.Ecrire(Choisi(), DepuisQString(t_Titre->text()), velk_.game, velk_.settings);
    if (e.index < 0) return;
    // The old row goes before the new one is inserted at the same index: with index 4, row 4 is
    // removed, the new title takes its place and the rows below end where they were. takeItem
    // hands the item over to the caller, hence the delete.
    if (e.supprime) delete Lst_Tit->takeItem(e.index);
    AjouteTitre(e.index, edition_.TitreStocke());
    t_Titre->clear();
}

void TfrmStk::c_SupprimerClick() {
    const int i = Choisi();
    // With no selection i is -1; the row is removed only once the edition confirms the deletion.
    if (edition_.Supprimer(i)) delete Lst_Tit->takeItem(i);
}

void TfrmStk::c_OkClick() {
    // A file that was not written keeps the dialog open on the same entries.
    if (edition_.Ok(velk_.files, velk_.game, velk_.messages)) accept();
}

void TfrmStk::c_AnnulerClick() { reject(); }

void TfrmStk::FormClose() {
    Lst_Tit->clear();
    edition_.Ferme();
}

// Reached by accept and reject alike; on accept the file has already been written when the edition
// is closed.
void TfrmStk::done(int r) {
    FormClose();
    QDialog::done(r);
}

int TfrmStk::Choisi() const {
    const QList<QListWidgetItem*> items = Lst_Tit->selectedItems();
    return items.isEmpty() ? -1 : Lst_Tit->row(items.front());
}

void TfrmStk::AjouteTitre(int i, const std::string& title) {
    // Created without a parent list, as the constructor would otherwise append it at the end;
    // insertItem then puts it at row i and gives the list ownership.
    auto* item = new QListWidgetItem(VersQString(title));
    item->setSizeHint(QSize(0, kHauteurItem));
    Lst_Tit->insertItem(i, item);
}

}  // namespace velk
