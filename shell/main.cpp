// The program entry: one copy at a time, the forms created once, the loop run.

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <unistd.h>

#include "main/u_Oth.h"
#include "shell/Fiches.h"
#include "shell/PlatformMessages.h"
#include "shell/Velk.h"

using namespace velk;

namespace {

// One lock per user and executable: a second start of the same program ends at once.
QString LockPath(const QString& exe) {
    const QByteArray h = QCryptographicHash::hash(exe.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir::tempPath() + "/velk-" + QString::number(getuid()) + "-" + QString::fromLatin1(h) + ".lock";
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString exe = QCoreApplication::applicationFilePath();
    QLockFile lock(LockPath(exe));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return 0;

    QApplication::setApplicationName("Zunel");
    PlatformMessages messages;
    Velk velk(exe.toLocal8Bit().toStdString(), messages);
    messages.SetTextes(&velk.strings);
    Fiches fiches(velk);
    messages.SetParent(fiches.frmOth.get());
    fiches.frmOth->show();
    return app.exec();
}
