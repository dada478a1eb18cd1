#pragma once
// The form: about box. The program's name, its version line, the free
// memory and resources when it opens, and a disc that sweeps to and fro
// on the ticks of the program's one timer.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velk {

class Velk;
class TfrmRun;
class Panel;
class Shape;

class TfrmCpw : public QDialog {
    Q_OBJECT
public:
    TfrmCpw(Velk& velk, TfrmRun& run, QWidget* parent = nullptr);
    // The program's name shown in the box.
    void SetNom(const QString& nom);

    void FormShow();
    void FormClose();
    void c_OkClick();
    // One step of the disc; the timer calls it while the box is visible.
    void PasAnimation();
    int Compteur() const { return compteur_; }

    Panel* pnl_About;
    Panel* pnl_Nom;
    QLabel* l_Version;
    Shape* shp_Ani;
    QLineEdit* t_Mem;
    QLineEdit* t_Sys;
    QPushButton* c_Ok;
    // Where the program keeps its files: portable or installed, and the folders.
    QLabel* l_Dossiers;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Velk& velk_;
    TfrmRun& run_;
    int compteur_ = 0;
};

}  // namespace velk
