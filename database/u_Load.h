#pragma once
// The form: loading the database games.

#include <QDialog>

class Velk;

class TfrmLoad : public QDialog {
    Q_OBJECT
public:
    TfrmLoad(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
