#pragma once
// The form: statistics of the moves played next.

#include <QDialog>

class Velk;

class TfrmSta : public QDialog {
    Q_OBJECT
public:
    TfrmSta(Velk& velk, QWidget* parent = nullptr);
    // Recounts the moves played next for the position on the board.
    void Recalc() {}

private:
    Velk& velk_;
};
