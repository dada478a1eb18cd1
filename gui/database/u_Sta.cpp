/*
 * Shows figures on the moves played next in the stored games and lets the user play one of them on
 * the current game. Recalc is the centre: it computes the figures, rewrites the grid and sets the
 * state and caption of c_Ok, and c_OkClick calls it again after each move. Row 0 of the grid holds
 * the totals and the moves start at row 1, up to lignes_. FormShow sets captions and widths but no
 * figures, so those on display are from the last Recalc.
 */
#include "u_Sta.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include "core/Notation.h"
#include "core/Text1252.h"
#include "database/Statistics.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

namespace {

constexpr std::array<int, kColonnesStat> kLargeurs = {32, 64, 52, 36, 52, 36};
constexpr int kHauteurLigne = 17;
// The widest text of each column.
constexpr std::array<const char*, kColonnesStat> kPlusLarges = {"H8", "200000", "100.0%", "64.0", "100.0%", "64.0"};

QLabel* Etiquette(QWidget* parent, int x, int y, int w, int h) {
    auto* l = Place(new QLabel(parent), x, y, w, h);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

// With a style margin of 2 pixels, marge is 3 and the result is 7, which leaves 25 of the 32
// pixels of the first column for its text.
int MargeCellule(const QTableWidget& grille) {
    // The item views keep a margin on each side of the text, and the grid line takes a pixel.
    const int marge = grille.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grille) + 1;
    return 2 * marge + 1;
}

// A text that fills its column exactly still fits. One column that is too narrow is enough to
// refuse the font.
bool TextesTiennent(const QTableWidget& grille, const QFont& police) {
    const QFontMetrics m(police);
    for (std::size_t c = 0; c < kLargeurs.size(); ++c)
        if (m.horizontalAdvance(QString::fromLatin1(kPlusLarges[c])) + MargeCellule(grille) > kLargeurs[c])
            return false;
    return true;
}

TfrmSta::TfrmSta(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    // 335 x 308 with the frame around it: 4-pixel borders and a 19-pixel caption.
    PrepareForm(*this, "frmSta", 327, 281);
    move(264, 103);

    pnl_Stat = Place(new Panel(this), 8, 8, 311, 217);
    l_Cp = Etiquette(pnl_Stat, 16, 8, 33, 17);
    l_Nbr = Etiquette(pnl_Stat, 56, 8, 65, 17);
    l_Pourc = Etiquette(pnl_Stat, 120, 8, 89, 17);
    l_Score = Etiquette(pnl_Stat, 208, 8, 81, 17);

    grd_Sta = Place(new QTableWidget(kLignesStat, kColonnesStat, pnl_Stat), 16, 24, 279, 181);
    grd_Sta->setObjectName("grd_Sta");
    grd_Sta->horizontalHeader()->hide();
    grd_Sta->verticalHeader()->hide();
    grd_Sta->verticalHeader()->setMinimumSectionSize(1);
    grd_Sta->verticalHeader()->setDefaultSectionSize(kHauteurLigne);
    grd_Sta->setShowGrid(true);
    grd_Sta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_Sta->setSelectionMode(QAbstractItemView::SingleSelection);
    grd_Sta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Sta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Sta->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Row 0 holds the totals: it keeps the fixed-row look and cannot be selected.
    const QBrush fixe = palette().button();
    for (int r = 0; r < kLignesStat; ++r) {
        grd_Sta->setRowHeight(r, kHauteurLigne);
        for (int c = 0; c < kColonnesStat; ++c) {
            // Every cell gets its item here, once. Recalc writes through item(r, c) without
            // testing for null, so no cell may be left out or have its item removed.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixe);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            grd_Sta->setItem(r, c, item);
        }
    }
    // The fonts that stand in for the original one are wider: the grid takes
    // the largest size at which every cell text fits its column.
    QFont police = grd_Sta->font();
    while (police.pixelSize() > 6 && !TextesTiennent(*grd_Sta, police)) police.setPixelSize(police.pixelSize() - 1);
    // The loop above stops at 6 pixels even if a text is still too wide. A font sized in points
    // reports a pixel size of -1 and is kept as it is.
    grd_Sta->setFont(police);
    grd_Sta->installEventFilter(this);
    connect(grd_Sta, &QTableWidget::cellDoubleClicked, this, [this](int, int) { c_OkClick(); });

    pnl_Bouton = Place(new Panel(this), 8, 232, 311, 41);
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 16, 8);
    c_Annuler = Bouton(pnl_Bouton, "c_Annuler", 216, 8);
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
}

