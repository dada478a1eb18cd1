#pragma once
// The form: ASCII export.

#include <QDialog>

class Velk;

class TfrmExp : public QDialog {
    Q_OBJECT
public:
    TfrmExp(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
