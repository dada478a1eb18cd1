#pragma once
// The form: diagram entry and check. The user types the move numbers of a
// printed game square by square, tests them against the rules and loads
// the moves that could be played as a new game.

#include <QDialog>

#include "collection/Diagram.h"

class QLineEdit;
class QPushButton;

namespace velk {

class Velk;
class Panel;
class PictureBox;

class TfrmDgr : public QDialog {
    Q_OBJECT
public:
    TfrmDgr(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    void pct_OthMouseDown(Qt::MouseButton button, int x, int y);
    void t_KeyEnter();
    void t_KeyExit();
    // True when the key was one of the editing keys.
    bool t_KeyKeyDown(int key);
    void t_KeyKeyPress(char ch);
    void c_PlusClick();
    void c_MoinsClick();
    void c_InsererClick();
    void c_SupprimerClick();
    void c_EffaceClick();
    void c_InverserClick();
    void c_RecupClick();
    void c_TesterClick();
    void c_OkClick();
    void c_AnnulerClick();

    void DgAffiche();
    void CursAffiche();
    void DgEfface();
    void DgVerif();

    const DiagrammeDg& Diagram() const { return dg_; }
    const std::vector<Square>& ListeTest() const { return verif_.listeTest; }

    QLineEdit* t_Key;
    Panel* pnl_Oth;
    PictureBox* pct_Oth;
    QPushButton* c_Plus;
    QPushButton* c_Moins;
    QPushButton* c_Inserer;
    QPushButton* c_Supprimer;
    QPushButton* c_Efface;
    QPushButton* c_Inverser;
    Panel* pnl_Verif;
    PictureBox* pct_Verif;
    QLineEdit* t_Erreur;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QPushButton* c_Recup;
    QPushButton* c_Tester;
    QPushButton* c_Annuler;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After a change of numbers: repaint, and what was tested no longer holds.
    void NombresChanges();
    QColor Fond() const;

    Velk& velk_;
    DiagrammeDg dg_;
    VerifDg verif_;
};

}  // namespace velk
