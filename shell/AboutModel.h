#pragma once
// The about box without its window: the disc that sweeps to and fro, the
// lines of free memory and free resources, and the reading of both from the
// operating system.

#include <cstdint>
#include <optional>
#include <string>

namespace velk {

class FileNames;

// The disc's place: it starts at the left, steps 8 pixels at a time for 24
// steps, then comes back; its colour follows the step.
constexpr int kDisqueGauche = 36;
constexpr int kDisqueHaut = 96;
constexpr int kDisqueTaille = 17;
constexpr int kDisquePas = 8;
constexpr int kDisqueCycle = 48;

struct PositionDisque {
    int compteur = 0;  // 0..47
    int gauche = kDisqueGauche;
    int couleur = 0;  // entry of Couleurs
};

// Where the disc stands for a value of its step counter.
PositionDisque DisqueAuPas(int compteur);
// One animation step from the counter.
inline PositionDisque DisqueSuivant(int compteur) { return DisqueAuPas(compteur + 1); }

// The two lines, in French in every language.
std::string TexteMemoire(std::uint64_t octetsLibres);
std::string TexteRessources(int pourcentLibre);

struct EtatSysteme {
    std::uint64_t memoireLibre = 0;  // bytes
    int ressourcesLibres = 100;      // percent
};

// The layout of the files on one line, the home folder written "~"; then
// the same at length, a folder a line, the archive's last, for the line's
// tooltip.
std::string TexteDisposition(const FileNames& files);
std::string DetailDisposition(const FileNames& files);
// The licence's notice, under the folders in that tooltip.
std::string AvisLicence();

// Free memory is what the system can still give without swapping (the
// "MemAvailable" line of /proc/meminfo). Free resources are the share of
// this process's file-descriptor limit still unused: the handles the
// program could still open.
EtatSysteme LitEtatSysteme();

// The bytes of the "MemAvailable" line of a /proc/meminfo text, else of its
// "MemFree" line; nothing when neither reads as a number of kB.
std::optional<std::uint64_t> MemoireDisponible(const std::string& meminfo);

// The free share of a limit in whole percent, rounded down; 100 without a limit.
int PourcentLibre(std::uint64_t utilises, std::uint64_t limite);

}  // namespace velk
