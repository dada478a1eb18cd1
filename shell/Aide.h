#pragma once
// The help file: one HTML file in UTF-8 beside the executable holding a
// guide per language, each opened by the marker <!--velk:fr-->, <!--velk:en-->
// or <!--velk:es--> and running to the next marker; what comes before the
// first marker (the head and its styles) serves every language. Each
// section of a guide carries an anchor named by the language and the help
// context number of its window ("fr1050"); the guide's top is the anchor
// of the language alone ("fr").

#include <string>

namespace velk {

// The guide's code of a language number: "fr", "en" or "es".
std::string CodeLangue(int langue);

// The anchor of a help context number in a language; the guide's top for 0.
std::string AncreAide(int langue, int contexte);

// The help file's text for one language: the common head and that
// language's guide; the whole text when the file has no marker for it.
std::string GuideLangue(const std::string& fichier, int langue);

// Reads the help file, at most `limite` bytes of it; false when there is none.
bool LitFichierAide(const std::string& chemin, std::string& texte, std::size_t limite = 4u << 20);

}  // namespace velk
