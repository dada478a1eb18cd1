/*
 * Turns the text of one game into a start position, a list of legal moves and a clock. The parser
 * walks the properties once, from "(;" to the closing parenthesis, and hands their values to
 * smaller readers for boards, moves and times. Moves go through appendMove, which keeps the game's
 * position in step with its move list, so a board has to come before the first move. The first
 * fault ends the parse with a message that quotes a shortened piece of the text.
 */
#include "engine/cli/Ggf.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace velk::engine::cli {

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A shown piece of untrusted text: short, and printable.
std::string excerpt(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 20)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (s.size() > 20) out += "...";
    return out;
}

// Takes the whole trimmed text or nothing, so "4.5s" is refused. from_chars also reads "inf" and
// "nan", hence the test for a finite value.
std::optional<double> parseNumber(std::string_view s) {
    s = trim(s);
    if (s.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

// "8 <64 squares> <side>", white space anywhere between the characters; a
// side to move other than * or O is an error of its own, since a reader
// that guessed would play the game for the wrong side.
std::optional<Position> parseBoard(std::string_view value, std::string& why) {
    const std::string shown = "BO[" + excerpt(value) + "]";
    // Stands for the failures below that set no message of their own; a missing or wrong side to
    // move replaces it.
    why = "unreadable board " + shown;
    value = trim(value);
    if (value.empty() || value.front() != '8') return std::nullopt;
    value.remove_prefix(1);
    std::string cells;
    for (char c : value)
        if (!isSpace(c)) cells += c;
    // 64 squares without a side pass this test only to get a clearer message further down.
    if (cells.size() != 64 && cells.size() != 65) return std::nullopt;
    Position p;
    for (int i = 0; i < 64; ++i) {
        switch (cells[static_cast<std::size_t>(i)]) {
            case '*':
            case 'X':
            case 'x':
            case '#': p.black |= bit(i); break;
            case 'O':
            case 'o': p.white |= bit(i); break;
            case '-':
            case '.': break;
            default: return std::nullopt;
        }
    }
    if (cells.size() == 64) {
        why = shown + " has no side to move after its 64 squares: * (black) or O (white)";
        return std::nullopt;
    }
    // Stricter than the squares: X, # and small letters are accepted as discs but not as the side
    // to move.
    switch (cells[64]) {
        case '*': p.toMove = Side::Black; break;
        case 'O': p.toMove = Side::White; break;
        default:
            why = "the side to move in " + shown + " is \"" + excerpt(cells.substr(64)) +
                  "\": it must be * (black) or O (white)";
            return std::nullopt;
    }
    return p;
}

}  // namespace

// The move is what stands before the first slash, and the time what follows the second:
// "F5/1.23/4.5" gives F5 and 4.5 seconds. The evaluation between them is skipped. A missing or
// unreadable time leaves the seconds at 0 and does not refuse the move.
std::optional<GgfMove> parseMoveText(std::string_view value, Side side) {
    const std::size_t slash = value.find('/');
    const auto move = parseMove(trim(value.substr(0, slash)));
    if (!move) return std::nullopt;
    GgfMove m{*move, side, 0};
    if (slash != std::string_view::npos) {
        const std::size_t second = value.find('/', slash + 1);
        if (second != std::string_view::npos) {
            if (const auto t = parseClock(value.substr(second + 1))) m.seconds = *t;
        }
    }
    return m;
}

double GgfGame::secondsLeft(Side side) const {
    if (totalSeconds <= 0) return 0;
    double used = 0;
    for (const auto& m : moves)
        if (m.side == side) used += m.seconds;
    // A player who has overrun the clock has 0 seconds left, not a negative time.
    return std::max(totalSeconds - used, 0.0);
}

// Each part multiplies what came before by 60: "1:02:03" goes from 1 to 62 to 3723 seconds. An
// empty part, as in "5:", or a fourth part makes the whole text unreadable. Parts are not held
// below 60, so "90:00" is 5400.
std::optional<double> parseClock(std::string_view text) {
    text = trim(text.substr(0, text.find('/')));
    double total = 0;
    int parts = 0;
    while (true) {
        const std::size_t colon = text.find(':');
        const auto v = parseNumber(text.substr(0, colon));
        if (!v || ++parts > 3) return std::nullopt;
        total = total * 60 + *v;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    return total;
}

// Works on a copy of the position and a separate list, and touches the game only once everything
// has been played. A refused move thus leaves no inserted pass behind.
bool appendMove(GgfGame& game, GgfMove move) {
    Position p = game.position;
    std::vector<GgfMove> added;
    if (move.side != p.toMove) {
        // The text may leave out a forced pass of the side to move.
        if (legalMoves(p) != 0 || gameOver(p)) return false;
        added.push_back(GgfMove{kPass, p.toMove, 0});
        play(p, kPass);
    }
    if (!play(p, move.move)) return false;
    added.push_back(move);
    game.position = p;
    game.moves.insert(game.moves.end(), added.begin(), added.end());
    return true;
}

// Properties it does not know are read to their closing bracket and then ignored. GM and TY are
// checked when present but not required. On failure only the error is filled in, and the partly
// read game is dropped.
std::optional<GgfGame> parseGgf(std::string_view text, GgfError& error) {
    auto fail = [&error](std::string message) -> std::optional<GgfGame> {
        error.message = std::move(message);
        return std::nullopt;
    };
    std::size_t i = text.find("(;");
    if (i == std::string_view::npos) return fail("no game: a GGF game begins with \"(;\"");
    i += 2;
    GgfGame game;
    bool closed = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ')') {
            closed = true;
            break;
        }
        if (isSpace(c) || c == ';') {
            ++i;
            continue;
        }
        if (!std::isupper(static_cast<unsigned char>(c)))
            return fail("unexpected text \"" + excerpt(text.substr(i)) + "\"");
        const std::size_t nameStart = i;
        while (i < text.size() && std::isupper(static_cast<unsigned char>(text[i]))) ++i;
        const std::string name(text.substr(nameStart, i - nameStart));
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '[') return fail("property " + excerpt(name) + " has no value");
        ++i;
        std::string value;
        bool ended = false;
        for (; i < text.size(); ++i) {
            // A backslash makes the next character part of the value, so "\]" does not end it.
            if (text[i] == '\\' && i + 1 < text.size()) {
                value += text[++i];
            } else if (text[i] == ']') {
                ended = true;
                ++i;
                break;
            } else {
                value += text[i];
            }
        }
        if (!ended) return fail("the value of " + excerpt(name) + " has no closing ]");

        if (name == "GM") {
            if (!equalsNoCase(trim(value), "othello")) return fail("not an Othello game: GM[" + excerpt(value) + "]");
        } else if (name == "TY") {
            const auto type = trim(value);
            // "8" and "8r" pass, while "88" is refused because a second digit would make it
            // another size.
            if (type.empty() || type.front() != '8' ||
                (type.size() > 1 && std::isdigit(static_cast<unsigned char>(type[1]))))
                return fail("only 8x8 boards are played: TY[" + excerpt(value) + "]");
        } else if (name == "BO") {
            // The moves already read were played from the earlier start position, so a new board
            // would no longer fit them.
            if (!game.moves.empty()) return fail("the board BO comes after moves");
            std::string why;
            const auto board = parseBoard(value, why);
            if (!board) return fail(why);
            game.start = *board;
            game.position = *board;
        } else if (name == "TI") {
            const auto t = parseClock(value);
            if (!t) return fail("unreadable clock TI[" + excerpt(value) + "]");
            game.totalSeconds = *t;
        } else if (name == "B" || name == "W") {
            const Side side = name == "B" ? Side::Black : Side::White;
            const auto move = parseMoveText(value, side);
            const std::string shown = name + "[" + excerpt(value) + "]";
            // Passes that were filled in count as moves here: after two written moves with a pass
            // inserted between them, the next is number 4.
            const std::string number = std::to_string(game.moves.size() + 1);
            // The fault is described before the move is tried, so both failures below leave with
            // these fields set. An unreadable move has illegal false, and one that was read but
            // refused has it true.
            error.moveNumber = static_cast<int>(game.moves.size() + 1);
            error.moveText = excerpt(value);
            error.illegal = move.has_value();
            if (!move) return fail("move " + number + ": unreadable " + shown);
            if (!appendMove(game, *move)) return fail("move " + number + ": " + shown + " is not legal there");
            // The move was accepted, so a later fault elsewhere must not be blamed on it. The text
            // and the illegal flag stay as they were, and count only while the number is not 0.
            error.moveNumber = 0;
        }
    }
    if (!closed) return fail("the game does not end with \")\"");
    return game;
}

}  // namespace velk::engine::cli
