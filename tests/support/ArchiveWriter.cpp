/*
 * Builds each archive file in memory as one string of bytes, then hands it to the test folder in a
 * single write through Brut; the two names files share one builder and differ only in extension
 * and record length.
 */
#include "ArchiveWriter.h"

#include "TestSupport.h"
#include "database/ArchiveFormat.h"

namespace velk {

void ArchiveWriter::Tournois(const std::vector<std::string>& names, std::optional<std::int16_t> nbNoms) const {
    Noms("TRN", names, 26, nbNoms);
}

void ArchiveWriter::Joueurs(const std::vector<std::string>& names, std::optional<std::int16_t> nbNoms) const {
    Noms("JOU", names, 20, nbNoms);
}

void ArchiveWriter::Noms(const std::string& ext, const std::vector<std::string>& records, int recordLength,
                         std::optional<std::int16_t> nbNoms, const std::string& suite) const {
    Brut("velk." + ext, FichierNoms(records, recordLength, nbNoms) + suite);
}

void ArchiveWriter::Annee(int year, const std::vector<ArchiveGame>& games, const YearOptions& options) const {
    // Count and year come from the options when given, so a header can announce 5 games over 3
    // records.
    std::string bytes = EcritEnTete(options.nbParties.value_or(static_cast<std::int32_t>(games.size())), 0,
                                    options.anneeFichier.value_or(static_cast<std::int16_t>(year)));
    for (const ArchiveGame& g : games) bytes += EncodePartie(RecordDe(g));
    bytes += options.suite;
    Brut("ZNL_" + std::to_string(year) + ".ZNB", bytes);
}

void ArchiveWriter::Brut(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }

}  // namespace velk
