/*
 * Keeps names and their folded copies in two parallel vectors and fills them from a names file.
 * Add appends to both and Clear empties both, so one index serves for the name, its folded form
 * and the number in the game records. LitNoms replaces the whole content.
 */
#include "NameTable.h"

#include <QFile>

#include <algorithm>

#include "database/ArchiveFormat.h"
#include "core/FileNames.h"
#include "core/NameFolding.h"

namespace velk {

namespace {

const std::string& Entree(const std::vector<std::string>& v, int i) {
    // Static, since the returned reference must outlive the call.
    static const std::string none;
    if (i < 0 || i >= static_cast<int>(v.size())) return none;
    return v[static_cast<std::size_t>(i)];
}

}  // namespace

const std::string& NameTable::Name(int i) const { return Entree(names_, i); }

const std::string& NameTable::NomReplie(int i) const { return Entree(replies_, i); }

void NameTable::Add(std::string name) {
    // Folded first, because the next line moves name away.
    replies_.push_back(MinusculesAZ(name));
    names_.push_back(std::move(name));
}

int NameTable::Numero(const std::string& name) const {
    const std::string replie = MinusculesAZ(name);
    const auto it = std::find(replies_.begin(), replies_.end(), replie);
    return it == replies_.end() ? -1 : static_cast<int>(it - replies_.begin());
}

void LitNoms(NameTable& table, const FileNames& files, const std::string& ext, int recordLength) {
    table.Clear();
    // With a length of 0 the loop over the records would not advance.
    if (recordLength < 1) return;
    QFile f(QString::fromLocal8Bit(files.FicNom(ext).c_str()));
    if (!f.open(QIODevice::ReadOnly)) return;

    std::uint8_t header[kTailleEnTete];
    if (f.read(reinterpret_cast<char*>(header), kTailleEnTete) != kTailleEnTete) return;
    if (EnTeteNbNoms(header) <= 0) return;

    // Even a file of 400,000 names is 10 MB: one read is enough.
    const QByteArray all = f.readAll();
    const auto len = static_cast<std::size_t>(recordLength);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(all.constData());
    const auto size = static_cast<std::size_t>(all.size());
    for (std::size_t at = 0; at + len <= size; at += len) {
        // A name ends at its first 0 byte or fills the record. An empty one is still added, or the
        // names after it would change number.
        std::size_t n = 0;
        while (n < len && bytes[at + n] != 0) ++n;
        table.Add(std::string(reinterpret_cast<const char*>(bytes + at), n));
    }
}

}  // namespace velk
