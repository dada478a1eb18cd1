/*
 * Constructs the dialog with PrepareForm; the constructor leaves nom_ empty until SetNom is
 * called.
 */
#include "u_Cpw.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmCpw::TfrmCpw(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmCpw", 297, 241);
}
