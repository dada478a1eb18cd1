/*
 * Converts texts between single bytes and UTF-16, one unit at a time. Only the bytes 0x80..0x9F
 * need the table, read by index one way and searched the other; the rest equal their code points.
 * Since the table's entries are all different, any byte text survives the trip to QString and
 * back.
 */
#include "Text1252.h"

#include <array>

namespace velk {

namespace {

// Code points of the bytes 0x80..0x9F; the five unassigned ones map to themselves.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString VersQString(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) {
        // Where char is signed, a byte such as 0x80 is negative and would miss the range test and
        // the table index.
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(static_cast<char16_t>(b)));
    }
    return out;
}

std::string DepuisQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar qc : text) {
        const char16_t u = qc.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        char found = '?';
        // The place in the table gives the byte: the euro sign 0x20AC, at place 0, becomes 0x80. A
        // character beyond 0xFFFF is two units and so gives two '?'.
        for (std::size_t i = 0; i < kHigh.size(); ++i)
            if (kHigh[i] == u) {
                found = static_cast<char>(0x80 + i);
                break;
            }
        out.push_back(found);
    }
    return out;
}

std::string TexteChemin(const std::string& path) { return DepuisQString(QString::fromLocal8Bit(path.c_str())); }

}  // namespace velk
