#pragma once
// Loading the archive's games into the store: which yearly files are read
// and which of their games are kept. The load dialog only gathers the
// choices and shows the progress.

#include <functional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/NameFolding.h"
#include "core/SearchKey.h"
#include "database/FastMatch.h"
#include "database/GameRecord.h"
#include "database/GameStore.h"
#include "database/NameTable.h"
#include "database/Selection.h"

namespace velk {

class FileNames;

// The tournaments a load may choose at most; the dialog's list stops there.
constexpr int kTournoisMax = 8;

// The numbers of the chosen names, in their order: each the first entry of
// the table with that name (-1, which no game carries, when there is none).
std::vector<int> NumerosTournois(const NameTable& tournaments, const std::vector<std::string>& names);

// The names of the table holding `texte` anywhere, letters A-Z compared
// without regard to case (no other letter is folded), in table order; every
// name for an empty text.
std::vector<std::string> NomsContenant(const NameTable& table, const std::string& texte);
// The order of a sorted name list: A-Z folded, then byte by byte.
bool AvantDansListe(const std::string& a, const std::string& b);
// Every number of the table, in the order of the sorted list of its names
// (equal names in table order).
std::vector<int> OrdreDeListe(const NameTable& table);
// The places in `numeros`, in their order, of the numbers whose name holds
// `texte` as NomsContenant finds it.
std::vector<int> PlacesContenant(const NameTable& table, const std::vector<int>& numeros, const std::string& texte);

// Gets the year of a games file's header once the file is open.
using ProgresChargement = std::function<void(int annee)>;

class LoadFilter {
public:
    // `tournois` holds tournament numbers; none accepts every tournament.
    LoadFilter(GameStore& store, const NameTable& players, const Selection& selection, const SearchKey& key,
               std::vector<int> tournois);

    bool ValidTrn(const GameRecord& r) const;
    // Whether a record of a games file is kept: its tournament, its players
    // when the selection asks for them, its first moves.
    bool Garde(const GameRecord& r) const;

    // Appends the kept games of the games file of `year` to the store, each
    // with the year of the file's header and with the player numbers the
    // Players table lacks made 0. Nothing when the store is already full or
    // the file is missing; the reading stops when the store fills up. True
    // when it stopped so with games of the file left unread.
    bool DbCharge(const FileNames& files, int year, const ProgresChargement& progres = {});

private:
    GameStore& store_;
    int nbJoueurs_;
    Selection selection_;
    FastMatch match_;
    std::vector<int> tournois_;
};

// What a load reads and fills.
struct Chargement {
    const FileNames& files;
    GameStore& store;
    const NameTable& players;
    const NameTable& tournaments;
};

// The load of the dialog's Ok: the opening length is cut to the move count
// of the game (and kept so in `selection`), the store is emptied, and the
// games files of every year from the first to the last of the selection
// are read in turn. Returns the store count. `anneeArret`, when given, is
// the header year of the last file read when the store filled up before
// every chosen year was read whole, else 0.
int ChargeParties(const Chargement& c, Selection& selection, const CurrentGame& game,
                  const std::vector<std::string>& tournois, const ProgresChargement& progres = {},
                  int* anneeArret = nullptr);

}  // namespace velk
