#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace velk {

FuzzFolder& FuzzFolder::Get() {
    static FuzzFolder folder;
    return folder;
}

namespace {

// Files in memory when the system has such a folder: the writes that
// replace a file wait for the disk otherwise, a hundred times a second.
QString DossierTemporaire() {
    const QFileInfo shm("/dev/shm");
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

}  // namespace

FuzzFolder::FuzzFolder() {
    // Kept alive to the end of the process, which removes the folder.
    static QTemporaryDir dir(DossierTemporaire() + "/velk-fuzz-XXXXXX");
    if (!dir.isValid()) Casse("temporary folder", dir.errorString().toStdString());
    dir_ = dir.path().toStdString();
    files_.SetExecutable(dir_ + "/velk");
}

void FuzzFolder::Write(const std::string& name, std::string_view bytes) const {
    QFile f(QString::fromStdString(dir_ + "/" + name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) Casse("write of a fuzz file", name);
    if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        Casse("write of a fuzz file", name);
}

std::string FuzzFolder::Read(const std::string& name) const {
    QFile f(QString::fromStdString(dir_ + "/" + name));
    if (!f.open(QIODevice::ReadOnly)) Casse("read of a fuzz file", name);
    return f.readAll().toStdString();
}

void Casse(const char* rule, const std::string& detail) {
    std::fprintf(stderr, "\n*** broken: %s (%s)\n", rule, detail.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

CurrentGame PartieDesOctets(std::string_view bytes, int maxEntries) {
    CurrentGame g;
    g.NouvPartie(25);
    for (const char b : bytes) {
        if (g.moveCount >= maxEntries) break;
        const Colour c = g.CoulTrait();
        const int n = g.NbCoupsLegaux(c);
        if (n == 0) {
            if (!g.JoueCoupPartie(0)) break;  // neither side can move: the game is over
            continue;
        }
        int choix = static_cast<unsigned char>(b) % n;
        for (const Square s : CasesDuPlateau)
            if (g.CoupLegal(s, c) && choix-- == 0) {
                g.JoueCoupPartie(s);
                break;
            }
    }
    return g;
}

}  // namespace velk
