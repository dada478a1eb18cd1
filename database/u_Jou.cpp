/*
 * Constructs the player choice dialog, holding Velk by reference only.
 */
#include "u_Jou.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmJou::TfrmJou(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmJou", 441, 289);
}
