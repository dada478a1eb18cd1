#pragma once
// What the configuration dialog edits and its two ways out: "Ok" applies the
// choices to the settings in memory, the save button writes them to the
// settings file and leaves the settings alone.

#include <cstdint>
#include <string>

#include "shell/Settings.h"

namespace velk {

class Messages;
struct StringTable;

// The time value of the bar lies in this range; a stored 0 shows as 1.
constexpr int kTempsMin = 1;
constexpr int kTempsMax = 99;

// The dialog's values: the five options, the two time values (copies of
// FixCp and FixTot that the bar edits one at a time) and the selected
// indexes of the four lists.
struct ChoixConfig {
    bool Jeu = true;
    bool Bavard = true;
    bool Bip = true;
    bool Aide = true;
    bool Suggest = true;
    std::int16_t ValeurCoup = 25;
    std::int16_t ValeurPartie = 25;
    int TypNiv = 0;
    int TypJeu = 0;
    int Couleur = 0;
    int Langue = 0;
};

ChoixConfig ChoixDepuis(const Settings& s);

// The settings as the choices give them, each index brought into its range
// (a list with nothing selected counts as its first item).
Settings ReglagesDepuis(const ChoixConfig& c, const Settings& base);

// The seconds left of the game after the per-game minutes change from
// `ancien` to `nouveau`: the difference is added, and at least 1 second stays.
std::int16_t NouveauTempsRestant(std::int16_t tempsRestant, std::int16_t ancien, std::int16_t nouveau);

// "Ok": the choices become the settings, the game's time follows the new
// per-game minutes, and a language other than the one in the settings is
// applied. True when the language was applied.
bool AppliqueConfig(const ChoixConfig& c, Settings& settings, std::int16_t& tempsRestant, const FileNames& files,
                    StringTable& strings);

// The save button: the choices go to the "CONFIG" section, then the
// confirmation is shown; a refused write shows its error instead. False then.
bool SauveConfig(const ChoixConfig& c, const Settings& settings, const FileNames& files, const StringTable& strings,
                 Messages& messages);

}  // namespace velk
