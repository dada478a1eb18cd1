/*
 * Declares a dialog holding a reference to its Velk, which must outlive it.
 */
#pragma once
// The form: configuration.

#include <QDialog>

class Velk;

class TfrmCfg : public QDialog {
    Q_OBJECT
public:
    TfrmCfg(Velk& velk, QWidget* parent = nullptr);

private:
    Velk& velk_;
};
