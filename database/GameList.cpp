/*
 * Builds the rows of the game list and turns a chosen game into the continuation kept in the
 * current game. The fill makes one search key and one matcher for the position, then walks the
 * store backwards until the list is full. The key's symmetry is kept beside the rows, since a
 * chosen game's squares must go through the same mapping to fit the board.
 */
#include "GameList.h"

#include <algorithm>

#include "core/Game.h"
#include "core/Notation.h"
#include "core/SearchKey.h"
#include "database/FastMatch.h"

namespace velk {

std::string NomAffiche(const NameTable& table, int i) {
    if (i < 0 || i >= table.Count()) return kNomInconnu;
    return table.Name(i);
}

std::string TexteScore(int noirs) {
    std::string t = std::to_string(noirs);
    // From 55 up white has at most 9 discs, so the padding changes sides: 9 gives " 9-55", 55
    // gives "55- 9".
    if (noirs < 55) {
        if (noirs <= 9) t.insert(t.begin(), ' ');
        t += "-";
    } else {
        t += "- ";
    }
    return t + std::to_string(64 - noirs);
}

ListeParties RemplitListe(const GameStore& store, const NameTable& players, const NameTable& tournaments,
                          const Selection& selection, const CurrentGame& game) {
    ListeParties liste;
    const SearchKey key = CleRecherche(game, game.moveCount);
    liste.symetrie = key.symmetry;
    const FastMatch match(key);
    for (int i = store.Count() - 1; i >= 0 && static_cast<int>(liste.records.size()) < kLignesListe; --i) {
        const GameRecord& r = store.Partie(i);
        // The player filter runs first, so a game it rejects costs no position test.
        if (!JoueursOk(selection, r) || !match.PassePar(r.Coups.data(), store.Valides(i))) continue;
        // Coup counts from 0, so after a key of 10 moves this reads the 11th; a game that ends
        // there gives 0.
        const std::uint8_t s = r.Coup(key.length);
        const Square suite = EstCase(s) ? CaseSym(s, key.symmetry) : 0;
        liste.records.push_back(i);
        liste.lignes.push_back({NomAffiche(tournaments, r.Tournoi), TexteAnnee(r.Annee), NomAffiche(players, r.Noir),
                                NomAffiche(players, r.Blanc), TexteCase(suite), TexteScore(r.ScoreReel),
                                TexteScore(r.ScoreTheo)});
    }
    return liste;
}

void ChoisitPartie(CurrentGame& game, const GameRecord& r, int symetrie, const NameTable& players) {
    game.description = ("DB:" + NomAffiche(players, r.Noir) + "-" + NomAffiche(players, r.Blanc)).substr(0, 50);

    // The continuation is replayed on a board of its own: the window
    // rebuilds the current board from the move list once the list closes.
    Board b;
    PosDepart(b);
    int n = 0;
    const auto ajoute = [&game, &n](Square m) {
        if (n < kMaxCoups) game.reference[++n] = m;
    };
    Colour c = kNoir;
    for (const std::uint8_t m : r.Coups) {
        if (!EstCase(m)) break;
        const Square s = CaseSym(m, symetrie);
        // A result of 0 is taken as a pass the record left out: a 0 entry goes in first, then the
        // same square is played for the other colour.
        if (JoueCoup(b, s, c) == 0) {
            ajoute(0);
            c = Adversaire(c);
            JoueCoup(b, s, c);
        }
        ajoute(s);
        c = Adversaire(c);
    }
    game.referenceLength = static_cast<std::int16_t>(n);
    // This must follow the replay: the game may have reached the position in another move order,
    // and the moves really played replace its opening entries.
    const int count = std::clamp<int>(game.moveCount, 0, kMaxCoups);
    std::copy_n(game.moves.begin() + 1, count, game.reference.begin() + 1);
}

}  // namespace velk
