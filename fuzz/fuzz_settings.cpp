// The settings file: the bytes read as the settings and the four window
// places, every value in its range and every window on the screen; the
// values then written over that file read back as written.
#include <algorithm>
#include <array>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "shell/StringTable.h"
#include "tests/support/Invariants.h"
#include "tests/support/MemoryWindow.h"

using namespace velk;

namespace {

struct Fenetres {
    Fenetre prin{633, 463}, eval{400, 300}, stat{500, 350}, list{600, 460};
    RememberedWindows Toutes() { return {&prin, &eval, &stat, &list}; }
    std::array<const Fenetre*, 4> Liste() const { return {&prin, &eval, &stat, &list}; }
};

constexpr ScreenSize kEcran{1024, 768};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzFolder& folder = FuzzFolder::Get();
    folder.Write("velk.INI", Texte(data, size));

    Settings s;
    Fenetres lues;
    LitConfig(s, folder.Files(), lues.Toutes(), kEcran);
    VERIFIE_SAIN(DefautSettings(s));
    for (const Fenetre* w : lues.Liste()) {
        VERIFIE(w->l >= 0 && w->l < kEcran.width && w->t >= -1 && w->t < kEcran.height, EcranTexte(*w));
        VERIFIE(w->w >= 1 && w->h >= 1, EcranTexte(*w));
    }
    VERIFIE(lues.prin.w <= 633 && lues.prin.h <= 463, EcranTexte(lues.prin));

    MessagesMuets messages;
    static const StringTable textes = [] {
        StringTable t;
        LangueFR(t);
        return t;
    }();
    // A file that is not text of lines (a byte 0, a CR alone) is never
    // written over: the writes are refused and the bytes stay.
    const std::string_view octets = Texte(data, size);
    bool texte = octets.find('\0') == std::string_view::npos;
    for (std::size_t i = 0; i < octets.size(); ++i)
        if (octets[i] == '\r' && (i + 1 == octets.size() || octets[i + 1] != '\n')) texte = false;
    if (!texte) {
        VERIFIE(!EcritConfig(s, folder.Files(), textes, messages), "a file that is no text rewritten");
        VERIFIE(folder.Read("velk.INI") == octets, "a file that is no text changed");
        return 0;
    }
    VERIFIE(EcritConfig(s, folder.Files(), textes, messages), "settings written");
    VERIFIE(EcritEcrans(folder.Files(), lues.Toutes(), textes, messages), "places written");
    Settings relu;
    Fenetres relues;
    LitConfig(relu, folder.Files(), relues.Toutes(), kEcran);
    VERIFIE(relu.Bavard == s.Bavard && relu.Bip == s.Bip && relu.Jeu == s.Jeu && relu.Aide == s.Aide &&
                relu.Suggest == s.Suggest,
            "switches read back");
    VERIFIE(relu.FixCp == s.FixCp && relu.FixTot == s.FixTot && relu.TypNiv == s.TypNiv && relu.TypJeu == s.TypJeu &&
                relu.Couleur == s.Couleur && relu.Langue == s.Langue,
            "values read back");
    for (std::size_t i = 0; i < 4; ++i) {
        const Fenetre& a = *lues.Liste()[i];
        const Fenetre& b = *relues.Liste()[i];
        VERIFIE(b.l == a.l && b.t == std::max(a.t, 0) && b.w == a.w && b.h == a.h,
                EcranTexte(a) + " read back as " + EcranTexte(b));
    }
    VERIFIE(messages.erreurs == 0, "a write was refused");
    return 0;
}
