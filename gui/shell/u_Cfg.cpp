/*
 * Lets the user edit a copy of the settings. FormShow loads the copy from the settings into the
 * controls and the two time members, and Choix gathers it again for the "Ok" and save buttons. One
 * bar and edit box serve both time values: the index of cb_TypNiv decides which one AffichTemps
 * shows and StockePosition writes. Cancelling just closes, and the next opening reloads the
 * settings.
 */
#include "u_Cfg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "gui/platform/PlatformSpin.h"
#include "application/Velk.h"

namespace velk {

namespace {

QCheckBox* Option(QWidget* parent, const char* name, int y) {
    auto* c = Place(new QCheckBox(parent), 16, y, 185, 17);
    c->setObjectName(name);
    return c;
}

QComboBox* Liste(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* c = Place(new QComboBox(parent), x, y, w, h);
    c->setObjectName(name);
    c->setEditable(false);
    return c;
}

// Refilled at each opening, so the texts follow the current language. Clearing drops the
// selection, hence the index is set last.
void Remplit(QComboBox& cb, const auto& textes, int choix) {
    cb.clear();
    for (const std::string& t : textes) cb.addItem(VersQString(t));
    cb.setCurrentIndex(choix);
}

}  // namespace

void ListeLangues(QComboBox& cb) {
    cb.clear();
    for (std::string_view nom : NomsLangues) cb.addItem(VersQString(std::string(nom)));
}

TfrmCfg::TfrmCfg(Velk& velk, QWidget* parent) : DialogForm(parent), velk_(velk) {
    PrepareForm(*this, "frmCfg", 441, 289);

    pnl_Check = Place(new Panel(this), 8, 8, 209, 145);
    pnl_Check->setObjectName("pnl_Check");
    chk_Jeu = Option(pnl_Check, "chk_Jeu", 16);
    chk_Bavard = Option(pnl_Check, "chk_Bavard", 40);
    chk_Bip = Option(pnl_Check, "chk_Bip", 64);
    chk_Aide = Option(pnl_Check, "chk_Aide", 88);
    chk_Sugg = Option(pnl_Check, "chk_Sugg", 112);

    pnl_Divers = Place(new Panel(this), 224, 8, 209, 145);
    pnl_Divers->setObjectName("pnl_Divers");
    const SpinPair tim = CreeSpinPair(pnl_Divers, "hs_Tim", "t_ValTim", QRect(16, 16, 57, 20), QRect(32, 16, 25, 20),
                                      kTempsMin, kTempsMax, 2);
    hs_Tim = tim.bar;
    t_ValTim = tim.edit;
    l_ValTim = Place(new QLabel(pnl_Divers), 80, 20, 121, 17);
    l_ValTim->setObjectName("l_ValTim");
    cb_TypNiv = Liste(pnl_Divers, "cb_TypNiv", 16, 48, 177, 20);
    cb_TypJeu = Liste(pnl_Divers, "cb_TypJeu", 16, 80, 177, 20);
    cb_Langue = Liste(pnl_Divers, "cb_Langue", 16, 112, 177, 20);

    pnl_Coul = Place(new Panel(this), 8, 160, 425, 73);
    pnl_Coul->setObjectName("pnl_Coul");
    static constexpr std::array<const char*, 6> kNoms = {"l_coul0", "l_Coul1", "l_Coul2",
                                                         "l_Coul3", "l_Coul4", "l_Coul5"};
    for (int i = 0; i < 6; ++i) {
        // Two rows of three: swatch 4 is in column 1 of row 1, at x = 16 + 72 = 88 and y = 8 + 32
        // = 40.
        QLabel* l = Place(new QLabel(pnl_Coul), 16 + 72 * (i % 3), 8 + 32 * (i / 3), 49, 25);
        l->setObjectName(kNoms[static_cast<std::size_t>(i)]);
        // The tag is both the board colour's number and the item's index in cb_Couleur;
        // eventFilter reads it back on a click.
        l->setProperty("tag", i);
        l->setAutoFillBackground(true);
        // A QLabel has no click signal, so the dialog watches its mouse events instead.
        l->installEventFilter(this);
        l_Coul[static_cast<std::size_t>(i)] = l;
    }
    shp_Coul = Place(new Shape(pnl_Coul, Shape::Forme::Rectangle), 228, 8, 181, 57);
    shp_Coul->setObjectName("shp_Coul");
    cb_Couleur = Liste(pnl_Coul, "cb_Couleur", 244, 25, 149, 20);
    // The list lies inside the shape, which stays visible around it as a frame in the chosen
    // colour, 16 pixels wide at the left and right.
    cb_Couleur->raise();

    pnl_Bouton = Place(new Panel(this), 8, 240, 425, 41);
    pnl_Bouton->setObjectName("pnl_Bouton");
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 24, 8);
    c_Sauver = Bouton(pnl_Bouton, "c_Sauver", 172, 8);
    c_Annuler = Bouton(pnl_Bouton, "c_Annuler", 320, 8);

    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Sauver, &QPushButton::clicked, this, [this] { c_SauverClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
    connect(hs_Tim, &QScrollBar::valueChanged, this, [this] { hs_TimChange(); });
    // activated comes only from the user's choice, not from setCurrentIndex. Code that sets an
    // index must call the handler's work itself, as FormShow does with AffichTemps and l_CoulX
    // with cb_CouleurClick.
    connect(cb_TypNiv, &QComboBox::activated, this, [this] { cb_TypNivClick(); });
    connect(cb_Couleur, &QComboBox::activated, this, [this] { cb_CouleurClick(); });
    // Either way the bar's new place goes to the time control shown.
    SuitPaire(
        hs_Tim, t_ValTim, velk_.messages, [this] { StockePosition(); }, [this] { StockePosition(); });
}

void TfrmCfg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Running FormShow again on a spontaneous show, such as a restore, would replace the user's
    // unsaved choices with the stored settings.
    if (!e->spontaneous()) FormShow();
}

