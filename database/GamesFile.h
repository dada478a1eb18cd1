#pragma once
// Reading a yearly games file ZNL_<year>.ZNB: a 16-byte header, then
// NbParties records of 68 bytes, read by big blocks.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "database/GameRecord.h"

class QFile;
namespace velk {

class FileNames;

class GamesFileReader {
public:
    GamesFileReader();
    ~GamesFileReader();
    GamesFileReader(const GamesFileReader&) = delete;
    GamesFileReader& operator=(const GamesFileReader&) = delete;

    // Opens the file and reads its header. False when it is missing, cannot
    // be read, or is shorter than a header: that year holds nothing.
    bool Open(const std::string& path);
    void Close();

    // The year of every game of the file, whatever the file's name says.
    std::int16_t AnneeFichier() const { return annee_; }
    // As announced by the header; the file may hold fewer.
    std::int32_t NbParties() const { return nbParties_; }

    // The next whole record, its moves cut at the first byte that is not a
    // square. False once NbParties records were read, at the end of the file
    // (a partial record is dropped) or on a read error.
    bool Next(GameRecord& out);

private:
    bool Fill();

    static constexpr int kRecordsParLecture = 480;
    std::unique_ptr<QFile> file_;
    std::array<std::uint8_t, kRecordsParLecture * kTailleRecordFichier> buffer_{};
    int bufferBytes_ = 0;
    int bufferAt_ = 0;
    std::int32_t nbParties_ = 0;
    std::int32_t lues_ = 0;
    std::int16_t annee_ = 0;
    bool fin_ = true;
};

struct AnneeLue {
    bool existe = false;     // the file was there with a whole header
    std::int16_t annee = 0;  // AnneeFichier of its header
    std::int32_t lues = 0;   // records handed to the caller
};

// Reads the games file of `year`, handing each record to garde, which
// returns false to stop the reading (a full store); ouvert, when given, has
// the header's year once the file is open, before the first record.
AnneeLue LitAnnee(const FileNames& files, int year, const std::function<bool(const GameRecord&)>& garde,
                  const std::function<void(int annee)>& ouvert = {});

}  // namespace velk
