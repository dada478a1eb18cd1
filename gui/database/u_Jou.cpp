/*
 * Lets the user choose a black and a white player for the current selection. choix_ is a working
 * copy: FormShow loads it from velk_.selection, picking or erasing names changes it, and only
 * c_OkClick writes it back. Typing in t_Nom rebuilds noms_ and the visible list together, so row r
 * always stands for noms_[r]. Enter or a double click gives the selected name to the side whose
 * radio button is checked, after which Affiche clears the field for the next name.
 */
#include "u_Jou.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/Painters.h"
#include "core/Text1252.h"
#include "gui/platform/ListesNoms.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

namespace {

constexpr int kHauteurNom = 13;

// Enter belongs to the name search, never to a button.
QPushButton* BoutonSansEntree(QWidget* parent, const char* name, int x) {
    QPushButton* b = Bouton(parent, name, x, 8);
    // Push buttons in a QDialog are auto-default unless told otherwise, and the dialog would click
    // one of them on Enter.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TfrmJou::TfrmJou(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmJou", 441, 289);

    pnl_Select = Place(new Panel(this), 8, 8, 425, 225);
    t_Nom = Place(new QLineEdit(pnl_Select), 72, 16, 161, 20);
    t_Nom->setObjectName("t_Nom");
    t_Nom->setMaxLength(19);
    pct_Inf = Place(new PictureBox(pnl_Select, 31, 61), 16, 56, 31, 61);
    pct_Inf->setObjectName("pct_Inf");
    pct_Inf->setEnabled(false);
    opt_Noir = Place(new QRadioButton(pnl_Select), 56, 64, 177, 17);
    opt_Noir->setObjectName("opt_Noir");
    opt_Blanc = Place(new QRadioButton(pnl_Select), 56, 96, 177, 17);
    opt_Blanc->setObjectName("opt_Blanc");
    lst_Noms = Place(new QListWidget(pnl_Select), 248, 16, 161, 197);
    lst_Noms->setObjectName("lst_Noms");
    HauteurDeLigne(*lst_Noms, kHauteurNom);

    pnl_Bouton = Place(new Panel(this), 8, 240, 425, 41);
    c_Ok = BoutonSansEntree(pnl_Bouton, "c_Ok", 24);
    c_Efface = BoutonSansEntree(pnl_Bouton, "c_Efface", 172);
    c_Annuler = BoutonSansEntree(pnl_Bouton, "c_Annuler", 320);

    connect(t_Nom, &QLineEdit::textChanged, this, [this] { t_NomChange(); });
    connect(lst_Noms, &QListWidget::itemDoubleClicked, this, [this] { lst_NomsDblClick(); });
    connect(opt_Noir, &QRadioButton::clicked, this, [this] { opt_NoirClick(); });
    // Both radio buttons share one handler because it only moves the focus; the side is read from
    // opt_Noir when a name is picked. The clicked signal is not emitted by setChecked, so FormShow
    // does not trigger it.
    connect(opt_Blanc, &QRadioButton::clicked, this, [this] { opt_NoirClick(); });
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Efface, &QPushButton::clicked, this, [this] { c_EffaceClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
    t_Nom->installEventFilter(this);
    lst_Noms->installEventFilter(this);
}

void TfrmJou::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Centre(*this);
    FormShow();
}

void TfrmJou::FormShow() {
    const StringTable& t = velk_.strings;
    c_Ok->setText(VersQString(t.sOk));
    c_Annuler->setText(VersQString(t.sAnnuler));
    c_Efface->setText(VersQString(t.sEffacer));

    const QColor fond = CouleurPlateau(velk_.settings.Couleur);
    // Wipes the image left from an earlier showing, in the dialog's own background colour, before
    // the two sample squares are drawn.
    pct_Inf->image.fill(palette().window().color());
    DessineCasePetite(pct_Inf->image, 0, 0, kNoir, fond);
    DessineCasePetite(pct_Inf->image, 0, 1, kBlanc, fond);
    pct_Inf->update();

    choix_.noir = velk_.selection.noirChoisi;
    choix_.blanc = velk_.selection.blancChoisi;
    opt_Noir->setChecked(true);
    Affiche();
    // Affiche clears the field, but that emits textChanged only if it held some text. The direct
    // call fills the list when the field was already empty, as on the first showing.
    t_NomChange();
}

void TfrmJou::Affiche() {
    opt_Noir->setText(VersQString(velk_.players.Name(choix_.noir)));
    opt_Blanc->setText(VersQString(velk_.players.Name(choix_.blanc)));
    // Besides emptying the field, this rebuilds the name list through textChanged when a search
    // text was present.
    t_Nom->clear();
    t_Nom->setFocus();
}

void TfrmJou::t_NomChange() {
    // The names are kept as found, next to their converted texts, so that a pick passes the
    // original string to ChoisitNom and not one read back from the widget.
    noms_ = NomsTrouves(velk_.players, DepuisQString(t_Nom->text()));
    QStringList textes;
    textes.reserve(static_cast<qsizetype>(noms_.size()));
    for (const std::string& nom : noms_) textes.append(VersQString(nom));
    RemplitNoms(*lst_Noms, textes);
    // An empty text never disables the list, even with no name to show.
    if (!noms_.empty() || !t_Nom->text().isEmpty()) lst_Noms->setEnabled(!noms_.empty());
    // Selecting the first match lets Enter accept it without touching the list.
    if (!noms_.empty()) lst_Noms->setCurrentRow(0);
}

void TfrmJou::lst_NomsDblClick() {
    const QList<QListWidgetItem*> choisis = lst_Noms->selectedItems();
    if (choisis.isEmpty()) return;
    const int r = lst_Noms->row(choisis.front());
    // Guards the index into noms_ should the widget and the vector ever differ in length.
    if (r < 0 || r >= static_cast<int>(noms_.size())) return;
    // If the name is not accepted, the search text and the list stay as they are.
    if (!ChoisitNom(choix_, velk_.players, noms_[static_cast<std::size_t>(r)], opt_Noir->isChecked())) return;
    Affiche();
}

// Returns to the search field so that a name can be typed straight after choosing the side.
void TfrmJou::opt_NoirClick() { t_Nom->setFocus(); }

void TfrmJou::c_OkClick() {
    velk_.selection.noirChoisi = choix_.noir;
    velk_.selection.blancChoisi = choix_.blanc;
    accept();
}

void TfrmJou::c_EffaceClick() {
    // Empties only the working copy, so Cancel still leaves the earlier selection in force.
    choix_ = {};
    Affiche();
}

// Calls the base version by name, since the override below leads back to this method and would
// loop.
void TfrmJou::c_AnnulerClick() { QDialog::reject(); }

void TfrmJou::reject() { c_AnnulerClick(); }

// Enter is taken here for both the field and the list, and returning true stops it from going any
// further. Other keys keep their usual effect.
bool TfrmJou::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == t_Nom || watched == lst_Noms) && event->type() == QEvent::KeyPress &&
        EstEntree(*static_cast<QKeyEvent*>(event))) {
        lst_NomsDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velk
