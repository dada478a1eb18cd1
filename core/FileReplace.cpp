#include "FileReplace.h"

#include <QSaveFile>

#include "Messages.h"

namespace velk {

bool RemplaceFichier(const std::string& path, const std::string& bytes) {
    QSaveFile f(QString::fromLocal8Bit(path.c_str()));
    f.setDirectWriteFallback(true);
    // Unbuffered, so that a full disk fails the write itself: a buffered
    // write only fills Qt's buffer, and the failed flush inside commit() is
    // not always seen before the rename.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = f.write(data, left);
        if (written <= 0) {
            f.cancelWriting();
            return false;
        }
        data += written;
        left -= written;
    }
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::string LignesCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

void SignaleEcritureRefusee(Messages& messages, const std::string& texte, const std::string& path) {
    messages.Erreur(texte + path);
}

}  // namespace velk
