#pragma once
// The form: loading the database games of chosen tournaments, years and
// players that follow the first moves of the game on the board.

#include <QStringList>

#include <string>
#include <vector>

#include "gui/platform/PlatformForm.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace velk {

class Velk;
class Panel;

class TfrmLoad : public DialogForm {
    Q_OBJECT
public:
    TfrmLoad(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    void FormClose();
    void c_OkClick();
    void c_AnnulerClick();

    void hs_DebutChange();
    void hs_FinChange();
    void hs_LgOuvChange();

    void t_NomChange();
    bool t_NomKeyPress(const QKeyEvent& e);
    void lst_NomsDblClick();
    void lst_NomsKeyDown(const QKeyEvent& e);
    void lst_TournDblClick();
    void lst_TournKeyDown(const QKeyEvent& e);

    void Autorise();

    Panel* pnl_Select;
    QLabel* l_Tourn;
    QListWidget* lst_Tourn;
    QLineEdit* t_Nom;
    QListWidget* lst_Noms;
    QLabel* l_Debut;
    QScrollBar* hs_Debut;
    QLineEdit* t_Debut;
    QLabel* l_Fin;
    QScrollBar* hs_Fin;
    QLineEdit* t_Fin;
    QLabel* l_LgOuv;
    QScrollBar* hs_LgOuv;
    QLineEdit* t_LgOuv;
    QCheckBox* chk_SelJou;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QLineEdit* t_Inf;
    QPushButton* c_Annuler;

    void done(int r) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChoisitTournoi();
    void RetireTournoi();

    Velk& velk_;
    // While shown: every tournament number in the order of the sorted list,
    // and its name as the list shows it.
    std::vector<int> ordre_;
    QStringList textes_;
};

}  // namespace velk
