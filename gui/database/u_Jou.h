#pragma once
// The form: choice of the players the database views filter on.

#include <QDialog>

#include <string>
#include <vector>

#include "database/PlayerChoice.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velk {

class Velk;
class Panel;
class PictureBox;

class TfrmJou : public QDialog {
    Q_OBJECT
public:
    TfrmJou(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    void Affiche();
    void t_NomChange();
    void lst_NomsDblClick();
    void opt_NoirClick();
    void c_OkClick();
    void c_EffaceClick();
    void c_AnnulerClick();

    const ChoixJoueurs& Choix() const { return choix_; }

    Panel* pnl_Select;
    QLineEdit* t_Nom;
    PictureBox* pct_Inf;
    QRadioButton* opt_Noir;
    QRadioButton* opt_Blanc;
    QListWidget* lst_Noms;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QPushButton* c_Efface;
    QPushButton* c_Annuler;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Velk& velk_;
    ChoixJoueurs choix_;
    std::vector<std::string> noms_;  // the names of lst_Noms, as the table has them
};

}  // namespace velk
