/*
 * Builds the program's forms and offers them to the main window through the AutresFenetres
 * interface. The constructor creates the main window first, then the forms it owns, and ties the
 * callbacks of the shared timer in frmRun to the forms that use it. The other methods are short
 * forwards: they return a form that already exists, or show, retitle, refresh or hide it. The
 * destructor silences the timer before it deletes the forms in reverse order.
 */
#include "Fiches.h"

#include <QListWidget>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "gui/collection/u_Dgr.h"
#include "gui/collection/u_Get.h"
#include "gui/collection/u_Imp.h"
#include "gui/collection/u_Pos.h"
#include "gui/collection/u_Stk.h"
#include "core/Text1252.h"
#include "gui/database/u_Exp.h"
#include "gui/database/u_Jou.h"
#include "gui/database/u_List.h"
#include "gui/database/u_Load.h"
#include "gui/database/u_Sta.h"
#include "gui/main/u_Oth.h"
#include "gui/platform/PlatformForm.h"
#include "gui/shell/u_Ana.h"
#include "gui/shell/u_Cfg.h"
#include "gui/shell/u_Cpw.h"
#include "gui/shell/u_Evl.h"
#include "gui/shell/u_Hlp.h"
#include "gui/shell/u_Rev.h"
#include "gui/shell/u_Run.h"

