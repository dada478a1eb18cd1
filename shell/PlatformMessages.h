#pragma once
// The message boxes of the desktop.

#include <QWidget>

#include "core/Messages.h"

class PlatformMessages : public Messages {
public:
    explicit PlatformMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    void Information(const std::string& text) override;
    bool Confirme(const std::string& text) override;
    void Erreur(const std::string& text) override;

private:
    QWidget* parent_;
};
