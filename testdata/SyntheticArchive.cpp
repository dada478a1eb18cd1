/*
 * Draws invented names and random games from one seed. Joueurs and Tournois each start a generator
 * of their own from seed_, so they give the same names whenever they are called, while Partie
 * advances rng_, so a game depends on how many were drawn before it. The numbers Partie stores are
 * indexes into those two lists and stay below nbJoueurs_ and nbTournois_.
 */
#include "SyntheticArchive.h"

#include <algorithm>
#include <array>
#include <bit>

#include "testdata/ArchiveRecords.h"

namespace velk {

namespace {

constexpr std::array<const char*, 24> kNoms = {"Martin",   "Bernard",  "Dubois", "Thomas", "Robert",   "Richard",
                                               "Petit",    "Durand",   "Leroy",  "Moreau", "Simon",    "Laurent",
                                               "Lefebvre", "Michel",   "Garcia", "David",  "Bertrand", "Roux",
                                               "Vincent",  "Fournier", "Morel",  "Girard", "Andre",    "Mercier"};
constexpr std::array<const char*, 16> kPrenoms = {"Jean", "Marc",   "Anne",  "Paul",   "Marie",  "Luc",
                                                  "Eric", "Sophie", "Alain", "Claire", "Pierre", "Julie",
                                                  "Hugo", "Emma",   "Louis", "Lea"};
constexpr std::array<const char*, 10> kVilles = {"Paris",  "Lyon",      "Tokyo",     "London", "Bruxelles",
                                                 "Milano", "Amsterdam", "Stockholm", "Praha",  "Madrid"};
constexpr std::array<const char*, 4> kGenres = {"Open", "Championnat", "Grand Prix", "Coupe"};

}  // namespace

// At least two players, or Hasard(nbJoueurs_ - 1) would take a remainder by zero.
SyntheticArchive::SyntheticArchive(std::uint32_t seed, int nbJoueurs, int nbTournois)
    : rng_(seed), seed_(seed), nbJoueurs_(std::max(nbJoueurs, 2)), nbTournois_(std::max(nbTournois, 1)) {}

std::vector<std::string> SyntheticArchive::Joueurs() const {
    std::vector<std::string> v{"???"};
    std::mt19937 r(seed_ ^ 0x4A4F55u);
    for (int i = 1; i < nbJoueurs_; ++i) {
        std::string n = kNoms[r() % kNoms.size()];
        n += ' ';
        n += kPrenoms[r() % kPrenoms.size()];
        // 24 names by 16 first names make 384 pairs, so from player 384 on the number is added to
        // tell them apart. "Bertrand Sophie 399" is exactly 19 characters long.
        if (i >= static_cast<int>(kNoms.size() * kPrenoms.size())) {
            n += ' ';
            n += std::to_string(i);
        }
        v.push_back(n.substr(0, 19));
    }
    return v;
}

std::vector<std::string> SyntheticArchive::Tournois() const {
    std::vector<std::string> v{"Diverses parties"};
    std::mt19937 r(seed_ ^ 0x54524Eu);
    for (int i = 1; i < nbTournois_; ++i) {
        std::string n = kGenres[r() % kGenres.size()];
        n += " de ";
        n += kVilles[r() % kVilles.size()];
        n += ' ';
        n += std::to_string(i);
        v.push_back(n.substr(0, 25));
    }
    return v;
}

GameRecord SyntheticArchive::Partie(std::uint16_t annee) {
    GameRecord r;
    r.Annee = annee;
    r.Tournoi = static_cast<std::uint16_t>(Hasard(static_cast<std::uint32_t>(nbTournois_)));
    r.Noir = static_cast<std::uint16_t>(1 + Hasard(static_cast<std::uint32_t>(nbJoueurs_ - 1)));
    do {
        // With two players the only number to draw is 1, and drawing again would never end, so
        // both colours then take it.
        r.Blanc = static_cast<std::uint16_t>(1 + Hasard(static_cast<std::uint32_t>(nbJoueurs_ - 1)));
    } while (r.Blanc == r.Noir && nbJoueurs_ > 2);

    r.Coups[0] = 56;  // F5
    const bitboard::Position p = ContinueAuHasard(r.Coups, 1, rng_);

    // Empty squares go to the winner, as tournaments count them.
    int noir = std::popcount(p.noir);
    // 40 to 20 with 4 empty squares counts as 44; 30 to 30 with 4 empty counts as 32.
    const int blanc = std::popcount(p.blanc);
    const int vides = 64 - noir - blanc;
    if (noir > blanc)
        noir += vides;
    else if (noir == blanc)
        noir += vides / 2;
    r.ScoreReel = static_cast<std::uint8_t>(noir);
    // The best play would have given a score near the real one.
    const int ecart = 2 * static_cast<int>(Hasard(9)) - 8;
    // ecart is even, from -8 to 8; 62 + 8 is held to 64.
    r.ScoreTheo = static_cast<std::uint8_t>(std::clamp(noir + ecart, 0, 64));
    return r;
}

}  // namespace velk
