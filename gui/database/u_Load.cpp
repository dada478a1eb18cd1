/*
 * Lets the user pick tournaments, a range of years and an opening length, then loads the matching
 * games into the store with ChargeParties. FormShow copies velk_.selection into the controls and
 * c_OkClick copies them back, so cancelling leaves the selection as it was. Names move from
 * lst_Noms to lst_Tourn through ChoisitTournoi and leave it through RetireTournoi; both end in
 * Autorise, which decides what is enabled. The sorted names live in ordre_ and textes_ only while
 * the dialog is shown: FormShow builds them and done drops them.
 */
#include "u_Load.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

#include "core/Text1252.h"
#include "gui/platform/ListesNoms.h"
#include "database/LoadFilter.h"
#include "gui/platform/PlatformForm.h"
#include "gui/platform/PlatformSpin.h"
#include "application/Velk.h"

namespace velk {

namespace {

constexpr int kHauteurItem = 13;
constexpr int kAnneeMin = 1980;
constexpr int kAnneeMax = 2079;
constexpr int kOuvertureMax = 15;

QListWidget* Liste(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* l = Place(new QListWidget(parent), x, y, w, h);
    l->setObjectName(name);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    HauteurDeLigne(*l, kHauteurItem);
    return l;
}

// The row of the selected item, -1 when none is.
int Selectionne(const QListWidget& l) {
    const QList<QListWidgetItem*> s = l.selectedItems();
    return s.isEmpty() ? -1 : l.row(s.front());
}

// Leaves an empty list without a current row.
void SelectionnePremier(QListWidget& l) {
    if (l.count() > 0) l.setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

// Clearing the selection alone would keep a current item, so the current row is dropped as well.
void SelectionneRien(QListWidget& l) {
    l.clearSelection();
    l.setCurrentRow(-1);
}

}  // namespace

TfrmLoad::TfrmLoad(Velk& velk, QWidget* parent) : DialogForm(parent), velk_(velk) {
    PrepareForm(*this, "frmLoad", 449, 337);

    pnl_Select = Place(new Panel(this), 8, 8, 433, 273);
    pnl_Select->setObjectName("pnl_Select");
    l_Tourn = Etiquette(pnl_Select, "l_Tourn", 16, 8, 177, 17);
    lst_Tourn = Liste(pnl_Select, "lst_Tourn", 16, 24, 185, 113);
    t_Nom = Place(new QLineEdit(pnl_Select), 240, 24, 177, 20);
    t_Nom->setObjectName("t_Nom");
    t_Nom->setMaxLength(19);
    lst_Noms = Liste(pnl_Select, "lst_Noms", 240, 48, 177, 209);

    l_Debut = Etiquette(pnl_Select, "l_Debut", 88, 148, 145, 17);
    SpinPair debut = CreeSpinPair(pnl_Select, "hs_Debut", "t_Debut", QRect(16, 148, 69, 20), QRect(32, 148, 37, 20),
                                  kAnneeMin, kAnneeMax, 4);
    hs_Debut = debut.bar;
    t_Debut = debut.edit;
    l_Fin = Etiquette(pnl_Select, "l_Fin", 88, 180, 145, 17);
    SpinPair fin = CreeSpinPair(pnl_Select, "hs_Fin", "t_Fin", QRect(16, 180, 69, 20), QRect(32, 180, 37, 20),
                                kAnneeMin, kAnneeMax, 4);
    hs_Fin = fin.bar;
    t_Fin = fin.edit;
    l_LgOuv = Etiquette(pnl_Select, "l_LgOuv", 76, 212, 157, 17);
    SpinPair lg = CreeSpinPair(pnl_Select, "hs_LgOuv", "t_LgOuv", QRect(16, 212, 57, 20), QRect(32, 212, 25, 20), 0,
                               kOuvertureMax, 2);
    hs_LgOuv = lg.bar;
    t_LgOuv = lg.edit;
    chk_SelJou = Place(new QCheckBox(pnl_Select), 16, 240, 217, 17);
    chk_SelJou->setObjectName("chk_SelJou");

    pnl_Bouton = Place(new Panel(this), 8, 288, 433, 41);
    pnl_Bouton->setObjectName("pnl_Bouton");
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 24, 8);
    t_Inf = Place(new QLineEdit(pnl_Bouton), 164, 12, 105, 20);
    t_Inf->setObjectName("t_Inf");
    t_Inf->setEnabled(false);
    t_Inf->hide();
    c_Annuler = Bouton(pnl_Bouton, "c_Annuler", 328, 8);

    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
    connect(hs_Debut, &QScrollBar::valueChanged, this, [this] { hs_DebutChange(); });
    connect(hs_Fin, &QScrollBar::valueChanged, this, [this] { hs_FinChange(); });
    connect(hs_LgOuv, &QScrollBar::valueChanged, this, [this] { hs_LgOuvChange(); });
    connect(t_Nom, &QLineEdit::textChanged, this, [this] { t_NomChange(); });
    connect(lst_Noms, &QListWidget::itemDoubleClicked, this, [this] { lst_NomsDblClick(); });
    connect(lst_Tourn, &QListWidget::itemDoubleClicked, this, [this] { lst_TournDblClick(); });
    // Connects each bar and its edit box, which must both exist by now, with the message service
    // at hand.
    SuitPaire(hs_Debut, t_Debut, velk_.messages);
    SuitPaire(hs_Fin, t_Fin, velk_.messages);
    SuitPaire(hs_LgOuv, t_LgOuv, velk_.messages);
    // The three widgets send their key presses through eventFilter, where Enter picks or removes a
    // tournament.
    for (QWidget* w : std::initializer_list<QWidget*>{t_Nom, lst_Noms, lst_Tourn}) w->installEventFilter(this);
}

void TfrmLoad::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for example when the window is restored.
    // Running FormShow then would overwrite what the user has already entered.
    if (e->spontaneous()) return;
    Centre(*this);
    FormShow();
}

