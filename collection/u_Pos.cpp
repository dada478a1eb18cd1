/*
 * Prepares the frmPos dialog; its Velk reference is bound once, at construction.
 */
#include "u_Pos.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmPos::TfrmPos(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmPos", 401, 281);
}
