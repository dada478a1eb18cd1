#pragma once
// The form: list of the loaded games passing through the position on the
// board; the chosen one becomes the continuation of the current game.

#include <QDialog>

#include <string>

#include "database/GameList.h"

class QPushButton;
class QTableWidget;

namespace velk {

class Velk;
class Panel;

class TfrmList : public QDialog {
    Q_OBJECT
public:
    TfrmList(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    void grd_LstDblClick();
    void c_OkClick();
    void c_AnnulerClick();

    int LignesRemplies() const { return static_cast<int>(liste_.records.size()); }
    // The record number of a filled row.
    int Record(int row) const { return liste_.records.at(static_cast<std::size_t>(row)); }
    std::string Cellule(int row, int column) const;

    QTableWidget* grd_Lst;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QPushButton* c_Annuler;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The year column widened to the widest year shown, when one is wider.
    void ElargitAnnees();

    Velk& velk_;
    ListeParties liste_;
};

}  // namespace velk
