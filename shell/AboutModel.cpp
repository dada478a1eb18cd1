/*
 * Turns a step counter, the file layout and the system's figures into what an about box shows. The
 * disc's place is computed from the counter alone, so it keeps no state between steps.
 * LitEtatSysteme gathers the figures: it hands the text of /proc/meminfo to MemoireDisponible and
 * the count of open descriptors to PourcentLibre, and a source that cannot be read leaves a plain
 * default instead of an error. The French literals hold accents as single bytes, and paths go
 * through TexteChemin before they are joined to them.
 */
#include "AboutModel.h"

#include "core/FileNames.h"
#include "core/Text1252.h"

#include <sys/resource.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace velk {

PositionDisque DisqueAuPas(int compteur) {
    PositionDisque p;
    // The second modulo brings a negative counter into 0..47 as well: -1 gives 47.
    p.compteur = ((compteur % kDisqueCycle) + kDisqueCycle) % kDisqueCycle;
    // The second half of the cycle mirrors the first. Step 24 is the far right, at 36 + 8 * 24 =
    // 228; step 47 folds to k = 1, so the disc stands at 44, as at step 1, and has the same
    // colour.
    const int k = p.compteur >= kDisqueCycle / 2 ? kDisqueCycle - p.compteur : p.compteur;
    p.gauche = kDisqueGauche + kDisquePas * k;
    p.couleur = k % 6;
    return p;
}

std::string TexteMemoire(std::uint64_t octetsLibres) {
    return "M\xE9moire: " + std::to_string(octetsLibres / 1024) + " Ko libres";
}

std::string TexteRessources(int pourcentLibre) {
    return "Ressources syst\xE8mes: " + std::to_string(pourcentLibre) + "% libres";
}

namespace {

// Short for one line: the home as "~", no final "/".
std::string Court(std::string dossier, const std::string& maison) {
    // A home of "" or "/" is left out, since it would match every absolute path. With the home
    // "/home/u/", the folder "/home/u/velk/" becomes "~/velk/", then "~/velk" once the final slash
    // goes.
    if (maison.size() > 1 && dossier.rfind(maison, 0) == 0) dossier = "~/" + dossier.substr(maison.size());
    if (dossier.size() > 1 && dossier.back() == '/') dossier.pop_back();
    return dossier;
}

}  // namespace

std::string TexteDisposition(const FileNames& files) {
    const std::string& maison = files.Utilisateur().maison;
    if (files.Mode() == Disposition::Portable) return "Portable: " + TexteChemin(Court(files.Dossier(), maison));
    return "Install\xE9: " + TexteChemin(Court(files.Utilisateur().reglages, maison)) + " et " +
           TexteChemin(Court(files.Utilisateur().donnees, maison));
}

std::string DetailDisposition(const FileNames& files) {
    std::string t;
    if (files.Mode() == Disposition::Portable) {
        t = "Copie portable\nFichiers: " + TexteChemin(files.Dossier());
    } else {
        const std::string donnees = TexteChemin(files.Utilisateur().donnees);
        // The literal is cut after \xE9 because a hexadecimal escape takes every hex digit that
        // follows: the "e" of "es" would otherwise become part of the character code.
        t = "Programme install\xE9\nR\xE9glages: " + TexteChemin(files.Utilisateur().reglages) +
            "\nDonn\xE9"
            "es: " +
            donnees + "\nLivre et aide: " + donnees + ", puis " + TexteChemin(files.DossierPartage());
    }
    // Named even where it is the usual one: the user looking for the archive reads it here.
    return t + "\nArchive: " + TexteChemin(files.DossierArchive());
}

std::string AvisLicence() {
    return "Velk est un logiciel libre, sous la licence GNU GPL,\n"
           "version 3 ou ult\xE9rieure, sans aucune garantie:\n"
           "https://www.gnu.org/licenses/gpl-3.0.html";
}

namespace {

// The kB value of "Name:   12345 kB" lines.
std::optional<std::uint64_t> LigneKo(std::string_view texte, std::string_view nom) {
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos) fin = texte.size();
        std::string_view ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        // The colon must follow the name directly, so a longer name that merely begins with `nom`
        // is passed over.
        if (ligne.size() <= nom.size() || ligne.substr(0, nom.size()) != nom || ligne[nom.size()] != ':') continue;
        ligne.remove_prefix(nom.size() + 1);
        while (!ligne.empty() && (ligne.front() == ' ' || ligne.front() == '\t')) ligne.remove_prefix(1);
        std::uint64_t ko = 0;
        // Reading stops at the first character that is no digit, so the " kB" after the number
        // needs no handling. A named line without a number ends the search with nothing.
        const auto [stop, err] = std::from_chars(ligne.data(), ligne.data() + ligne.size(), ko);
        if (err != std::errc{} || stop == ligne.data()) return std::nullopt;
        // A value too large to be given in bytes is held at the maximum instead of wrapping to a
        // small one.
        if (ko > std::numeric_limits<std::uint64_t>::max() / 1024) return std::numeric_limits<std::uint64_t>::max();
        return ko * 1024;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> MemoireDisponible(const std::string& meminfo) {
    // MemFree serves both when the first line is absent and when its number cannot be read.
    if (auto v = LigneKo(meminfo, "MemAvailable")) return v;
    return LigneKo(meminfo, "MemFree");
}

int PourcentLibre(std::uint64_t utilises, std::uint64_t limite) {
    if (limite == 0) return 100;
    if (utilises >= limite) return 0;
    // Written so that no product overflows, even for huge limits.
    const std::uint64_t libres = limite - utilises;
    // With 250 used of 1024, 774 * 100 / 1024 gives 75. Above the overflow bound the limit is
    // divided by 100 first.
    const std::uint64_t p =
        limite > std::numeric_limits<std::uint64_t>::max() / 100 ? libres / (limite / 100) : libres * 100 / limite;
    return static_cast<int>(p > 100 ? 100 : p);
}

EtatSysteme LitEtatSysteme() {
    EtatSysteme e;
    {
        std::ifstream f("/proc/meminfo");
        std::ostringstream texte;
        texte << f.rdbuf();
        // A file that does not open leaves the text empty, and the free memory is then 0.
        e.memoireLibre = MemoireDisponible(texte.str()).value_or(0);
    }
    rlimit lim{};
    // Without a finite limit the share keeps its default of 100 percent.
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
        std::uint64_t ouverts = 0;
        // Passing an error code keeps the listing from throwing. An error midway drops the whole
        // count, since a partial one would show too much free.
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            ++ouverts;
        // The listing holds the descriptor that reads it.
        if (!ec && ouverts > 0) e.ressourcesLibres = PourcentLibre(ouverts - 1, lim.rlim_cur);
    }
    return e;
}

}  // namespace velk
