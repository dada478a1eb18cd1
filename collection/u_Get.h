#pragma once
// The form: pick a game from the collection.

#include <QDialog>

class Velk;

class TfrmGet : public QDialog {
    Q_OBJECT
public:
    TfrmGet(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
