/*
 * Reads a yearly games file through one large buffer. Opening takes the year and the number of
 * games from the header; each call for a record then decodes 68 bytes from the buffer, refilling
 * it when less than a record is left. LitAnnee drives this loop for one year and passes the
 * records on until the file ends or the caller refuses one.
 */
#include "GamesFile.h"

#include <QFile>

#include "core/FileNames.h"

namespace velk {

// Defined here, where QFile is a complete type, because the header only declares it and the
// unique_ptr member must be able to delete it.
GamesFileReader::GamesFileReader() = default;
GamesFileReader::~GamesFileReader() = default;

bool GamesFileReader::Open(const std::string& path) {
    // Resetting first means a failed open leaves an empty reader, on which Next returns false.
    Close();
    auto f = std::make_unique<QFile>(QString::fromLocal8Bit(path.c_str()));
    if (!f->open(QIODevice::ReadOnly)) return false;
    std::uint8_t header[kTailleEnTete];
    if (f->read(reinterpret_cast<char*>(header), kTailleEnTete) != kTailleEnTete) return false;
    nbParties_ = EnTeteNbParties(header);
    annee_ = EnTeteAnnee(header);
    file_ = std::move(f);
    fin_ = nbParties_ <= 0;
    return true;
}

void GamesFileReader::Close() {
    file_.reset();
    bufferBytes_ = 0;
    bufferAt_ = 0;
    nbParties_ = 0;
    lues_ = 0;
    annee_ = 0;
    fin_ = true;
}

bool GamesFileReader::Fill() {
    // Keep the start of a record cut by the previous block.
    const int rest = bufferBytes_ - bufferAt_;
    // Copying upwards is right even when the ranges overlap, as the destination never lies after
    // the source.
    for (int i = 0; i < rest; ++i)
        buffer_[static_cast<std::size_t>(i)] = buffer_[static_cast<std::size_t>(bufferAt_ + i)];
    bufferAt_ = 0;
    bufferBytes_ = rest;
    const qint64 room = static_cast<qint64>(buffer_.size()) - rest;
    const qint64 got = file_->read(reinterpret_cast<char*>(buffer_.data()) + rest, room);
    if (got <= 0) return false;
    bufferBytes_ += static_cast<int>(got);
    return true;
}

bool GamesFileReader::Next(GameRecord& out) {
    if (fin_ || !file_) return false;
    if (lues_ >= nbParties_) {
        fin_ = true;
        return false;
    }
    // A read may return fewer bytes than asked, so filling repeats until a whole record is there.
    while (bufferBytes_ - bufferAt_ < kTailleRecordFichier) {
        if (!Fill()) {
            fin_ = true;
            return false;
        }
    }
    out = DecodePartie(buffer_.data() + bufferAt_, static_cast<std::uint16_t>(annee_));
    bufferAt_ += kTailleRecordFichier;
    ++lues_;
    return true;
}

AnneeLue LitAnnee(const FileNames& files, int year, const std::function<bool(const GameRecord&)>& garde,
                  const std::function<void(int annee)>& ouvert) {
    AnneeLue r;
    GamesFileReader reader;
    if (!reader.Open(files.FicAnnee(year))) return r;
    r.existe = true;
    r.annee = reader.AnneeFichier();
    if (ouvert) ouvert(r.annee);
    GameRecord rec;
    while (reader.Next(rec)) {
        // Counted before garde answers, so the record that stops the reading is included.
        ++r.lues;
        if (!garde(rec)) break;
    }
    return r;
}

}  // namespace velk