void TfrmLoad::FormShow() {
    const StringTable& s = velk_.strings;
    c_Ok->setText(VersQString(s.sOk));
    c_Annuler->setText(VersQString(s.sAnnuler));
    l_Tourn->setText(VersQString(s.Msg(mTournois)));
    l_Debut->setText(VersQString(s.Msg(mPremiereAnnee)));
    l_Fin->setText(VersQString(s.Msg(mDerniereAnnee)));
    l_LgOuv->setText(VersQString(s.Msg(mLongOuverture)));
    chk_SelJou->setText(VersQString(s.sOptSelJou));

    t_Inf->hide();
    // The two lists run in parallel: place p of ordre_ holds a tournament number and place p of
    // textes_ its name. t_NomChange relies on this, so they must be filled and cleared together.
    ordre_ = OrdreDeListe(velk_.tournaments);
    textes_.clear();
    textes_.reserve(static_cast<qsizetype>(ordre_.size()));
    for (const int i : ordre_) textes_.append(VersQString(velk_.tournaments.Name(i)));
    RemplitNoms(*lst_Noms, textes_);
    // The tournaments chosen at an earlier show are still in this list; FormShow only selects the
    // first one again.
    SelectionnePremier(*lst_Tourn);

    const Selection& sel = velk_.selection;
    // The bar clamps the value to its range and signals only a real change, so the text is set
    // here too, from the value the bar kept. The first year goes before the last: if it pushes
    // hs_Fin up on the way, the lines below still put the last year right.
    hs_Debut->setValue(sel.premiereAnnee);
    t_Debut->setText(QString::number(hs_Debut->value()));
    hs_Fin->setValue(sel.derniereAnnee);
    t_Fin->setText(QString::number(hs_Fin->value()));
    // The opening cannot be longer than the moves played so far. With 12 in the selection and a
    // game of 8 moves the bar gets 8, and with 20 moves it gets 12.
    const int lg =
        std::min({static_cast<int>(sel.longueurOuverture), static_cast<int>(velk_.game.moveCount), kOuvertureMax});
    hs_LgOuv->setValue(lg);
    t_LgOuv->setText(QString::number(hs_LgOuv->value()));
    chk_SelJou->setChecked(sel.filtreJoueurs);

    if (t_Nom->isEnabled())
        t_Nom->setFocus();
    else
        c_Annuler->setFocus();
    PairesSelonFocus(true);
    Autorise();
}

