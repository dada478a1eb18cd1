#include "NameTable.h"

#include <QFile>

#include "database/ArchiveFormat.h"
#include "core/FileNames.h"
#include "core/NameFolding.h"

namespace velk {

const std::string& NameTable::Name(int i) const {
    static const std::string none;
    if (i < 0 || i >= Count()) return none;
    return names_[static_cast<std::size_t>(i)];
}

int NameTable::Numero(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (MemeNom(names_[static_cast<std::size_t>(i)], name)) return i;
    return -1;
}

void LitNoms(NameTable& table, const FileNames& files, const std::string& ext, int recordLength) {
    table.Clear();
    if (recordLength < 1) return;
    QFile f(QString::fromLocal8Bit(files.FicNom(ext).c_str()));
    if (!f.open(QIODevice::ReadOnly)) return;

    std::uint8_t header[kTailleEnTete];
    if (f.read(reinterpret_cast<char*>(header), kTailleEnTete) != kTailleEnTete) return;
    if (EnTeteNbNoms(header) <= 0) return;

    // Names files are small (a few thousand records): one read is enough.
    const QByteArray all = f.readAll();
    const auto len = static_cast<std::size_t>(recordLength);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(all.constData());
    const auto size = static_cast<std::size_t>(all.size());
    for (std::size_t at = 0; at + len <= size; at += len) {
        std::size_t n = 0;
        while (n < len && bytes[at + n] != 0) ++n;
        table.Add(std::string(reinterpret_cast<const char*>(bytes + at), n));
    }
}

}  // namespace velk
