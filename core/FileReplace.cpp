#include "FileReplace.h"

#include <QSaveFile>

#include "Messages.h"

namespace velk {

bool RemplaceFichier(const std::string& path, const std::string& bytes) {
    QSaveFile f(QString::fromLocal8Bit(path.c_str()));
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (f.write(bytes.data(), size) != size) {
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
