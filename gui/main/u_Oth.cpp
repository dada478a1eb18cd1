/*
 * Builds the main window in code and carries moves between the user, the game and the engine. A
 * board click or the move button plays through JoueCoupPartie, and an accepted move leads to
 * mnuEchangeClick, which starts the computer's turn if the computer plays. That turn ends in
 * NouveauCp, at once or after queued engine reports, and ToutAffiche then rebuilds the view from
 * the game. The board is drawn through a cache of square contents, which must be cleared whenever
 * something else has painted over the picture. The move scores are a background search of their
 * own, stopped while the computer thinks. Settings and texts come in at the first show, and
 * closing stops both searches before the window goes.
 */
#include "u_Oth.h"

#include <QActionEvent>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <vector>

#include "core/GameText.h"
#include "core/Notation.h"
#include "core/Painters.h"
#include "core/Squares.h"
#include "core/Text1252.h"
#include "gui/main/AutresFenetres.h"
#include "gui/main/Glyphs.h"
#include "gui/main/ScoresCalque.h"
#include "shell/PartieGgf.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

namespace {

// The client area under the menu bar.
constexpr int kLargeurClient = 625;
// Both sizes leave an 8 pixel margin after the last panel: 32 + 377 + 8 = 417 down, 384 + 233 + 8
// = 625 across.
constexpr int kHauteurClient = 417;

// A toolbar button that keeps its own glyph: the action it carries has no
// icon, which would widen every menu by an icon column.
class BoutonOutil : public QToolButton {
public:
    BoutonOutil(QWidget* parent, const QIcon& glyphe) : QToolButton(parent), glyphe_(glyphe) {}

protected:
    // The base class copies the changed action into the button, its empty icon included, so the
    // glyph is put back after each change, such as a new text or enabled state.
    void actionEvent(QActionEvent* e) override {
        QToolButton::actionEvent(e);
        if (e->type() == QEvent::ActionChanged && e->action() == defaultAction()) setIcon(glyphe_);
    }

private:
    QIcon glyphe_;
};

// The index of an item in the arrays kept per menu item, here menus_ and NomsMenus.
std::size_t Rang(MenuItem item) { return static_cast<std::size_t>(item); }

constexpr int kHauteurLigne = 13;

// A field for display only: disabled and out of the Tab order, while setText from code still
// works.
QLineEdit* ChampInfo(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* e = Place(new QLineEdit(parent), x, y, w, h);
    e->setObjectName(name);
    e->setEnabled(false);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

Panel* PanneauInfo(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* p = Place(new Panel(parent, Panel::Bevel::Lowered), x, y, w, h);
    p->setObjectName(name);
    p->setEnabled(false);
    return p;
}

using M = MenuItem;
using T = TfrmOth;
constexpr M kBarre = TfrmOth::kBarreMenus;
// The rows give the menu order, and a menu must stand above its items: ConstruitMenus looks the
// parent up as it goes, and an item met too early would land on the menu bar. A row without a
// handler becomes a submenu. A name and x in the fourth place also give the item a toolbar button,
// and a name in the fifth puts a separator before it.
constexpr TfrmOth::LigneCommande kCommandes[] = {
    {M::mnuFichier, kBarre, nullptr, {}, nullptr},
    {M::mnuNewGame, M::mnuFichier, &T::mnuNewGameClick, {"sp_New", 32}, nullptr},
    {M::mnuReadGame, M::mnuFichier, &T::mnuReadGameClick, {"sp_Read", 56}, nullptr},
    {M::mnuSaveGame, M::mnuFichier, &T::mnuSaveGameClick, {"sp_Save", 80}, nullptr},
    {M::mnuImprime, M::mnuFichier, &T::mnuImprimeClick, {"sp_Imp", 104}, "N1"},
    {M::mnuDossierBase, M::mnuFichier, &T::mnuDossierBaseClick, {}, "N7"},
    {M::mnuQuitVelk, M::mnuFichier, &T::mnuQuitVelkClick, {"sp_Quit", 0}, "N2"},
    {M::mnuJeu, kBarre, nullptr, {}, nullptr},
    {M::mnuArriere, M::mnuJeu, &T::mnuArriereClick, {"sp_Undo", 136}, nullptr},
    {M::mnuAvance, M::mnuJeu, &T::mnuAvanceClick, {"sp_Redo", 160}, nullptr},
    {M::mnuHistoire, M::mnuJeu, &T::mnuHistoireClick, {"sp_Histoire", 184}, nullptr},
    {M::mnuEchange, M::mnuJeu, &T::mnuEchangeClick, {"sp_Echange", 208}, nullptr},
    {M::mnuVueAnal, M::mnuJeu, &T::mnuVueAnalClick, {"sp_Vue", 232}, "N3"},
    {M::mnuAjouteMn, M::mnuJeu, &T::mnuAjouteMnClick, {"sp_Add", 256}, "N4"},
    {M::mnuEnleveMn, M::mnuJeu, &T::mnuEnleveMnClick, {"sp_Sub", 280}, nullptr},
    {M::mnuOutils, kBarre, nullptr, {}, nullptr},
    {M::mnuSymetrie, M::mnuOutils, nullptr, {}, nullptr},
    {M::mnuAxeA1H8, M::mnuSymetrie, &T::mnuAxeA1H8Click, {"sp_a1h8", 312}, nullptr},
    {M::mnuAxeA8H1, M::mnuSymetrie, &T::mnuAxeA8H1Click, {"sp_a8h1", 336}, nullptr},
    {M::mnuAxeCentre, M::mnuSymetrie, &T::mnuAxeCentreClick, {"sp_Centre", 360}, nullptr},
    {M::mnuPosition, M::mnuOutils, &T::mnuPositionClick, {"sp_Posit", 384}, nullptr},
    {M::mnuDiagram, M::mnuOutils, &T::mnuDiagramClick, {"sp_Diag", 408}, nullptr},
    {M::mnuEvalue, M::mnuOutils, &T::mnuEvalueClick, {"sp_Eval", 432}, "N5"},
    {M::mnuRevue, M::mnuOutils, &T::mnuRevueClick, {}, nullptr},
    {M::mnuScores, M::mnuOutils, &T::mnuScoresClick, {"sp_Scores", 456}, nullptr, {Qt::Key_F2}},
    {M::mnuCopier, M::mnuOutils, &T::mnuCopierClick, {}, "N6"},
    {M::mnuConfig, kBarre, &T::mnuConfigClick, {}, nullptr},  // a command on the menu bar itself
    {M::mnuBase, kBarre, nullptr, {}, nullptr},
    {M::mnuJoueurs, M::mnuBase, &T::mnuJoueursClick, {"sp_Joueurs", 488}, nullptr},
    {M::mnuCharge, M::mnuBase, &T::mnuChargeClick, {"sp_Load", 512}, nullptr},
    {M::mnuStatistik, M::mnuBase, &T::mnuStatistikClick, {"sp_Stat", 536}, nullptr},
    {M::mnuListPart, M::mnuBase, &T::mnuListPartClick, {"sp_List", 560}, nullptr},
    {M::mnuExport, M::mnuBase, &T::mnuExportClick, {"sp_Exp", 584}, nullptr},
    {M::mnuHelp, kBarre, nullptr, {}, nullptr},
    {M::mnuAbout, M::mnuHelp, &T::mnuAboutClick, {}, nullptr},
};

// The flag tells whether a key works in every window of the program or in the main window only.
// Paste is limited to the main window so that it keeps its usual meaning in the text fields of the
// dialogs.
constexpr TfrmOth::LigneTouche kTouches[] = {
    {{Qt::Key_F1}, true, [](T& f, QWidget* depuis) { f.Aide(depuis); }},
    {{Qt::Key_unknown, QKeySequence::Paste}, false, [](T& f, QWidget*) { f.CollePartie(); }},
};

}  // namespace

std::span<const TfrmOth::LigneCommande> TfrmOth::Commandes() { return kCommandes; }
std::span<const TfrmOth::LigneTouche> TfrmOth::Touches() { return kTouches; }

// A standard key can have several bindings on one platform, hence a list. A row without a key
// gives an empty list, which leaves its action without a shortcut.
QList<QKeySequence> TfrmOth::Touche::Sequences() const {
    if (standard != QKeySequence::UnknownKey) return QKeySequence::keyBindings(standard);
    if (combinaison.key() == Qt::Key_unknown) return {};
    return {QKeySequence(combinaison)};
}

// The whole combination is compared, so Shift+F1 is not F1. The test on Key_unknown keeps an empty
// entry from answering to a key that Qt itself could not name.
bool TfrmOth::Touche::Reconnait(const QKeyEvent& e) const {
    if (standard != QKeySequence::UnknownKey) return e.matches(standard);
    return combinaison.key() != Qt::Key_unknown && e.keyCombination() == combinaison;
}

// The menus come before the toolbar, whose buttons take their actions from them. The listener and
// the application's event filter are set after the widgets exist, since eventFilter compares
// against cb_Mobil and the menu bar.
TfrmOth::TfrmOth(Velk& velk, AutresFenetres& fenetres) : velk_(velk), fenetres_(fenetres) {
    setObjectName("frmOth");
    setFont(FontePrincipale());
    auto* client = new QWidget(this);
    client->setFixedSize(kLargeurClient, kHauteurClient);
    setCentralWidget(client);
    ConstruitMenus();
    ConstruitBarre();
    ConstruitPlateau();
    ConstruitPanneauInfo();
    // -1 stands for a square whose drawn content is not known, so its disc is drawn at the next
    // pass of OthelAff.
    cache_.fill(-1);
    setWindowTitle(VersQString("Velk pour Windows"));
    velk_.game.SetListener(this);
    // The keys of Touches(), some of them in every window of the program.
    QApplication::instance()->installEventFilter(this);
    move(106, 101);
}

// Makes one action per row of Commandes() and keeps it in menus_, where Menu() finds it. The
// captions stay empty until AppliqueTextes, which runs once the texts are loaded and again after a
// change of language.
void TfrmOth::ConstruitMenus() {
    std::array<QMenu*, NbMenus> menus{};
    for (const LigneCommande& c : Commandes()) {
        const QString nom = QString::fromLatin1(NomsMenus[Rang(c.item)].data());
        QMenu* dans = c.menu == kBarreMenus ? nullptr : menus[Rang(c.menu)];
        if (dans && c.separateur) dans->addSeparator()->setObjectName(c.separateur);
        QAction* a = nullptr;
        if (!c.handler) {
            QMenu* m = dans ? dans->addMenu(QString()) : menuBar()->addMenu(QString());
            m->setObjectName(nom);
            menus[Rang(c.item)] = m;
            // A submenu is kept by its own action, so Menu() can enable or rename it in the same
            // way as a plain command.
            a = m->menuAction();
        } else {
            a = dans ? dans->addAction(QString()) : menuBar()->addAction(QString());
            a->setObjectName(nom);
            connect(a, &QAction::triggered, this, c.handler);
        }
        a->setShortcuts(c.touche.Sequences());
        menus_[Rang(c.item)] = a;
    }
    // Qt flips the check mark before it calls the handler, so mnuScoresClick reads the new state
    // from the action.
    Menu(MenuItem::mnuScores)->setCheckable(true);
}

void TfrmOth::ConstruitBarre() {
    pnl_Bouton = Place(new QFrame(centralWidget()), 8, 0, 609, 26);
    pnl_Bouton->setObjectName("pnl_Bouton");
    static_cast<QFrame*>(pnl_Bouton)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Made from left to right, the order in which Tab goes through them.
    std::vector<const LigneCommande*> avecBouton;
    for (const LigneCommande& c : Commandes())
        if (c.bouton.nom) avecBouton.push_back(&c);
    // The table follows the menus, not the toolbar: sp_New at 32 stands before sp_Quit at 0, and
    // the sort puts sp_Quit first.
    std::ranges::sort(avecBouton, {}, [](const LigneCommande* c) { return c->bouton.x; });
    for (const LigneCommande* c : avecBouton) {
        const QIcon glyphe(QPixmap::fromImage(GlyphFor(c->bouton.nom)));
        auto* t = Place(new BoutonOutil(pnl_Bouton, glyphe), c->bouton.x, 2, 24, 22);
        t->setObjectName(c->bouton.nom);
        t->setAutoRaise(false);
        t->setDefaultAction(Menu(c->item));
        // setDefaultAction has just copied the action's empty icon, so the glyph must be set after
        // it.
        t->setIcon(glyphe);
        boutons_[c->bouton.nom] = t;
    }
}

void TfrmOth::ConstruitPlateau() {
    pnl_Oth = Place(new Panel(centralWidget()), 8, 32, 369, 377);
    pnl_Oth->setObjectName("pnl_Oth");
    // The strip starts at 44 and the board at 28, so each letter falls 16 pixels into its 40 pixel
    // column. The digits beside the board start 12 pixels into their rows in the same way.
    pct_Col = Place(new PictureBox(pnl_Oth, 300, 17), 44, 8, 300, 17);
    pct_Col->setObjectName("pct_Col");
    pct_Col->setEnabled(false);
    pct_Lig = Place(new PictureBox(pnl_Oth, 17, 300), 8, 40, 17, 300);
    pct_Lig->setObjectName("pct_Lig");
    pct_Lig->setEnabled(false);
    // 321 is 8 squares of 40 pixels and one more for the line that closes the grid.
    pct_Oth = Place(new PictureBox(pnl_Oth, 321, 321), 28, 28, 321, 321);
    pct_Oth->setObjectName("pct_Oth");
    pct_Oth->onMouseDown = [this](Qt::MouseButton b, int x, int y) { pct_OthMouseDown(b, x, y); };
    // Made after the board has its size, because the layer copies that size in its constructor.
    calque_Scores = new ScoresCalque(pct_Oth);
    t_Desc = ChampInfo(pnl_Oth, "t_Desc", 28, 352, 321, 20);
}

// Some widgets here share the same place and must not show together: lbl_Scores lies where
// lst_Anal does, and lst_Anal grows over lst_Cps during the computer's turn. mnuEchangeClick and
// FinReflexion swap them, and AfficheScores sets the label.
void TfrmOth::ConstruitPanneauInfo() {
    pnl_Inf = Place(new Panel(centralWidget()), 384, 32, 233, 377);
    pnl_Inf->setObjectName("pnl_Inf");
    pnl_Horl = PanneauInfo(pnl_Inf, "pnl_Horl", 16, 32, 57, 25);
    pct_Inf = Place(new PictureBox(pnl_Inf, 81, 41), 96, 8, 81, 41);
    pct_Inf->setObjectName("pct_Inf");
    pct_Inf->setEnabled(false);
    pnl_MobNoir = PanneauInfo(pnl_Inf, "pnl_MobNoir", 96, 48, 41, 21);
    pnl_MobBlanc = PanneauInfo(pnl_Inf, "pnl_MobBlanc", 136, 48, 41, 21);
    t_TypJeu = ChampInfo(pnl_Inf, "t_TypJeu", 16, 76, 193, 20);
    t_NivJeu = ChampInfo(pnl_Inf, "t_NivJeu", 16, 100, 193, 20);
    t_ModJeu = ChampInfo(pnl_Inf, "t_ModJeu", 16, 124, 193, 20);
    shp_Blink = Place(new Shape(pnl_Inf, Shape::Forme::Cercle), 104, 156, 17, 17);
    shp_Blink->setObjectName("shp_Blink");
    shp_Blink->setEnabled(false);
    shp_Blink->hide();
    cb_Mobil = Place(new QComboBox(pnl_Inf), 16, 160, 65, 20);
    cb_Mobil->setObjectName("cb_Mobil");
    cb_Mobil->installEventFilter(this);
    cb_Mobil->setItemDelegate(new LignesFixes(cb_Mobil, kHauteurLigne));
    c_FctVar = velk::Bouton(pnl_Inf, "c_FctVar", 16, 184);
    connect(c_FctVar, &QPushButton::clicked, this, &TfrmOth::c_FctVarClick);
    lst_Cps = Place(new QListWidget(pnl_Inf), 136, 160, 73, 209);
    lst_Cps->setObjectName("lst_Cps");
    lst_Cps->setItemDelegate(new LignesFixes(lst_Cps, kHauteurLigne));
    connect(lst_Cps, &QListWidget::currentRowChanged, this, [this](int row) {
        // Only a choice made by the user goes to the model, not the row changes caused while the
        // list is being refilled.
        if (!synchroListe_) velk_.game.moveListBox.selected = row;
    });
    lst_Anal = Place(new QListWidget(pnl_Inf), 16, 216, 81, 25);
    lst_Anal->setObjectName("lst_Anal");
    lst_Anal->setItemDelegate(new LignesFixes(lst_Anal, kHauteurLigne));
    // A line wider than the list ends in "...", its depth and score in view;
    // its tooltip and the analysis dialog show it whole.
    lst_Anal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst_Anal->setTextElideMode(Qt::ElideRight);
    lst_Anal->hide();
    pnl_Clock = PanneauInfo(pnl_Inf, "pnl_Clock", 16, 248, 81, 25);
    pnl_Clock->hide();
    // Where the computer's log and clock show while it thinks, when the scores are hidden.
    lbl_Scores = Place(new QLabel(pnl_Inf), 16, 216, 113, 56);
    lbl_Scores->setObjectName("lbl_Scores");
    lbl_Scores->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_Scores->setWordWrap(true);
    lbl_Scores->hide();
}

// Null for a name without a button.
QToolButton* TfrmOth::Bouton(const std::string& name) const {
    const auto it = boutons_.find(name);
    return it == boutons_.end() ? nullptr : it->second;
}

QColor TfrmOth::FondPlateau() const { return CouleurPlateau(velk_.settings.Couleur); }

void TfrmOth::AppliqueTextes() {
    setWindowTitle(VersQString(velk_.strings.Titre));
    for (int i = 0; i < NbMenus; ++i) {
        const auto item = static_cast<MenuItem>(i);
        // An item of the enumeration without a row in Commandes() has no action, hence the test.
        if (QAction* a = Menu(item)) a->setText(VersQString(velk_.strings.Menu(item)));
    }
    QApplication::setApplicationName(VersQString(velk_.strings.Titre));
}

void TfrmOth::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // FormShow belongs to the first show only. The flag is set before the call because
    // ScoresVoulus, reached from there through Initial, gives no scores until it is true.
    if (!demarre_) {
        demarre_ = true;
        FormShow();
    }
}