void TfrmCfg::FormShow() {
    const StringTable& s = velk_.strings;
    const ChoixConfig r = ChoixDepuis(velk_.settings);
    Centre(*this);
    c_Ok->setText(VersQString(s.sOk));
    c_Annuler->setText(VersQString(s.sAnnuler));
    c_Sauver->setText(VersQString(s.sEcrire));
    chk_Jeu->setText(VersQString(s.sOptJeu));
    chk_Bavard->setText(VersQString(s.sOptBavard));
    chk_Bip->setText(VersQString(s.sOptBip));
    chk_Aide->setText(VersQString(s.sOptAide));
    chk_Sugg->setText(VersQString(s.sOptSugg));

    for (std::size_t i = 0; i < l_Coul.size(); ++i) {
        QPalette pal = l_Coul[i]->palette();
        pal.setColor(QPalette::Window, CouleurPlateau(static_cast<int>(i)));
        l_Coul[i]->setPalette(pal);
    }

    valeurCoup_ = r.ValeurCoup;
    valeurPartie_ = r.ValeurPartie;

    chk_Jeu->setChecked(r.Jeu);
    chk_Bavard->setChecked(r.Bavard);
    chk_Bip->setChecked(r.Bip);
    chk_Aide->setChecked(r.Aide);
    chk_Sugg->setChecked(r.Suggest);

    Remplit(*cb_TypNiv, s.sTypTemps, r.TypNiv);
    Remplit(*cb_TypJeu, s.sNiveau, r.TypJeu);
    Remplit(*cb_Couleur, s.sCouleur, r.Couleur);
    shp_Coul->SetBrush(CouleurPlateau(r.Couleur));
    ListeLangues(*cb_Langue);
    cb_Langue->setCurrentIndex(r.Langue);

    // Must follow the filling of cb_TypNiv and the copying of both time values, since it reads all
    // three.
    AffichTemps();
    c_Annuler->setFocus();
    PairesSelonFocus(true);
}

