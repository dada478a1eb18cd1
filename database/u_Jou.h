#pragma once
// The form: choice of players.

#include <QDialog>

class Velk;

class TfrmJou : public QDialog {
    Q_OBJECT
public:
    TfrmJou(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