namespace {

// The windows whose places the settings file keeps, read at start and written at close.
class PlacesDesFenetres {
public:
    PlacesDesFenetres(QWidget* principale, const AutresFenetres::FenetresPlacees& f)
        : prin_(principale), eval_(f.evaluation), stat_(f.statistiques), list_(f.liste), revu_(f.revue) {}
    PlacesDesFenetres(const PlacesDesFenetres&) = delete;
    PlacesDesFenetres& operator=(const PlacesDesFenetres&) = delete;
    // Hands out the addresses of its own members, so the object must outlive whatever uses them,
    // and for the same reason it cannot be copied.
    RememberedWindows Retenues() { return {&prin_, &eval_, &stat_, &list_, &revu_}; }

private:
    QtPlacedWindow prin_, eval_, stat_, list_, revu_;
};

}  // namespace

// Runs the whole start, with the step hook for its progress, before anything is drawn: the texts
// and settings used below are in place only after Demarrage. The object places stays alive for the
// whole call because the hooks hold pointers into it.
void TfrmOth::FormShow() {
    historique_ = false;
    fenetres_.DebutDemarrage();
    PlacesDesFenetres places(this, fenetres_.Placees());
    StartupHooks hooks;
    hooks.step = [this] { fenetres_.EtapeDemarrage(); };
    hooks.windows = places.Retenues();
    hooks.screen = TailleEcran();
    Demarrage(velk_, hooks);
    fenetres_.FinDemarrage();
    AppliqueTextes();

    for (PictureBox* p : {pct_Col, pct_Lig}) p->image.fill(QColor(192, 192, 192));
    {
        // The inner block ends both painters before Refresh is called on the pictures they paint.
        QPainter pc(&pct_Col->image);
        QPainter pl(&pct_Lig->image);
        for (QPainter* p : {&pc, &pl}) {
            p->setFont(font());
            p->setPen(Qt::black);
        }
        // drawText takes the baseline, not the top, so the ascent brings the characters down into
        // the strip.
        const int ascent = QFontMetrics(font()).ascent();
        for (int i = 0; i < 8; ++i) {
            pc.drawText(40 * i, 1 + ascent, QString(QChar('A' + i)));
            pl.drawText(1, 40 * i + ascent, QString(QChar('1' + i)));
        }
    }
    pct_Col->Refresh();
    pct_Lig->Refresh();
    Initial();
}

