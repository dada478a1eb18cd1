/*
 * Builds the dialog through PrepareForm and keeps the caller's Velk by reference.
 */
#include "u_Ana.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmAna::TfrmAna(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmAna", 337, 208);
}
