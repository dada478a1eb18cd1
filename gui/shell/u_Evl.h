#pragma once
// The form: evaluation of the position. The number of best moves wanted,
// then the evaluation under the dialog's own thinking clock, and the best
// moves found.

#include <vector>

#include "gui/platform/PlatformForm.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace velk {

class Velk;
class TfrmRun;
class Panel;
class Shape;
struct LigneEvaluation;

class TfrmEvl : public DialogForm {
    Q_OBJECT
public:
    TfrmEvl(Velk& velk, TfrmRun& run, QWidget* parent = nullptr);
    ~TfrmEvl() override;

    void FormShow();
    // On: the number and "Ok" can be used; off: a computation runs and its clock shows.
    void Statut(bool on);
    void c_OkClick();
    // The evaluation on the engine's thread, then its best moves in the grid.
    void EvalPos();
    void EvaluationAvance();
    bool Calcul() const { return calcul_; }
    void c_AnnulerClick();
    void hs_NbcChange();
    // One tick of the dialog's thinking clock; the timer calls it while the dialog is visible.
    void TopHorloge();

    Panel* pnl_Inf;
    QScrollBar* hs_Nbc;
    QLineEdit* t_Nbc;
    QLabel* l_Meilleur;
    QTableWidget* grd_Evl;
    Panel* pnl_Clock;
    Shape* shp_Blink;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QPushButton* c_Annuler;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AfficheLignes(const std::vector<LigneEvaluation>& lignes);

    Velk& velk_;
    TfrmRun& run_;
    bool calcul_ = false;
};

}  // namespace velk
