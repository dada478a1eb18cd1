#pragma once
// One side of a match: an engine that speaks the NBoard protocol (version 2),
// started when a game needs it and killed when it breaks the protocol.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/match/EngineProcess.h"

namespace velk::match {

// What an engine may write, by its first word; anything else is out of
// protocol.
struct EngineLine {
    enum class Kind { Pong, Move, Name, Other, Garbage };
    Kind kind = Kind::Garbage;
    std::string text;  // the pong's number, the name
    int move = -1;     // the move's square, or a pass
};
EngineLine classifyEngineLine(std::string_view line);

// The untrusted text an engine wrote, short and printable, for a message.
std::string shown(std::string_view text);

struct Answer {
    int move = -1;       // a square 0..63, or a pass, when fault is empty
    double seconds = 0;  // from sending the game to the answer or the fault
    std::string fault;   // why the engine loses the game, when it does
};

class NBoardPlayer {
public:
    explicit NBoardPlayer(std::vector<std::string> command) : command_(std::move(command)) {}

    // Starts the engine when it is not running: "nboard 2", then `setup`
    // (lines such as "set depth 6"), then a ping it must answer within
    // `seconds`. The reason it cannot play, when it cannot.
    std::optional<std::string> ready(const std::string& setup, double seconds);

    // Sends the game (a GGF text) and "go", and waits at most `seconds` for
    // the move; the answer's move is read, not checked against the rules.
    Answer play(const std::string& ggf, double seconds);

    // Kills the engine after a fault; the next game starts a new one.
    void restart() { process_.kill(); }
    void quit();

    // The name the engine gave ("set myname"), else its command's first word.
    std::string name() const;

private:
    // Reads until "pong <number>"; a fault's reason, or nothing.
    std::optional<std::string> awaitPong(int number, Clock::time_point deadline, double seconds);
    // The fault for a read that gave no line.
    std::string noAnswer(EngineProcess::Read read, const std::string& line, const char* waiting, double seconds);

    std::vector<std::string> command_;
    EngineProcess process_;
    std::string name_;
    int ping_ = 0;
};

}  // namespace velk::match
