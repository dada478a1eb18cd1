/*
 * Carries the configuration dialog's values between ChoixConfig and Settings. ChoixDepuis fills
 * the dialog's copy, and ReglagesDepuis lays it over a base Settings, so fields without a
 * counterpart in the dialog keep their values. AppliqueConfig and SauveConfig both go through
 * ReglagesDepuis: one replaces the settings in memory, the other hands a temporary result to the
 * writer.
 */
#include "ConfigModel.h"

#include <algorithm>

#include "core/Messages.h"
#include "shell/StringTable.h"

namespace velk {

ChoixConfig ChoixDepuis(const Settings& s) {
    ChoixConfig c;
    c.Jeu = s.Jeu;
    c.Bavard = s.Bavard;
    c.Bip = s.Bip;
    c.Aide = s.Aide;
    c.Suggest = s.Suggest;
    c.ValeurCoup = s.FixCp;
    c.ValeurPartie = s.FixTot;
    c.TypNiv = s.TypNiv;
    c.TypJeu = s.TypJeu;
    c.Couleur = s.Couleur;
    c.Langue = s.Langue;
    return c;
}

Settings ReglagesDepuis(const ChoixConfig& c, const Settings& base) {
    Settings s = base;
    s.Bavard = c.Bavard;
    s.Bip = c.Bip;
    s.Jeu = c.Jeu;
    s.Aide = c.Aide;
    s.Suggest = c.Suggest;
    s.FixCp = c.ValeurCoup;
    s.FixTot = c.ValeurPartie;
    s.TypNiv = ReduitChoix(c.TypNiv, 3);
    s.TypJeu = ReduitChoix(c.TypJeu, 3);
    s.Couleur = ReduitChoix(c.Couleur, static_cast<int>(Couleurs.size()));
    s.Langue = ReduitChoix(c.Langue, NbLangues);
    return s;
}

std::int16_t NouveauTempsRestant(std::int16_t tempsRestant, std::int16_t ancien, std::int16_t nouveau) {
    // With 600 seconds left, going from 25 to 20 minutes gives 600 - 300 = 300; with 200 left the
    // sum is -100 and becomes 1. The sum is held in 32 bits and clamped first, so the cast back to
    // 16 bits cannot wrap.
    const std::int32_t t = tempsRestant + (std::int32_t{nouveau} - ancien) * 60;
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(t, 1, INT16_MAX));
}

bool AppliqueConfig(const ChoixConfig& c, Settings& settings, std::int16_t& tempsRestant, const FileNames& files,
                    StringTable& strings) {
    // The old FixTot and Langue are still needed after `settings` has been overwritten.
    const Settings ancien = settings;
    settings = ReglagesDepuis(c, ancien);
    tempsRestant = NouveauTempsRestant(tempsRestant, ancien.FixTot, settings.FixTot);
    if (settings.Langue == ancien.Langue) return false;
    AppliqueLangue(settings, files, strings);
    return true;
}

bool SauveConfig(const ChoixConfig& c, const Settings& settings, const FileNames& files, const StringTable& strings,
                 Messages& messages) {
    if (!EcritConfig(ReglagesDepuis(c, settings), files, strings, messages)) return false;
    messages.Information(strings.Msg(mConfigEnreg));
    return true;
}

}  // namespace velk
