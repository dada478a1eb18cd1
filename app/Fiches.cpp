#include "Fiches.h"

#include <QListWidget>

#include <string>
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
#include "gui/shell/u_Ana.h"
#include "gui/shell/u_Cfg.h"
#include "gui/shell/u_Cpw.h"
#include "gui/shell/u_Evl.h"
#include "gui/shell/u_Hlp.h"
#include "gui/shell/u_Rev.h"
#include "gui/shell/u_Run.h"

namespace velk {

Fiches::Fiches(Velk& velk) {
    frmOth = std::make_unique<TfrmOth>(velk, *this);
    // Every other form is owned by the main window, so that the window
    // manager keeps it above the main window while both are shown.
    QWidget* const proprietaire = frmOth.get();
    frmRun = std::make_unique<TfrmRun>(proprietaire);
    frmAna = std::make_unique<TfrmAna>(velk, proprietaire);
    frmCfg = std::make_unique<TfrmCfg>(velk, proprietaire);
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
        if (!cpw->isVisible()) return false;
        cpw->PasAnimation();
        return true;
    };
    frmRun->evaluationTick = [evl = frmEvl.get()] {
        if (!evl->isVisible()) return false;
        evl->TopHorloge();
        return true;
    };
}

// The main window goes last: the others may still refer to it while they close.
Fiches::~Fiches() {
    frmRun->FinTimer();
    frmRun->animationTick = nullptr;
    frmRun->evaluationTick = nullptr;
    frmRun->mainClockTick = nullptr;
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

}  // namespace velk
