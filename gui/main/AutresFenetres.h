#pragma once
// What the main window asks of the program's other windows. It knows them
// through this alone: the form registry, which owns them all, answers, so
// that the main window includes none of their headers.

#include <functional>

class QDialog;
class QPagedPaintDevice;
class QString;
class QWidget;

namespace velk {

class AutresFenetres {
public:
    // The modal dialogs of the commands, which the main window opens
    // itself (OuvreDialogue) and whose result it reads.
    virtual QDialog& LirePartie() = 0;    // a game of the collection
    virtual QDialog& EcrirePartie() = 0;  // the game into the collection
    virtual QDialog& VoirAnalyse() = 0;
    virtual QDialog& EntrerPosition() = 0;
    virtual QDialog& EntrerDiagramme() = 0;
    virtual QDialog& EvaluerPosition() = 0;
    virtual QDialog& Configuration() = 0;
    virtual QDialog& ChoisirJoueurs() = 0;
    virtual QDialog& ChargerParties() = 0;
    virtual QDialog& ListerParties() = 0;
    virtual QDialog& ExporterParties() = 0;
    // The about box, with the program's name.
    virtual QDialog& APropos(const QString& nom) = 0;

    // The print page, shown while the user confirms, then printed.
    virtual QDialog& PageImpression() = 0;
    // The printer the page goes to by name; empty for the system's default one.
    virtual QString ImprimantePage() = 0;
    virtual bool ImprimePage(QPagedPaintDevice& device) = 0;

    // The progress window through the steps of the start-up.
    virtual void DebutDemarrage() = 0;
    virtual void EtapeDemarrage() = 0;
    virtual void FinDemarrage() = 0;

    // The program's one timer as the clock of the computer's turn.
    virtual void LanceHorloge(int intervalleMs, std::function<void()> top) = 0;
    virtual void ArreteHorloge() = 0;

    // The windows besides the main one whose places the settings file keeps.
    struct FenetresPlacees {
        QWidget* evaluation;
        QWidget* statistiques;
        QWidget* liste;
        QWidget* revue;
    };
    virtual FenetresPlacees Placees() = 0;

    // The statistics, not modal. A caption given anew goes to an open window only.
    virtual bool StatistiquesMontrees() = 0;
    virtual void MontreStatistiques(const QString& titre) = 0;  // in front, with its caption
    virtual void RetraduitStatistiques(const QString& titre) = 0;
    virtual void RecalculeStatistiques() = 0;
    virtual void CacheStatistiques() = 0;

    // The game review, not modal.
    virtual void OuvreRevue(const QString& titre) = 0;
    virtual void RetraduitRevue(const QString& titre) = 0;
    virtual void PartieModifiee() = 0;  // the current game changed under it
    virtual void CacheRevue() = 0;

    // The help window: none while the program starts or ends.
    virtual const QWidget* FenetreAide() = 0;
    virtual void MontreAide(int contexte) = 0;
    virtual void TraduitAide() = 0;

protected:
    AutresFenetres() = default;
    ~AutresFenetres() = default;
    AutresFenetres(const AutresFenetres&) = delete;
    AutresFenetres& operator=(const AutresFenetres&) = delete;
};

}  // namespace velk
