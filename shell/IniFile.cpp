/*
 * Keeps an INI file as its list of raw lines and looks up or edits keys by scanning them, so
 * comments, blank lines and unknown entries survive a write. Load runs in the constructor and
 * records whether the file can be written back without loss; Save refuses in any other case. Each
 * lookup parses the lines again through SectionOf and KeyOf, with no index to keep in step. A
 * write edits the lines in memory, saves the whole file, and puts the old lines back if the save
 * fails.
 */
#include "IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>

#include "core/FileReplace.h"
#include "core/NameFolding.h"

namespace velk {

namespace {

// The casts to unsigned char are needed because isspace is undefined for negative values, which
// accented bytes can have where char is signed. A text of blanks alone gives an empty string.
std::string Trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The section name of a "[name]" line, or nothing.
std::optional<std::string> SectionOf(const std::string& line) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    // Text after the first "]" is ignored, and blanks inside the brackets are dropped: "[ CONFIG ]
    // x" names "CONFIG".
    return Trim(t.substr(1, close - 1));
}

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<std::string> KeyOf(const std::string& line) {
    const std::string t = Trim(line);
    if (t.empty() || t.front() == ';') return std::nullopt;
    // The first "=" ends the key, so a value may hold others.
    const auto eq = t.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return Trim(t.substr(0, eq));
}

}  // namespace

IniFile::IniFile(std::string path, bool inPlace) : path_(std::move(path)), inPlace_(inPlace) { Load(); }

void IniFile::Load() {
    lines_.clear();
    QFile f(QString::fromLocal8Bit(path_.c_str()));
    // A file that does not exist keeps this state with no lines, so a first write is allowed to
    // create it.
    state_ = Reading::Text;
    if (!f.open(QIODevice::ReadOnly)) {
        // A folder of the file's name holds no lines to lose; writing tells it.
        if (QFileInfo(f.fileName()).isFile()) state_ = Reading::Unreadable;
        return;
    }
    const QByteArray all = f.readAll();
    bool text = true;
    std::string cur;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char ch = all[i];
        // A byte 0 or a CR alone is no text file of lines: its values are
        // read as well as they can be, but writing it back would change it.
        if (ch == '\0') text = false;
        if (ch == '\r' || ch == '\n') {
            lines_.push_back(cur);
            cur.clear();
            // A CR LF pair is one line end. Without the skip, its LF would add an empty line after
            // every line.
            if (ch == '\r') {
                if (i + 1 < all.size() && all[i + 1] == '\n')
                    ++i;
                else
                    text = false;
            }
        } else {
            cur.push_back(ch);
        }
    }
    // A last line without a line end is kept; a file that ends with one gains no extra empty line.
    if (!cur.empty()) lines_.push_back(cur);
    // A read error outranks the text check, since what was read may be only a part of the file.
    if (f.error() != QFileDevice::NoError)
        state_ = Reading::Unreadable;
    else if (!text)
        state_ = Reading::NotText;
}

Ecriture IniFile::Save() const {
    // Refused without touching the disk: after a partial or lossy reading, writing the lines back
    // would destroy what they do not hold.
    if (state_ != Reading::Text) return {RaisonRefus::NonTentee, 0};
    return RemplaceFichier(path_, LignesCrLf(lines_), inPlace_);
}

std::optional<std::string> IniFile::ReadRaw(const std::string& section, const std::string& key) const {
    bool inSection = false;
    for (const std::string& l : lines_) {
        if (auto s = SectionOf(l)) {
            // A later section of the same name is searched too, and the first matching key wins.
            inSection = MemeNom(*s, section);
            continue;
        }
        if (!inSection) continue;
        if (auto k = KeyOf(l); k && MemeNom(*k, key)) {
            const std::string t = Trim(l);
            // For "a = b=c" the value is "b=c".
            return Trim(t.substr(t.find('=') + 1));
        }
    }
    return std::nullopt;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    // The default stands in for a missing key only; "key=" is found and gives an empty string.
    return ReadRaw(section, key).value_or(def);
}

