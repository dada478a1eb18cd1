#pragma once
// The form: diagram entry and check.

#include <QDialog>

class Velk;

class TfrmDgr : public QDialog {
    Q_OBJECT
public:
    TfrmDgr(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
