/*
 * Runs the dialog in which a game is entered as move numbers on a diagram, with the typed board on
 * the left and the tested position on the right. Mouse, buttons and a hidden key field act on the
 * one diagram dg_ through the free Dg functions, after which the left board is redrawn. Testing
 * fills verif_ and enables Ok when it yields a list of moves; changing a number disables Ok again.
 * Ok repeats the check before loading the result into the application's game.
 */
#include "u_Dgr.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/Painters.h"
#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

// Builds the widgets and connects them once. Apart from + and -, the button captions wait for
// FormShow, which takes them from the current string table at each opening.
TfrmDgr::TfrmDgr(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmDgr", 553, 393);

    // The key field lies under the board panel: it is never seen, only focused.
    t_Key = Place(new QLineEdit(this), 16, 16, 25, 25);
    t_Key->setObjectName("t_Key");
    t_Key->setFrame(false);
    t_Key->setMaxLength(1);
    // The dialog sees the field's events first, which is how eventFilter turns keys into diagram
    // commands.
    t_Key->installEventFilter(this);

    // Must be created after the key field: a later sibling is stacked above an earlier one.
    pnl_Oth = Place(new Panel(this), 8, 8, 265, 329);
    pnl_Oth->setAutoFillBackground(true);  // so that it hides the key field
    pct_Oth = Place(new PictureBox(pnl_Oth, 241, 241), 12, 12, 241, 241);
    pct_Oth->onMouseDown = [this](Qt::MouseButton b, int x, int y) { pct_OthMouseDown(b, x, y); };
    c_Plus = Bouton(pnl_Oth, "c_Plus", 8, 264, 49, 25);
    c_Plus->setText("+");
    c_Moins = Bouton(pnl_Oth, "c_Moins", 8, 296, 49, 25);
    c_Moins->setText("-");
    c_Inserer = Bouton(pnl_Oth, "c_Inserer", 73, 264, 81, 25);
    c_Supprimer = Bouton(pnl_Oth, "c_Supprimer", 74, 296, 81, 25);
    c_Efface = Bouton(pnl_Oth, "c_Efface", 170, 264, 81, 25);
    c_Inverser = Bouton(pnl_Oth, "c_Inverser", 169, 296, 81, 25);

    pnl_Verif = Place(new Panel(this), 280, 8, 265, 329);
    // Disabling the panel disables its children too, so the tested position only shows and never
    // takes clicks or focus.
    pnl_Verif->setEnabled(false);
    pct_Verif = Place(new PictureBox(pnl_Verif, 241, 241), 12, 12, 241, 241);
    pct_Verif->setEnabled(false);
    t_Erreur = Place(new QLineEdit(pnl_Verif), 12, 272, 241, 20);
    t_Erreur->setObjectName("t_Erreur");
    t_Erreur->setEnabled(false);
    t_Erreur->setFocusPolicy(Qt::NoFocus);

    pnl_Bouton = Place(new Panel(this), 8, 344, 537, 41);
    c_Ok = Bouton(pnl_Bouton, "c_Ok", 18, 8, 81, 25);
    c_Recup = Bouton(pnl_Bouton, "c_Recup", 157, 8, 81, 25);
    c_Tester = Bouton(pnl_Bouton, "c_Tester", 295, 8, 81, 25);
    // Enter in the key field reaches this button, because eventFilter lets that key through.
    c_Tester->setDefault(true);
    c_Annuler = Bouton(pnl_Bouton, "c_Annuler", 434, 8, 81, 25);

    connect(c_Plus, &QPushButton::clicked, this, [this] { c_PlusClick(); });
    connect(c_Moins, &QPushButton::clicked, this, [this] { c_MoinsClick(); });
    connect(c_Inserer, &QPushButton::clicked, this, [this] { c_InsererClick(); });
    connect(c_Supprimer, &QPushButton::clicked, this, [this] { c_SupprimerClick(); });
    connect(c_Efface, &QPushButton::clicked, this, [this] { c_EffaceClick(); });
    connect(c_Inverser, &QPushButton::clicked, this, [this] { c_InverserClick(); });
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Recup, &QPushButton::clicked, this, [this] { c_RecupClick(); });
    connect(c_Tester, &QPushButton::clicked, this, [this] { c_TesterClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
}

QColor TfrmDgr::Fond() const { return CouleurPlateau(velk_.settings.Couleur); }

// Each opening by the program starts over with an empty diagram; spontaneous events come from the
// window system and skip that.
void TfrmDgr::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window restored after being minimised keeps the diagram being typed.
    if (e->spontaneous()) return;
    Centre(*this);
    FormShow();
}

