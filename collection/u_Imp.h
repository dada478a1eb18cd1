#pragma once
// The form: the print page.

#include <QDialog>

class Velk;

class TfrmImp : public QDialog {
    Q_OBJECT
public:
    TfrmImp(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
