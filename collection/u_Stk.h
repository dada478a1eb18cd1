#pragma once
// The form: store the game in the collection.

#include <QDialog>

class Velk;

class TfrmStk : public QDialog {
    Q_OBJECT
public:
    TfrmStk(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
