#pragma once
// The message boxes of the desktop.

#include <QWidget>

#include "core/Messages.h"

namespace velk {

class PlatformMessages : public Messages {
public:
    explicit PlatformMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void Information(const std::string& text) override;
    bool Confirme(const std::string& text) override;
    void Erreur(const std::string& text) override;

    // The window a box opens above: the modal dialog that is running, else a
    // shown window that stays on top (the print page), else the active
    // window, else the main window. The box is owned by it, so that the
    // window manager keeps both above the main window.
    QWidget* Proprietaire() const;

private:
    QWidget* parent_;
};

}  // namespace velk
