#pragma once
// The form: review of the game. The depth chosen, the review running on its
// own thread with a progress bar and a stop button, the table of the moves
// scored, the graph of black's score, the totals of each side, and the copy
// of the review as text. A row or a point of the graph sets the main window
// to that move while the board's game is the one reviewed; once it is not,
// the window says so and moves nothing. Not modal: the main window stays in
// use beside it, where the window first opens.

#include <QDialog>

#include <vector>

#include "shell/Revue.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace velk {

class Velk;
class Panel;
class PictureBox;

class TfrmRev : public QDialog {
    Q_OBJECT
public:
    TfrmRev(Velk& velk, QWidget* parent = nullptr);
    ~TfrmRev() override;

    // The command: the window takes its caption and shows, beside the main
    // window the first time unless the settings file gave it a place; it
    // starts a review of the current game unless it shows one of that game.
    void Ouvre(const QString& titre);
    void FormShow();
    void c_AnalyserClick();
    void c_ArretClick();
    void c_CopierClick();
    void c_FermerClick();
    void grd_RevClick(int row);
    void pct_GrapheMouseDown(int x);
    // Told of every change of the current game: a change that this window
    // did not make stops the review, and one that leaves the reviewed game
    // shows the review as out of date.
    void PartieModifiee();
    // A move scored or the end of the review, on the user-interface thread.
    void RevueAvance();

    Panel* pnl_Haut;
    QComboBox* cb_Prof;
    QPushButton* c_Analyser;
    QPushButton* c_Arret;
    QProgressBar* pgb_Revue;
    QPushButton* c_Copier;
    QLabel* l_Perimee;
    QTableWidget* grd_Rev;
    PictureBox* pct_Graphe;
    QLabel* l_Noir;
    QLabel* l_Blanc;
    QLabel* l_Exacte;
    QLabel* l_Etat;
    Panel* pnl_Bouton;
    QPushButton* c_Fermer;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Demarre();
    void Arrete();
    void Affiche();
    void Etat();
    void SePlaceACote();

    Velk& velk_;
    std::vector<CoupRevu> coups_;
    // The game as the window last saw it, to tell its own changes from others.
    LigneRevue partieVue_;
    bool navigue_ = false;
    // Whether the review shown is of a game no longer on the board.
    bool perimee_ = false;
};

}  // namespace velk
