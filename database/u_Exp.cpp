/*
 * Constructs the ASCII export dialog; its Velk must outlive it.
 */
#include "u_Exp.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmExp::TfrmExp(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmExp", 354, 184);
}
