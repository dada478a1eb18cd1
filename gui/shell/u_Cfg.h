#pragma once
// The form: configuration. The options, the time control with its time
// value, the level, the board colour and the language; "Ok" applies them,
// the save button writes them to the settings file.

#include <array>
#include <cstdint>

#include "shell/ConfigModel.h"
#include "gui/platform/PlatformForm.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace velk {

class Velk;
class Panel;
class Shape;

class TfrmCfg : public DialogForm {
    Q_OBJECT
public:
    TfrmCfg(Velk& velk, QWidget* parent = nullptr);

    void FormShow();
    void AffichTemps();
    void cb_TypNivClick();
    void hs_TimChange();
    void cb_CouleurClick();
    // A click on the swatch of that tag.
    void l_CoulX(int tag);
    void c_OkClick();
    void c_SauverClick();
    void c_AnnulerClick();

    // What the dialog holds now: its controls and its two time values.
    ChoixConfig Choix() const;
    std::int16_t ValeurCoup() const { return valeurCoup_; }
    std::int16_t ValeurPartie() const { return valeurPartie_; }

    Panel* pnl_Check;
    QCheckBox* chk_Jeu;
    QCheckBox* chk_Bavard;
    QCheckBox* chk_Bip;
    QCheckBox* chk_Aide;
    QCheckBox* chk_Sugg;
    Panel* pnl_Divers;
    QScrollBar* hs_Tim;
    QLineEdit* t_ValTim;
    QLabel* l_ValTim;
    QComboBox* cb_TypNiv;
    QComboBox* cb_TypJeu;
    QComboBox* cb_Langue;
    Panel* pnl_Coul;
    // l_coul0, l_Coul1 ... l_Coul5, by tag.
    std::array<QLabel*, 6> l_Coul{};
    Shape* shp_Coul;
    QComboBox* cb_Couleur;
    Panel* pnl_Bouton;
    QPushButton* c_Ok;
    QPushButton* c_Sauver;
    QPushButton* c_Annuler;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar's position into the time value its time control shows.
    void StockePosition();

    Velk& velk_;
    std::int16_t valeurCoup_ = 0;
    std::int16_t valeurPartie_ = 0;
};

// Empties the list and adds the language names, so that an item's index is
// its language number.
void ListeLangues(QComboBox& cb);

}  // namespace velk
