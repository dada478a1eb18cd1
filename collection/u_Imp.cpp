/*
 * Prepares the frmImp dialog, whose 599 by 346 equal kLargeurPage and kHauteurPage.
 */
#include "u_Imp.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmImp::TfrmImp(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmImp", 599, 346);
}
