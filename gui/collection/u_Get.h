#pragma once
// The form: pick a game from the collection; it replaces the current game.

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace velk {

class Velk;
class Panel;

class TfrmGet : public QDialog {
    Q_OBJECT
public:
    TfrmGet(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    void c_OkClick();
    void c_AnnulerClick();
    void FormClose();

    Panel* pnl_Stk;
    QListWidget* lst_Tit;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QPushButton* c_Annuler;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Velk& velk_;
};

}  // namespace velk
