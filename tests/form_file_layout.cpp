// The about box, opened from the menu, tells where the program keeps its
// files: beside the executable, or in the user's folders; and under what
// licence it comes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

#include "core/Text1252.h"
#include "gui/main/u_Oth.h"
#include "app/Fiches.h"
#include "application/Velk.h"
#include "shell/AboutModel.h"
#include "gui/shell/u_Cpw.h"
#include "support/Commands.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// The line and the tooltip of the about box opened through its menu item.
std::pair<std::string, std::string> LigneDesDossiers(FileNames files) {
    // The order of these three matters: velk is built on messages and fiches on velk, so
    // destruction in reverse keeps each alive for as long as its user.
    ScriptedMessages messages;
    Velk velk(std::move(files), messages);
    Fiches fiches(velk);
    AppliqueLangue(velk.settings, velk.files, velk.strings);
    fiches.frmOth->AppliqueTextes();
    std::pair<std::string, std::string> vu;
    // The about box is modal, so Commande comes back only once it is closed. The shot is queued
    // first and runs inside the box's own event loop.
    QTimer::singleShot(0, fiches.frmOth.get(), [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no box open, vu stays a pair of empty strings and the comparisons in the test fail.
        if (d == nullptr) return;
        vu = {DepuisQString(fiches.frmCpw->l_Dossiers->text()), DepuisQString(fiches.frmCpw->l_Dossiers->toolTip())};
        QTest::keyClick(d, Qt::Key_Escape);
    });
    Commande(*fiches.frmOth, "mnuAbout");
    return vu;
}

}  // namespace

TEST(AboutBoxLayout, NamesThePortableFolderOrTheUsersFolders) {
    TempFolder dir;
    const auto [portable, detailPortable] = LigneDesDossiers(FileNames(dir.Executable()));
    EXPECT_EQ(portable, "Portable: " + dir.Path("").substr(0, dir.Path("").size() - 1));
    EXPECT_NE(detailPortable.find(dir.Path("")), std::string::npos) << detailPortable;

    const DossiersUtilisateur user = DossiersXdg("/home/ana", "", "");
    const auto [installe, detail] = LigneDesDossiers(FileNames("/usr/games/velk", user));
    EXPECT_EQ(installe, "Install\xE9: ~/.config/velk et ~/.local/share/velk");
    for (const char* dossier : {"/home/ana/.config/velk/", "/home/ana/.local/share/velk/", "/usr/share/games/velk/"})
        EXPECT_NE(detail.find(dossier), std::string::npos) << dossier << " in " << detail;
    // Under the folders, in either layout: the program is free software.
    for (const std::string& t : {detailPortable, detail}) EXPECT_NE(t.find(AvisLicence()), std::string::npos) << t;
}
