#include "LineReader.h"

#include <QFile>

namespace velk {

std::vector<std::string> DecoupeLignes(std::string_view bytes, bool* entier) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;  // a line has begun and is not yet ended
    bool tout = true;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        if (ch == '\0' || ch == '\x1A') {
            // A closing end-of-file byte is the usual end of a text file.
            tout = i + 1 == bytes.size() && ch == '\x1A';
            break;
        }
        if (ch == '\r' || ch == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            if (ch == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            continue;
        }
        open = true;
        if (line.size() < kLongueurLigne)
            line += ch;
        else
            tout = false;
    }
    if (open) lines.push_back(std::move(line));
    if (entier) *entier = tout;
    return lines;
}

bool LitLignes(const std::string& path, std::vector<std::string>& lines, bool* entier) {
    QFile f(QString::fromLocal8Bit(path.c_str()));
    if (!f.open(QIODevice::ReadOnly)) return false;
    // readAll stops at a read error and gives what came before it.
    const QByteArray all = f.readAll();
    lines = DecoupeLignes(std::string_view(all.constData(), static_cast<std::size_t>(all.size())), entier);
    if (entier && f.error() != QFileDevice::NoError) *entier = false;
    return true;
}

}  // namespace velk
