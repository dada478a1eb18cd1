/*
 * Reads the text once from left to right, building up the current word and storing it at each
 * blank outside quotes and at the end of the text. Quotes and backslashes only add to the current
 * word and do not end it, so touching pieces join: a'b c'd is the one word ab cd.
 */
#include "tools/match/CommandLine.h"

namespace velk::match {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<std::vector<std::string>> splitCommandLine(std::string_view text, std::string& error) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isBlank(c)) {
            if (inWord) words.push_back(std::move(current));
            // A moved-from string has no specified content, so it is emptied before the next word.
            current.clear();
            inWord = false;
            continue;
        }
        // Set before looking at the character, so that an empty pair of quotes still makes a word,
        // an empty one.
        inWord = true;
        if (c == '\\') {
            if (i + 1 < text.size()) current += text[++i];
        } else if (c == '\'') {
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos) {
                error = "the command line has an unclosed ' quote";
                return std::nullopt;
            }
            current += text.substr(i + 1, close - i - 1);
            i = close;
        } else if (c == '"') {
            bool closed = false;
            for (++i; i < text.size(); ++i) {
                if (text[i] == '"') {
                    closed = true;
                    break;
                }
                // Before any other character the backslash stays, so "a\n" keeps all three
                // characters.
                if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
                current += text[i];
            }
            if (!closed) {
                error = "the command line has an unclosed \" quote";
                return std::nullopt;
            }
        } else {
            current += c;
        }
    }
    if (inWord) words.push_back(std::move(current));
    if (words.empty()) {
        error = "the command line is empty";
        return std::nullopt;
    }
    return words;
}

}  // namespace velk::match
