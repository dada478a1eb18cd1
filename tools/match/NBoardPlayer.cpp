/*
 * Talks to one engine process over text lines. The setup call starts the process and waits for a
 * ping's answer; after that each move request sends a numbered ping, the game and "go", then reads
 * lines until the move comes. Every line read goes through one classifier, and both waits skip
 * what it calls Other. A fault kills the engine and comes back as text, so setup must run before
 * the next request: it starts a new process only when none is running.
 */
#include "tools/match/NBoardPlayer.h"

#include <cctype>
#include <cstdio>

#include "engine/Position.h"

namespace velk::match {

namespace {

// '\r' is among them, so a line that ends in CR LF reads like one that ends in LF.
constexpr const char* kBlanks = " \t\r\n\f\v";

std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    // Text of blanks alone ends here; substr from npos would throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The first word of `rest`, which keeps what follows it.
std::string_view firstWord(std::string_view& rest) {
    rest = trim(rest);
    // With no blank left, npos makes the word all of `rest`, and the next substr, from the very
    // end, is empty.
    const std::string_view w = rest.substr(0, rest.find_first_of(kBlanks));
    rest = trim(rest.substr(w.size()));
    return w;
}

// Three significant digits: 12.345 gives "12.3 s", 1234 gives "1.23e+03 s".
std::string secondsText(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g s", seconds);
    return buffer;
}

}  // namespace

std::string shown(std::string_view text) {
    std::string out = "\"";
    // The cast matters: isprint on a negative char is undefined.
    for (char c : text.substr(0, 40)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (text.size() > 40) out += "...";
    return out + "\"";
}

EngineLine classifyEngineLine(std::string_view line) {
    std::string_view rest = line;
    const std::string_view command = firstWord(rest);
    using Kind = EngineLine::Kind;
    // A blank line is passed over; as Garbage it would cost the engine the game.
    if (command.empty()) return {Kind::Other, ""};
    if (command == "pong") return {Kind::Pong, std::string(rest)};
    if (command == "===") {
        // "F5", "F5/-1.00" or "F5/-1.00/0.3".
        const std::string_view move = trim(rest.substr(0, rest.find('/')));
        const auto square = engine::parseMove(move);
        if (!square) return {Kind::Garbage, ""};
        return {Kind::Move, "", *square};
    }
    if (command == "set") {
        // firstWord has moved `rest` past "myname", so a name of several words is kept whole.
        if (firstWord(rest) == "myname") return {Kind::Name, std::string(rest)};
        return {Kind::Other, ""};
    }
    for (const char* known : {"status", "nodestats", "search", "book", "learned", "analysis"})
        if (command == known) return {Kind::Other, ""};
    return {Kind::Garbage, ""};
}

std::string NBoardPlayer::name() const {
    if (!name_.empty()) return name_;
    // front() on an empty command would be undefined, hence the "?".
    return command_.empty() ? std::string("?") : command_.front();
}

// Kills the process in every case. `seconds` is the whole time allowed, used just for the message,
// even when part of it went on earlier lines.
std::string NBoardPlayer::noAnswer(EngineProcess::Read read, const std::string& line, const char* waiting,
                                   double seconds) {
    switch (read) {
        case EngineProcess::Read::Timeout:
            process_.kill();
            return std::string("no answer to ") + waiting + " within " + secondsText(seconds);
        case EngineProcess::Read::TooLong: process_.kill(); return "out of protocol: a line without end " + shown(line);
        case EngineProcess::Read::Ended:
        case EngineProcess::Read::Line: {
            const std::string how = process_.kill();
            return std::string("the engine ended") + (how.empty() ? "" : " (" + how + ")") + " before it answered " +
                   waiting;
        }
    }
    return "?";
}

// The deadline is a fixed point in time, so an engine that keeps writing lines does not extend its
// wait.
std::optional<std::string> NBoardPlayer::awaitPong(int number, Clock::time_point deadline, double seconds) {
    const std::string expected = std::to_string(number);
    while (true) {
        std::string line;
        const auto read = process_.readLine(line, deadline);
        if (read != EngineProcess::Read::Line) return noAnswer(read, line, "the ping", seconds);
        const EngineLine l = classifyEngineLine(line);
        // No move can be due here: play returns only after taking its move or killing the engine.
        if (l.kind == EngineLine::Kind::Garbage || l.kind == EngineLine::Kind::Move) {
            process_.kill();
            return "out of protocol: " + shown(line) + " where the ping's answer was due";
        }
        if (l.kind == EngineLine::Kind::Name) name_ = l.text.substr(0, 40);
        // A pong with another number is skipped, and the numbers are compared as text: "07" does
        // not answer ping 7.
        if (l.kind == EngineLine::Kind::Pong && trim(l.text) == expected) return std::nullopt;
    }
}

std::optional<std::string> NBoardPlayer::ready(const std::string& setup, double seconds) {
    // A running engine gets nothing, so a changed `setup` reaches it only after a restart.
    if (process_.running()) return std::nullopt;
    std::string error;
    if (!process_.start(command_, error))
        return "cannot start " + shown(command_.empty() ? "" : command_[0]) + ": " + error;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const int number = ++ping_;
    // `setup` must end in a newline, as the ping follows it directly: "set depth 6\n" gives
    // "nboard 2\nset depth 6\nping 1\n".
    if (!process_.send("nboard 2\n" + setup + "ping " + std::to_string(number) + "\n", deadline)) {
        const std::string how = process_.kill();
        return "the engine does not read its input" + (how.empty() ? std::string() : " (" + how + ")");
    }
    return awaitPong(number, deadline, seconds);
}

Answer NBoardPlayer::play(const std::string& ggf, double seconds) {
    Answer answer;
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // Stamps the time for moves and faults alike, so the ping's round trip counts as thinking. It
    // returns a copy of `answer`, so the move must be set before the call.
    auto answered = [&](std::string fault) {
        answer.fault = std::move(fault);
        answer.seconds = std::chrono::duration<double>(Clock::now() - started).count();
        return answer;
    };
    // The ping first: what the engine wrote before it answers belongs to
    // what it was asked before.
    const int number = ++ping_;
    if (!process_.send("ping " + std::to_string(number) + "\nset game " + ggf + "\ngo\n", deadline)) {
        const std::string how = process_.kill();
        return answered("the engine does not read its input" + (how.empty() ? std::string() : " (" + how + ")"));
    }
    if (auto fault = awaitPong(number, deadline, seconds)) return answered(*fault);
    while (true) {
        std::string line;
        const auto read = process_.readLine(line, deadline);
        if (read != EngineProcess::Read::Line) return answered(noAnswer(read, line, "go", seconds));
        const EngineLine l = classifyEngineLine(line);
        // The one ping sent was answered above, so a further pong is a fault here.
        if (l.kind == EngineLine::Kind::Garbage || l.kind == EngineLine::Kind::Pong) {
            process_.kill();
            return answered("out of protocol: " + shown(line) + " where a move was due");
        }
        if (l.kind == EngineLine::Kind::Move) {
            answer.move = l.move;
            return answered("");
        }
    }
}

void NBoardPlayer::quit() { process_.quit(std::chrono::milliseconds(1000)); }

}  // namespace velk::match
