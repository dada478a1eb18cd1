/*
 * Lets the user ask for a number of best moves, evaluates the current position and fills a small
 * grid with what is found. Ok starts the clock and the shared timer, locks the inputs and hands a
 * request to velk_.analysis. The callback posts EvaluationAvance to the dialog's thread, which
 * refreshes the grid and, once the analysis has ended, stops the timer and unlocks the inputs.
 * calcul_ is true from the launch to that last pass, and the enabled state of c_Ok decides whether
 * Annuler closes the dialog or stops the search.
 */
#include "u_Evl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <vector>

#include "core/Notation.h"
#include "core/Squares.h"
#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "shell/Analysis.h"
#include "shell/ComputerTurn.h"
#include "gui/platform/PlatformSpin.h"
#include "application/Velk.h"
#include "gui/shell/u_Run.h"

namespace velk {

namespace {

constexpr int kNbcMin = 2;
constexpr int kNbcMax = 5;
constexpr int kNbcDepart = 3;
// One row for each move that can be asked for, so it goes together with kNbcMax: AfficheLignes
// drops results past this count. Five rows of 17 pixels use 85 of the grid's 91 pixels of height.
constexpr int kLignes = 5;
constexpr int kHauteurLigne = 17;
constexpr std::array<int, 3> kColonnes = {91, 33, 192};

int Largeur(const QFontMetrics& fm, const std::string& texte) { return fm.horizontalAdvance(VersQString(texte)); }

// The room a cell's text needs: the style's text margins and the grid line.
int LargeurCellule(const QTableWidget& g, int texte) {
    return texte + 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
}

// The columns keep their total: the score column takes what its widest
// score needs ("=+64") from the move column, which needs little.
void AjusteColonnes(QTableWidget& g) {
    const QFontMetrics fm = g.fontMetrics();
    int coup = 0;
    // All the squares are measured because in a proportional font the widest name is not known in
    // advance.
    for (const Square s : CasesDuPlateau) coup = std::max(coup, Largeur(fm, TexteCase(s)));
    coup = LargeurCellule(g, coup);
    const int score =
        std::max(kColonnes[1],
                 LargeurCellule(g, std::max({Largeur(fm, TexteScore(64, true)), Largeur(fm, TexteScore(-64, true))})));
    const int total = kColonnes[0] + kColonnes[1] + kColonnes[2];
    // If the score needs 45 pixels instead of 33, the first column gives up 12 and goes from 91 to
    // 79, and the last keeps 316 - 79 - 45 = 192. If a move needs 85, the first column stops at 85
    // and the last drops to 186.
    const int premiere = std::max(coup, kColonnes[0] - (score - kColonnes[1]));
    g.setColumnWidth(0, premiere);
    g.setColumnWidth(1, score);
    g.setColumnWidth(2, std::max(coup, total - premiere - score));
}

// A disabled grid keeps the colours of an enabled one: it only shows results.
void CouleursLisibles(QWidget& w) {
    QPalette p = w.palette();
    for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::Base, QPalette::AlternateBase,
                                  QPalette::Window, QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Disabled, r, p.color(QPalette::Active, r));
    w.setPalette(p);
}

}  // namespace

TfrmEvl::TfrmEvl(Velk& velk, TfrmRun& run, QWidget* parent) : DialogForm(parent), velk_(velk), run_(run) {
    PrepareForm(*this, "frmEvl", 353, 233);

    pnl_Inf = Place(new Panel(this), 8, 8, 337, 169);
    pnl_Inf->setObjectName("pnl_Inf");
    const SpinPair nbc =
        CreeSpinPair(pnl_Inf, "hs_Nbc", "t_Nbc", QRect(16, 8, 57, 20), QRect(32, 8, 25, 20), kNbcMin, kNbcMax, 1);
    hs_Nbc = nbc.bar;
    t_Nbc = nbc.edit;
    l_Meilleur = Place(new QLabel(pnl_Inf), 80, 12, 241, 17);
    l_Meilleur->setObjectName("l_Meilleur");

    grd_Evl = Place(new QTableWidget(kLignes, static_cast<int>(kColonnes.size()), pnl_Inf), 8, 32, 321, 91);
    grd_Evl->setObjectName("grd_Evl");
    grd_Evl->horizontalHeader()->hide();
    grd_Evl->verticalHeader()->hide();
    // Lowers the style's own minimum, which could otherwise keep the rows higher than 17 pixels.
    grd_Evl->verticalHeader()->setMinimumSectionSize(1);
    grd_Evl->verticalHeader()->setDefaultSectionSize(kHauteurLigne);
    grd_Evl->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Evl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Evl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Evl->setEnabled(false);
    CouleursLisibles(*grd_Evl);
    AjusteColonnes(*grd_Evl);

    pnl_Clock = Place(new Panel(pnl_Inf, Panel::Bevel::Lowered), 128, 136, 81, 25);
    pnl_Clock->setObjectName("pnl_Clock");
    shp_Blink = Place(new Shape(pnl_Inf, Shape::Forme::Cercle), 216, 140, 17, 17);
    shp_Blink->setObjectName("shp_Blink");
    shp_Blink->hide();

    pnl_Bouton = Place(new Panel(this), 8, 184, 337, 41);
    pnl_Bouton->setObjectName("pnl_Bouton");
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 24, 8);
    c_Annuler = Bouton(pnl_Bouton, "c_Annuler", 232, 8);

    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
    connect(hs_Nbc, &QScrollBar::valueChanged, this, [this] { hs_NbcChange(); });
    SuitPaire(hs_Nbc, t_Nbc, velk_.messages, [this] { hs_NbcChange(); });
}