void TfrmOth::Initial() {
    // A button's hint is its action's.
    for (const LigneCommande& c : Commandes())
        if (c.bouton.nom) Menu(c.item)->setToolTip(VersQString(NettoieTitre(velk_.strings.Menu(c.item))));
    // OthelAff skips a disc it believes is already drawn. Clearing the cache makes it draw the
    // discs again, which a new board colour needs.
    for (int s = 11; s <= 88; ++s) cache_[static_cast<std::size_t>(s)] = -1;
    Menu(MenuItem::mnuScores)->setChecked(velk_.montreScores);
    ToutAffiche();
}

void TfrmOth::SynchroniseListeCoups() {
    // Filling the list changes its current row. Without the flag, the row -1 signalled by clear()
    // would overwrite the model's selection before it is read below. A selection out of range
    // leaves no row current.
    synchroListe_ = true;
    const ListeCoupsModel& m = velk_.game.moveListBox;
    lst_Cps->clear();
    for (const std::string& l : m.lines) lst_Cps->addItem(VersQString(l));
    if (m.selected >= 0 && m.selected < lst_Cps->count()) lst_Cps->setCurrentRow(m.selected);
    lst_Cps->scrollToTop();
    synchroListe_ = false;
}

// Rebuilds the move box, the level fields, the menu states, the move list, the board and the
// scores from the game and the settings. Call it after changing either of them. It also puts back
// what On_Off enabled without conditions.
void TfrmOth::ToutAffiche() {
    const CurrentGame& g = velk_.game;
    const Settings& s = velk_.settings;
    const StringTable& t = velk_.strings;
    const Colour c = g.CoulTrait();
    cb_Mobil->clear();
    for (const Square sq : CasesDuPlateau)
        if (g.CoupLegal(sq, c)) cb_Mobil->addItem(VersQString(TexteCase(sq)));
    c_FctVar->setEnabled(true);
    // An empty move box means that the side to move can only pass, and the button says so.
    // c_FctVarClick relies on the same rule and plays square 0.
    c_FctVar->setText(VersQString(cb_Mobil->count() > 0 ? t.sJouer : t.sPasser));
    if (cb_Mobil->count() > 0) {
        // The suggested square is preselected when it is among the legal moves; if not, for
        // instance when it is 0, the first move is.
        const int found = cb_Mobil->findText(VersQString(TexteCase(g.suggested)));
        cb_Mobil->setCurrentIndex(found >= 0 ? found : 0);
    }
    cb_Mobil->setEnabled(cb_Mobil->count() > 0);

    std::string valeur;
    // Level type 0 shows FixCp and type 1 shows FixTot; another type has no number and shows its
    // unit alone. With type 1 and FixTot 30 the field reads 30 followed by the second unit text.
    if (s.TypNiv == 0) valeur = std::to_string(s.FixCp);
    if (s.TypNiv == 1) {
        valeur = std::to_string(s.FixTot);
        pnl_Horl->setText(VersQString(TexteTemps(g.tempsRestant)));
    }
    t_NivJeu->setText(VersQString(valeur + " " + t.sUniteTemps[s.TypNiv % 3]));
    t_ModJeu->setText(VersQString(t.Msg(mJoueur) + " / " + (s.Jeu ? std::string("Velk") : t.Msg(mJoueur))));
    const bool global = s.TypNiv == 1;
    pnl_Horl->setVisible(global);
    Menu(MenuItem::mnuAjouteMn)->setEnabled(global);
    Menu(MenuItem::mnuEnleveMn)->setEnabled(global);
    t_TypJeu->setText(VersQString(t.Msg(mNiveau) + " : " + t.sNiveau[s.TypJeu % 3]));
    // The same facts decide whether the menu is enabled and what its tooltip says, so the two
    // cannot disagree.
    const ManqueBase manque{velk_.tournaments.Count() == 0, velk_.players.Count() == 0};
    const bool base = manque.Rien() && g.standardStart;
    Menu(MenuItem::mnuBase)->setEnabled(base);
    // Shown over the menu's title, greyed or not (eventFilter): where the archive is looked for.
    Menu(MenuItem::mnuBase)->setToolTip(VersQString(TexteEtatBase(t, velk_.files, manque, g.standardStart)));
    // Its items too, for the toolbar buttons that carry them.
    for (const LigneCommande& l : Commandes())
        if (l.menu == MenuItem::mnuBase) Menu(l.item)->setEnabled(base);
    // The same condition as in mnuRevueClick: a game without moves has nothing to go through.
    Menu(MenuItem::mnuRevue)->setEnabled(g.moveCount > 0);
    // A review running stops when the game changes under it.
    fenetres_.PartieModifiee();
    SynchroniseListeCoups();
    OthelAff(true);
    ScoresChange();
}

