#pragma once
// A profile file of sections and "key=value" lines. Sections and keys are
// found without regard to case; a write keeps every other line as it stands
// and replaces the file whole, so a failed write leaves the old file intact.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velk {

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& Path() const { return path_; }

    std::optional<std::string> ReadRaw(const std::string& section, const std::string& key) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    // Each write changes the file at once, like the platform's profile
    // service; false when the file could not be replaced. A file that exists
    // but could not be read, or holds a byte 0 or a CR alone, is never
    // replaced: its lines are not known.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    bool WriteBool(const std::string& section, const std::string& key, bool value);

    // The integer rules of the file: "0x" or "$" for hexadecimal, an optional sign.
    static std::optional<std::int32_t> ParseInteger(const std::string& text);

private:
    void Load();
    bool Save() const;

    std::string path_;
    std::vector<std::string> lines_;
    bool lisible_ = true;  // missing, or read whole as lines of text
};

}  // namespace velk
