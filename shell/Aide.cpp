/*
 * Reads the help file and cuts one language's guide out of it by its marker comments; CodeLangue
 * supplies the code that both the markers and the anchors are built from.
 */
#include "Aide.h"

#include <fstream>

#include "shell/StringTable.h"

namespace velk {

namespace {

const std::string kMarque = "<!--velk:";

std::string Marque(int langue) { return kMarque + CodeLangue(langue) + "-->"; }

}  // namespace

std::string CodeLangue(int langue) {
    switch (langue) {
        case LangueAnglais: return "en";
        case LangueEspagnol: return "es";
        default: return "fr";
    }
}

std::string AncreAide(int langue, int contexte) {
    return CodeLangue(langue) + (contexte > 0 ? std::to_string(contexte) : std::string());
}

std::string GuideLangue(const std::string& fichier, int langue) {
    const auto debut = fichier.find(Marque(langue));
    if (debut == std::string::npos) return fichier;
    const auto tete = fichier.find(kMarque);
    // Starting one character further on keeps the search from finding the same marker again. In
    // "H[fr]F[en]E", English yields "H[en]E".
    auto fin = fichier.find(kMarque, debut + 1);
    if (fin == std::string::npos) fin = fichier.size();
    return fichier.substr(0, tete) + fichier.substr(debut, fin - debut);
}

bool LitFichierAide(const std::string& chemin, std::string& texte, std::size_t limite) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return false;
    texte.assign(limite, '\0');
    f.read(texte.data(), static_cast<std::streamsize>(limite));
    // A longer file is cut at the limit and still counts as read.
    texte.resize(static_cast<std::size_t>(f.gcount()));
    return true;
}

}  // namespace velk
