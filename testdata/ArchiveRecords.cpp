/*
 * Turns seeds, move texts and plain structs into the data the archive code reads. Moves are one
 * byte per square in two conventions: PartieAuHasard writes 0 for a forced pass, while the
 * fixed-size arrays leave passes out and use 0 after the last move. RecordDe goes through
 * CoupsDeTexte unless raw bytes are given.
 */
#include "ArchiveRecords.h"

#include <bit>
#include <stdexcept>

#include "core/Board.h"
#include "core/Notation.h"
#include "database/ArchiveFormat.h"

namespace velk {

std::vector<std::uint8_t> PartieAuHasard(std::uint32_t seed, int maxEntries) {
    std::mt19937 rng(seed);
    Board b;
    PosDepart(b);
    Colour c = kNoir;
    std::vector<std::uint8_t> entries;
    std::vector<int> legal;
    while (static_cast<int>(entries.size()) < maxEntries) {
        legal.clear();
        for (const Square s : CasesDuPlateau)
            if (CoupLegal(b, s, c)) legal.push_back(s);
        if (legal.empty()) {
            // A pass is written only when the opponent can still move, so a finished game does not
            // end in zeros.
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

bitboard::Position ContinueAuHasard(std::array<std::uint8_t, kCoupsRecord>& c, int from, std::mt19937& rng) {
    bitboard::Position p;
    for (int i = 0; i < from; ++i) bitboard::JoueOctet(p, c[static_cast<std::size_t>(i)]);
    for (int i = from; i < kCoupsRecord; ++i) {
        Bits legal = p.noirJoue ? bitboard::Moves(p.noir, p.blanc) : bitboard::Moves(p.blanc, p.noir);
        // A side without a move is skipped by taking the other side's moves; no byte marks the
        // pass.
        if (!legal) legal = p.noirJoue ? bitboard::Moves(p.blanc, p.noir) : bitboard::Moves(p.noir, p.blanc);
        if (!legal) {
            // The caller's array may hold older moves past this point, so the rest is cleared.
            for (int k = i; k < kCoupsRecord; ++k) c[static_cast<std::size_t>(k)] = 0;
            break;
        }
        // Each step drops the lowest set bit: from 10110 with skip 1 comes 10100, and index 2 is
        // drawn. The count is not zero here, so the remainder is defined.
        for (int skip = static_cast<int>(rng() % static_cast<unsigned>(std::popcount(legal))); skip > 0; --skip)
            legal &= legal - 1;
        const auto s = static_cast<std::uint8_t>(CaseDeIndex(std::countr_zero(legal)));
        bitboard::JoueOctet(p, s);
        c[static_cast<std::size_t>(i)] = s;
    }
    return p;
}

std::string TexteEntrees(const std::vector<std::uint8_t>& entries) {
    std::string t;
    for (std::uint8_t e : entries) t += TexteCase(e);
    return t;
}

std::array<std::uint8_t, kCoupsRecord> CoupsDeTexte(const std::string& texte) {
    std::array<std::uint8_t, kCoupsRecord> c{};
    std::size_t n = 0;
    // The loop has no step of its own, because a space takes one character and a move two: "F5 D6"
    // is read at 0, 2 and 3.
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
        // Bytes beyond the record's places are dropped, and none is checked for legality.
        for (std::size_t i = 0; i < g.octets.size() && i < r.Coups.size(); ++i) r.Coups[i] = g.octets[i];
    }
    return r;
}

std::string FichierNoms(const std::vector<std::string>& records, int recordLength, std::optional<std::int16_t> nbNoms) {
    // A given nbNoms goes into the header even when it disagrees with the records that follow.
    std::string bytes = EcritEnTete(0, nbNoms.value_or(static_cast<std::int16_t>(records.size())), 0);
    // Taken by copy because resize changes it: at length 4, "Essai" becomes "Essa" and "Ab" gains
    // two zero bytes.
    for (std::string r : records) {
        r.resize(static_cast<std::size_t>(recordLength), '\0');
        bytes += r;
    }
    return bytes;
}

}  // namespace velk
