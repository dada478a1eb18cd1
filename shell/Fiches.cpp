/*
 * Creates the program's forms together and destroys them in exactly the reverse order. A form
 * added to the constructor needs its reset at the mirrored place in the destructor.
 */
#include "Fiches.h"

#include "collection/u_Dgr.h"
#include "collection/u_Get.h"
#include "collection/u_Imp.h"
#include "collection/u_Pos.h"
#include "collection/u_Stk.h"
#include "database/u_Exp.h"
#include "database/u_Jou.h"
#include "database/u_List.h"
#include "database/u_Load.h"
#include "database/u_Sta.h"
#include "main/u_Oth.h"
#include "shell/u_Ana.h"
#include "shell/u_Cfg.h"
#include "shell/u_Cpw.h"
#include "shell/u_Evl.h"
#include "shell/u_Run.h"

Fiches::Fiches(Velk& velk) {
    // This form receives the Fiches object while the other forms are not created yet, so its
    // constructor may keep the reference but cannot use them through it.
    frmOth = std::make_unique<TfrmOth>(velk, *this);
    frmRun = std::make_unique<TfrmRun>();
    frmAna = std::make_unique<TfrmAna>(velk);
    frmCfg = std::make_unique<TfrmCfg>(velk);
    frmCpw = std::make_unique<TfrmCpw>(velk);
    frmDgr = std::make_unique<TfrmDgr>(velk);
    frmEvl = std::make_unique<TfrmEvl>(velk);
    frmExp = std::make_unique<TfrmExp>(velk);
    frmGet = std::make_unique<TfrmGet>(velk);
    frmImp = std::make_unique<TfrmImp>(velk);
    frmJou = std::make_unique<TfrmJou>(velk);
    frmList = std::make_unique<TfrmList>(velk);
    frmLoad = std::make_unique<TfrmLoad>(velk);
    frmPos = std::make_unique<TfrmPos>(velk);
    frmSta = std::make_unique<TfrmSta>(velk);
    frmStk = std::make_unique<TfrmStk>(velk);
}

// The main window goes last: the others may still refer to it while they close.
Fiches::~Fiches() {
    // The explicit resets fix the closing order here; left to the members' own destruction, it
    // would depend on the order in which the class declares them.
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
