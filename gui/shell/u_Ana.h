#pragma once
// The form: a copy of the analysis log that the computer's last turn wrote
// in the main window.

#include <QDialog>

class QListWidget;
class QPushButton;

namespace velk {

class Velk;
class Panel;

class TfrmAna : public QDialog {
    Q_OBJECT
public:
    TfrmAna(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    void c_OkClick();

    Panel* pnl_Inf;
    QListWidget* lst_Inf;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Velk& velk_;
};

}  // namespace velk
