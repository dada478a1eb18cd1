#pragma once
// The program's configuration, the board colours, and the settings file
// with the remembered window places.

#include <array>
#include <cstdint>
#include <string>

#include "core/FileNames.h"

namespace velk {

class Messages;
struct StringTable;

constexpr int NbLangues = 3;

struct Rgb {
    std::uint8_t r, g, b;
};

// The six board colours: blue, green, cyan, red, magenta, yellow.
constexpr std::array<Rgb, 6> Couleurs = {Rgb{0, 0, 255}, Rgb{0, 255, 0},   Rgb{0, 255, 255},
                                         Rgb{255, 0, 0}, Rgb{255, 0, 255}, Rgb{255, 255, 0}};

struct Settings {
    bool Bavard = true;
    bool Bip = true;
    bool Jeu = true;
    bool Aide = true;
    bool Suggest = true;
    std::int16_t FixCp = 25;
    std::int16_t FixTot = 25;
    std::uint8_t TypNiv = 0;
    std::uint8_t TypJeu = 0;
    std::uint8_t Couleur = 0;
    std::uint8_t Langue = 0;
};

// A window as the settings file sees it: a place and a size in screen pixels.
class PlacedWindow {
public:
    virtual ~PlacedWindow() = default;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
};

struct ScreenSize {
    int width = 1024;
    int height = 768;
};

// The windows whose places the settings file keeps ("PRIN", "EVAL", "STAT",
// "LIST", "REVU").
struct RememberedWindows {
    PlacedWindow* prin = nullptr;
    PlacedWindow* eval = nullptr;
    PlacedWindow* stat = nullptr;
    PlacedWindow* list = nullptr;
    PlacedWindow* revu = nullptr;
};

std::string EcranTexte(const PlacedWindow& w);
// True when the text gave the window its place; false when it was centred.
bool TexteEcran(PlacedWindow& w, const std::string& text, ScreenSize screen);

// Brings values read from the file into their ranges.
std::int16_t ReduitTemps(std::int32_t v);         // modulo 100, negative gives 0
std::uint8_t ReduitChoix(std::int32_t v, int n);  // modulo n, negative gives 0

// True when the review window took its place from the file (a window
// without one is centred; the review opens beside the main window instead).
bool LitConfig(Settings& settings, const FileNames& files, const RememberedWindows& windows, ScreenSize screen);
// The number of store blocks of 400 games, key "Blocs" of section "BASE":
// brought into `lowest`..`highest`, `byDefault` when missing or not a number.
int LitBlocs(const FileNames& files, int byDefault, int lowest, int highest);
// The archive's folder, key "Dossier" of section "BASE"; empty when missing.
std::string LitDossierBase(const FileNames& files);
// Writes that key; false when the write was refused, the error box naming the file.
bool EcritDossierBase(const FileNames& files, const std::string& dossier, const StringTable& textes,
                      Messages& messages);
// The engine's threads, key "Processeurs" of section "MOTEUR": 0 for every
// core, also when missing, not a number or outside 0..kProcesseursMax.
constexpr int kProcesseursMax = 1024;
int LitProcesseurs(const FileNames& files);
// The losses in discs from which the game review marks a move as an
// inaccuracy or a mistake: keys "Imprecision" and "Erreur" of section
// "REVUE", 1..64 each, the default when missing or out of range; a mistake
// never needs less than an inaccuracy.
struct SeuilsRevue {
    int imprecision = 2;
    int erreur = 6;
    bool operator==(const SeuilsRevue&) const = default;
};
SeuilsRevue LitSeuilsRevue(const FileNames& files);
// Whether the board shows the scores of the legal moves: key "Montrer" of
// section "SCORES", off when missing; written each time the user turns them
// on or off.
bool LitScores(const FileNames& files);
// Each in one write. False when the write was refused, and then nothing of
// it is written; the error box names the file and why.
bool EcritScores(const FileNames& files, bool montre, const StringTable& textes, Messages& messages);
bool EcritEcrans(const FileNames& files, const RememberedWindows& windows, const StringTable& textes,
                 Messages& messages);
bool EcritConfig(const Settings& settings, const FileNames& files, const StringTable& textes, Messages& messages);

}  // namespace velk
