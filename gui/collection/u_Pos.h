#pragma once
// The form: position entry. Discs are set with the mouse or typed at the
// keyboard cursor; "Ok" makes the position the start of a new game.

#include <QDialog>

#include "collection/PositionEdit.h"

class QLineEdit;
class QPushButton;

namespace velk {

class Velk;
class Panel;
class PictureBox;

class TfrmPos : public QDialog {
    Q_OBJECT
public:
    TfrmPos(Velk& velk, QWidget* parent = nullptr);
    ~TfrmPos() override;

    void FormShow();
    void PosAffiche();
    void CursAffiche();
    void pct_OthMouseDown(Qt::MouseButton button, int x, int y);
    void t_KeyEnter();
    void t_KeyExit();
    // True when the key was consumed.
    bool t_KeyKeyDown(int key);
    void t_KeyKeyPress(char ch);
    void c_KijouClick();
    void c_OkClick();
    void c_AnnulerClick();

    const EditionPosition& Edition() const { return edition_; }

    QLineEdit* t_Key;
    Panel* pnl_Oth;
    PictureBox* pct_Oth;
    Panel* pnl_Inf;
    PictureBox* pct_Inf;
    Panel* pnl_PionNoir;
    Panel* pnl_PionBlanc;
    PictureBox* pct_Kijou;
    QPushButton* c_Kijou;
    QPushButton* c_Ok;
    QPushButton* c_Annuler;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor Fond() const;
    void KijouAffiche();

    Velk& velk_;
    EditionPosition edition_;
};

}  // namespace velk
