#include "ArchiveWriter.h"

#include <random>
#include <stdexcept>

#include "TestSupport.h"
#include "core/Board.h"
#include "core/Notation.h"

std::vector<std::uint8_t> PartieAuHasard(std::uint32_t seed, int maxEntries) {
    std::mt19937 rng(seed);
    Board b;
    PosDepart(b);
    Colour c = kNoir;
    std::vector<std::uint8_t> entries;
    std::vector<int> legal;
    while (static_cast<int>(entries.size()) < maxEntries) {
        legal.clear();
        for (int s = 11; s <= 88; ++s)
            if (CoupLegal(b, s, c)) legal.push_back(s);
        if (legal.empty()) {
            if (NbCoupsLegaux(b, Adversaire(c)) == 0) break;
            entries.push_back(0);
        } else {
            const int s = legal[rng() % legal.size()];
            JoueCoup(b, s, c);
            entries.push_back(static_cast<std::uint8_t>(s));
        }
        c = Adversaire(c);
    }
    return entries;
}

std::string TexteEntrees(const std::vector<std::uint8_t>& entries) {
    std::string t;
    for (std::uint8_t e : entries) t += TexteCase(e);
    return t;
}

std::array<std::uint8_t, kCoupsRecord> CoupsDeTexte(const std::string& texte) {
    std::array<std::uint8_t, kCoupsRecord> c{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < texte.size();) {
        if (texte[i] == ' ') {
            ++i;
            continue;
        }
        const Square s = CaseDeTexte(texte.substr(i, 2));
        if (s == 0) throw std::invalid_argument("not a move text: " + texte);
        if (n >= c.size()) throw std::invalid_argument("more than 60 moves: " + texte);
        c[n++] = static_cast<std::uint8_t>(s);
        i += 2;
    }
    return c;
}

GameRecord RecordDe(const ArchiveGame& g, std::uint16_t annee) {
    GameRecord r;
    r.Annee = annee;
    r.Tournoi = g.tournoi;
    r.Noir = g.noir;
    r.Blanc = g.blanc;
    r.ScoreReel = g.scoreReel;
    r.ScoreTheo = g.scoreTheo;
    if (g.octets.empty()) {
        r.Coups = CoupsDeTexte(g.coups);
    } else {
        for (std::size_t i = 0; i < g.octets.size() && i < r.Coups.size(); ++i) r.Coups[i] = g.octets[i];
    }
    return r;
}

void ArchiveWriter::Tournois(const std::vector<std::string>& names, std::optional<std::int16_t> nbNoms) const {
    Noms("TRN", names, 26, nbNoms);
}

void ArchiveWriter::Joueurs(const std::vector<std::string>& names, std::optional<std::int16_t> nbNoms) const {
    Noms("JOU", names, 20, nbNoms);
}

void ArchiveWriter::Noms(const std::string& ext, const std::vector<std::string>& records, int recordLength,
                         std::optional<std::int16_t> nbNoms, const std::string& suite) const {
    std::string bytes =
        EcritEnTete(0, nbNoms.value_or(static_cast<std::int16_t>(records.size())), 0);
    for (std::string r : records) {
        r.resize(static_cast<std::size_t>(recordLength), '\0');
        bytes += r;
    }
    bytes += suite;
    Brut("velk." + ext, bytes);
}

void ArchiveWriter::Annee(int year, const std::vector<ArchiveGame>& games, const YearOptions& options) const {
    std::string bytes = EcritEnTete(options.nbParties.value_or(static_cast<std::int32_t>(games.size())), 0,
                                    options.anneeFichier.value_or(static_cast<std::int16_t>(year)));
    for (const ArchiveGame& g : games) bytes += EncodePartie(RecordDe(g));
    bytes += options.suite;
    Brut("ZNL_" + std::to_string(year) + ".ZNB", bytes);
}

void ArchiveWriter::Brut(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }
