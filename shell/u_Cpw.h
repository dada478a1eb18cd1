#pragma once
// The form: about box.

#include <QDialog>

class Velk;

class TfrmCpw : public QDialog {
    Q_OBJECT
public:
    TfrmCpw(Velk& velk, QWidget* parent = nullptr);
    // The program's name shown in the box.
    void SetNom(const QString& nom) { nom_ = nom; }

private:
    Velk& velk_;
    QString nom_;
};
