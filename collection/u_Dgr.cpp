/*
 * Sets up the frmDgr dialog, holding Velk by reference: Velk must outlive it.
 */
#include "u_Dgr.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmDgr::TfrmDgr(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmDgr", 553, 393);
}