std::optional<std::int32_t> IniFile::ParseInteger(const std::string& text) {
    std::string t = Trim(text);
    // Both hexadecimal forms are brought to one: "0x1F" becomes "$1F" and is read as 31.
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t.replace(0, 2, 1, '$');
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int base = 10;
    // "0x" counts only as the first two characters; after a sign only "$" marks hexadecimal.
    if (i < t.size() && t[i] == '$') {
        base = 16;
        ++i;
    }
    // Nothing is left after the sign or the "$", or the text was empty: no number.
    if (i >= t.size()) return std::nullopt;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        const auto ch = static_cast<unsigned char>(t[i]);
        int d;
        if (std::isdigit(ch))
            d = ch - '0';
        else if (base == 16 && std::isxdigit(ch))
            d = MinusculeAZ(static_cast<char>(ch)) - 'a' + 10;
        else
            return std::nullopt;
        v = v * base + d;
        // Checked after each digit, so the next step cannot overflow 64 bits however long the text
        // is: at most 0xFFFFFFFF * 16 + 15.
        if (v > 0xFFFFFFFFLL) return std::nullopt;
    }
    if (base == 10) {
        if (negative) v = -v;
        // The range is tested after the sign is applied, so "-2147483648" is accepted and
        // "2147483648" is not.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    // Hexadecimal texts name the 32 bits, as "$FFFFFFFF" for -1; negated
    // in 32 bits too, so that "-$80000000" wraps instead of overflowing.
    const auto bits = static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const {
    // A missing key and a text that is no number both give the default.
    if (auto raw = ReadRaw(section, key))
        if (auto v = ParseInteger(*raw)) return *v;
    return def;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // Any number other than 0 is true. A word such as "yes" is no number, so it gives the default.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// Changes the lines in memory only. Where a section name occurs twice, just the first section is
// examined; a key added there is also the one ReadRaw meets first.
void IniFile::Place(const std::string& section, const std::string& key, const std::string& value) {
    bool inSection = false;
    // Stays at the end of the file when no other section header follows the wanted section.
    std::size_t sectionEnd = lines_.size();
    bool sectionFound = false;
    bool written = false;
    for (std::size_t i = 0; i < lines_.size() && !written; ++i) {
        if (auto s = SectionOf(lines_[i])) {
            if (inSection) {
                sectionEnd = i;
                break;
            }
            inSection = MemeNom(*s, section);
            if (inSection) sectionFound = true;
            continue;
        }
        if (!inSection) continue;
        if (auto k = KeyOf(lines_[i]); k && MemeNom(*k, key)) {
            // The key keeps the spelling it has in the file, but indentation and blanks around "="
            // are dropped.
            lines_[i] = *k + "=" + value;
            written = true;
        }
    }
    if (!written) {
        if (sectionFound) {
            // After the last non-blank line of the section.
            std::size_t at = sectionEnd;
            while (at > 0 && Trim(lines_[at - 1]).empty()) --at;
            // Blank lines that close the section stay below the new key, still parting it from the
            // next section. The backward walk stops at the section's header at the latest, as that
            // line is not blank.
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + value);
        } else {
            // One blank line sets a new section apart, unless the file is empty or already ends
            // with one.
            if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
            lines_.push_back("[" + section + "]");
            lines_.push_back(key + "=" + value);
        }
    }
}

Ecriture IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    return WriteStrings(section, {{key, value}});
}

Ecriture IniFile::WriteStrings(const std::string& section,
                               const std::vector<std::pair<std::string, std::string>>& values) {
    const std::vector<std::string> before = lines_;
    // All values are placed before the single save, so they reach the file together or not at all.
    // When a key is given twice, the later value replaces the earlier one.
    for (const auto& [key, value] : values) Place(section, key, value);
    const Ecriture e = Save();
    // Restoring the copy keeps later reads from showing values that were never saved.
    if (!e) lines_ = before;
    return e;
}

Ecriture IniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
    return WriteString(section, key, std::to_string(value));
}

}  // namespace velk
