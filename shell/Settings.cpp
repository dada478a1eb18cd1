/*
 * Loads the program's settings from the INI file and saves them back. Readers do not reject a bad
 * value: they bring it into range or fall back to a default, so callers get something usable.
 * Writers collect key and value pairs and pass them to EcritSection, which makes one write per
 * section and reports a refusal. A window's place travels as sixteen digits, written by EcranTexte
 * and read by TexteEcran.
 */
#include "Settings.h"

#include <algorithm>
#include <array>

#include "IniFile.h"
#include "core/FileReplace.h"
#include "core/Messages.h"
#include "shell/StringTable.h"
#include "core/Text1252.h"

namespace velk {

namespace {

// Only the first n characters are tested, so longer text passes and its tail is ignored. The size
// test must come first, or the end iterator would run past the string.
bool AllDigits(const std::string& t, std::size_t n) {
    if (t.size() < n) return false;
    return std::all_of(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Call only after AllDigits has accepted the text: std::stoi throws when it finds no number. Four
// digits stop at 9999, well within an int.
int Field(const std::string& t, std::size_t at) { return std::stoi(t.substr(at, 4)); }

std::string FourDigits(int v) {
    // Without this bound a longer number would make 4 - s.size() wrap round to a huge count. So 7
    // gives "0007", and -3 gives "0000".
    v = std::clamp(v, 0, 9999);
    std::string s = std::to_string(v);
    return std::string(4 - s.size(), '0') + s;
}

}  // namespace

// Left 10, top 20, width 640 and height 480 give "0010002006400480". A negative coordinate is
// saved as 0.
std::string EcranTexte(const PlacedWindow& w) {
    return FourDigits(w.Left()) + FourDigits(w.Top()) + FourDigits(w.Width()) + FourDigits(w.Height());
}

// Each field is judged alone, so a bad left still lets a good top through. On a 1024 by 768
// screen, a 600 by 400 window given "0100005005000300" goes to 100, 50 with size 500 by 300. Given
// an empty text, it keeps its size, goes to 212, 184, and the result is false.
bool TexteEcran(PlacedWindow& w, const std::string& text, ScreenSize screen) {
    const bool valid = AllDigits(text, 16);
    int width = valid ? Field(text, 8) : 0;
    // The window's present size is the upper limit: the file can shrink a window but not enlarge
    // it.
    if (width < 1 || width > w.Width()) width = w.Width();
    int height = valid ? Field(text, 12) : 0;
    if (height < 1 || height > w.Height()) height = w.Height();
    // Digits cannot spell a negative number, so -1 stands for a field that was not read.
    int left = valid ? Field(text, 0) : -1;
    const bool leftRead = left >= 0 && left < screen.width;
    if (!leftRead) left = (screen.width - w.Width()) / 2;
    int top = valid ? Field(text, 4) : -1;
    const bool topRead = top >= 0 && top < screen.height;
    if (!topRead) top = (screen.height - w.Height()) / 2;
    // Only centring a window larger than the screen gives negative values here; coordinates read
    // from the file are already 0 or more.
    if (left < 0) left = 0;
    if (top < 0) top = -1;
    w.SetBounds(left, top, width, height);
    return leftRead && topRead;
}

std::int16_t ReduitTemps(std::int32_t v) {
    const std::int32_t r = v % 100;
    // The remainder keeps the sign of v in C++: 125 gives 25, but -30 stays -30 and becomes 0.
    return static_cast<std::int16_t>(r < 0 ? 0 : r);
}

// n must be above 0, and at most 256 for the result to fit its type. With n = 6, a 7 wraps to 1
// and -1 becomes 0.
std::uint8_t ReduitChoix(std::int32_t v, int n) {
    const std::int32_t r = v % n;
    return static_cast<std::uint8_t>(r < 0 ? 0 : r);
}

namespace {

// The remembered windows under their keys of "ECRANS", in the file's order.
std::array<std::pair<const char*, PlacedWindow*>, 5> Places(const RememberedWindows& windows) {
    // Reading and writing both go through this table, so their keys cannot drift apart. Entries
    // may be null; callers skip those.
    return {{{"PRIN", windows.prin},
             {"EVAL", windows.eval},
             {"STAT", windows.stat},
             {"LIST", windows.list},
             {"REVU", windows.revu}}};
}

}  // namespace

// The defaults given here repeat the initial values in Settings, so a change to one needs the
// other.
bool LitConfig(Settings& s, const FileNames& files, const RememberedWindows& windows, ScreenSize screen) {
    const IniFile ini(files.FicNom("INI"));
    const std::string c = "CONFIG";
    s.Bavard = ini.ReadBool(c, "Bavard", true);
    s.Bip = ini.ReadBool(c, "Bip", true);
    s.Jeu = ini.ReadBool(c, "Jeu", true);
    s.Aide = ini.ReadBool(c, "Aide", true);
    s.Suggest = ini.ReadBool(c, "Suggest", true);
    s.FixCp = ReduitTemps(ini.ReadInteger(c, "FixCp", 25));
    s.FixTot = ReduitTemps(ini.ReadInteger(c, "FixTot", 25));
    s.TypNiv = ReduitChoix(ini.ReadInteger(c, "TypNiv", 0), 3);
    s.TypJeu = ReduitChoix(ini.ReadInteger(c, "TypJeu", 0), 3);
    s.Couleur = ReduitChoix(ini.ReadInteger(c, "Couleur", 0), 6);
    s.Langue = ReduitChoix(ini.ReadInteger(c, "Langue", 0), NbLangues);

    bool revueLue = false;
    for (const auto& [cle, w] : Places(windows))
        if (w) {
            const bool lue = TexteEcran(*w, ini.ReadString("ECRANS", cle, ""), screen);
            // The other windows are placed too, but only the review window's outcome is returned;
            // it stays false when that window is null.
            if (w == windows.revu) revueLue = lue;
        }

    s.FixCp = std::clamp<std::int16_t>(s.FixCp, 0, 99);
    s.FixTot = std::clamp<std::int16_t>(s.FixTot, 0, 99);
    return revueLue;
}

int LitBlocs(const FileNames& files, int byDefault, int lowest, int highest) {
    const IniFile ini(files.FicNom("INI"));
    // The default passes through the same bounds as a value read, and `lowest` must not exceed
    // `highest`.
    return std::clamp<int>(ini.ReadInteger("BASE", "Blocs", byDefault), lowest, highest);
}

std::string LitDossierBase(const FileNames& files) {
    return IniFile(files.FicNom("INI")).ReadString("BASE", "Dossier", "");
}

int LitProcesseurs(const FileNames& files) {
    const IniFile ini(files.FicNom("INI"));
    const std::int32_t n = ini.ReadInteger("MOTEUR", "Processeurs", 0);
    // A number out of range is not cut to the nearest limit: 2000 gives 0, not 1024.
    return n >= 0 && n <= kProcesseursMax ? n : 0;
}

SeuilsRevue LitSeuilsRevue(const FileNames& files) {
    const IniFile ini(files.FicNom("INI"));
    const SeuilsRevue defaut;
    const auto lit = [&](const char* key, int byDefault) {
        const std::int32_t v = ini.ReadInteger("REVUE", key, byDefault);
        return v >= 1 && v <= 64 ? static_cast<int>(v) : byDefault;
    };
    SeuilsRevue s{lit("Imprecision", defaut.imprecision), lit("Erreur", defaut.erreur)};
    // Raises the mistake threshold when the file puts it lower: 8 for an inaccuracy and 5 for a
    // mistake become 8 and 8.
    s.erreur = std::max(s.erreur, s.imprecision);
    return s;
}

namespace {

using Valeurs = std::vector<std::pair<std::string, std::string>>;

// Keys of one section in one write, and the box that says why when it is
// refused: a file that is not to be rewritten says so.
bool EcritSection(const FileNames& files, const std::string& section, const Valeurs& valeurs, const StringTable& textes,
                  Messages& messages) {
    IniFile ini(files.FicNom("INI"), files.EcritureSurPlace());
    const Ecriture e = ini.WriteStrings(section, valeurs);
    if (e) return true;
    // The state of the file picks the message; the reason held in `e` is told only when the file
    // was readable text.
    switch (ini.State()) {
        case IniFile::Reading::NotText: messages.Erreur(textes.sIniPasTexte + TexteChemin(ini.Path())); break;
        case IniFile::Reading::Unreadable: messages.Erreur(textes.sLectureRefusee + TexteChemin(ini.Path())); break;
        case IniFile::Reading::Text: messages.Erreur(TexteEcritureRefusee(textes, ini.Path(), e)); break;
    }
    return false;
}

}  // namespace

bool LitScores(const FileNames& files) { return IniFile(files.FicNom("INI")).ReadBool("SCORES", "Montrer", false); }

bool EcritScores(const FileNames& files, bool montre, const StringTable& textes, Messages& messages) {
    return EcritSection(files, "SCORES", {{"Montrer", montre ? "1" : "0"}}, textes, messages);
}

bool EcritEcrans(const FileNames& files, const RememberedWindows& windows, const StringTable& textes,
                 Messages& messages) {
    Valeurs valeurs;
    for (const auto& [key, w] : Places(windows))
        if (w) valeurs.emplace_back(key, EcranTexte(*w));
    // With no window to save, the file is left alone and that counts as success.
    if (valeurs.empty()) return true;
    // One write for all: a disk that fills up keeps the old places, not half of the new ones.
    return EcritSection(files, "ECRANS", valeurs, textes, messages);
}

bool EcritDossierBase(const FileNames& files, const std::string& dossier, const StringTable& textes,
                      Messages& messages) {
    return EcritSection(files, "BASE", {{"Dossier", dossier}}, textes, messages);
}

bool EcritConfig(const Settings& s, const FileNames& files, const StringTable& textes, Messages& messages) {
    // The common integer type makes std::to_string write a bool as 1 or 0 and the small types as
    // numbers. The keys must match those LitConfig reads, so a new setting has to be added in both
    // places.
    const std::pair<const char*, std::int32_t> nombres[] = {
        {"Bavard", s.Bavard},   {"Bip", s.Bip},         {"Jeu", s.Jeu},       {"Aide", s.Aide},
        {"Suggest", s.Suggest}, {"FixCp", s.FixCp},     {"FixTot", s.FixTot}, {"TypNiv", s.TypNiv},
        {"TypJeu", s.TypJeu},   {"Couleur", s.Couleur}, {"Langue", s.Langue}};
    Valeurs valeurs;
    for (const auto& [key, v] : nombres) valeurs.emplace_back(key, std::to_string(v));
    // One write for all: the settings are saved whole or not at all.
    return EcritSection(files, "CONFIG", valeurs, textes, messages);
}

}  // namespace velk
