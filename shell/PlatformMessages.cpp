/*
 * Shows the desktop's message boxes and turns the user's answer into a plain result. The three
 * kinds of message share one helper and differ in icon and buttons; the owner is looked up afresh
 * for each box, just before it opens.
 */
#include "PlatformMessages.h"

#include <QApplication>
#include <QMessageBox>

#include "core/Text1252.h"

namespace velk {

namespace {

QMessageBox::StandardButton Boite(QWidget* proprietaire, QMessageBox::Icon icone, const std::string& text,
                                  QMessageBox::StandardButtons boutons, QMessageBox::StandardButton defaut) {
    QMessageBox box(icone, QApplication::applicationName(), VersQString(text), boutons, proprietaire);
    box.setDefaultButton(defaut);
    // A disabled owner (the print page takes no input) must not disable its box.
    box.setEnabled(true);
    // exec runs its own event loop and returns once the box is closed, so the caller waits here
    // for the answer.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QWidget* PlatformMessages::Proprietaire() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return w;
    if (QWidget* actif = QApplication::activeWindow()) return actif;
    // May be null, and the box then has no owner.
    return parent_;
}

void PlatformMessages::Information(const std::string& text) {
    Boite(Proprietaire(), QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool PlatformMessages::Confirme(const std::string& text) {
    // Escape counts as Cancel, so it gives false.
    return Boite(Proprietaire(), QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel,
                 QMessageBox::Ok) == QMessageBox::Ok;
}

void PlatformMessages::Erreur(const std::string& text) {
    Boite(Proprietaire(), QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace velk
