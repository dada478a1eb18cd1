#pragma once
// Writes small archive files (players, tournaments, yearly games) into a
// test folder, beside its pretended executable "velk".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testdata/ArchiveRecords.h"

namespace velk {

class TempFolder;

struct YearOptions {
    std::optional<std::int32_t> nbParties;     // header count; default: the games given
    std::optional<std::int16_t> anneeFichier;  // header year; default: the file's year
    std::string suite;                         // raw bytes appended after the records

    YearOptions& Nb(std::int32_t n) {
        nbParties = n;
        return *this;
    }
    YearOptions& Annee(std::int16_t a) {
        anneeFichier = a;
        return *this;
    }
    YearOptions& Suite(std::string s) {
        suite = std::move(s);
        return *this;
    }
};

class ArchiveWriter {
public:
    explicit ArchiveWriter(const TempFolder& folder) : folder_(folder) {}

    // velk.TRN / velk.JOU; nbNoms defaults to the number of names.
    void Tournois(const std::vector<std::string>& names, std::optional<std::int16_t> nbNoms = {}) const;
    void Joueurs(const std::vector<std::string>& names, std::optional<std::int16_t> nbNoms = {}) const;
    // A names file of any record length; each record is the name, a 0 and
    // zeros, or `records` given raw (cut or padded with 0 to the length).
    void Noms(const std::string& ext, const std::vector<std::string>& records, int recordLength,
              std::optional<std::int16_t> nbNoms = {}, const std::string& suite = {}) const;

    // ZNL_<year>.ZNB.
    void Annee(int year, const std::vector<ArchiveGame>& games, const YearOptions& options = {}) const;
    // Any bytes under any name of the folder.
    void Brut(const std::string& name, const std::string& bytes) const;

private:
    const TempFolder& folder_;
};

}  // namespace velk
