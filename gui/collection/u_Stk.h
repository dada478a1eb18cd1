#pragma once
// The form: store the game in the collection. The user inserts the game
// under a new title, rewrites or deletes entries; "Ok" writes the file.

#include <QDialog>

#include "collection/CollectionEdit.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velk {

class Velk;
class Panel;

class TfrmStk : public QDialog {
    Q_OBJECT
public:
    TfrmStk(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    void t_TitreChange();
    void Lst_TitDblClick();
    void c_InsererClick();
    void c_EcritClick();
    void c_SupprimerClick();
    void c_OkClick();
    void c_AnnulerClick();
    void FormClose();

    const EditionStk& Edition() const { return edition_; }

    Panel* pnl_Stk;
    QLabel* l_NomPart;
    QLineEdit* t_Titre;
    QPushButton* c_Inserer;
    QPushButton* c_Ecrit;
    QPushButton* c_Supprimer;
    QListWidget* Lst_Tit;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QPushButton* c_Annuler;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The selected item, -1 when none.
    int Choisi() const;
    void AjouteTitre(int i, const std::string& title);

    Velk& velk_;
    EditionStk edition_;
};

}  // namespace velk
