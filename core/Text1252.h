#pragma once
// The one crossing between the program's single-byte Windows-1252 texts and
// Qt's Unicode strings.

#include <QString>
#include <string>

namespace velk {

QString VersQString(const std::string& bytes);
// A character that Windows-1252 lacks becomes '?'.
std::string DepuisQString(const QString& text);
// A file or folder name, in the system's encoding (UTF-8), as a text to show.
std::string TexteChemin(const std::string& path);

}  // namespace velk
