#pragma once
// An engine program run as a child process, its standard input and output
// connected to this side; its standard error stays the caller's.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace velk::match {

using Clock = std::chrono::steady_clock;

class EngineProcess {
public:
    EngineProcess() = default;
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;

    // Runs argv[0] (looked up on PATH when it has no '/') with the other
    // words as its arguments, in a process group of its own. False, with
    // the system's reason, when it cannot be run.
    bool start(const std::vector<std::string>& argv, std::string& error);
    bool running() const { return pid_ > 0; }

    // False when the engine does not take the text by the deadline (it
    // has ended, or does not read its input).
    bool send(std::string_view text, Clock::time_point deadline);

    enum class Read { Line, Timeout, Ended, TooLong };
    // The next line of the engine's output, without its end of line.
    Read readLine(std::string& line, Clock::time_point deadline);

    // Kills the engine and whatever it started, and collects it; says how
    // it had ended when it had ("exit status 3", "signal 11"), else "".
    std::string kill();
    // Sends "quit", gives the engine `grace` to end, then kills it.
    void quit(std::chrono::milliseconds grace);

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool outputEnded_ = false;
    std::string buffer_;
};

}  // namespace velk::match
