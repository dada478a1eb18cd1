/*
 * Lets the user set up a board position with the mouse or the keyboard. The form turns events into
 * calls on edition_, which holds the position, the cursor and the side to move, and repaints from
 * it. A change to the board is drawn in a fixed order: PosAffiche redraws the squares that need
 * it, then CursAffiche puts the cursor mark on top. The mark follows the focus of t_Key, and
 * velk_.game receives the result only through c_OkClick.
 */
#include "u_Pos.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include "core/Painters.h"
#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"
#include "application/Velk.h"

namespace velk {

TfrmPos::TfrmPos(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmPos", 401, 281);

    // The key field lies under the board: it only takes the focus and the keys.
    t_Key = Place(new QLineEdit(this), 16, 16, 25, 25);
    t_Key->setObjectName("t_Key");
    t_Key->setFrame(false);
    t_Key->setMaxLength(1);
    // The filter sees focus and key events before the field does, and this is how the whole
    // keyboard side of the form is driven.
    t_Key->installEventFilter(this);

    pnl_Oth = Place(new Panel(this), 8, 8, 265, 265);
    pnl_Oth->setAutoFillBackground(true);  // so that it hides the key field
    pct_Oth = Place(new PictureBox(pnl_Oth, 241, 241), 12, 12, 241, 241);
    pct_Oth->setObjectName("pct_Oth");
    pct_Oth->onMouseDown = [this](Qt::MouseButton b, int x, int y) { pct_OthMouseDown(b, x, y); };

    pnl_Inf = Place(new Panel(this), 280, 8, 113, 265);
    pct_Inf = Place(new PictureBox(pnl_Inf, 61, 31), 26, 16, 61, 31);
    pct_Inf->setObjectName("pct_Inf");
    pct_Inf->setEnabled(false);
    pnl_PionNoir = Place(new Panel(pnl_Inf, Panel::Bevel::Lowered), 26, 46, 31, 21);
    pnl_PionNoir->setObjectName("pnl_PionNoir");
    pnl_PionNoir->setEnabled(false);
    pnl_PionBlanc = Place(new Panel(pnl_Inf, Panel::Bevel::Lowered), 56, 46, 31, 21);
    pnl_PionBlanc->setObjectName("pnl_PionBlanc");
    pnl_PionBlanc->setEnabled(false);
    pct_Kijou = Place(new PictureBox(pnl_Inf, 31, 31), 40, 104, 31, 31);
    pct_Kijou->setObjectName("pct_Kijou");
    c_Kijou = Bouton(pnl_Inf, "c_Kijou", 18, 144);
    c_Ok = Bouton(pnl_Inf, "c_Ok", 18, 184);
    c_Annuler = Bouton(pnl_Inf, "c_Annuler", 18, 224);

    connect(c_Kijou, &QPushButton::clicked, this, [this] { c_KijouClick(); });
    connect(c_Ok, &QPushButton::clicked, this, [this] { c_OkClick(); });
    connect(c_Annuler, &QPushButton::clicked, this, [this] { c_AnnulerClick(); });
}

// The key field outlives this part of the form: it must not report its last focus change here.
TfrmPos::~TfrmPos() { t_Key->removeEventFilter(this); }

void TfrmPos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Restoring a minimised window must not run FormShow again, since that would reopen the
    // edition from the current game in the middle of the user's work.
    if (!e->spontaneous()) FormShow();
}

QColor TfrmPos::Fond() const { return CouleurPlateau(velk_.settings.Couleur); }

void TfrmPos::FormShow() {
    Centre(*this);
    const StringTable& t = velk_.strings;
    c_Ok->setText(VersQString(t.sOk));
    c_Annuler->setText(VersQString(t.sAnnuler));
    c_Kijou->setText(VersQString(t.sJoueur));
    // Has to come before KijouAffiche and PosAffiche, which both read edition_.
    edition_.Ouvre(velk_.game);
    DessineCasePetite(pct_Inf->image, 0, 0, kNoir, Fond());
    DessineCasePetite(pct_Inf->image, 1, 0, kBlanc, Fond());
    pct_Inf->Refresh();
    KijouAffiche();
    PosAffiche();
    t_Key->clear();
    t_Key->setFocus();
    if (t_Key->hasFocus()) t_KeyEnter();  // already focused: no focus event follows
}

void TfrmPos::KijouAffiche() {
    DessineCasePetite(pct_Kijou->image, 0, 0, edition_.Trait(), Fond());
    pct_Kijou->Refresh();
}