void TfrmLoad::FormClose() {
    lst_Noms->clear();
    ordre_.clear();
    textes_.clear();
}

// Both accept and reject pass through here, so the names are dropped however the dialog ends.
void TfrmLoad::done(int r) {
    PairesSelonFocus(false);
    FormClose();
    QDialog::done(r);
}

void TfrmLoad::reject() { c_AnnulerClick(); }

void TfrmLoad::c_AnnulerClick() { QDialog::reject(); }

void TfrmLoad::c_OkClick() {
    Selection& sel = velk_.selection;
    // The narrowing loses nothing: the years stay within 1980 to 2079 and the length within 0 to
    // 15.
    sel.premiereAnnee = static_cast<std::int16_t>(hs_Debut->value());
    sel.derniereAnnee = static_cast<std::int16_t>(hs_Fin->value());
    sel.longueurOuverture = static_cast<std::int16_t>(hs_LgOuv->value());
    sel.filtreJoueurs = chk_SelJou->isChecked();

    // The names are copied out of the list before the load starts; an empty list gives an empty
    // vector.
    std::vector<std::string> tournois;
    for (int i = 0; i < lst_Tourn->count(); ++i) tournois.push_back(DepuisQString(lst_Tourn->item(i)->text()));

    int n = 0;
    int anneeArret = 0;
    {
        t_Inf->clear();
        t_Inf->show();
        CurseurSablier sablier;
        const std::string mot = velk_.strings.Msg(mAnnee);
        n = ChargeParties(
            {velk_.files, velk_.store, velk_.players, velk_.tournaments}, sel, velk_.game, tournois,
            [&](int annee) {
                t_Inf->setText(VersQString(mot + " " + std::to_string(annee)));
                // The load runs inside this click handler, so the event loop cannot paint the new
                // year; repaint draws it at once.
                t_Inf->repaint();
            },
            &anneeArret);
    }
    t_Inf->hide();
    std::string resultat = velk_.strings.Msg(mParties) + ": " + std::to_string(n);
    // anneeArret stays 0 unless the load sets it. With 1200 games and a stop at 1995, the message
    // ends in 1200, then the memory text and 1995 in brackets.
    if (anneeArret > 0) resultat += " (" + velk_.strings.sMemoirePleine + std::to_string(anneeArret) + ")";
    velk_.messages.Information(resultat);
    accept();
}

// Keeps the first year from passing the last by pushing the other bar along. Moving the first to
// 1995 while the last is 1990 sets the last to 1995; hs_FinChange then finds them equal and
// changes nothing more, so the two handlers do not chase each other.
void TfrmLoad::hs_DebutChange() {
    t_Debut->setText(QString::number(hs_Debut->value()));
    if (hs_Fin->value() < hs_Debut->value()) hs_Fin->setValue(hs_Debut->value());
}

void TfrmLoad::hs_FinChange() {
    t_Fin->setText(QString::number(hs_Fin->value()));
    if (hs_Fin->value() < hs_Debut->value()) hs_Debut->setValue(hs_Fin->value());
}

void TfrmLoad::hs_LgOuvChange() { t_LgOuv->setText(QString::number(hs_LgOuv->value())); }

