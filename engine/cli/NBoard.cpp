/*
 * Holds a text conversation with an Othello GUI: a reader thread queues the input lines, and the
 * calling thread takes them one at a time, lets the session act on them and writes the answers.
 * The session keeps the game, the depth and an optional book between commands, so a game must be
 * set before a move, "go", "hint" or "analyze" has anything to work on. "go" and "hint" answer
 * from the book when it has moves for the position, and search otherwise. The threads share the
 * queue, under its mutex, and an atomic stop flag through which a waiting ping cuts a search
 * short.
 */
#include "engine/cli/NBoard.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>

namespace velk::engine::cli {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits off the first word of `rest`.
std::string_view word(std::string_view& rest) {
    // Both parts are views into the caller's text and last only as long as it does. "set depth 14"
    // gives "set" and leaves "depth 14"; blank text gives an empty word.
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
    const std::string_view w = rest.substr(0, end);
    rest = trim(rest.substr(end));
    return w;
}

// The whole text must be one number: "12" is read, while "12x", blank text and a value too large
// for an int give nullopt.
std::optional<int> integer(std::string_view s) {
    s = trim(s);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string secondsText(double milliseconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", milliseconds / 1000.0);
    return buffer;
}

// Splits the line just as handle() does, so the count of waiting pings agrees with the lines later
// answered as pings.
bool isPing(std::string_view line) {
    std::string_view rest = line;
    return word(rest) == "ping";
}

}  // namespace

std::string evalText(int discs) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(discs));
    return buffer;
}

std::string depthText(bool exact, int depth, int percent) {
    // Exactness wins over both numbers, which is why bookScore can pass a depth of 0 for a
    // finished game.
    if (exact) return "100%";
    if (percent >= 100) return std::to_string(depth);
    return std::to_string(depth) + '@' + std::to_string(percent) + '%';
}

std::string lineText(const std::vector<int>& moves) {
    std::string t;
    for (int m : moves) t += squareName(m);
    return t;
}

