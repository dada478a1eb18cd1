#include "PlatformMessages.h"

#include <QApplication>
#include <QMessageBox>

#include "core/Text1252.h"

void PlatformMessages::Information(const std::string& text) {
    QMessageBox::information(parent_, QApplication::applicationName(), VersQString(text));
}

bool PlatformMessages::Confirme(const std::string& text) {
    return QMessageBox::question(parent_, QApplication::applicationName(), VersQString(text),
                                 QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

void PlatformMessages::Erreur(const std::string& text) {
    QMessageBox::critical(parent_, QApplication::applicationName(), VersQString(text));
}
