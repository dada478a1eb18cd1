#pragma once
// The form: statistics of the moves played next, shown without blocking
// the main window and recounted after every change of the position.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QFont;
class QTableWidget;

namespace velk {

class Velk;
class Panel;

// The pixels of a grid cell that its text cannot use; whether the widest
// text of every column fits its column in that font.
int MargeCellule(const QTableWidget& grille);
bool TextesTiennent(const QTableWidget& grille, const QFont& police);

class TfrmSta : public QDialog {
    Q_OBJECT
public:
    TfrmSta(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    // Recounts the moves played next for the position on the board.
    void Recalc();
    void c_OkClick();
    void c_AnnulerClick();

    // Tells whether the main window's clock panel is shown (a computation
    // of the computer is running); without it, the placeholder's own flag.
    std::function<bool()> HorlogeVisible;

    std::string Cellule(int row, int column) const;

    Panel* pnl_Stat;
    QLabel* l_Cp;
    QLabel* l_Nbr;
    QLabel* l_Pourc;
    QLabel* l_Score;
    QTableWidget* grd_Sta;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QPushButton* c_Annuler;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Velk& velk_;
    int lignes_ = 0;
};

}  // namespace velk
