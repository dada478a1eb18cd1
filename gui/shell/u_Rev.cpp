/*
 * Displays the review of a game as a table, a graph and totals, and sets the board to a move
 * clicked in either of the first two. Demarre launches velk_.revue, whose callback posts
 * RevueAvance to the window's thread; Affiche then copies the moves into coups_ and redraws from
 * that copy, and Etat sets the buttons and the progress bar. PartieModifiee compares the game with
 * partieVue_ to notice changes made elsewhere, while navigue_ masks the window's own. Hiding or
 * destroying the window stops the review.
 */
#include "u_Rev.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/Notation.h"
#include "core/Text1252.h"
#include "shell/Analysis.h"
#include "gui/platform/PlatformForm.h"
#include "shell/RevueGraphe.h"
#include "application/Velk.h"

namespace velk {

namespace {

// Least widths, 280 pixels in all for a table 344 wide; AjusteColonnes can widen them but not
// narrow them.
constexpr std::array<int, 7> kColonnes = {26, 44, 36, 42, 46, 42, 44};
constexpr int kHauteurLigne = 17;
const QColor kLigneImprecision{255, 228, 180};
const QColor kLigneErreur{255, 196, 196};
const QColor kTextePerime{128, 128, 128};
const QColor kFondPerime{255, 255, 210};
// The table's place, and the notice over it that moves it down.
const QRect kPlaceTable{8, 56, 344, 385};
// The label is made 4 pixels shorter than this, so 32 pixels of notice leave a gap of 4 above the
// lowered table.
constexpr int kHauteurAvis = 36;

// Each column at least as wide as its heading and its widest text in the
// language shown.
void AjusteColonnes(QTableWidget& g, const StringTable& t) {
    const QFontMetrics fm = g.fontMetrics();
    const QFontMetrics fh = g.horizontalHeader()->fontMetrics();
    // The delegate's margins on both sides, the grid line and a pixel to spare.
    const int marge = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 2;
    const int margeTitre = 2 * g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g.horizontalHeader()) + 2;
    const std::string score = TexteScore(-64, true);
    // Sample texts for each column, in the order in which TextesLigneRevue gives its cells.
    // Measuring samples makes the widths depend on language and font, not on the moves shown, so
    // they stay still while scores come in.
    const std::array<std::vector<std::string>, 7> textes = {{{"60"},
                                                             {t.sCamps[0], t.sCamps[1]},
                                                             {"H8", "--"},
                                                             {score, TexteScore(64, true)},
                                                             {"H8", t.sPasse},
                                                             {score, TexteScore(64, true)},
                                                             {"64 ?!"}}};
    for (std::size_t c = 0; c < kColonnes.size(); ++c) {
        int l = kColonnes[c];
        for (const std::string& x : textes[c]) l = std::max(l, fm.horizontalAdvance(VersQString(x)) + marge);
        l = std::max(l, fh.horizontalAdvance(VersQString(t.sColonnesRevue[c])) + margeTitre);
        g.setColumnWidth(static_cast<int>(c), l);
    }
}

// The item has no owner until setItem gives it to a table, so the caller must pass it on.
QTableWidgetItem* Cellule(const std::string& texte, bool droite = false) {
    auto* item = new QTableWidgetItem(VersQString(texte));
    item->setTextAlignment(droite ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

}  // namespace

TfrmRev::TfrmRev(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmRev", 640, 449);

    pnl_Haut = Place(new Panel(this), 8, 8, 624, 41);
    pnl_Haut->setObjectName("pnl_Haut");
    cb_Prof = Place(new QComboBox(pnl_Haut), 8, 10, 97, 21);
    cb_Prof->setObjectName("cb_Prof");
    c_Analyser = Bouton(pnl_Haut, "c_Analyser", 112, 8);
    c_Arret = Bouton(pnl_Haut, "c_Arret", 200, 8);
    pgb_Revue = Place(new QProgressBar(pnl_Haut), 288, 10, 240, 21);
    pgb_Revue->setObjectName("pgb_Revue");
    c_Copier = Bouton(pnl_Haut, "c_Copier", 536, 8);

    // Over the table while the review is of a game no longer on the board.
    l_Perimee = Etiquette(this, "l_Perimee", kPlaceTable.x(), kPlaceTable.y(), kPlaceTable.width(), kHauteurAvis - 4);
    l_Perimee->setWordWrap(true);
    l_Perimee->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l_Perimee->setFrameStyle(QFrame::Box | QFrame::Plain);
    l_Perimee->setMargin(2);
    l_Perimee->setAutoFillBackground(true);
    QPalette avis = l_Perimee->palette();
    avis.setColor(QPalette::Window, kFondPerime);
    l_Perimee->setPalette(avis);
    l_Perimee->hide();
    // Created after the notice, the table lies above it, so the notice can be read only once
    // Affiche has moved the table down.
    grd_Rev = Place(new QTableWidget(0, static_cast<int>(kColonnes.size()), this), kPlaceTable.x(), kPlaceTable.y(),
                    kPlaceTable.width(), kPlaceTable.height());
    grd_Rev->setObjectName("grd_Rev");
    grd_Rev->verticalHeader()->hide();
    grd_Rev->verticalHeader()->setMinimumSectionSize(1);
    grd_Rev->verticalHeader()->setDefaultSectionSize(kHauteurLigne);
    grd_Rev->horizontalHeader()->setHighlightSections(false);
    grd_Rev->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Rev->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Rev->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Rev->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Rev->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (std::size_t c = 0; c < kColonnes.size(); ++c) grd_Rev->setColumnWidth(static_cast<int>(c), kColonnes[c]);

    pct_Graphe = Place(new PictureBox(this, 272, 240), 360, 56, 272, 240);
    pct_Graphe->setObjectName("pct_Graphe");
    pct_Graphe->onMouseDown = [this](Qt::MouseButton b, int x, int) {
        if (b == Qt::LeftButton) pct_GrapheMouseDown(x);
    };
    // The totals take two lines where the words are long.
    l_Noir = Etiquette(this, "l_Noir", 360, 302, 272, 30);
    l_Blanc = Etiquette(this, "l_Blanc", 360, 334, 272, 30);
    for (QLabel* l : {l_Noir, l_Blanc}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    l_Exacte = Etiquette(this, "l_Exacte", 360, 370, 272, 17);
    l_Exacte->setAutoFillBackground(true);
    QPalette fond = l_Exacte->palette();
    fond.setColor(QPalette::Window, kFondExact);
    l_Exacte->setPalette(fond);
    pnl_Bouton = Place(new Panel(this), 360, 400, 272, 41);
    pnl_Bouton->setObjectName("pnl_Bouton");
    l_Etat = Etiquette(pnl_Bouton, "l_Etat", 8, 12, 170, 17);
    c_Fermer = Bouton(pnl_Bouton, "c_Fermer", 183, 8);

    connect(c_Analyser, &QPushButton::clicked, this, [this] { c_AnalyserClick(); });
    connect(c_Arret, &QPushButton::clicked, this, [this] { c_ArretClick(); });
    connect(c_Copier, &QPushButton::clicked, this, [this] { c_CopierClick(); });
    connect(c_Fermer, &QPushButton::clicked, this, [this] { c_FermerClick(); });
    connect(grd_Rev, &QTableWidget::cellClicked, this, [this](int row, int) { grd_RevClick(row); });
    // coups_ is still empty, so this draws a graph without moves. The normal depth serves until
    // Affiche draws with the settings of the review itself.
    DessineGraphe(pct_Graphe->image, coups_, velk_.revue.seuils, ReglagePour(ProfondeurRevue::Normale).exactes, font());
}

// The review belongs to velk_ and its callback refers to this window, so it is stopped before the
// window goes.
TfrmRev::~TfrmRev() { velk_.revue.Arrete(); }

void TfrmRev::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

// Closing the window ends the review; the window manager hiding it with the main window does not.
void TfrmRev::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (!e->spontaneous()) Arrete();
}

void TfrmRev::FormShow() {
    const StringTable& t = velk_.strings;
    // clear() loses the current index, so the choice is read first and put back after the refill.
    // An empty list means the first show, which starts at the normal depth.
    const int choix = cb_Prof->count() > 0 ? cb_Prof->currentIndex() : static_cast<int>(ProfondeurRevue::Normale);
    cb_Prof->clear();
    for (const std::string& p : t.sProfRevue) cb_Prof->addItem(VersQString(p));
    cb_Prof->setCurrentIndex(choix);
    c_Analyser->setText(VersQString(t.sAnalyser));
    c_Arret->setText(VersQString(t.sArret));
    c_Copier->setText(VersQString(t.sCopier));
    c_Fermer->setText(VersQString(t.sFermer));
    QStringList titres;
    for (const std::string& c : t.sColonnesRevue) titres << VersQString(c);
    grd_Rev->setHorizontalHeaderLabels(titres);
    AjusteColonnes(*grd_Rev, t);
    l_Exacte->setText(VersQString(" " + t.sExacte));
    l_Perimee->setText(VersQString(t.sRevuePerimee));
    Affiche();
}

void TfrmRev::Ouvre(const QString& titre) {
    setWindowTitle(titre);
    const Revue& r = velk_.revue;
    const bool meme = r.EstAJour(velk_.game);
    // The flag lives in velk_ and is set once, so a later opening does not undo a place the user
    // has chosen.
    if (!velk_.placeRevue) {
        SePlaceACote();
        velk_.placeRevue = true;
    }
    show();
    raise();
    activateWindow();
    // Comes after show(), because the first show fills cb_Prof through FormShow. Before that the
    // index is -1, which Demarre would turn into depth 0 instead of the normal one.
    if (!meme) Demarre();
}

// Beside the main window, on the side where the screen has room.
void TfrmRev::SePlaceACote() {
    const QWidget* principale = parentWidget();
    if (!principale || !principale->screen()) return;
    const QRect cadre = principale->frameGeometry();
    const QRect dedans = principale->geometry();
    const QRect zone = principale->screen()->availableGeometry();
    // This window's frame is not known before it shows: taken as the main window's.
    const QMargins bord(dedans.left() - cadre.left(), dedans.top() - cadre.top(), cadre.right() - dedans.right(),
                        cadre.bottom() - dedans.bottom());
    // PlaceACote is given sizes with the frame, while setGeometry takes the area inside it. With
    // side borders of 8, a window 640 wide is placed as 656, and a frame put at 900 gives an inner
    // area starting at 908.
    const RectEcran place =
        PlaceACote({cadre.x(), cadre.y(), cadre.width(), cadre.height()}, width() + bord.left() + bord.right(),
                   height() + bord.top() + bord.bottom(), {zone.x(), zone.y(), zone.width(), zone.height()});
    setGeometry(place.gauche + bord.left(), place.haut + bord.top(), width(), height());
}

// A review of the current game; of the whole reviewed game while the board shows it.
void TfrmRev::Demarre() {
    Revue& r = velk_.revue;
    // On the reviewed game the line stays whole; Lance scores it anew.
    if (!r.EstAJour(velk_.game)) r.Prepare(velk_.game);
    // Noted at launch, so that a notice about this same game returns early in PartieModifiee
    // instead of stopping the review.
    partieVue_ = LigneDe(velk_.game);
    // The list index is used as the enum value, so the texts of sProfRevue must keep the enum's
    // order. The clamp turns -1, no selection, into 0.
    const auto profondeur = static_cast<ProfondeurRevue>(std::clamp(cb_Prof->currentIndex(), 0, 2));
    r.Lance(ReglagePour(profondeur), [this] {
        // The window is redrawn on its own thread; a call still queued when the window is
        // destroyed is dropped by Qt.
        QMetaObject::invokeMethod(
            this, [this] { RevueAvance(); }, Qt::QueuedConnection);
    });
    Affiche();
}

void TfrmRev::Arrete() {
    // hideEvent comes here at each hide, and with no review running there is nothing to stop or
    // redraw.
    if (!velk_.revue.EnCours()) return;
    velk_.revue.Arrete();
    Affiche();
}

void TfrmRev::c_AnalyserClick() {
    // The same conditions as the button's state in Etat, kept here too because the method is
    // public.
    if (velk_.revue.EnCours() || velk_.game.moveCount == 0) return;
    Demarre();
}

void TfrmRev::c_ArretClick() { Arrete(); }

void TfrmRev::c_CopierClick() {
    // Takes the copy on display, so the text matches the table even if the review has moved on
    // since.
    QApplication::clipboard()->setText(VersQString(TexteRevue(velk_.strings, coups_, velk_.revue.seuils)));
}

// Hiding is enough: hideEvent stops a running review, and the results stay for the next Ouvre.
void TfrmRev::c_FermerClick() { hide(); }

void TfrmRev::reject() { hide(); }

void TfrmRev::RevueAvance() { Affiche(); }

void TfrmRev::grd_RevClick(int row) {
    // The computer's turn owns the game while it thinks.
    if (velk_.turn.Pense()) return;
    // PartieModifiee returns at once while this is set, so a notice sent during the move is not
    // taken for a change from elsewhere, which would stop a running review.
    navigue_ = true;
    // Refused for a game that is not the one reviewed.
    const bool va = AllerAuCoup(velk_.game, velk_.revue.Ligne(), row + 1);
    navigue_ = false;
    // Read back from the game whether or not the move was made, so a notice that comes later finds
    // nothing new.
    partieVue_ = LigneDe(velk_.game);
    if (!va) grd_Rev->clearSelection();
}

void TfrmRev::pct_GrapheMouseDown(int x) {
    const int k = EntreeGraphe(pct_Graphe->image.size(), coups_, x);
    // Graph entries count moves from 1 and rows from 0: entry 5 selects row 4, and grd_RevClick
    // adds the 1 back. Zero or less stands for no move. selectRow does not send cellClicked, hence
    // the direct call.
    if (k <= 0) return;
    grd_Rev->selectRow(k - 1);
    grd_RevClick(k - 1);
}

void TfrmRev::PartieModifiee() {
    if (navigue_) return;
    LigneRevue vue = LigneDe(velk_.game);
    if (vue == partieVue_) return;
    partieVue_ = std::move(vue);
    // Arrete redraws through Affiche, which also updates perimee_. Otherwise the full redraw is
    // kept for a change of that state, and Etat alone follows the move count that enables
    // c_Analyser.
    if (velk_.revue.EnCours())
        Arrete();
    else if (velk_.revue.Perimee(velk_.game) != perimee_)
        Affiche();
    else
        Etat();
}

void TfrmRev::Etat() {
    const Revue& r = velk_.revue;
    const StringTable& t = velk_.strings;
    const int faits = r.Faits();
    const int total = r.AFaire();
    // Qt shows a range of 0 to 0 as a busy bar, so an empty review gets 0 to 1 and stands at 0,
    // while its text still reads "0 / 0".
    pgb_Revue->setRange(0, std::max(1, total));
    pgb_Revue->setValue(faits);
    pgb_Revue->setFormat(QString("%1 / %2").arg(faits).arg(total));
    const bool enCours = r.EnCours();
    c_Arret->setEnabled(enCours);
    c_Analyser->setEnabled(!enCours && velk_.game.moveCount > 0);
    cb_Prof->setEnabled(!enCours);
    c_Copier->setEnabled(!coups_.empty());
    std::string etat;
    // A review stopped after its last move was scored counts as complete and gets no message.
    if (!enCours && r.Interrompue() && faits < total) etat = t.sRevueInterrompue;
    l_Etat->setText(VersQString(etat));
}

void TfrmRev::Affiche() {
    const StringTable& t = velk_.strings;
    const SeuilsRevue& seuils = velk_.revue.seuils;
    // Refreshed before anything is drawn, because the table, the graph, the totals and Etat all
    // read these two members.
    coups_ = velk_.revue.Coups();
    perimee_ = velk_.revue.Perimee(velk_.game);
    // The notice pushes the table down rather than hiding its first rows.
    l_Perimee->setVisible(perimee_);
    // Only the top edge moves, from 56 to 92, so the height falls from 385 to 349 and the bottom
    // stays in line.
    grd_Rev->setGeometry(perimee_ ? kPlaceTable.adjusted(0, kHauteurAvis, 0, 0) : kPlaceTable);
    if (perimee_) grd_Rev->clearSelection();
    const int n = static_cast<int>(coups_.size());
    if (grd_Rev->rowCount() != n) grd_Rev->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const CoupRevu& c = coups_[static_cast<std::size_t>(i)];
        const std::array<std::string, 7> textes = TextesLigneRevue(t, c, seuils);
        // The loss of a move not yet scored is not looked at, so its row stays plain.
        const MarqueRevue marque = c.fait ? MarqueDe(c.perte, seuils) : MarqueRevue::Aucune;
        for (std::size_t col = 0; col < textes.size(); ++col) {
            QTableWidgetItem* item = Cellule(textes[col], col == 0 || col == 3 || col == 5);
            // Grey text replaces the loss colours on an outdated review, so the two are not seen
            // together.
            if (perimee_)
                item->setForeground(kTextePerime);
            else if (marque == MarqueRevue::Imprecision)
                item->setBackground(kLigneImprecision);
            else if (marque == MarqueRevue::Erreur)
                item->setBackground(kLigneErreur);
            // The table deletes the item it held in this cell, so repeated redraws do not pile up
            // items.
            grd_Rev->setItem(i, static_cast<int>(col), item);
        }
    }
    DessineGraphe(pct_Graphe->image, coups_, seuils, velk_.revue.Reglage().exactes, font(),
                  perimee_ ? TextePerimee(t) : std::string());
    // The drawing above went into the image; this brings it to the screen.
    pct_Graphe->Refresh();
    l_Noir->setText(VersQString(TexteTotal(t, kNoir, TotalCouleur(coups_, kNoir, seuils), perimee_)));
    l_Blanc->setText(VersQString(TexteTotal(t, kBlanc, TotalCouleur(coups_, kBlanc, seuils), perimee_)));
    Etat();
}

}  // namespace velk
