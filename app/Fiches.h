/*
 * Owns one instance of each form through a unique_ptr and implements the AutresFenetres interface
 * on top of them. The main window receives this object in its constructor and can reach the other
 * forms through the interface without knowing their classes. The pointers are public, so the
 * program entry can show the main window, while the overrides are private.
 */
#pragma once
// The forms of the program, created once in their order and kept
// until the end. The registry is what the main window knows of the others.

#include <memory>

#include "gui/main/AutresFenetres.h"

namespace velk {

// Declarations are enough for the unique_ptr members, which keeps the forms' headers out of
// whatever includes this one.
class Velk;
class TfrmOth;
class TfrmRun;
class TfrmAna;
class TfrmCfg;
class TfrmCpw;
class TfrmDgr;
class TfrmEvl;
class TfrmExp;
class TfrmGet;
class TfrmImp;
class TfrmJou;
class TfrmList;
class TfrmLoad;
class TfrmPos;
class TfrmRev;
class TfrmSta;
class TfrmStk;
class TfrmHlp;

class Fiches final : public AutresFenetres {
public:
    explicit Fiches(Velk& velk);
    // Defined in Fiches.cpp, where the form classes are complete: unique_ptr cannot delete a type
    // that is only declared.
    ~Fiches();
    Fiches(const Fiches&) = delete;
    Fiches& operator=(const Fiches&) = delete;

    // Declared in construction order, main window first, since the other forms have it as parent.
    std::unique_ptr<TfrmOth> frmOth;
    std::unique_ptr<TfrmRun> frmRun;
    std::unique_ptr<TfrmAna> frmAna;
    std::unique_ptr<TfrmCfg> frmCfg;
    std::unique_ptr<TfrmCpw> frmCpw;
    std::unique_ptr<TfrmDgr> frmDgr;
    std::unique_ptr<TfrmEvl> frmEvl;
    std::unique_ptr<TfrmExp> frmExp;
    std::unique_ptr<TfrmGet> frmGet;
    std::unique_ptr<TfrmImp> frmImp;
    std::unique_ptr<TfrmJou> frmJou;
    std::unique_ptr<TfrmList> frmList;
    std::unique_ptr<TfrmLoad> frmLoad;
    std::unique_ptr<TfrmPos> frmPos;
    std::unique_ptr<TfrmSta> frmSta;
    std::unique_ptr<TfrmStk> frmStk;
    std::unique_ptr<TfrmHlp> frmHlp;  // the help window, shown from F1
    std::unique_ptr<TfrmRev> frmRev;  // the game review, not modal

private:
    // Private here, so outside code calls these through an AutresFenetres reference; the dialogs
    // returned stay owned by the pointers above.
    QDialog& LirePartie() override;
    QDialog& EcrirePartie() override;
    QDialog& VoirAnalyse() override;
    QDialog& EntrerPosition() override;
    QDialog& EntrerDiagramme() override;
    QDialog& EvaluerPosition() override;
    QDialog& Configuration() override;
    QDialog& ChoisirJoueurs() override;
    QDialog& ChargerParties() override;
    QDialog& ListerParties() override;
    QDialog& ExporterParties() override;
    QDialog& APropos(const QString& nom) override;
    QDialog& PageImpression() override;
    QString ImprimantePage() override;
    bool ImprimePage(QPagedPaintDevice& device) override;
    void DebutDemarrage() override;
    void EtapeDemarrage() override;
    void FinDemarrage() override;
    void LanceHorloge(int intervalleMs, std::function<void()> top) override;
    void ArreteHorloge() override;
    FenetresPlacees Placees() override;
    bool StatistiquesMontrees() override;
    void MontreStatistiques(const QString& titre) override;
    void RetraduitStatistiques(const QString& titre) override;
    void RecalculeStatistiques() override;
    void CacheStatistiques() override;
    void OuvreRevue(const QString& titre) override;
    void RetraduitRevue(const QString& titre) override;
    void PartieModifiee() override;
    void CacheRevue() override;
    const QWidget* FenetreAide() override;
    void MontreAide(int contexte) override;
    void TraduitAide() override;
};

}  // namespace velk