void TfrmDgr::FormShow() {
    verif_ = VerifDg{};
    const StringTable& t = velk_.strings;
    c_Ok->setText(VersQString(t.sOk));
    c_Annuler->setText(VersQString(t.sAnnuler));
    c_Supprimer->setText(VersQString(t.sSupprimer));
    c_Inserer->setText(VersQString(t.sInserer));
    c_Efface->setText(VersQString(t.sEffacer));
    c_Recup->setText(VersQString(t.sPartie));
    c_Inverser->setText(VersQString(t.sInverser));
    c_Tester->setText(VersQString(t.sTester));

    const QColor fond = Fond();
    // The arguments are column then row, counted from 0: white on the diagonal squares (3,3) and
    // (4,4), black on (4,3) and (3,4).
    DessineCasePetite(pct_Oth->image, 3, 3, kBlanc, fond);
    DessineCasePetite(pct_Oth->image, 4, 3, kNoir, fond);
    DessineCasePetite(pct_Oth->image, 3, 4, kNoir, fond);
    DessineCasePetite(pct_Oth->image, 4, 4, kBlanc, fond);
    pct_Verif->image.fill(QColor(0xC0, 0xC0, 0xC0));
    pct_Verif->Refresh();
    t_Erreur->clear();
    DgEfface();
    DgAffiche();
    t_Key->clear();
    t_Key->setFocus();
}

void TfrmDgr::DgAffiche() {
    // The velk:: prefix is needed: inside the class the plain name finds this member, which takes
    // no arguments, and hides the free function.
    velk::DgAffiche(dg_, pct_Oth->image, Fond());
    pct_Oth->Refresh();
}

void TfrmDgr::CursAffiche() {
    velk::CursAffiche(dg_, pct_Oth->image);
    pct_Oth->Refresh();
}

// Empties the diagram and resets the buttons but draws nothing, so callers follow it with
// DgAffiche or NombresChanges. A game can be fetched only if it has a move and began from the
// standard position.
void TfrmDgr::DgEfface() {
    velk::DgEfface(dg_);
    const CurrentGame& g = velk_.game;
    c_Recup->setEnabled(g.moveCount >= 1 && g.standardStart);
    c_Ok->setEnabled(false);
    t_Erreur->clear();
}

// Common end of the actions that change numbers. Ok goes off because the last test no longer
// matches the diagram, and focus returns to the key field so that typing can go on.
void TfrmDgr::NombresChanges() {
    DgAffiche();
    c_Ok->setEnabled(false);
    t_Key->setFocus();
}

void TfrmDgr::pct_OthMouseDown(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton) return;
    // A click that DgClic turns down leaves the picture as it is.
    if (!DgClic(dg_, x, y)) return;
    DgAffiche();
    // Drawn after DgAffiche, so that the cursor lies over the fresh diagram.
    CursAffiche();
}

void TfrmDgr::t_KeyEnter() { CursAffiche(); }

// Redraws the diagram without a call to CursAffiche, as the cursor belongs to the time the key
// field has focus.
void TfrmDgr::t_KeyExit() { DgAffiche(); }

// Returns true when the key is used up. False sends eventFilter on to the character the key types.
bool TfrmDgr::t_KeyKeyDown(int key) {
    ToucheDg touche;
    switch (key) {
        case Qt::Key_Home: touche = ToucheDg::Debut; break;
        case Qt::Key_Up: touche = ToucheDg::Haut; break;
        case Qt::Key_Down: touche = ToucheDg::Bas; break;
        case Qt::Key_Left: touche = ToucheDg::Gauche; break;
        case Qt::Key_Right: touche = ToucheDg::Droite; break;
        case Qt::Key_Insert: c_InsererClick(); return true;
        case Qt::Key_Delete: c_SupprimerClick(); return true;
        default: return false;
    }
    if (DgDeplace(dg_, touche)) {
        DgAffiche();
        CursAffiche();
    }
    // An arrow or Home counts as handled even when the cursor could not move.
    return true;
}