void TfrmEvl::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for example on restoring a minimized
    // window; resetting the form then would wipe the results.
    if (!e->spontaneous()) FormShow();
}

void TfrmEvl::FormShow() {
    const StringTable& s = velk_.strings;
    c_Ok->setText(VersQString(s.sOk));
    c_Annuler->setText(VersQString(s.sAnnuler));
    l_Meilleur->setText(VersQString(s.Msg(mMeilleurs)));
    Statut(true);
    hs_Nbc->setValue(kNbcDepart);
    // setValue signals only a real change, so the text is written here too, in case the bar
    // already stood at 3.
    t_Nbc->setText(QString::number(kNbcDepart));
    grd_Evl->clearContents();
    AjusteColonnes(*grd_Evl);
    c_Annuler->setFocus();
    PairesSelonFocus(true);
}

// c_AnnulerClick reads the state of c_Ok set here, so enabling that button elsewhere would change
// what Annuler does.
void TfrmEvl::Statut(bool on) {
    hs_Nbc->setEnabled(on);
    t_Nbc->setEnabled(on);
    c_Ok->setEnabled(on);
    pnl_Clock->setVisible(!on);
    shp_Blink->setVisible(!on);
}

void TfrmEvl::c_OkClick() {
    velk_.clock.Start();
    pnl_Clock->setText(VersQString(TexteTemps(velk_.clock.SecPense)));
    Statut(false);
    shp_Blink->SetBrush(CouleurPlateau(0));
    grd_Evl->clearContents();
    run_.DebTimer(1000);
    EvalPos();
}

// The engine works on its own thread; each finished iteration and its
// answer come back as queued calls.
void TfrmEvl::EvalPos() {
    // The destructor relies on this flag to abandon a search whose callback still refers to the
    // dialog.
    calcul_ = true;
    velk_.analysis.Lance(RequeteEvaluation(velk_.game, velk_.settings, hs_Nbc->value()), [this] {
        // Widgets may be touched only on their own thread. With the dialog as context, Qt also
        // drops calls still queued when it is destroyed.
        QMetaObject::invokeMethod(
            this, [this] { EvaluationAvance(); }, Qt::QueuedConnection);
    });
}

// The grid owns the items and clearContents deletes the old ones but keeps the rows, so two
// results leave three blank rows.
void TfrmEvl::AfficheLignes(const std::vector<LigneEvaluation>& lignes) {
    grd_Evl->clearContents();
    for (std::size_t i = 0; i < lignes.size() && i < static_cast<std::size_t>(kLignes); ++i) {
        const int row = static_cast<int>(i);
        grd_Evl->setItem(row, 0, new QTableWidgetItem(VersQString(lignes[i].coup)));
        grd_Evl->setItem(row, 1, new QTableWidgetItem(VersQString(lignes[i].score)));
        auto* suite = new QTableWidgetItem(VersQString(lignes[i].suite));
        suite->setToolTip(suite->text());
        grd_Evl->setItem(row, 2, suite);
    }
}

// While the search goes on, the first row follows its latest iteration; the
// dialog then stays open on the best moves found until the user closes it.
void TfrmEvl::EvaluationAvance() {
    // Several calls can be queued at once: the first to see the end does the final work, and the
    // later ones return here.
    if (!calcul_) return;
    const std::vector<velk::engine::Progress> iterations = velk_.analysis.Iterations();
    if (!iterations.empty()) {
        const std::vector<LigneEvaluation> lignes = LignesEvaluation(iterations.back());
        if (!lignes.empty()) AfficheLignes(lignes);
    }
    if (!velk_.analysis.Fini()) return;
    calcul_ = false;
    const velk::engine::SearchResult r = velk_.analysis.Resultat();
    run_.FinTimer();
    // Statut(false) has locked the bar since the launch, so its value is still the one sent with
    // the request. An empty result leaves the last iteration's rows in place.
    const std::vector<LigneEvaluation> lignes = LignesEvaluation(r, hs_Nbc->value());
    if (!lignes.empty()) AfficheLignes(lignes);
    Statut(true);
}

TfrmEvl::~TfrmEvl() {
    if (calcul_) velk_.analysis.Abandonne();
}

void TfrmEvl::TopHorloge() {
    velk_.clock.Tick();
    AfficheHorloge(*pnl_Clock, *shp_Blink, velk_.clock);
}

// While a computation runs the dialog stays: "Annuler" asks it to stop and
// the dialog shows what was found.
void TfrmEvl::c_AnnulerClick() {
    // After Arrete the dialog waits for EvaluationAvance to enable Ok again, and a further press
    // then closes it. The base class is named because a plain reject() would come straight back
    // here.
    if (c_Ok->isEnabled())
        QDialog::reject();
    else
        velk_.analysis.Arrete();
}

// Escape and the title bar's close button arrive here, so neither can close the dialog during a
// search.
void TfrmEvl::reject() { c_AnnulerClick(); }

void TfrmEvl::hs_NbcChange() { t_Nbc->setText(QString::number(hs_Nbc->value())); }

}  // namespace velk
