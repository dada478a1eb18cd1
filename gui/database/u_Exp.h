/*
 * Declares a dialog whose controls hold the export options themselves, with no separate copy:
 * Options reads them when asked, and the preview is redrawn from the same values.
 */
#pragma once
// The form: ASCII export of the games passing through the position on the
// board.

#include <QDialog>

#include "database/AsciiExport.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace velk {

class Velk;
class Panel;
class PictureBox;

class TfrmExp : public QDialog {
    Q_OBJECT
public:
    TfrmExp(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    void hs_VerChange();
    void Visuel();
    void c_OkClick();
    void c_AnnulerClick();

    // The scroll bar ranges keep the result within 2 to 3 columns and 3 to 4 rows.
    OptionsExport Options() const;

    Panel* pnl_Exp;
    PictureBox* pct_Page;
    QScrollBar* hs_Hor;
    QScrollBar* hs_Ver;
    QLineEdit* t_Inf;
    QCheckBox* chk_Tri;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QPushButton* c_Annuler;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Progres(const QString& texte);

    // Held by reference, so it must outlive the form.
    Velk& velk_;
};

}  // namespace velk
