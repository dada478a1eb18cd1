#pragma once
// The form: analysis list of the computer's last turn.

#include <QDialog>

class Velk;

class TfrmAna : public QDialog {
    Q_OBJECT
public:
    TfrmAna(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
