#pragma once
// The form: evaluation of the position.

#include <QDialog>

class Velk;

class TfrmEvl : public QDialog {
    Q_OBJECT
public:
    TfrmEvl(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