// Draws the board and counts discs and legal moves in a single pass. Empty squares are drawn each
// time, since their marks can change while the square stays empty; a disc is drawn only when it
// differs from the cache. Without marks, the legal moves and the suggestion stay off the board, as
// during the computer's turn.
void TfrmOth::OthelAff(bool avecMarques) {
    CurrentGame& g = velk_.game;
    const Settings& s = velk_.settings;
    const QColor fond = FondPlateau();
    int noirs = 0;
    int blancs = 0;
    int mobNoir = 0;
    int mobBlanc = 0;
    const Colour c = g.CoulTrait();
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            const int sq = CaseDe(i, j);
            const std::int16_t v = g.board[sq];
            auto& cached = cache_[static_cast<std::size_t>(sq)];
            if (v == kVide) {
                // Mobility is counted for both colours, whoever is to move; the marks below are
                // for the side to move only.
                if (g.CoupLegal(sq, kNoir)) ++mobNoir;
                if (g.CoupLegal(sq, kBlanc)) ++mobBlanc;
                int kind = 0;
                if (avecMarques && g.CoupLegal(sq, c)) {
                    if (s.Aide) kind = kMarqueLegal;
                    // Tested last so that the suggestion replaces the legal move mark on its
                    // square.
                    if (s.Suggest && sq == g.suggested) kind = kMarqueSuggest;
                }
                DessineCase(pct_Oth->image, j, i, kind, fond);
            } else if (v == kNoir || v == kBlanc) {
                (v == kNoir ? noirs : blancs)++;
                if (cached != v) DessineCase(pct_Oth->image, j, i, v, fond);
            }
            // Empty squares are recorded too: a disc that comes back after a move was taken back
            // then differs from the cache and is drawn.
            cached = v;
        }
    }
    DessineNombre(pct_Inf->image, 0, 0, kNoir, noirs, fond);
    DessineNombre(pct_Inf->image, 1, 0, kBlanc, blancs, fond);
    pct_Oth->Refresh();
    pct_Inf->Refresh();
    pnl_MobNoir->setText(QString::number(mobNoir));
    pnl_MobBlanc->setText(QString::number(mobBlanc));
    t_Desc->setText(VersQString(g.description));
}

