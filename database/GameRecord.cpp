/*
 * Converts games between the yearly file's 68 bytes and the record in memory. Decoding cuts the
 * moves at the first non-square, which lets later readers stop at a 0.
 */
#include "GameRecord.h"

#include "core/Board.h"

namespace velk {

void CoupeCoups(std::array<std::uint8_t, kCoupsRecord>& coups) {
    std::size_t i = 0;
    while (i < coups.size() && EstCase(coups[i])) ++i;
    for (; i < coups.size(); ++i) coups[i] = 0;
}

int NbCoups(const GameRecord& r) {
    // A full game of 60 moves has no 0 stored; the loop still ends because Coup(60) returns 0.
    int n = 0;
    while (r.Coup(n) != 0) ++n;
    return n;
}

std::string TexteAnnee(std::uint16_t annee) { return std::to_string(static_cast<std::int16_t>(annee)); }

GameRecord DecodePartie(const std::uint8_t* b, std::uint16_t annee) {
    GameRecord r;
    r.Annee = annee;
    r.Tournoi = LitU16(b);
    r.Noir = LitU16(b + 2);
    r.Blanc = LitU16(b + 4);
    r.ScoreReel = b[6];
    r.ScoreTheo = b[7];
    for (std::size_t i = 0; i < r.Coups.size(); ++i) r.Coups[i] = b[8 + i];
    CoupeCoups(r.Coups);
    return r;
}

namespace {

// Low byte first: 0x0102 is written as 02 then 01.
void PutU16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

}  // namespace

// The year is not written, as it belongs to the file's header: 8 bytes of head and 60 moves make
// the 68.
std::string EncodePartie(const GameRecord& r) {
    std::string s;
    s.reserve(kTailleRecordFichier);
    PutU16(s, r.Tournoi);
    PutU16(s, r.Noir);
    PutU16(s, r.Blanc);
    s += static_cast<char>(r.ScoreReel);
    s += static_cast<char>(r.ScoreTheo);
    for (std::uint8_t m : r.Coups) s += static_cast<char>(m);
    return s;
}

}  // namespace velk
