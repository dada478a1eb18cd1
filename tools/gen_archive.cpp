// Writes a synthetic archive: velk.JOU, velk.TRN and one ZNL_<year>.ZNB a
// year of random legal games, the same for the same seed.
//
//   gen_archive <folder> <games per year> <first year> <last year> <seed>

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/FileReplace.h"
#include "database/ArchiveFormat.h"
#include "database/GameRecord.h"
#include "database/NameTable.h"
#include "testdata/ArchiveRecords.h"
#include "testdata/SyntheticArchive.h"
#include "tools/ToolArguments.h"

using namespace velk;

namespace {

// Builds a whole archive in memory, file by file, from one seeded generator object. The arguments
// are checked first, then the folder is made, the two name files are written, and the years follow
// in ascending order. Every write goes through this helper, which reports a failure on stderr, and
// the first failure ends the run with exit code 1, leaving the files already written in place.
bool Ecrit(const std::string& path, const std::string& bytes) {
    if (!RemplaceFichier(path, bytes)) {
        std::fprintf(stderr, "gen_archive: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long parAn = 0, premiere = 0, derniere = 0, seed = 0;
    // The order matters: the first year is parsed before it serves as the lower bound of the last,
    // so the year loop runs at least once. The 32767 limit keeps a year within the header's 16-bit
    // field, and the seed's limit fits 32 bits. Zero games a year is accepted and gives files with
    // a header alone.
    if (argc != 6 || !velk::tools::integerArgument(argv[2], 0, 1000000, parAn) ||
        !velk::tools::integerArgument(argv[3], 1, 32767, premiere) ||
        !velk::tools::integerArgument(argv[4], premiere, 32767, derniere) ||
        !velk::tools::integerArgument(argv[5], 0, 4294967295L, seed)) {
        std::fprintf(stderr, "usage: gen_archive <folder> <games per year> <first year> <last year> <seed>\n");
        return 2;
    }
    const std::string dir = argv[1];
    // mkpath also makes missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(QString::fromLocal8Bit(dir.c_str()))) {
        std::fprintf(stderr, "gen_archive: cannot make %s\n", dir.c_str());
        return 1;
    }
    const std::string base = dir + "/";

    SyntheticArchive archive(static_cast<std::uint32_t>(seed));
    if (!Ecrit(base + "velk.JOU", FichierNoms(archive.Joueurs(), kLongueurJoueur)) ||
        !Ecrit(base + "velk.TRN", FichierNoms(archive.Tournois(), kLongueurTournoi)))
        return 1;

    long total = 0;
    for (long y = premiere; y <= derniere; ++y) {
        std::string bytes = EcritEnTete(static_cast<std::int32_t>(parAn), 0, static_cast<std::int16_t>(y));
        // Room for the year's records is set aside at once, since up to a million are appended
        // before the single write.
        bytes.reserve(bytes.size() + static_cast<std::size_t>(parAn) * kTailleRecordFichier);
        for (long i = 0; i < parAn; ++i) bytes += EncodePartie(archive.Partie(static_cast<std::uint16_t>(y)));
        if (!Ecrit(base + "ZNL_" + std::to_string(y) + ".ZNB", bytes)) return 1;
        total += parAn;
    }
    // Both end years count: 1990 to 1992 gives 3.
    std::printf("%ld games in %ld years written to %s\n", total, derniere - premiere + 1, dir.c_str());
    return 0;
}