void TfrmOth::InfoAff(const std::string& text) {
    velk_.turn.InfoAff(text);
    AfficheJournal();
}

// The list follows the log of the computer's turn, its last eight lines in view.
void TfrmOth::AfficheJournal() {
    // Adds only the lines the list lacks: with 3 lines shown and 5 in the log, it appends the
    // fourth and the fifth. A new log number, or a list longer than the log, means another log,
    // and the list starts again from nothing.
    const std::vector<std::string>& journal = velk_.turn.Journal();
    if (numeroJournal_ != velk_.turn.NumeroJournal() || static_cast<std::size_t>(lst_Anal->count()) > journal.size()) {
        lst_Anal->clear();
        numeroJournal_ = velk_.turn.NumeroJournal();
    }
    // With nothing new, the scroll position and the current row are left as they are.
    if (static_cast<std::size_t>(lst_Anal->count()) == journal.size()) return;
    for (std::size_t i = static_cast<std::size_t>(lst_Anal->count()); i < journal.size(); ++i) {
        auto* item = new QListWidgetItem(VersQString(journal[i]), lst_Anal);
        item->setToolTip(item->text());
    }
    // With 12 lines, item 4 goes to the top, so items 4 to 11 are in view.
    if (lst_Anal->count() > 8)
        lst_Anal->scrollToItem(lst_Anal->item(lst_Anal->count() - 8), QAbstractItemView::PositionAtTop);
    lst_Anal->setCurrentRow(lst_Anal->count() - 1);
    // Painted at once instead of at the next return to the event loop, so the line shows even if
    // the caller still has work to do.
    lst_Anal->repaint();
}

// Shuts the ways to change the game while the computer thinks. The info panel is left out, since
// its button must stay usable to stop the engine. The board's enabled state also serves as the
// sign of a thinking computer in pct_OthMouseDown and CollePartie. Enabling ignores the rules of
// single menus, so ToutAffiche has to follow.
void TfrmOth::On_Off(bool flag) {
    pnl_Bouton->setEnabled(flag);
    for (MenuItem m : {MenuItem::mnuFichier, MenuItem::mnuJeu, MenuItem::mnuOutils, MenuItem::mnuConfig,
                       MenuItem::mnuBase, MenuItem::mnuHelp})
        Menu(m)->setEnabled(flag);
    pct_Oth->setEnabled(flag);
}

void TfrmOth::StatistiquesRefresh() {
    // Nothing is computed for a hidden window. A shown one is either recalculated or, when the
    // game has another start or the store is empty, hidden.
    if (!fenetres_.StatistiquesMontrees()) return;
    if (velk_.game.standardStart && velk_.store.Count() > 0)
        fenetres_.RecalculeStatistiques();
    else
        fenetres_.CacheStatistiques();
}

// ---- Play flow ----

void TfrmOth::pct_OthMouseDown(Qt::MouseButton button, int x, int y) {
    if (!pct_Oth->isEnabled()) return;
    // A click with any button on the numbered transcript only brings the game back; it plays no
    // move.
    if (historique_) {
        velk_.game.PartRestore();
        return;
    }
    if (button != Qt::LeftButton) return;
    // Multiples of 40 are grid lines and belong to no square. A click at x = 95, y = 130 gives
    // column 2 and row 3, counted from 0.
    if (x % 40 == 0 || y % 40 == 0) return;
    const int column = x / 40;
    const int row = y / 40;
    if (column > 7 || row > 7) return;
    int s = CaseDe(row, column);
    CurrentGame& g = velk_.game;
    // When the side to move has no legal move, a click on any square counts as a pass, which is
    // square 0.
    if (g.NbCoupsLegaux(g.CoulTrait()) == 0) s = 0;
    const bool accepted = g.JoueCoupPartie(s);
    StatistiquesRefresh();
    if (accepted) mnuEchangeClick();
}

void TfrmOth::c_FctVarClick() {
    // The button has two roles, and the visible clock tells that the engine is running. Here it
    // only asks the engine to stop: the turn itself ends in ReflexionAvance, when the engine's
    // last report arrives.
    if (pnl_Clock->isVisible()) {
        velk_.analysis.Arrete();
        return;
    }
    CurrentGame& g = velk_.game;
    // Neither side can move, so the game is over and even a pass is refused.
    if (g.NbCoupsLegaux(kNoir) == 0 && g.NbCoupsLegaux(kBlanc) == 0) return;
    const int s = cb_Mobil->currentIndex() >= 0 ? CaseDeTexte(DepuisQString(cb_Mobil->currentText())) : 0;
    const bool accepted = g.JoueCoupPartie(s);
    StatistiquesRefresh();
    if (accepted) mnuEchangeClick();
}

