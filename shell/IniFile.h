#pragma once
// A profile file of sections and "key=value" lines. Sections and keys are
// found without regard to case; a write keeps every other line as it stands
// and replaces the file whole, so a failed write leaves the old file intact.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/FileReplace.h"

namespace velk {

class IniFile {
public:
    // `inPlace`: every write goes in place (see RemplaceFichier).
    explicit IniFile(std::string path, bool inPlace = false);

    const std::string& Path() const { return path_; }

    // How the file read: missing or text of lines, which may be rewritten;
    // or not, and then never written over.
    enum class Reading {
        Text,
        NotText,    // a byte 0 or a CR alone
        Unreadable  // there, but it could not be opened or read to its end
    };
    Reading State() const { return state_; }

    std::optional<std::string> ReadRaw(const std::string& section, const std::string& key) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    // Each write changes the file at once, like the platform's profile
    // service, and tells why the file could not be replaced. A file that
    // exists but could not be read, or holds a byte 0 or a CR alone, is
    // never replaced (RaisonRefus::NonTentee; State tells which): its lines
    // are not known.
    Ecriture WriteString(const std::string& section, const std::string& key, const std::string& value);
    Ecriture WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    // Keys of one section in one write: a refused write changes none of them.
    Ecriture WriteStrings(const std::string& section, const std::vector<std::pair<std::string, std::string>>& values);

    // The integer rules of the file: "0x" or "$" for hexadecimal, an optional sign.
    static std::optional<std::int32_t> ParseInteger(const std::string& text);

private:
    void Load();
    void Place(const std::string& section, const std::string& key, const std::string& value);
    Ecriture Save() const;

    std::string path_;
    bool inPlace_ = false;
    std::vector<std::string> lines_;
    Reading state_ = Reading::Text;
};

}  // namespace velk
