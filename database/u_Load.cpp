/*
 * Constructs the game loading dialog, with PrepareForm doing the setup.
 */
#include "u_Load.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmLoad::TfrmLoad(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmLoad", 449, 337);
}
