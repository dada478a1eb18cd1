// The program entry: one copy at a time, the forms created once, the loop run.

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

#include "gui/main/u_Oth.h"
#include "app/Fiches.h"
#include "gui/platform/PlatformMessages.h"
#include "application/Velk.h"

using namespace velk;

namespace {

// One lock per user and executable: a second start of the same program ends at once.
QString LockPath(const QString& exe) {
    const QByteArray h = QCryptographicHash::hash(exe.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir::tempPath() + "/velk-" + QString::number(getuid()) + "-" + QString::fromLatin1(h) + ".lock";
}

// The user's folders, the one place the program reads its environment.
DossiersUtilisateur DossiersDuSysteme() {
    std::string home = qEnvironmentVariable("HOME").toLocal8Bit().toStdString();
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) home = pw->pw_dir;
    return DossiersXdg(home, qEnvironmentVariable("XDG_CONFIG_HOME").toLocal8Bit().toStdString(),
                       qEnvironmentVariable("XDG_DATA_HOME").toLocal8Bit().toStdString());
}

}  // namespace

int main(int argc, char* argv[]) {
    // A write beyond the file-size limit then fails with EFBIG, which the
    // writers report and survive, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    const QString exe = QCoreApplication::applicationFilePath();
    QLockFile lock(LockPath(exe));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return 0;

    QApplication::setApplicationName("Zunel");
    PlatformMessages messages;
    Velk velk(FileNames::Choisis(exe.toLocal8Bit().toStdString(), DossiersDuSysteme()), messages);
    messages.SetTextes(&velk.strings);
    Fiches fiches(velk);
    messages.SetParent(fiches.frmOth.get());
    fiches.frmOth->show();
    return app.exec();
}