namespace velk {

Fiches::Fiches(Velk& velk) {
    // The form pointers, frmOth included, are still null while this constructor runs. TfrmOth may
    // keep the reference to *this, but calling LirePartie from there, for instance, would
    // dereference null.
    frmOth = std::make_unique<TfrmOth>(velk, *this);
    // Every other form is owned by the main window, so that the window
    // manager keeps it above the main window while both are shown.
    QWidget* const proprietaire = frmOth.get();
    frmRun = std::make_unique<TfrmRun>(proprietaire);
    frmAna = std::make_unique<TfrmAna>(velk, proprietaire);
    frmCfg = std::make_unique<TfrmCfg>(velk, proprietaire);
    // frmCpw, like frmEvl below, receives a reference to *frmRun, so frmRun has to exist before
    // both and outlive them.
    frmCpw = std::make_unique<TfrmCpw>(velk, *frmRun, proprietaire);
    frmDgr = std::make_unique<TfrmDgr>(velk, proprietaire);
    frmEvl = std::make_unique<TfrmEvl>(velk, *frmRun, proprietaire);
    frmExp = std::make_unique<TfrmExp>(velk, proprietaire);
    frmGet = std::make_unique<TfrmGet>(velk, proprietaire);
    frmImp = std::make_unique<TfrmImp>(velk, proprietaire);
    frmJou = std::make_unique<TfrmJou>(velk, proprietaire);
    frmList = std::make_unique<TfrmList>(velk, proprietaire);
    frmLoad = std::make_unique<TfrmLoad>(velk, proprietaire);
    frmPos = std::make_unique<TfrmPos>(velk, proprietaire);
    frmSta = std::make_unique<TfrmSta>(velk, proprietaire);
    frmStk = std::make_unique<TfrmStk>(velk, proprietaire);
    frmHlp = std::make_unique<TfrmHlp>(velk, proprietaire);
    frmRev = std::make_unique<TfrmRev>(velk, proprietaire);

    // The one timer serves the about box first, then the evaluation dialog,
    // then the main window's clock.
    frmRun->animationTick = [cpw = frmCpw.get()] {
        // False passes the tick on, true keeps it here. With this box hidden and the evaluation
        // dialog open, the answers are false, then true, and the main clock gets nothing.
        if (!cpw->isVisible()) return false;
        cpw->PasAnimation();
        return true;
    };
    frmRun->evaluationTick = [evl = frmEvl.get()] {
        if (!evl->isVisible()) return false;
        evl->TopHorloge();
        return true;
    };
    // A move of the statistics waits while the computer thinks.
    frmSta->HorlogeVisible = [oth = frmOth.get()] { return oth->pnl_Clock->isVisible(); };
}

// The main window goes last: the others may still refer to it while they close.
Fiches::~Fiches() {
    // The tick lambdas hold raw pointers to frmCpw and frmEvl, which are deleted before frmRun.
    // Stopping the timer and dropping the callbacks first keeps a late tick from reaching a
    // deleted form.
    frmRun->FinTimer();
    frmRun->animationTick = nullptr;
    frmRun->evaluationTick = nullptr;
    frmRun->mainClockTick = nullptr;
    // Reverse of the construction order. A Qt parent deletes the children it still has, so a form
    // left alive after frmOth would be deleted twice, by its parent and by its unique_ptr.
    frmRev.reset();
    frmHlp.reset();
    frmStk.reset();
    frmSta.reset();
    frmPos.reset();
    frmLoad.reset();
    frmList.reset();
    frmJou.reset();
    frmImp.reset();
    frmGet.reset();
    frmExp.reset();
    frmEvl.reset();
    frmDgr.reset();
    frmCpw.reset();
    frmCfg.reset();
    frmAna.reset();
    frmRun.reset();
    frmOth.reset();
}

QDialog& Fiches::LirePartie() { return *frmGet; }
QDialog& Fiches::EcrirePartie() { return *frmStk; }
QDialog& Fiches::VoirAnalyse() { return *frmAna; }
QDialog& Fiches::EntrerPosition() { return *frmPos; }
QDialog& Fiches::EntrerDiagramme() { return *frmDgr; }
QDialog& Fiches::EvaluerPosition() { return *frmEvl; }
QDialog& Fiches::Configuration() { return *frmCfg; }
QDialog& Fiches::ChoisirJoueurs() { return *frmJou; }
QDialog& Fiches::ChargerParties() { return *frmLoad; }
QDialog& Fiches::ListerParties() { return *frmList; }
QDialog& Fiches::ExporterParties() { return *frmExp; }

QDialog& Fiches::APropos(const QString& nom) {
    frmCpw->SetNom(nom);
    return *frmCpw;
}

QDialog& Fiches::PageImpression() { return *frmImp; }
QString Fiches::ImprimantePage() { return frmImp->imprimante; }
bool Fiches::ImprimePage(QPagedPaintDevice& device) { return frmImp->Imprime(device); }

void Fiches::DebutDemarrage() {
    frmRun->show();
    frmRun->FormShow();
}

void Fiches::EtapeDemarrage() { frmRun->EtapeSuiv(); }
void Fiches::FinDemarrage() { frmRun->hide(); }

void Fiches::LanceHorloge(int intervalleMs, std::function<void()> top) {
    // The callback is in place before the timer starts, so the first tick already finds it.
    frmRun->mainClockTick = std::move(top);
    frmRun->DebTimer(intervalleMs);
}

void Fiches::ArreteHorloge() { frmRun->FinTimer(); }

AutresFenetres::FenetresPlacees Fiches::Placees() { return {frmEvl.get(), frmSta.get(), frmList.get(), frmRev.get()}; }

bool Fiches::StatistiquesMontrees() { return frmSta->isVisible(); }

void Fiches::MontreStatistiques(const QString& titre) {
    frmSta->setWindowTitle(titre);
    frmSta->show();
    frmSta->raise();
    frmSta->activateWindow();
}

void Fiches::RetraduitStatistiques(const QString& titre) {
    // A hidden window needs nothing, as MontreStatistiques sets the title when it next opens. A
    // visible one is not shown again, so FormShow is called by hand.
    if (!frmSta->isVisible()) return;
    frmSta->setWindowTitle(titre);
    frmSta->FormShow();
}

void Fiches::RecalculeStatistiques() { frmSta->Recalc(); }
void Fiches::CacheStatistiques() { frmSta->hide(); }

void Fiches::OuvreRevue(const QString& titre) { frmRev->Ouvre(titre); }

void Fiches::RetraduitRevue(const QString& titre) {
    if (!frmRev->isVisible()) return;
    frmRev->setWindowTitle(titre);
    frmRev->FormShow();
}

// The main window shows the game before the review exists.
void Fiches::PartieModifiee() {
    // reset() nulls the pointer before it deletes the form, so a call during shutdown is ignored
    // as well.
    if (frmRev) frmRev->PartieModifiee();
}

void Fiches::CacheRevue() { frmRev->hide(); }

const QWidget* Fiches::FenetreAide() { return frmHlp.get(); }
void Fiches::MontreAide(int contexte) { frmHlp->Montre(contexte); }
void Fiches::TraduitAide() { frmHlp->Traduit(); }

}  // namespace velk