void TfrmDgr::t_KeyKeyPress(char ch) {
    // The field is only a catcher of keys and keeps no text.
    t_Key->clear();
    if (ch == '+') {
        c_PlusClick();
    } else if (ch == '-') {
        c_MoinsClick();
    } else if (ch >= '0' && ch <= '9') {
        // The character becomes its value, '7' - '0' = 7. Characters other than digits, + and -
        // are dropped.
        DgChiffre(dg_, ch - '0');
        DgAffiche();
        CursAffiche();
        c_Ok->setEnabled(false);
    }
}

void TfrmDgr::c_PlusClick() {
    DgPlus(dg_);
    NombresChanges();
}

void TfrmDgr::c_MoinsClick() {
    DgMoins(dg_);
    NombresChanges();
}

void TfrmDgr::c_InsererClick() {
    DgInserer(dg_);
    NombresChanges();
}

void TfrmDgr::c_SupprimerClick() {
    DgSupprimer(dg_);
    NombresChanges();
}

void TfrmDgr::c_EffaceClick() {
    DgEfface();
    DgAffiche();
    t_Key->setFocus();
}

void TfrmDgr::c_InverserClick() {
    velk::DgInverser(dg_);
    DgAffiche();
    t_Key->setFocus();
}

void TfrmDgr::c_RecupClick() {
    if (velk_.game.moveCount < 1) return;
    // DgEfface may enable c_Recup again, so the button is disabled after it and not before. It
    // comes back with c_Efface or at the next opening.
    DgEfface();
    c_Recup->setEnabled(false);
    DgNumerote(dg_, velk_.game);
    NombresChanges();
}

// Leaves its outcome in verif_ for c_TesterClick and c_OkClick. It is given the board of
// velk_.game, the one c_TesterClick then draws.
void TfrmDgr::DgVerif() {
    pct_Verif->image.fill(palette().color(QPalette::Button));
    verif_ = velk::DgVerif(dg_, velk_.game.board, velk_.strings);
    t_Erreur->setText(VersQString(verif_.erreur));
}

void TfrmDgr::c_TesterClick() {
    DgVerif();
    const Board& b = velk_.game.board;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) DessineCasePetite(pct_Verif->image, c, r, b[CaseDe(r, c)], Fond());
    pct_Verif->Refresh();
    // Replaces the message DgVerif has just put there with the full result of the test.
    t_Erreur->setText(VersQString(DgResultat(verif_, b, velk_.strings)));
    c_Ok->setEnabled(!verif_.listeTest.empty());
    t_Key->setFocus();
}

void TfrmDgr::c_OkClick() {
    // Checked afresh, so what is loaded comes from the diagram as it stands now and not from an
    // earlier test.
    DgVerif();
    DgCharge(verif_, velk_.game, velk_.settings.FixTot);
    accept();
}

// Must name QDialog: a plain reject() would call the override below, which calls this method
// again, without end.
void TfrmDgr::c_AnnulerClick() { QDialog::reject(); }

// Escape arrives here through QDialog and so takes the same path as the Cancel button.
void TfrmDgr::reject() { c_AnnulerClick(); }

bool TfrmDgr::eventFilter(QObject* watched, QEvent* event) {
    if (watched != t_Key) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        // Focus events are only noted: they break out to the base filter, so the field still
        // handles them itself.
        case QEvent::FocusIn: t_KeyEnter(); break;
        case QEvent::FocusOut: t_KeyExit(); break;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(event);
            // Editing keys come first, then the dialog's own keys, and only what remains is read
            // as text.
            if (t_KeyKeyDown(k->key())) return true;
            switch (k->key()) {
                // The dialog's own keys: the default button, Cancel, the tab order.
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Escape:
                case Qt::Key_Tab:
                case Qt::Key_Backtab: return false;
                default: break;
            }
            // Keys without text, such as Shift, give an empty string and do nothing. The return
            // below still stops them, so the line edit never inserts a character itself.
            const std::string texte = DepuisQString(k->text());
            if (!texte.empty()) t_KeyKeyPress(texte[0]);
            return true;
        }
        default: break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velk