void TfrmPos::PosAffiche() {
    // Squares not listed by ARepeindre keep what is already in the image, so the image must
    // persist between calls.
    for (int k : edition_.ARepeindre())
        DessineCasePetite(pct_Oth->image, ColonneDIndex(k), LigneDIndex(k), edition_.Code(k), Fond());
    pct_Oth->Refresh();
    pnl_PionNoir->setText(QString::number(edition_.Compte(kNoir)));
    pnl_PionBlanc->setText(QString::number(edition_.Compte(kBlanc)));
}

void TfrmPos::CursAffiche() {
    // Squares are 30 pixels apart. For column 2 and row 3, x is 65 and y is 117, which gives a
    // line from 65 to 85 near the bottom of a square that spans 60 to 90 across and 90 to 120
    // down.
    const int x = ColonneDIndex(edition_.Curseur()) * 30 + 5;
    const int y = LigneDIndex(edition_.Curseur()) * 30 + 27;
    {
        QPainter p(&pct_Oth->image);
        p.setPen(QPen(QColor(0, 0, 0), 2));
        p.drawLine(x, y, x + 20, y);
    }
    pct_Oth->Refresh();
    // Reported once the line is really in the image; t_KeyExit counts on a plain PosAffiche to
    // take the mark away again.
    edition_.CurseurDessine();
}

void TfrmPos::pct_OthMouseDown(Qt::MouseButton button, int x, int y) {
    BoutonSouris b;
    switch (button) {
        case Qt::LeftButton: b = BoutonSouris::Gauche; break;
        case Qt::RightButton: b = BoutonSouris::Droit; break;
        case Qt::MiddleButton: b = BoutonSouris::Milieu; break;
        default: return;
    }
    // When the click changes nothing there is nothing to redraw, and the cursor mark stays as it
    // was.
    if (!edition_.Clique(b, x, y)) return;
    PosAffiche();
    CursAffiche();
}

void TfrmPos::t_KeyEnter() { CursAffiche(); }

void TfrmPos::t_KeyExit() { PosAffiche(); }

bool TfrmPos::t_KeyKeyDown(int key) {
    ToucheCurseur t;
    switch (key) {
        case Qt::Key_Home: t = ToucheCurseur::Debut; break;
        case Qt::Key_Left: t = ToucheCurseur::Gauche; break;
        case Qt::Key_Right: t = ToucheCurseur::Droite; break;
        case Qt::Key_Up: t = ToucheCurseur::Haut; break;
        case Qt::Key_Down: t = ToucheCurseur::Bas; break;
        // Space moves nothing but is reported as consumed. Its character still reaches
        // t_KeyKeyPress, because the event filter handles the text before it looks at this result.
        default: return key == Qt::Key_Space;
    }
    // A cursor key that cannot move the cursor is still consumed, so it never goes on to the
    // dialog.
    if (edition_.Deplace(t)) {
        PosAffiche();
        CursAffiche();
    }
    return true;
}

void TfrmPos::t_KeyKeyPress(char ch) {
    t_Key->clear();
    const StringTable& t = velk_.strings;
    // The letters for black and white come from the string table, so the accepted keys depend on
    // the loaded texts.
    if (!edition_.Tape(ch, t.sLettreNoir, t.sLettreBlanc)) return;
    PosAffiche();
    CursAffiche();
}

void TfrmPos::c_KijouClick() {
    edition_.ChangeTrait();
    KijouAffiche();
    // The button may have taken the focus; giving it back to the key field lets typing continue
    // and brings the cursor mark back.
    t_Key->setFocus();
}

void TfrmPos::c_OkClick() {
    edition_.Accepte(velk_.game);
    accept();
}

void TfrmPos::c_AnnulerClick() { reject(); }

bool TfrmPos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == t_Key) {
        // Focus events are only observed: they fall through to the base class, and the field still
        // handles them itself.
        switch (event->type()) {
            case QEvent::FocusIn: t_KeyEnter(); break;
            case QEvent::FocusOut: t_KeyExit(); break;
            case QEvent::KeyPress: {
                const auto* k = static_cast<QKeyEvent*>(event);
                const bool consumed = t_KeyKeyDown(k->key());
                // The text must convert to exactly one byte to count as a typed character. The
                // unsigned cast below matters for accented letters: where char is signed, byte
                // 0xE9 would read as -23 and fail the test, while as unsigned it is 233 and
                // passes.
                const std::string text = DepuisQString(k->text());
                // Control characters go on to the dialog, so Escape still cancels.
                if (text.size() == 1 && static_cast<unsigned char>(text[0]) >= 32) {
                    t_KeyKeyPress(text[0]);
                    return true;
                }
                if (consumed) return true;
                break;
            }
            default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velk
