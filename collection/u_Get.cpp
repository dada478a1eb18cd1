/*
 * Prepares the frmGet dialog around a borrowed Velk, which it does not own.
 */
#include "u_Get.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmGet::TfrmGet(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmGet", 449, 383);
}
