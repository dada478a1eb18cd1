/*
 * Constructs the matching games dialog around a Velk owned elsewhere.
 */
#include "u_List.h"

#include "shell/PlatformForm.h"
#include "shell/Velk.h"

TfrmList::TfrmList(Velk& velk, QWidget* parent) : QDialog(parent), velk_(velk) {
    PrepareForm(*this, "frmList", 640, 363);
}
