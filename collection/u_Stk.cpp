/*
 * Prepares the frmStk dialog through PrepareForm, keeping a reference to the caller's Velk.
 */
#include "u_Stk.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmStk::TfrmStk(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmStk", 449, 385);
}