NBoardSession::NBoardSession(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

bool NBoardSession::handle(std::string_view line) {
    std::string_view rest = line;
    const std::string_view command = word(rest);
    if (command == "nboard") {
        out_ << "set myname " << kEngineName << '\n';
    } else if (command == "set") {
        const std::string_view what = word(rest);
        if (what == "game") {
            setGame(rest);
        } else if (what == "depth") {
            // 0 becomes 1 and 99 becomes 60; text that is not a number leaves the depth as it was.
            if (const auto d = integer(rest)) depth_ = std::clamp(*d, 1, 60);
        } else if (what == "contempt") {
            if (const auto c = integer(rest)) contempt_ = *c;
        }
    } else if (command == "move") {
        addMove(rest);
    } else if (command == "ping") {
        const std::string_view number = trim(rest);
        out_ << "pong";
        if (!number.empty()) out_ << ' ' << number;
        out_ << '\n';
    } else if (command == "go") {
        go();
    } else if (command == "hint") {
        hint(integer(rest).value_or(1));
    } else if (command == "learn") {
        out_ << "learned\n";
    } else if (command == "analyze") {
        analyze();
    } else if (command == "quit") {
        out_.flush();
        return false;
    }
    out_.flush();
    return true;
}

void NBoardSession::status(const std::string& text) {
    out_ << "status";
    if (!text.empty()) out_ << ' ' << text;
    out_ << '\n';
}

// A GUI that sent a game or a move it then waits on gets an answer anyway:
// what the engine cannot take leaves the last good position in place, and
// "go" plays from there.
void NBoardSession::setGame(std::string_view ggf) {
    GgfError error;
    auto game = parseGgf(ggf, error);
    if (game) {
        game_ = std::move(game);
        return;
    }
    status(std::string(kEngineName) + " cannot read this game: " + error.message +
           (game_ ? "; it keeps the last game it read" : ""));
}

void NBoardSession::addMove(std::string_view text) {
    if (!game_) return;
    // The text names no colour, so the mover is taken to be the side to move in the current
    // position.
    const auto move = parseMoveText(text, game_->position.toMove);
    if (!move || !appendMove(*game_, *move))
        status(std::string(kEngineName) + " refuses the move " + std::string(trim(text).substr(0, 20)) +
               ": it keeps the position before it");
}

// The exact range follows from the depth: 3 gives 6, raised to 8; 9 gives 18; the initial 12 gives
// 24, lowered to 22.
Limits NBoardSession::limits(const Position& p, bool onTheClock) const {
    Limits l;
    l.maxDepth = depth_;
    l.level = Level::Expert;
    // The depth the GUI asks for is the midgame's; the end is solved
    // exactly a little earlier the deeper it asks.
    l.exactFromEmpties = std::clamp(2 * depth_, 8, 22);
    // The floor of 0.05 seconds leaves a player whose clock has run out a short search. Without a
    // clock, or for a hint, the seconds keep the default of Limits.
    if (onTheClock && game_ && game_->totalSeconds > 0)
        l.seconds = std::max(timeForMove(game_->secondsLeft(p.toMove), countEmpties(p)), 0.05);
    return l;
}

SearchResult NBoardSession::search(const Position& p, int bestMoves, bool onTheClock) {
    SearchRequest request;
    request.position = p;
    request.limits = limits(p, onTheClock);
    request.clock = clock_;
    request.bestMoves = bestMoves;
    // The reader thread sets this flag while the search runs, so the request needs its address and
    // not a copy of its value.
    request.stop = &stop_;
    return engine_.search(request);
}

std::vector<BookMove> NBoardSession::bookMoves(const Position& p) const {
    // Having no book looks the same to callers as a position the book lacks: they test for an
    // empty list and then search.
    if (!book_) return {};
    return book_->movesFor(p);
}

// Plays the move on a copy and scores what follows from the other side's view, hence the minus
// signs: -4 for the opponent is 4 for the mover. The depth given sets the limits here, not the
// game's clock.
std::pair<int, std::string> NBoardSession::bookScore(const Position& p, int move, int depth) {
    Position after = p;
    play(after, move);
    if (gameOver(after)) return {-finalScore(after), depthText(true, 0, 100)};
    SearchRequest request;
    request.position = after;
    request.limits.maxDepth = depth;
    request.limits.exactFromEmpties = depth;
    request.stop = &stop_;
    const SearchResult r = engine_.search(request);
    return {-r.score, depthText(r.exact, r.depth, r.percent)};
}

// Upper limit on the depth of a book move's score: with 12 set the search goes to 8, with 5 set it
// goes to 5.
constexpr int kBookScoreDepth = 8;

void NBoardSession::go() {
    if (!game_) {
        status(std::string(kEngineName) + " has no game to play");
        return;
    }
    const Position& p = game_->position;
    if (gameOver(p)) {
        status(std::string(kEngineName) + ": the game is over");
        return;
    }
    if (const auto fromBook = bookMoves(p); !fromBook.empty()) {
        const int move = fromBook.front().move;
        const int score = bookScore(p, move, std::min(depth_, kBookScoreDepth)).first;
        out_ << "=== " << squareName(move) << '/' << evalText(score) << "/0.0\n";
        status(std::string(kEngineName) + " is waiting");
        return;
    }
    status(std::string(kEngineName) + " is thinking");
    // handle() flushes only after the command is done, so without this the GUI would not see the
    // status until the search had ended.
    out_.flush();
    const SearchResult r = search(p, 1, true);
    // The search always answers a legal move or a pass; make sure of it.
    int move = r.move;
    // The game is not over here, so having no legal move means a pass. This case must come first:
    // the fallback below takes the lowest legal square, and with no bit set it would get 64, which
    // is off the board. The range test must likewise precede bit(move).
    if (legalMoves(p) == 0) {
        move = kPass;
    } else if (move < 0 || move > 63 || !(legalMoves(p) & bit(move))) {
        move = std::countr_zero(legalMoves(p));
    }
    out_ << "nodestats " << r.nodes << ' ' << secondsText(r.milliseconds) << '\n';
    out_ << "=== " << squareName(move) << '/' << evalText(r.score) << '/' << secondsText(r.milliseconds) << '\n';
    status(std::string(kEngineName) + " is waiting");
}

void NBoardSession::hint(int count) {
    if (!game_) {
        status(std::string(kEngineName) + " has no game to analyse");
        return;
    }
    const Position& p = game_->position;
    const auto fromBook = bookMoves(p);
    if (!fromBook.empty()) {
        const int depth = std::min(depth_, kBookScoreDepth);
        // A count below 1 still shows one book move, and a large count is bounded by the list
        // itself; the limit of 5 applies to searched hints alone.
        for (std::size_t i = 0; i < fromBook.size() && static_cast<int>(i) < std::max(count, 1); ++i) {
            const BookMove& m = fromBook[i];
            const auto [score, depthShown] = bookScore(p, m.move, depth);
            out_ << "book " << squareName(m.move) << ' ' << evalText(score) << ' ' << m.lines << ' ' << depthShown
                 << ' ' << kEngineName << '\n';
        }
    } else if (!gameOver(p)) {
        status(std::string(kEngineName) + " is thinking");
        out_.flush();
        // A hint searches to the depth set, whatever the game's clock says.
        const SearchResult r = search(p, std::clamp(count, 1, 5), false);
        // When the search gives no list of best moves, its single result stands in as the only
        // line. An entry without a move is skipped, and one without a continuation shows just its
        // move.
        std::vector<MoveLine> lines = r.best;
        if (lines.empty()) lines.push_back(MoveLine{r.move, r.score, r.exact, r.line});
        for (const auto& m : lines) {
            if (m.move == kNoMove) continue;
            const std::vector<int> pv = m.line.empty() ? std::vector<int>{m.move} : m.line;
            out_ << "search " << lineText(pv) << ' ' << evalText(m.score) << " 0 "
                 << depthText(m.exact, r.depth, r.percent) << ' ' << kEngineName << '\n';
        }
        out_ << "nodestats " << r.nodes << ' ' << secondsText(r.milliseconds) << '\n';
    }
    status(std::string(kEngineName) + " is waiting");
}

void NBoardSession::analyze() {
    if (!game_) {
        status(std::string(kEngineName) + " has no game to analyse");
        return;
    }
    // Every position of the game from the last back to the start.
    std::vector<Position> positions{game_->start};
    // The move list includes the passes, so playing it in order is enough. positions[k] is the
    // board after k moves, and there is one more position than there are moves.
    for (const auto& m : game_->moves) {
        Position next = positions.back();
        play(next, m.move);
        positions.push_back(next);
    }
    // The test comes before the decrement, so the unsigned index still reaches 0: three positions
    // are visited as 2, 1, 0.
    for (std::size_t k = positions.size(); k-- > 0;) {
        // A waiting ping drops the positions still to come; the closing status is sent all the
        // same.
        if (stop_.load()) break;
        const Position& p = positions[k];
        const int score = gameOver(p) ? finalScore(p) : search(p, 1, true).score;
        out_ << "analysis " << k << ' ' << evalText(score) << '\n';
        out_.flush();
    }
    status(std::string(kEngineName) + " is waiting");
}

void runNBoard(std::istream& in, std::ostream& out, Engine& engine, const OpeningLines* book) {
    NBoardSession session(engine, out);
    session.setBook(book);
    // Shared with the reading thread, which may outlive this call after "quit".
    struct Inbox {
        std::mutex mutex;
        std::condition_variable arrived;
        std::deque<std::string> lines;
        // Pings queued but not yet taken; the stop flag stays set while there are any.
        int pendingPings = 0;
        bool ended = false;   // the input is at its end
        bool closed = false;  // nobody reads the inbox any more
    };
    auto inbox = std::make_shared<Inbox>();
    std::atomic<bool>* stop = &session.stopFlag();
    std::thread reader([inbox, &in, stop] {
        std::string line;
        // Waiting for input happens outside the lock, so the other thread can go on taking lines
        // meanwhile.
        while (std::getline(in, line)) {
            std::lock_guard lock(inbox->mutex);
            // Tested before the stop flag is touched: the flag lives in the session, which is gone
            // once runNBoard has returned.
            if (inbox->closed) return;
            if (isPing(line)) {
                ++inbox->pendingPings;
                *stop = true;
            }
            inbox->lines.push_back(std::move(line));
            inbox->arrived.notify_one();
        }
        std::lock_guard lock(inbox->mutex);
        inbox->ended = true;
        inbox->arrived.notify_one();
    });

    while (true) {
        std::string line;
        {
            std::unique_lock lock(inbox->mutex);
            inbox->arrived.wait(lock, [&] { return !inbox->lines.empty() || inbox->ended; });
            // Lines still queued when the input ends are handled first; the loop ends only once
            // the queue is empty.
            if (inbox->lines.empty()) break;
            line = std::move(inbox->lines.front());
            inbox->lines.pop_front();
            // With two pings waiting, taking the first leaves the count at 1 and the flag set, so
            // commands between them are cut short too; the second clears it. Count and flag change
            // under one lock, so a ping arriving now cannot have its stop wiped out.
            if (isPing(line) && --inbox->pendingPings == 0) *stop = false;
        }
        // Runs without the lock, since a search can take long and the reader must be able to queue
        // a ping during it.
        if (!session.handle(line)) break;
    }
    bool ended = false;
    {
        std::lock_guard lock(inbox->mutex);
        // Set under the lock, so the reader either finished with the stop flag before this or sees
        // the inbox closed and leaves.
        inbox->closed = true;
        ended = inbox->ended;
    }
    // After "quit" the reader may wait for input that never comes: it is
    // left to end with the process, touching nothing of this call.
    if (ended) {
        // The reader set `ended` as its last act, so the join does not wait on input.
        reader.join();
    } else {
        reader.detach();
    }
}

}  // namespace velk::engine::cli
