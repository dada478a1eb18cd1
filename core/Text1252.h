#pragma once
// The one crossing between the program's single-byte Windows-1252 texts and
// Qt's Unicode strings.

#include <QString>
#include <string>

namespace velk {

QString VersQString(const std::string& bytes);
// A character that Windows-1252 lacks becomes '?'.
std::string DepuisQString(const QString& text);

}  // namespace velk
