#pragma once
// Made-up archive contents for the generator tool and the benchmarks:
// random legal games as the archive stores them (first move F5, passes
// left out) with scores from their final position, and invented names.
// The same seed always gives the same archive.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "database/GameRecord.h"

namespace velk {

class SyntheticArchive {
public:
    explicit SyntheticArchive(std::uint32_t seed, int nbJoueurs = 400, int nbTournois = 40);

    // Number 0 of each names file is a placeholder, as in real archives.
    std::vector<std::string> Joueurs() const;
    std::vector<std::string> Tournois() const;

    GameRecord Partie(std::uint16_t annee);

private:
    std::uint32_t Hasard(std::uint32_t n) { return static_cast<std::uint32_t>(rng_() % n); }

    std::mt19937 rng_;
    std::uint32_t seed_;
    int nbJoueurs_;
    int nbTournois_;
};

}  // namespace velk