// Installed on the whole application, so it sees the events of other windows too. Whatever it does
// not handle must go on to the base class, and returning true keeps a handled key from also
// reaching its widget.
bool TfrmOth::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cb_Mobil && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (EstEntree(*k)) {
            c_FctVarClick();
            return true;
        }
    }
    // The menu bar shows no tooltips of its own, and none at all over a greyed menu.
    if (watched == menuBar() && event->type() == QEvent::ToolTip) {
        const auto* aide = static_cast<QHelpEvent*>(event);
        // The position in a help event is relative to the menu bar, as actionAt expects; the
        // tooltip itself needs the global one.
        if (menuBar()->actionAt(aide->pos()) == Menu(MenuItem::mnuBase)) {
            QToolTip::showText(aide->globalPos(), Menu(MenuItem::mnuBase)->toolTip(), menuBar());
            return true;
        }
    }
    // Qt also sends key events to window objects that are not widgets. The test keeps the cast
    // below valid and the command from running for such an object first.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const auto* k = static_cast<QKeyEvent*>(event);
        for (const LigneTouche& t : Touches())
            if (t.touche.Reconnait(*k) && (t.partout || w->window() == this)) {
                t.commande(*this, w);
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Called by the timer each second of the computer's turn. Only the display runs down here, not
// tempsRestant itself: with 40 left and 45 spent thinking it shows 0, not -5.
void TfrmOth::TopHorloge() {
    velk_.clock.Tick();
    AfficheHorloge(*pnl_Clock, *shp_Blink, velk_.clock);
    // The game clock runs down with the computer's thinking.
    if (velk_.settings.TypNiv == 1)
        pnl_Horl->setText(VersQString(TexteTemps(std::max(0, velk_.game.tempsRestant - velk_.clock.SecPense))));
}

void TfrmOth::mnuEchangeClick() {
    // Also called from code after a user's move, where a disabled action would stop nothing, so
    // the state is tested by hand. While the computer thinks, On_Off has disabled the menu and a
    // second turn cannot start.
    if (!Menu(MenuItem::mnuJeu)->isEnabled() || !Menu(MenuItem::mnuEchange)->isEnabled()) return;
    // When the computer does not play, the user moves for both sides.
    if (!velk_.settings.Jeu) return;
    CurrentGame& g = velk_.game;
    if (g.NbCoupsLegaux(kNoir) == 0 && g.NbCoupsLegaux(kBlanc) == 0) return;
    const StringTable& t = velk_.strings;
    OthelAff(false);
    // The computer's turn: its search gets every core.
    velk_.scores.Arrete();
    velk_.clock.SecPense = 0;
    // The old suggestion belongs to a position already left. NouveauCp sets the new one when the
    // turn is over.
    g.suggested = 0;
    const ComputerTurn::Decision d = velk_.turn.Debut(g, velk_.bookList, velk_.rng, t);
    AfficheJournal();
    // The turn can be decided without the engine. The move is then ready, and it is played at once
    // with no change to the panel, the clock or the menus.
    if (d != ComputerTurn::Decision::Moteur) {
        NouveauCp(velk_.turn.Coup());
        return;
    }
    // The clock and the log take the place of the move box and the move list, which are hidden for
    // the time of the search. FinReflexion undoes these changes one by one, so what is altered
    // here must be restored there.
    pnl_Clock->setText(VersQString(TexteTemps(0)));
    pnl_Clock->setGeometry(16, 152, 81, 25);
    lst_Anal->setGeometry(16, 216, 201, 153);
    shp_Blink->SetBrush(CouleurPlateau(0));
    cb_Mobil->hide();
    lst_Cps->hide();
    pnl_Clock->show();
    shp_Blink->show();
    lst_Anal->setVisible(velk_.settings.Bavard);
    On_Off(false);
    // The same button now stops the engine; ToutAffiche gives it back its caption after the move.
    c_FctVar->setEnabled(true);
    c_FctVar->setText(VersQString(t.sArret));
    velk_.clock.Start();
    fenetres_.LanceHorloge(1000, [this] { TopHorloge(); });
    // The engine thinks on its own thread; each of its reports comes back
    // to this thread as a queued call, so the window stays live meanwhile.
    velk_.turn.CoupOrdi(velk_.analysis, g, velk_.settings, t, velk_.clock, velk_.rng(), [this] {
        // The report touches no widget itself. It only posts a call to this object, and Qt drops
        // calls still waiting for an object that is destroyed.
        QMetaObject::invokeMethod(
            this, [this] { ReflexionAvance(); }, Qt::QueuedConnection);
    });
    AfficheJournal();
    // The scores' label shares its place with the log, and it is hidden once the turn is under
    // way.
    AfficheScores();
}

void TfrmOth::ReflexionAvance() {
    // Reports are queued, so one can arrive after the turn has ended or been abandoned. Without
    // this test it could end the turn twice and play a second move.
    if (!velk_.turn.Pense()) return;
    const bool fini = velk_.turn.Suivi(velk_.analysis, velk_.strings, velk_.settings.Bavard);
    AfficheJournal();
    if (fini) FinReflexion();
}

void TfrmOth::FinReflexion() {
    // The last second, counted before the log shows the time taken.
    velk_.clock.Tick();
    // Comes before NouveauCp, which takes the move, the suggestion and the last lines of the log
    // from the finished turn.
    velk_.turn.Fin(velk_.analysis, velk_.game, velk_.settings, velk_.strings, velk_.clock);
    AfficheJournal();
    fenetres_.ArreteHorloge();
    shp_Blink->hide();
    pnl_Clock->hide();
    lst_Anal->hide();
    cb_Mobil->show();
    lst_Cps->show();
    pnl_Clock->setGeometry(16, 248, 81, 25);
    lst_Anal->setGeometry(16, 216, 81, 25);
    // This also enables the database and minute menus, whatever the game allows. NouveauCp follows
    // and its ToutAffiche sets them by their rules again.
    On_Off(true);
    NouveauCp(velk_.turn.Coup());
}

// A positive m is a square and 0 a pass, which is announced in a message as well as in the log. A
// negative m logs the time alone and is then played as a pass.
void TfrmOth::NouveauCp(int m) {
    const StringTable& t = velk_.strings;
    if (velk_.settings.Bip) QApplication::beep();
    if (m == 0) {
        velk_.messages.Information(t.Msg(mJePasse));
        InfoAff(t.Msg(mJePasse));
    }
    if (m > 0) InfoAff(t.Msg(mJeJoue) + " " + TexteCase(m));
    InfoAff(t.sOk + " = " + TexteTemps(velk_.clock.SecPense));
    if (m < 0) m = 0;
    CurrentGame& g = velk_.game;
    g.JoueCoupPartie(m);
    // The reply the engine expects from the user, once the move is in.
    if (m > 0) g.suggested = velk_.turn.Suggestion();
    // After the suggestion is set, because both the move box and the marks on the board read it.
    ToutAffiche();
    StatistiquesRefresh();
}

// ---- The scores on the board ----

bool TfrmOth::ScoresVoulus() const {
    // The scores give way to whatever needs the processor or the board: the engine's turn, the
    // evaluation dialog and the numbered transcript. They also wait for the end of the start, and
    // a side that must pass has none.
    const CurrentGame& g = velk_.game;
    return velk_.montreScores && demarre_ && !velk_.turn.Pense() && !historique_ && !evaluation_ &&
           g.NbCoupsLegaux(g.CoulTrait()) > 0;
}

// The game changed: scores of another position go at once; the search of
// the new one starts once the event is over, when it is known whether the
// computer answers the move.
void TfrmOth::ScoresChange() {
    const CurrentGame& g = velk_.game;
    // The state is compared by board and side to move, so a redraw of the same position leaves its
    // search running.
    if (!velk_.scores.Etat().De(g.board, g.CoulTrait())) velk_.scores.Arrete();
    AfficheScores();
    // Several changes within one event share a single queued call: the first sets the flag and the
    // others find it set.
    if (scoresPrevus_) return;
    scoresPrevus_ = true;
    QMetaObject::invokeMethod(
        this, [this] { ScoresSuivent(); }, Qt::QueuedConnection);
}

void TfrmOth::ScoresSuivent() {
    // Lowered first, so that a change coming after this point queues a call of its own.
    scoresPrevus_ = false;
    const CurrentGame& g = velk_.game;
    if (!ScoresVoulus()) {
        velk_.scores.Arrete();
    } else if (!velk_.scores.Etat().De(g.board, g.CoulTrait())) {
        // Reached only when the state is of another position; a search running or finished for
        // this one is kept. Its reports are posted to this thread, the only one that may touch the
        // widgets.
        velk_.scores.Lance(g.board, g.CoulTrait(), [this] {
            QMetaObject::invokeMethod(
                this, [this] { AfficheScores(); }, Qt::QueuedConnection);
        });
    }
    AfficheScores();
}

void TfrmOth::AfficheScores() {
    const CurrentGame& g = velk_.game;
    // A copy, so the test and both displays below use one and the same state even if the search
    // goes on meanwhile.
    const EtatScores e = velk_.scores.Etat();
    const bool montre = ScoresVoulus() && e.De(g.board, g.CoulTrait());
    // A report queued for a former position fails the comparison, and the empty state wipes the
    // old labels instead of leaving them on the new board.
    calque_Scores->Montre(montre ? e : EtatScores{});
    lbl_Scores->setVisible(velk_.montreScores && !velk_.turn.Pense());
    lbl_Scores->setText(montre ? VersQString(TexteEtatScores(velk_.strings, e)) : QString());
}

void TfrmOth::mnuScoresClick() {
    QAction* a = Menu(MenuItem::mnuScores);
    // Its key reaches it while the computer thinks, when the menu does not.
    if (!Menu(MenuItem::mnuOutils)->isEnabled()) {
        // Qt has already flipped the check mark, so a refused command must put it back to agree
        // with montreScores.
        a->setChecked(velk_.montreScores);
        return;
    }
    velk_.montreScores = a->isChecked();
    EcritScores(velk_.files, velk_.montreScores, velk_.strings, velk_.messages);
    // Starts or stops the search at once, without waiting for the next change of the game.
    ScoresSuivent();
}

// ---- Commands ----

int TfrmOth::OuvreDialogue(QDialog& dialog, MenuItem item) {
    // Dialogs are titled from their menu item at each opening, so a change of language reaches
    // them without further work. exec blocks until the dialog closes and returns its result code.
    dialog.setWindowTitle(VersQString(NettoieTitre(velk_.strings.Menu(item))));
    return dialog.exec();
}

bool TfrmOth::Confirme(const std::string& text) { return velk_.messages.Confirme(text); }

void TfrmOth::mnuNewGameClick() {
    // The command's own caption, cleaned for use as a title, serves as the question.
    if (!Confirme(NettoieTitre(velk_.strings.Menu(MenuItem::mnuNewGame)))) return;
    velk_.game.NouvPartie(velk_.settings.FixTot);
    ToutAffiche();
    StatistiquesRefresh();
}

void TfrmOth::mnuReadGameClick() {
    // Always open the pick dialog: nothing ever writes the file that would gate it.
    // A game read from the collection keeps its suggested square.
    const bool lu = OuvreDialogue(fenetres_.LirePartie(), MenuItem::mnuReadGame) == QDialog::Accepted;
    velk_.game.PartRestore(lu);
    StatistiquesRefresh();
}

void TfrmOth::mnuSaveGameClick() {
    OuvreDialogue(fenetres_.EcrirePartie(), MenuItem::mnuSaveGame);
    velk_.game.PartRestore();
}

void TfrmOth::mnuImprimeClick() {
    QDialog& page = fenetres_.PageImpression();
    // The page's title doubles as a busy flag: it is set for the time of a print and emptied at
    // the end. A second call meanwhile finds it filled and returns.
    if (!page.windowTitle().isEmpty()) return;
    const std::string caption = NettoieTitre(velk_.strings.Menu(MenuItem::mnuImprime));
    page.setWindowTitle(VersQString(caption));
    page.show();
    if (Confirme(caption)) {
        QPrinter printer(QPrinter::HighResolution);  // the default printer at its own resolution
        if (const QString nom = fenetres_.ImprimantePage(); !nom.isEmpty()) printer.setPrinterName(nom);
        // Without a print service the printer falls back to a file it has no name for: nothing is printed.
        const bool imprime =
            printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat && fenetres_.ImprimePage(printer);
        if (!imprime) {
            const StringTable& t = velk_.strings;
            const std::string nom = DepuisQString(printer.printerName());
            velk_.messages.Erreur(t.sImpressionRefusee + (nom.empty() ? t.sAucuneImprimante : nom));
        }
    }
    // Without this the next print would be taken for one still running. It must be reached on
    // every path after the title is set, including a refused confirmation.
    page.setWindowTitle(QString());
    page.close();
}

void TfrmOth::mnuDossierBaseClick() {
    const std::string titre = NettoieTitre(velk_.strings.Menu(MenuItem::mnuDossierBase));
    const std::string dossier = velk_.messages.ChoisitDossier(titre, velk_.files.DossierArchive());
    // An empty answer or a folder that is not accepted leaves the game and the display untouched.
    if (dossier.empty() || !ChoisitDossierBase(velk_, dossier)) return;
    ToutAffiche();
    StatistiquesRefresh();
    // ToutAffiche has just set this menu from the new folder's data, so it must run before the
    // test. Only a usable database leads on to the loading dialog.
    if (Menu(MenuItem::mnuBase)->isEnabled()) mnuChargeClick();
}

void TfrmOth::mnuQuitVelkClick() {
    // Goes through closeEvent, which does the saving and ends the program.
    if (Confirme(NettoieTitre(velk_.strings.Menu(MenuItem::mnuQuitVelk)))) close();
}

void TfrmOth::mnuArriereClick() { velk_.game.Arriere(); }
void TfrmOth::mnuAvanceClick() { velk_.game.Avance(); }

// Paints the starting position, then the number of each move on its square in the colour that
// played it. The picture no longer matches the game, so historique_ makes the next click on the
// board restore it.
void TfrmOth::mnuHistoireClick() {
    const CurrentGame& g = velk_.game;
    if (g.moveCount == 0) return;
    const QColor fond = FondPlateau();
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const int s = CaseDe(i, j);
            DessineCase(pct_Oth->image, j, i, g.startPosition[s], fond);
            // The discs painted over here must be drawn again later. Squares empty in the game
            // need no clearing, as OthelAff draws those each time.
            if (g.board[s] != kVide) cache_[static_cast<std::size_t>(s)] = -1;
        }
    int n = 0;
    for (int k = 1; k <= g.moveCount; ++k) {
        const Square m = g.moves[k];
        if (!EstCase(m)) continue;
        ++n;
        // The colour follows k, which counts passes, while n numbers only the moves on squares.
        // With a pass as second entry, the third is played by the starting colour and gets number
        // 2.
        const Colour colour = (k % 2 == 1) ? g.startColour : Adversaire(g.startColour);
        DessineNombre(pct_Oth->image, ColonneDeCase(m), LigneDeCase(m), colour, n, fond);
    }
    pct_Oth->Refresh();
    historique_ = true;
    // With historique_ set, this stops the score search and takes the labels off the transcript.
    ScoresSuivent();
}

