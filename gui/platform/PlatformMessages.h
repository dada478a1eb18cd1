#pragma once
// The message boxes of the desktop.

#include <QWidget>

#include <memory>

#include "core/Messages.h"

class QObject;
class QTranslator;

namespace velk {

struct StringTable;

class PlatformMessages : public Messages {
public:
    explicit PlatformMessages(QWidget* parent = nullptr);
    ~PlatformMessages() override;
    PlatformMessages(const PlatformMessages&) = delete;
    PlatformMessages& operator=(const PlatformMessages&) = delete;

    void SetParent(QWidget* parent) { parent_ = parent; }
    // The program's texts: the boxes' buttons read its "Ok" and "Annuler",
    // and Qt's own texts (standard buttons, edit menus) follow its language
    // where Qt's translations are installed.
    void SetTextes(const StringTable* textes);
    // Loads Qt's translation for the language of the texts, when it changed.
    void SuitLangue();

    void Information(const std::string& text) override;
    bool Confirme(const std::string& text) override;
    void Erreur(const std::string& text) override;
    std::string ChoisitDossier(const std::string& titre, const std::string& depart) override;

    // The window a box opens above: the modal dialog that is running, else a
    // shown window that stays on top (the print page), else the active
    // window, else the main window. The box is owned by it, so that the
    // window manager keeps both above the main window.
    QWidget* Proprietaire() const;

private:
    QWidget* parent_;
    const StringTable* textes_ = nullptr;
    std::unique_ptr<QTranslator> traduction_;
    int langueQt_ = -1;
    // Receives the application's name changes, which follow the language.
    std::unique_ptr<QObject> suivi_;
};

}  // namespace velk
