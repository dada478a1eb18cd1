#pragma once
// The form: list of the matching games.

#include <QDialog>

class Velk;

class TfrmList : public QDialog {
    Q_OBJECT
public:
    TfrmList(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
