/*
 * Binds the shared Velk, then hands the dialog to PrepareForm as frmEvl.
 */
#include "u_Evl.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmEvl::TfrmEvl(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmEvl", 353, 233);
}
