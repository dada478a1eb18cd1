/*
 * Has PrepareForm set the dialog up under the key frmCfg once velk_ is bound.
 */
#include "u_Cfg.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmCfg::TfrmCfg(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmCfg", 441, 289);
}