void TfrmSta::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormShow();
}

void TfrmSta::FormShow() {
    const StringTable& t = velk_.strings;
    // Puts the plain caption back; the play or pass caption comes from Recalc, which has to run
    // after the show for it to appear.
    c_Ok->setText(VersQString(t.sOk));
    c_Annuler->setText(VersQString(t.sAnnuler));
    l_Cp->setText(VersQString(t.Msg(mCp)));
    l_Nbr->setText(VersQString(t.Msg(mParties)));
    l_Pourc->setText(VersQString(t.Msg(mReel)));
    l_Score->setText(VersQString(t.Msg(mTheorique)));
    for (int c = 0; c < kColonnesStat; ++c) grd_Sta->setColumnWidth(c, kLargeurs[static_cast<std::size_t>(c)]);
    c_Annuler->setFocus();
}

void TfrmSta::Recalc() {
    const CurseurSablier sablier;
    const Statistiques st = CalculeStatistiques(velk_.store, velk_.selection, velk_.game);
    // All the rows are written, not only those shown, so no text of an earlier position stays
    // behind.
    for (int r = 0; r < kLignesStat; ++r)
        for (int c = 0; c < kColonnesStat; ++c)
            grd_Sta->item(r, c)->setText(
                VersQString(st.lignes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    // Remembered for c_OkClick as the last row that holds a move.
    lignes_ = st.lignesMontrees;
    grd_Sta->scrollToTop();
    // Row 1 is the first move; row 0, with the totals, cannot be selected.
    grd_Sta->setCurrentCell(1, 0);
    grd_Sta->selectRow(1);
    c_Ok->setEnabled(st.total > 0);
    c_Ok->setText(VersQString(st.peutJouer ? velk_.strings.sJouer : velk_.strings.sPasser));
}

void TfrmSta::c_OkClick() {
    // While the computer is calculating, the click is ignored, so the game does not change under
    // it. An empty HorlogeVisible falls back on the analysis flag.
    const bool calcul = HorlogeVisible ? HorlogeVisible() : !velk_.analysis.StopCalcul;
    // A double click and Enter in the grid arrive here without going through the button, so its
    // disabled state has to be tested too.
    if (calcul || !c_Ok->isEnabled()) return;
    CurrentGame& g = velk_.game;
    if (g.NbCoupsLegaux(g.CoulTrait()) > 0) {
        const int r = grd_Sta->currentRow();
        // Refuses the totals row and the rows below the last move.
        if (r < 1 || r > lignes_) return;
        g.JoueCoupPartie(CaseDeTexte(Cellule(r, 0)));
    } else {
        // The side to move has no legal move: 0 stands for the pass, and the selected row does not
        // matter.
        g.JoueCoupPartie(0);
    }
    Recalc();
}

// The window is not modal and nobody waits for a result, so it is only hidden and keeps its grid.
void TfrmSta::c_AnnulerClick() { hide(); }

void TfrmSta::reject() { c_AnnulerClick(); }

std::string TfrmSta::Cellule(int row, int column) const {
    const QTableWidgetItem* item = grd_Sta->item(row, column);
    return item ? DepuisQString(item->text()) : std::string();
}

bool TfrmSta::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grd_Sta && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Enter in the grid plays the selected move and goes no further.
        if (EstEntree(*k)) {
            c_OkClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velk
