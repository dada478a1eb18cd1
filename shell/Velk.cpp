/*
 * Begins a game at once, during construction, from the settings as first built.
 */
#include "Velk.h"

Velk::Velk(std::string executablePath, Messages& msgs)
    : files(std::move(executablePath)), messages(msgs) {
    game.NouvPartie(settings.FixTot);
}
