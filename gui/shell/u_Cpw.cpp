/*
 * Shows the about box and animates its disc while it is open. FormShow reads the system's state
 * once, puts the disc at step 0 and starts the timer of run_. Each PasAnimation then moves the
 * disc one step on from compteur_, the only state kept between steps. Closing goes through done,
 * which stops the timer, so each start is paired with a stop.
 */
#include "u_Cpw.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include "core/Text1252.h"
#include "shell/AboutModel.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"
#include "gui/shell/u_Run.h"

namespace velk {

namespace {

// A disabled control that still shows its text as an enabled one does.
void TexteNormal(QWidget& w) {
    QPalette pal = w.palette();
    // Copies the active colours into the disabled group, so the widget can stay disabled without
    // being greyed.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, pal.color(QPalette::Active, QPalette::WindowText));
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
    w.setPalette(pal);
}

QLineEdit* Ligne(QWidget* parent, const char* name, int y) {
    auto* t = Place(new QLineEdit(parent), 32, y, 217, 20);
    t->setObjectName(name);
    // Disabled, the line takes neither focus nor typing; its base takes the button colour so that
    // it doesn't look like an entry field.
    t->setEnabled(false);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Disabled, QPalette::Base, pal.color(QPalette::Button));
    t->setPalette(pal);
    return t;
}

}  // namespace

TfrmCpw::TfrmCpw(Velk& velk, TfrmRun& run, QWidget* parent) : QDialog(parent), velk_(velk), run_(run) {
    PrepareForm(*this, "frmCpw", 297, 241);

    pnl_About = Place(new Panel(this), 8, 8, 281, 225);
    pnl_About->setObjectName("pnl_About");
    // A lowered outer bevel around a raised inner one.
    pnl_About->setFrameStyle(QFrame::Box | QFrame::Sunken);

    pnl_Nom = Place(new Panel(pnl_About), 32, 16, 217, 33);
    pnl_Nom->setObjectName("pnl_Nom");
    QFont grand = font();
    grand.setPixelSize(16);
    grand.setBold(true);
    pnl_Nom->setFont(grand);
    pnl_Nom->setEnabled(false);
    TexteNormal(*pnl_Nom);

    // The escape ends at the t, which is no hexadecimal digit; a letter from a to f there would be
    // read as part of it.
    l_Version = Place(new QLabel(VersQString("version \"b\xEAta\" du 08/08/1996"), pnl_About), 40, 56, 201, 17);
    l_Version->setObjectName("l_Version");
    l_Version->setAlignment(Qt::AlignCenter);

    shp_Ani = Place(new Shape(pnl_About, Shape::Forme::Cercle), 40, kDisqueHaut, kDisqueTaille, kDisqueTaille);
    shp_Ani->setObjectName("shp_Ani");
    shp_Ani->setEnabled(false);

    t_Mem = Ligne(pnl_About, "t_Mem", 120);
    t_Sys = Ligne(pnl_About, "t_Sys", 152);

    c_Ok = Bouton(pnl_About, "c_Ok", 104, 184);
    c_Ok->setDefault(true);
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });

    // Below the button, in the panel's last free row.
    l_Dossiers = Place(new QLabel(pnl_About), 6, 210, 269, 13);
    l_Dossiers->setObjectName("l_Dossiers");
    l_Dossiers->setAlignment(Qt::AlignCenter);
    // Lighter and smaller than the box's font, so that two folders fit.
    QFont petit = font();
    petit.setPixelSize(10);
    petit.setBold(false);
    l_Dossiers->setFont(petit);
}

// FormShow leaves the name alone, so the last one given here stays from one opening to the next.
void TfrmCpw::SetNom(const QString& nom) { pnl_Nom->setText(nom); }

void TfrmCpw::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show, such as a restore, must not start the timer again or send the disc back
    // to its first step.
    if (!e->spontaneous()) FormShow();
}

void TfrmCpw::FormShow() {
    Centre(*this);
    c_Ok->setText(VersQString(velk_.strings.sOk));
    const EtatSysteme etat = LitEtatSysteme();
    t_Mem->setText(VersQString(TexteMemoire(etat.memoireLibre)));
    t_Sys->setText(VersQString(TexteRessources(etat.ressourcesLibres)));
    const QString dossiers = VersQString(TexteDisposition(velk_.files));
    // Measured with the label's own small font, set in the constructor. Cutting in the middle
    // keeps both ends of a long text readable.
    l_Dossiers->setText(l_Dossiers->fontMetrics().elidedText(dossiers, Qt::ElideMiddle, l_Dossiers->width()));
    l_Dossiers->setToolTip(VersQString(DetailDisposition(velk_.files) + "\n\n" + AvisLicence()));
    const PositionDisque d = DisqueAuPas(0);
    compteur_ = d.compteur;
    shp_Ani->setGeometry(d.gauche, kDisqueHaut, kDisqueTaille, kDisqueTaille);
    shp_Ani->SetBrush(CouleurPlateau(d.couleur));
    c_Ok->setFocus();
    // Started last, once compteur_ and the disc are set for the first step.
    run_.DebTimer(100);
}

void TfrmCpw::PasAnimation() {
    const PositionDisque d = DisqueSuivant(compteur_);
    compteur_ = d.compteur;
    shp_Ani->setGeometry(d.gauche, kDisqueHaut, kDisqueTaille, kDisqueTaille);
    shp_Ani->SetBrush(CouleurPlateau(d.couleur));
}

void TfrmCpw::FormClose() { run_.FinTimer(); }

// Every way out (the button, Enter, Esc, the close box) ends here.
void TfrmCpw::done(int r) {
    // Stopped before the base class hides the box, so the timer doesn't run on for a closed
    // dialog.
    FormClose();
    QDialog::done(r);
}

// accept() calls done, so the timer needs no separate stop here.
void TfrmCpw::c_OkClick() { accept(); }

}  // namespace velk
