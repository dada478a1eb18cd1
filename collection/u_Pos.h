#pragma once
// The form: position entry.

#include <QDialog>

class Velk;

class TfrmPos : public QDialog {
    Q_OBJECT
public:
    TfrmPos(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