void TfrmLoad::t_NomChange() {
    const std::string texte = DepuisQString(t_Nom->text());
    const bool etaitActif = lst_Noms->isEnabled();
    if (texte.empty()) {
        RemplitNoms(*lst_Noms, textes_);
        return;
    }
    QStringList noms;
    // The places returned index ordre_, and so textes_ as well: the texts are reused instead of
    // being converted again.
    for (const int p : PlacesContenant(velk_.tournaments, ordre_, texte)) noms.append(textes_[p]);
    RemplitNoms(*lst_Noms, noms);
    lst_Noms->setEnabled(etaitActif && lst_Noms->count() > 0);
    if (lst_Noms->isEnabled()) SelectionnePremier(*lst_Noms);
}

// True tells eventFilter to swallow the key, so that Enter picks a tournament and does not go on
// to the dialog, where it could press a button.
bool TfrmLoad::t_NomKeyPress(const QKeyEvent& e) {
    if (!EstEntree(e)) return false;
    ChoisitTournoi();
    return true;
}

void TfrmLoad::lst_NomsDblClick() { ChoisitTournoi(); }

void TfrmLoad::lst_NomsKeyDown(const QKeyEvent& e) {
    if (EstEntree(e)) ChoisitTournoi();
}

void TfrmLoad::lst_TournDblClick() { RetireTournoi(); }

void TfrmLoad::lst_TournKeyDown(const QKeyEvent& e) {
    if (EstEntree(e)) RetireTournoi();
}

// Adds the selected name to the chosen ones. Nothing happens without a selection, for a name
// already chosen, or for one the tournament table does not know.
void TfrmLoad::ChoisitTournoi() {
    const int row = Selectionne(*lst_Noms);
    if (row < 0) return;
    const std::string nom = DepuisQString(lst_Noms->item(row)->text());
    for (int i = 0; i < lst_Tourn->count(); ++i)
        if (MemeNom(DepuisQString(lst_Tourn->item(i)->text()), nom)) return;
    if (velk_.tournaments.Numero(nom) < 0) return;
    lst_Tourn->addItem(VersQString(nom));
    // Emptying the filter refills the names, even when it was empty already.
    if (t_Nom->text().isEmpty())
        t_NomChange();
    else
        t_Nom->clear();
    SelectionnePremier(*lst_Tourn);
    Autorise();
}

void TfrmLoad::RetireTournoi() {
    const int row = Selectionne(*lst_Tourn);
    if (row < 0) return;
    // takeItem hands the item over to the caller, who has to delete it.
    delete lst_Tourn->takeItem(row);
    SelectionnePremier(*lst_Tourn);
    Autorise();
}

// Has to run after every change in the number of chosen tournaments. At kTournoisMax both the
// names and their filter are disabled, and removing one opens them again.
void TfrmLoad::Autorise() {
    lst_Tourn->setEnabled(lst_Tourn->count() >= 1);
    lst_Noms->setEnabled(lst_Tourn->count() < kTournoisMax);
    // Taken before the test for an empty list: a filter that matches no name disables the list but
    // stays editable, so the user can correct it.
    t_Nom->setEnabled(lst_Noms->isEnabled());
    if (lst_Noms->count() == 0) lst_Noms->setEnabled(false);
    if (!lst_Noms->isEnabled()) {
        lst_Noms->scrollToTop();
        // With no selected row, ChoisitTournoi has nothing to add while the list is disabled.
        SelectionneRien(*lst_Noms);
    }
}

// Swallows Enter in the three watched widgets; other keys go on to the base class and then to the
// widget.
bool TfrmLoad::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& k = *static_cast<QKeyEvent*>(event);
        if (watched == t_Nom) {
            if (t_NomKeyPress(k)) return true;
        } else if (watched == lst_Noms && EstEntree(k)) {
            lst_NomsKeyDown(k);
            return true;
        } else if (watched == lst_Tourn && EstEntree(k)) {
            lst_TournKeyDown(k);
            return true;
        }
    }
    return DialogForm::eventFilter(watched, event);
}

}  // namespace velk
