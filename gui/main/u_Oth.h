#pragma once
// The main window: the board of the current game, its information panel,
// the menu and toolbar, and the turn-taking between the user and the computer.

#include <QKeySequence>
#include <QList>
#include <QMainWindow>

#include <array>
#include <map>
#include <span>
#include <string>

#include "core/Game.h"
#include "gui/main/Glyphs.h"
#include "shell/StringTable.h"

class QAction;
class QComboBox;
class QDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace velk {

class Velk;
class AutresFenetres;
class PictureBox;
class Panel;
class ScoresCalque;
class Shape;

class TfrmOth : public QMainWindow, public GameListener {
    Q_OBJECT
public:
    // The other windows, which the registry owns and shows for this one.
    TfrmOth(Velk& velk, AutresFenetres& fenetres);
    ~TfrmOth() override;

    // A command's key: a key with its modifiers, or a standard key of the
    // platform (the paste key: Ctrl+V, Shift+Insert).
    struct Touche {
        QKeyCombination combinaison = Qt::Key_unknown;
        QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
        QList<QKeySequence> Sequences() const;  // none for no key
        bool Reconnait(const QKeyEvent& e) const;
    };

    // The menus and the toolbar, one row per menu item in menu order: the
    // menu it sits in, its handler (none for a menu), its toolbar button and
    // its key. The caption is the item's own text of the string table. A
    // button and a key carry their item's action, so none can part from it.
    static constexpr auto kBarreMenus = static_cast<MenuItem>(-1);
    struct LigneCommande {
        MenuItem item;
        MenuItem menu;
        void (TfrmOth::*handler)();
        BoutonBarre bouton;      // no name: no button
        const char* separateur;  // the separator above the item, if any
        Touche touche{};
    };
    static std::span<const LigneCommande> Commandes();
    // The commands of a key alone, without a menu item, which the event
    // filter runs with the widget the key was pressed in: in every window
    // of the program, modal dialogs included (which this window's shortcuts
    // would not reach), or in this one only.
    struct LigneTouche {
        Touche touche;
        bool partout;
        void (*commande)(TfrmOth& principale, QWidget* depuis);
    };
    static std::span<const LigneTouche> Touches();

    // Display routines.
    void FormShow();
    void Initial();
    void ToutAffiche() override;
    void OthelAff(bool avecMarques);
    void InfoAff(const std::string& text);
    // Shows the log of the computer's turn in lst_Anal.
    void AfficheJournal();
    void On_Off(bool flag);
    void StatistiquesRefresh() override;
    void HistoriqueQuitte() override { historique_ = false; }
    // Menu captions and window caption from the string table.
    void AppliqueTextes();

    // Play flow.
    void pct_OthMouseDown(Qt::MouseButton button, int x, int y);
    void c_FctVarClick();
    void mnuEchangeClick();
    void NouveauCp(int m);
    // While the engine thinks: its reports, then its answer.
    void ReflexionAvance();
    void FinReflexion();

    // Commands.
    int OuvreDialogue(QDialog& dialog, MenuItem item);
    bool Confirme(const std::string& text);
    void mnuNewGameClick();
    void mnuReadGameClick();
    void mnuSaveGameClick();
    void mnuImprimeClick();
    // A folder chooser for the archive; the archive found there opens at once.
    void mnuDossierBaseClick();
    void mnuQuitVelkClick();
    void mnuArriereClick();
    void mnuAvanceClick();
    void mnuHistoireClick();
    void mnuVueAnalClick();
    void mnuAjouteMnClick();
    void mnuEnleveMnClick();
    void mnuAxeA1H8Click();
    void mnuAxeA8H1Click();
    void mnuAxeCentreClick();
    void mnuPositionClick();
    void mnuDiagramClick();
    void mnuEvalueClick();
    void mnuRevueClick();
    // The scores of the legal moves on the board, on or off.
    void mnuScoresClick();
    void mnuCopierClick();
    // The paste key: a new game with the moves of the clipboard's text.
    void CollePartie();
    void mnuConfigClick();
    void mnuJoueursClick();
    void mnuChargeClick();
    void mnuStatistikClick();
    void mnuListPartClick();
    void mnuExportClick();
    void mnuAboutClick();
    // F1: the help at the section of the window of `depuis`.
    void Aide(QWidget* depuis);

    bool Historique() const { return historique_; }
    bool FermetureFaite() const { return fermetureFaite_; }
    QAction* Menu(MenuItem item) const { return menus_[static_cast<std::size_t>(item)]; }
    QToolButton* Bouton(const std::string& name) const;

    // Controls, named as the program names them.
    QWidget* pnl_Bouton;
    Panel* pnl_Oth;
    PictureBox* pct_Col;
    PictureBox* pct_Lig;
    PictureBox* pct_Oth;
    QLineEdit* t_Desc;
    Panel* pnl_Inf;
    Panel* pnl_Horl;
    PictureBox* pct_Inf;
    Panel* pnl_MobNoir;
    Panel* pnl_MobBlanc;
    QLineEdit* t_TypJeu;
    QLineEdit* t_NivJeu;
    QLineEdit* t_ModJeu;
    Shape* shp_Blink;
    QComboBox* cb_Mobil;
    QPushButton* c_FctVar;
    QListWidget* lst_Cps;
    QListWidget* lst_Anal;
    Panel* pnl_Clock;
    ScoresCalque* calque_Scores;
    QLabel* lbl_Scores;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConstruitMenus();
    void ConstruitBarre();
    void ConstruitPlateau();
    void ConstruitPanneauInfo();
    void SynchroniseListeCoups();
    void TopHorloge();
    QColor FondPlateau() const;
    // The scores follow the position on the board while they are wanted:
    // shown, the user's turn, the board showing the position.
    bool ScoresVoulus() const;
    void ScoresChange();
    void ScoresSuivent();
    void AfficheScores();

    Velk& velk_;
    AutresFenetres& fenetres_;
    std::array<QAction*, NbMenus> menus_{};
    std::map<std::string, QToolButton*> boutons_;
    std::array<std::int16_t, 89> cache_{};
    bool historique_ = false;
    bool demarre_ = false;
    bool fermetureFaite_ = false;
    bool synchroListe_ = false;
    bool scoresPrevus_ = false;
    bool evaluation_ = false;
    std::uint32_t numeroJournal_ = 0;
};

}  // namespace velk
