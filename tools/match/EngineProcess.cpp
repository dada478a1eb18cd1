#include "tools/match/EngineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace velk::match {

namespace {

// An engine line is short; one this long without an end is not an answer.
constexpr std::size_t kLongestLine = 64 * 1024;

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 1'000'000));
}

// True when `pid` has ended; it stays a zombie (its group id stays taken)
// until waitpid collects it.
bool hasEnded(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

std::string describeStatus(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const char* name = sigdescr_np(WTERMSIG(status));
        return "signal " + std::to_string(WTERMSIG(status)) + (name ? std::string(" (") + name + ")" : "");
    }
    return "status " + std::to_string(status);
}

}  // namespace

EngineProcess::~EngineProcess() { kill(); }

bool EngineProcess::start(const std::vector<std::string>& argv, std::string& error) {
    kill();
    if (argv.empty()) {
        error = "no command";
        return false;
    }
    // A socket rather than pipes: writes to an engine that has ended fail
    // with EPIPE (MSG_NOSIGNAL) instead of raising SIGPIPE in the match.
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        error = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);

    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp is fork + execvp made safe in a program with threads,
    // and it reports a program that cannot be run as its own error.
    const int failed = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        error = std::strerror(failed);
        return false;
    }
    pid_ = pid;
    fd_ = fds[0];
    outputEnded_ = false;
    buffer_.clear();
    return true;
}

bool EngineProcess::send(std::string_view text, Clock::time_point deadline) {
    if (fd_ < 0) return false;
    while (!text.empty()) {
        const ssize_t n = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            text.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            const int ready = poll(&p, 1, millisecondsUntil(deadline));
            if (ready == 0) return false;
            if (ready < 0 && errno != EINTR) return false;
            continue;
        }
        return false;
    }
    return true;
}

EngineProcess::Read EngineProcess::readLine(std::string& line, Clock::time_point deadline) {
    while (true) {
        const std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return Read::Line;
        }
        if (buffer_.size() > kLongestLine) {
            line = buffer_.substr(0, 80);
            buffer_.clear();
            return Read::TooLong;
        }
        if (fd_ < 0 || outputEnded_) return Read::Ended;
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, millisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            if (Clock::now() < deadline) continue;
            return Read::Timeout;
        }
        if (ready < 0) return Read::Ended;
        char chunk[4096];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            outputEnded_ = true;
            // What came without a final end of line is still a line.
            if (!buffer_.empty()) {
                line = std::move(buffer_);
                buffer_.clear();
                return Read::Line;
            }
            return Read::Ended;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string EngineProcess::kill() {
    std::string ended;
    if (pid_ > 0) {
        // An engine that has just closed its output may still be ending:
        // give it a moment, so that its own exit status is the one seen.
        for (int i = 0; i < 20 && outputEnded_ && !hasEnded(pid_); ++i) {
            const timespec pause{0, 10'000'000};
            nanosleep(&pause, nullptr);
        }
        const bool hadEnded = hasEnded(pid_);
        ::kill(-pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        if (hadEnded) ended = describeStatus(status);
        pid_ = -1;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    outputEnded_ = false;
    buffer_.clear();
    return ended;
}

void EngineProcess::quit(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return;
    const auto deadline = Clock::now() + grace;
    if (send("quit\n", deadline)) {
        std::string line;
        while (readLine(line, deadline) == Read::Line) {
        }
    }
    kill();
}

}  // namespace velk::match