void TfrmOth::mnuVueAnalClick() { OuvreDialogue(fenetres_.VoirAnalyse(), MenuItem::mnuVueAnal); }

void TfrmOth::mnuAjouteMnClick() {
    // Minutes exist only for the level with a total time; ToutAffiche disables the item for the
    // others.
    if (velk_.settings.TypNiv != 1) return;
    velk_.game.AjouteMinute(velk_.settings.FixTot);
    ToutAffiche();
}

void TfrmOth::mnuEnleveMnClick() {
    if (velk_.settings.TypNiv != 1) return;
    velk_.game.EnleveMinute();
    ToutAffiche();
}

void TfrmOth::mnuAxeA1H8Click() { velk_.game.Symetrie(1); }
void TfrmOth::mnuAxeA8H1Click() { velk_.game.Symetrie(2); }
void TfrmOth::mnuAxeCentreClick() { velk_.game.Symetrie(3); }

void TfrmOth::mnuPositionClick() {
    OuvreDialogue(fenetres_.EntrerPosition(), MenuItem::mnuPosition);
    // Clears the cache, so the board is drawn afresh whatever position the dialog leaves.
    Initial();
    velk_.game.PartRestore();
    StatistiquesRefresh();
}

void TfrmOth::mnuDiagramClick() {
    OuvreDialogue(fenetres_.EntrerDiagramme(), MenuItem::mnuDiagram);
    Initial();
    velk_.game.PartRestore();
    StatistiquesRefresh();
}

