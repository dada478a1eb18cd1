/*
 * Builds the pair of controls and holds the checks that keep them in step. Typed keys pass through
 * RefuseTouche, and when the box is left TexteBarre turns its text into the bar's value.
 * ChangementDeFocus tells a caller which focus events should count, and EditActif paints the box
 * to match.
 */
#include "PlatformSpin.h"

#include <QFocusEvent>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>

#include "core/Messages.h"
#include "core/Text1252.h"
#include "shell/SpinPair.h"

namespace velk {

SpinPair CreeSpinPair(QWidget* parent, const char* barName, const char* editName, const QRect& barPlace,
                      const QRect& editPlace, int min, int max, int maxLength) {
    SpinPair p;
    p.bar = new QScrollBar(Qt::Horizontal, parent);
    p.bar->setObjectName(barName);
    p.bar->setGeometry(barPlace);
    p.bar->setRange(min, max);
    p.bar->setSingleStep(1);
    p.bar->setPageStep(1);
    p.bar->setFocusPolicy(Qt::StrongFocus);
    p.edit = new QLineEdit(parent);
    p.edit->setObjectName(editName);
    p.edit->setGeometry(editPlace);
    p.edit->setMaxLength(maxLength);
    // setRange has already moved the bar's initial 0 into the range, so with 1 to 99 the box
    // starts at 1.
    p.edit->setText(QString::number(p.bar->value()));
    p.edit->raise();
    EditActif(*p.edit, false);
    return p;
}

void EditActif(QLineEdit& edit, bool actif) {
    const QPalette systeme = QApplication::palette();
    QPalette pal = edit.palette();
    if (actif) {
        pal.setColor(QPalette::Text, systeme.color(QPalette::HighlightedText));
        pal.setColor(QPalette::Base, systeme.color(QPalette::Highlight));
    } else {
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::Base, systeme.color(QPalette::Base));
    }
    edit.setPalette(pal);
}

bool TexteBarre(QLineEdit& edit, QScrollBar& bar, Messages& messages) {
    const std::string texte = DepuisQString(edit.text());
    const std::optional<int> v = ValeurTexte(texte, bar.minimum(), bar.maximum());
    if (!v) {
        messages.Erreur(TexteNonEntier(texte));
        return false;
    }
    // setValue signals only a value that differs, so the text is rewritten here: 07 typed over a 7
    // would otherwise stay as typed.
    edit.setText(QString::number(*v));
    bar.setValue(*v);
    return true;
}

bool RefuseTouche(const QKeyEvent& e) {
    // A key without text, such as an arrow, never enters the loop and is let through.
    for (const QChar ch : e.text())
        if (!CaractereAdmis(ch.unicode())) return true;
    return false;
}

bool ChangementDeFocus(const QEvent& e, const QWidget& dialog) {
    if (e.type() != QEvent::FocusIn && e.type() != QEvent::FocusOut) return false;
    const auto reason = static_cast<const QFocusEvent&>(e).reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && dialog.isVisible();
}

}  // namespace velk
