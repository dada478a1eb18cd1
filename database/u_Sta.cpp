/*
 * Constructs the next-move statistics dialog and binds it to Velk.
 */
#include "u_Sta.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmSta::TfrmSta(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmSta", 335, 308);
}