void TfrmOth::mnuEvalueClick() {
    // With fewer than 20 empty squares the command does nothing.
    if (CompteCouleur(velk_.game.board, kVide) < 20) return;
    // The evaluation's search gets every core.
    evaluation_ = true;
    ScoresSuivent();
    OuvreDialogue(fenetres_.EvaluerPosition(), MenuItem::mnuEvalue);
    evaluation_ = false;
    velk_.game.PartRestore();
}

void TfrmOth::mnuRevueClick() {
    if (velk_.game.moveCount == 0) return;
    fenetres_.OuvreRevue(VersQString(NettoieTitre(velk_.strings.Menu(MenuItem::mnuRevue))));
}

void TfrmOth::mnuCopierClick() {
    auto* contenu = new QMimeData;
    // The board's picture without the scores, which are on a separate layer. The text goes along
    // only when there is one, so a program that pastes can choose between the two.
    contenu->setImageData(pct_Oth->image);
    const std::string texte = TextePartie(velk_.game);
    if (!texte.empty()) contenu->setText(VersQString(texte));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(contenu);
}

void TfrmOth::CollePartie() {
    if (!pct_Oth->isEnabled()) return;  // the computer is thinking
    const std::string texte = DepuisQString(QGuiApplication::clipboard()->text());
    const bool ggf = EstTexteGgf(texte);
    const PartieGgf partieGgf = ggf ? LitTexteGgf(texte) : PartieGgf{};
    const PartieLue lue = ggf ? partieGgf.lue : LitTextePartie(texte);
    // The text is read completely before the game is touched: a fault shows its message and leaves
    // the current game as it was.
    if (const std::string faute = TexteFautePartie(velk_.strings, lue); !faute.empty()) {
        velk_.messages.Information(faute);
        return;
    }
    if (ggf)
        EntrePartieGgf(velk_.game, partieGgf, velk_.settings.FixTot);
    else
        EntrePartie(velk_.game, lue, velk_.settings.FixTot);
    velk_.game.PartRestore();  // ends the transcript view too
    StatistiquesRefresh();
}

void TfrmOth::mnuConfigClick() {
    if (!Menu(MenuItem::mnuConfig)->isEnabled()) return;
    // Noted before the dialog can change it; the review and help windows are translated again only
    // if it differs afterwards.
    const int langue = velk_.strings.LangueTextes;
    OuvreDialogue(fenetres_.Configuration(), MenuItem::mnuConfig);
    // The dialog may have changed the language: captions first, then the
    // hints, then the windows that stay open.
    AppliqueTextes();
    Initial();
    fenetres_.RetraduitStatistiques(VersQString(NettoieTitre(velk_.strings.Menu(MenuItem::mnuStatistik))));
    StatistiquesRefresh();
    if (velk_.strings.LangueTextes == langue) return;
    fenetres_.RetraduitRevue(VersQString(NettoieTitre(velk_.strings.Menu(MenuItem::mnuRevue))));
    fenetres_.TraduitAide();
}

void TfrmOth::mnuJoueursClick() {
    OuvreDialogue(fenetres_.ChoisirJoueurs(), MenuItem::mnuJoueurs);
    StatistiquesRefresh();
}

void TfrmOth::mnuChargeClick() {
    OuvreDialogue(fenetres_.ChargerParties(), MenuItem::mnuCharge);
    StatistiquesRefresh();
}

void TfrmOth::mnuStatistikClick() {
    if (velk_.store.Count() == 0) return;
    // Read before the window is shown. StatistiquesRefresh ignores a hidden window, so it has to
    // come after, and a window already open is not computed again.
    const bool montrees = fenetres_.StatistiquesMontrees();
    fenetres_.MontreStatistiques(VersQString(NettoieTitre(velk_.strings.Menu(MenuItem::mnuStatistik))));
    if (!montrees) StatistiquesRefresh();
    velk_.game.PartRestore();
}

void TfrmOth::mnuListPartClick() {
    if (velk_.store.Count() == 0) return;
    OuvreDialogue(fenetres_.ListerParties(), MenuItem::mnuListPart);
    velk_.game.PartRestore();
}

void TfrmOth::mnuExportClick() {
    if (velk_.store.Count() == 0) return;
    OuvreDialogue(fenetres_.ExporterParties(), MenuItem::mnuExport);
}

void TfrmOth::mnuAboutClick() { OuvreDialogue(fenetres_.APropos(windowTitle()), MenuItem::mnuAbout); }

void TfrmOth::Aide(QWidget* depuis) {
    const QWidget* aide = fenetres_.FenetreAide();
    // The help key does nothing inside the help window itself.
    if (!aide || depuis->window() == aide) return;
    // The section of the nearest window that has one: a message box shows that of its owner.
    int contexte = 0;
    // Climbs from the widget with the key to its parents, across window borders, until a class
    // name has a section. If none has, 0 is passed on. The name comes from the meta object, so a
    // class without Q_OBJECT is seen under the name of its base.
    for (QWidget* w = depuis; w && contexte == 0; w = w->parentWidget())
        contexte = ContexteAide(velk_.strings, w->metaObject()->className());
    fenetres_.MontreAide(contexte);
}

TfrmOth::~TfrmOth() {
    // Also covers a window destroyed without a close event, when nothing else has ended the
    // engine's turn.
    velk_.turn.Abandon(velk_.analysis);
    // Its reports call this window: the search ends before the window does.
    velk_.scores.Arrete();
    // Arrete only asks the search to stop; Attend waits until it has.
    velk_.scores.Attend();
}

void TfrmOth::closeEvent(QCloseEvent* e) {
    // quit() can send a further close event to the window, and the flag keeps the saving from
    // running twice.
    if (!fermetureFaite_) {
        fermetureFaite_ = true;
        velk_.scores.Arrete();
        // Closing while the computer thinks: the engine stops and its thread ends first.
        if (velk_.turn.Pense()) {
            velk_.turn.Abandon(velk_.analysis);
            fenetres_.ArreteHorloge();
        }
        // The places are handed to Fermeture before the statistics and review windows are hidden,
        // while they are still as the user left them.
        PlacesDesFenetres places(this, fenetres_.Placees());
        Fermeture(velk_, places.Retenues());
        fenetres_.CacheStatistiques();
        fenetres_.CacheRevue();
    }
    e->accept();
    QApplication::quit();
}

}  // namespace velk