void TfrmCfg::AffichTemps() {
    const int k = cb_TypNiv->currentIndex();
    const auto& unites = velk_.strings.sUniteTemps;
    l_ValTim->setText(k >= 0 && k < static_cast<int>(unites.size()) ? VersQString(unites[static_cast<std::size_t>(k)])
                                                                    : QString());
    // The bar keeps the value in 1..99; a stored 0 shows as 1 and stays 0.
    if (k == 0) hs_Tim->setValue(valeurCoup_);
    if (k == 1) hs_Tim->setValue(valeurPartie_);
    // Written even though hs_TimChange does the same: when the two time values are equal,
    // switching between them moves no bar and sends no signal.
    t_ValTim->setText(QString::number(hs_Tim->value()));
    // Time control 2 has no time value, so the pair is hidden; StockePosition then changes neither
    // member.
    t_ValTim->setVisible(k != 2);
    hs_Tim->setVisible(k != 2);
}

void TfrmCfg::cb_TypNivClick() { AffichTemps(); }

// Only the text follows here. AffichTemps also moves the bar, and storing the position on that
// signal would turn a stored 0 into 1; storing is left to the two callbacks given to SuitPaire.
void TfrmCfg::hs_TimChange() { t_ValTim->setText(QString::number(hs_Tim->value())); }

void TfrmCfg::StockePosition() {
    const auto v = static_cast<std::int16_t>(hs_Tim->value());
    switch (cb_TypNiv->currentIndex()) {
        case 0: valeurCoup_ = v; break;
        case 1: valeurPartie_ = v; break;
        default: break;
    }
}

// An index of -1, when nothing is selected, falls back to colour 0.
void TfrmCfg::cb_CouleurClick() { shp_Coul->SetBrush(CouleurPlateau(std::max(0, cb_Couleur->currentIndex()))); }

void TfrmCfg::l_CoulX(int tag) {
    cb_Couleur->setCurrentIndex(tag);
    cb_CouleurClick();
}

ChoixConfig TfrmCfg::Choix() const {
    ChoixConfig c;
    c.Jeu = chk_Jeu->isChecked();
    c.Bavard = chk_Bavard->isChecked();
    c.Bip = chk_Bip->isChecked();
    c.Aide = chk_Aide->isChecked();
    c.Suggest = chk_Sugg->isChecked();
    // Taken from the members and not from the bar, which shows only one of the two values and
    // can't show a 0.
    c.ValeurCoup = valeurCoup_;
    c.ValeurPartie = valeurPartie_;
    c.TypNiv = cb_TypNiv->currentIndex();
    c.TypJeu = cb_TypJeu->currentIndex();
    c.Couleur = cb_Couleur->currentIndex();
    c.Langue = cb_Langue->currentIndex();
    return c;
}

void TfrmCfg::c_OkClick() {
    AppliqueConfig(Choix(), velk_.settings, velk_.game.tempsRestant, velk_.files, velk_.strings);
    accept();
}

// Without accept() the dialog stays open after saving.
void TfrmCfg::c_SauverClick() { SauveConfig(Choix(), velk_.settings, velk_.files, velk_.strings, velk_.messages); }

void TfrmCfg::reject() { c_AnnulerClick(); }

// The qualified call is needed: a plain reject() would reach the override above, which calls this
// method again without end.
void TfrmCfg::c_AnnulerClick() { QDialog::reject(); }

bool TfrmCfg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* l = qobject_cast<QLabel*>(watched);
        const auto* m = static_cast<QMouseEvent*>(event);
        // The release must fall inside the swatch, so dragging off it before letting go chooses
        // nothing.
        if (l && m->button() == Qt::LeftButton && l->rect().contains(m->position().toPoint()) &&
            l->property("tag").isValid()) {
            l_CoulX(l->property("tag").toInt());
            return true;
        }
    }
    return DialogForm::eventFilter(watched, event);
}

}  // namespace velk
