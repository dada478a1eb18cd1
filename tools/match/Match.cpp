/*
 * Plays a match between two engines and turns its results into text. Each opening is played twice
 * with colours exchanged; worker threads draw game numbers from a shared counter, and each keeps
 * its own pair of players. For every move playGame sends the whole game so far as GGF text and
 * checks the answer on its own board, while GameClock keeps the times in step with the move list.
 * Results are added to the shared totals under one mutex.
 */
#include "tools/match/Match.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <istream>
#include <mutex>
#include <thread>

#include "tools/match/Elo.h"

namespace velk::match {

using engine::Position;
using engine::Side;

namespace {

// Seconds a reply may lag behind the time a move (starting, pipes, a busy
// machine) before the engine is held to have run over.
constexpr double kMarginSeconds = 0.5;

// The format must take exactly one double; text beyond 63 characters would be cut.
std::string number(const char* format, double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

// Infinite values are normal here: a side that won all its games has a score of 1, and an interval
// end can reach 0 or 1 too.
std::string eloText(double elo) {
    if (std::isinf(elo)) return elo > 0 ? "+inf" : "-inf";
    return number("%+.1f", elo);
}

std::string signedText(int v) { return (v > 0 ? "+" : "") + std::to_string(v); }

}  // namespace

// Strips the blanks from each line and replays it in pairs of characters from the start position.
// Skipped lines are counted too, so the number in the error is the line's place in the file.
// Openings are appended, so after a false return those before the bad line are still in the
// vector.
bool readOpenings(std::istream& in, std::vector<Opening>& openings, std::string& error) {
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        std::string text;
        for (char c : line)
            if (!std::isspace(static_cast<unsigned char>(c))) text += c;
        if (text.empty() || text[0] == ';') continue;
        Opening o{text, {}};
        Position p = Position::start();
        bool legal = text.size() % 2 == 0;
        for (std::size_t i = 0; legal && i + 1 < text.size(); i += 2) {
            // A written pass is refused here, so an opening holds only moves onto squares.
            const auto m = engine::parseMove(std::string_view(text).substr(i, 2));
            legal = m && *m != engine::kPass && engine::play(p, *m);
            if (legal) o.moves.push_back(*m);
        }
        if (!legal || engine::gameOver(p) || engine::legalMoves(p) == 0) {
            error = "line " + std::to_string(lineNumber) + ": " + shown(line) +
                    " is not an opening (legal moves from the start, leaving a move to play)";
            return false;
        }
        openings.push_back(std::move(o));
    }
    if (openings.empty()) {
        error = "no opening in the file";
        return false;
    }
    return true;
}

// The first limit that is set decides: a fixed timeout, then the game clock, then the time a move,
// else 60 seconds. With 1 s a move and odds of 2 the result is 2 * 1 * 2 + 0.5 = 4.5 s. The odds
// play no part when there is a game clock.
double GameLimits::moveTimeout(double clockLeft, double odds) const {
    if (timeout > 0) return timeout;
    if (clockSeconds > 0) return std::max(clockLeft, 0.0) + kMarginSeconds;
    return seconds > 0 ? 2 * seconds * odds + kMarginSeconds : 60;
}

// The side to move gets the larger half of the empties: 59 empties at 2 s a move give 30 moves and
// 60 s. At least one move is counted, so the clock does not fall to zero on a full board.
double clockFor(const Position& p, double secondsAMove) {
    const int movesToCome = std::max(1, (engine::countEmpties(p) + 1) / 2);
    return secondsAMove * movesToCome;
}

namespace {

// Minutes and seconds, the clock form every GGF reader knows; hundredths
// unless the milliseconds need three places.
std::string clockText(long milliseconds) {
    // 65000 gives 1:05.00 and 65005 gives 1:05.005. Two places are used only when they are exact,
    // so 59999 is written 0:59.999 and does not round up to 60 seconds.
    const long minutes = milliseconds / 60000;
    const double rest = static_cast<double>(milliseconds - minutes * 60000) / 1000;
    return std::to_string(minutes) + ":" + number(milliseconds % 10 == 0 ? "%05.2f" : "%06.3f", rest);
}

long milliseconds(double seconds) { return std::lround(seconds * 1000); }

}  // namespace

// Replays the moves to learn which colour made each one, so they must be legal from the start
// position and include the passes.
std::string ggfText(const std::vector<int>& moves, double clockSeconds, const std::vector<double>& moveSeconds) {
    std::string t = "(;GM[Othello]PC[match]PB[black]PW[white]RE[?]";
    if (clockSeconds > 0) t += "TI[" + clockText(milliseconds(clockSeconds)) + "]";
    t += "TY[8]BO[8 ---------------------------O*------*O--------------------------- *]";
    Position p = Position::start();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        t += p.toMove == Side::Black ? "B[" : "W[";
        t += engine::squareName(moves[i]);
        // The list of times may be shorter than the moves or empty; a move without a time, or with
        // a time of zero, is written without one.
        if (i < moveSeconds.size() && moveSeconds[i] > 0) t += "//" + number("%.3f", moveSeconds[i]);
        t += "]";
        engine::play(p, moves[i]);
    }
    return t + ";)";
}

// Shares out the time by the moves each side has to come. At 2 s a move after a one-move opening,
// 59 empties remain: White, to move, gets 60 s and Black 58 s. The text has one clock for both, 60
// s, so Black's opening move is written as having taken 2 s.
GameClock::GameClock(const std::vector<int>& opening, double secondsAMove) : writtenMilliseconds_(opening.size(), 0) {
    Position end = Position::start();
    for (int m : opening) engine::play(end, m);
    const int empties = engine::countEmpties(end);
    const int mover = index(end.toMove);
    start_[mover] = secondsAMove * ((empties + 1) / 2);
    start_[1 - mover] = secondsAMove * (empties / 2);
    clockMilliseconds_ = milliseconds(start_[mover]);
    // Odd empties: the side that played the opening's last move has a move
    // fewer to come; its smaller clock is written as time spent on that move.
    const long difference = clockMilliseconds_ - milliseconds(start_[1 - mover]);
    // From the start position the empties are even and the difference is zero; the test for an
    // empty list also guards back().
    if (difference > 0 && !writtenMilliseconds_.empty()) {
        writtenMilliseconds_.back() = difference;
        usedWritten_[1 - mover] = difference;
    }
}

// Must be called once for each move or pass after the opening, in order, as the written times are
// matched to the moves by position.
void GameClock::record(Side side, double seconds) {
    const int s = index(side);
    used_[s] += seconds;
    // Each move gets what brings its side's written total to its rounded
    // total, so that the milliseconds lost to rounding do not add up.
    const long opening = clockMilliseconds_ - milliseconds(start_[s]);
    // Two moves of 0.0004 s are written as 0 and 1 ms: the total of 0.8 ms rounds to 1, though
    // each alone rounds to 0.
    const long written = std::max(0L, opening + milliseconds(used_[s]) - usedWritten_[s]);
    usedWritten_[s] += written;
    writtenMilliseconds_.push_back(written);
}

// The moves must begin with the opening given to the constructor, since the first written times
// belong to it.
std::string GameClock::ggf(const std::vector<int>& moves) const {
    std::vector<double> seconds;
    for (long ms : writtenMilliseconds_) seconds.push_back(static_cast<double>(ms) / 1000);
    return ggfText(moves, static_cast<double>(clockMilliseconds_) / 1000, seconds);
}

// Plays one game from the end of the opening until it is over or a side forfeits. The opening's
// moves are replayed unchecked, so they must have passed the checks of readOpenings. blackScore is
// set only when the game is played out.
GameRecord playGame(NBoardPlayer& black, NBoardPlayer& white, const Opening& opening, const GameLimits& limits) {
    GameRecord r;
    Position p = Position::start();
    for (int m : opening.moves) {
        engine::play(p, m);
        r.moves.push_back(m);
    }
    // Without a depth but with a time limit, the depth is set to the 60 empties of the start
    // position, so that it does not cut a search short before the end of the game. With neither
    // limit nothing is set.
    std::string setup;
    if (limits.depth > 0)
        setup = "set depth " + std::to_string(limits.depth) + "\n";
    else if (limits.seconds > 0 || limits.clockSeconds > 0)
        setup = "set depth 60\n";
    // Getting ready is allowed at least as long as a move at the larger odds.
    const double startSeconds =
        std::max(limits.startSeconds, limits.moveTimeout(0, std::max(limits.timeOdds[0], limits.timeOdds[1])));
    // Black is asked first, so if neither engine can get ready the forfeit is Black's.
    for (Side side : {Side::Black, Side::White}) {
        NBoardPlayer& player = side == Side::Black ? black : white;
        if (auto fault = player.ready(setup, startSeconds)) {
            r.forfeit = side;
            r.reason = "before the game: " + *fault;
            return r;
        }
    }
    const bool onClock = limits.clockSeconds > 0;
    // Without a game clock this one still runs, on zero seconds, but its text is not sent and its
    // time left does not affect the timeout.
    GameClock clock(opening.moves, onClock ? limits.clockSeconds : 0);
    while (!engine::gameOver(p)) {
        if (engine::legalMoves(p) == 0) {
            // The engine is not asked when it has to pass. The pass is recorded with no time to
            // keep times and moves aligned, and before it is played, because playing changes the
            // side to move.
            clock.record(p.toMove, 0);
            engine::play(p, engine::kPass);
            r.moves.push_back(engine::kPass);
            continue;
        }
        const Side side = p.toMove;
        const int s = side == Side::Black ? 0 : 1;
        NBoardPlayer& mover = side == Side::Black ? black : white;
        // The number counts the opening's moves and the passes: after a four-move opening the
        // first answer is move 5.
        const std::string at = "at move " + std::to_string(r.moves.size() + 1) + ": ";
        const double odds = limits.timeOdds[static_cast<std::size_t>(s)];
        // With a time a move, the clock is worked out afresh from the present position at each
        // turn, so time saved or overspent earlier does not carry over.
        const std::string game = onClock
                                     ? clock.ggf(r.moves)
                                     : ggfText(r.moves, limits.seconds > 0 ? clockFor(p, limits.seconds * odds) : 0);
        const Answer a = mover.play(game, limits.moveTimeout(clock.left(side), odds));
        // Failed answers are left out, so the average thinking time covers only moves that
        // arrived.
        if (a.fault.empty()) {
            r.seconds[s] += a.seconds;
            ++r.answers[s];
        }
        // Past its clock, whatever it answered or failed to.
        if (onClock && a.seconds > clock.left(side) + kClockMarginSeconds) {
            r.forfeit = side;
            r.onTime = true;
            r.reason = at + number("%.3f", clock.start(side) - clock.left(side) + a.seconds) + " s used of its " +
                       number("%.3f", clock.start(side)) + " s clock" + (a.fault.empty() ? "" : " (" + a.fault + ")");
            return r;
        }
        if (!a.fault.empty()) {
            r.forfeit = side;
            r.reason = at + a.fault;
            return r;
        }
        // The side to move has a legal move here, so a pass is as illegal as a bad square. The
        // player goes on to the worker's next games, hence the restart before giving up this one.
        if (a.move == engine::kPass || !engine::play(p, a.move)) {
            mover.restart();
            r.forfeit = side;
            r.reason = at + "it played " + engine::squareName(a.move) + ", which is not legal there";
            return r;
        }
        r.moves.push_back(a.move);
        // Uses the side saved before the move, as p.toMove has changed by now.
        clock.record(side, a.seconds);
    }
    // finalScore counts from the side to move, so it is negated when that is White.
    r.blackScore = p.toMove == Side::Black ? engine::finalScore(p) : -engine::finalScore(p);
    return r;
}

// Runs the calling thread and up to jobs - 1 others over the games. The inner max keeps the bounds
// of the clamp in order when there are no openings.
MatchTotals runMatch(const MatchSettings& settings, const std::function<void(const GameReport&)>& onGame) {
    const int total = static_cast<int>(settings.openings.size()) * 2;
    const int jobs = std::clamp(settings.jobs, 1, std::max(total, 1));
    std::atomic<int> next{0};
    std::mutex mutex;
    MatchTotals totals;
    totals.onClock = settings.limits.clockSeconds > 0;
    auto work = [&] {
        NBoardPlayer first(settings.first);
        NBoardPlayer second(settings.second);
        // The atomic increment gives each game to one worker. Games end in any order, so onGame
        // may report game 3 before game 2.
        for (int i = next++; i < total; i = next++) {
            GameReport g;
            g.number = i + 1;
            g.total = total;
            // Index 5 is game 6: opening 3, with the first engine as White.
            g.opening = i / 2 + 1;
            g.firstIsBlack = i % 2 == 0;
            const Opening& opening = settings.openings[static_cast<std::size_t>(i / 2)];
            GameLimits limits = settings.limits;
            // The odds are listed by colour, Black first, so the first engine's odds change place
            // with its colour.
            limits.timeOdds = g.firstIsBlack ? std::array<double, 2>{settings.firstTimeOdds, 1}
                                             : std::array<double, 2>{1, settings.firstTimeOdds};
            const GameRecord r =
                g.firstIsBlack ? playGame(first, second, opening, limits) : playGame(second, first, opening, limits);
            const int firstSide = g.firstIsBlack ? 0 : 1;
            g.firstDiscs = g.firstIsBlack ? r.blackScore : -r.blackScore;
            if (r.forfeit) {
                // When White forfeits and the first engine is White, both sides of the comparison
                // are false, and the result is 1, the first engine.
                g.forfeitBy = (*r.forfeit == Side::Black) == g.firstIsBlack ? 1 : 2;
                g.onTime = r.onTime;
                g.reason = r.reason;
                // Points are doubled so that a draw is the whole number 1.
                g.points2 = g.forfeitBy == 1 ? 0 : 2;
            } else {
                g.points2 = g.firstDiscs > 0 ? 2 : g.firstDiscs == 0 ? 1 : 0;
            }
            // Held through onGame as well, so reports come one at a time, though from different
            // threads; a slow callback holds up the other workers' results.
            std::lock_guard lock(mutex);
            (g.points2 == 2 ? totals.wins : g.points2 == 1 ? totals.draws : totals.losses) += 1;
            // A forfeit or loss on time is counted here besides being a win or loss above.
            if (g.forfeitBy) ++(g.onTime ? totals.timeLosses : totals.forfeits)[g.forfeitBy - 1];
            // The record is kept by colour and the totals by engine, so the index is translated.
            for (int k = 0; k < 2; ++k) {
                const int side = k == 0 ? firstSide : 1 - firstSide;
                totals.seconds[k] += r.seconds[side];
                totals.answers[k] += r.answers[side];
            }
            if (totals.names[0].empty()) totals.names[0] = first.name();
            if (totals.names[1].empty()) totals.names[1] = second.name();
            if (onGame) onGame(g);
        }
        first.quit();
        second.quit();
    };
    std::vector<std::thread> workers;
    for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
    work();
    // The workers use this function's local variables by reference, so they must all end before it
    // returns.
    for (auto& w : workers) w.join();
    return totals;
}

std::string gameLine(const GameReport& g) {
    std::string t = "game " + std::to_string(g.number) + "/" + std::to_string(g.total) + ", opening " +
                    std::to_string(g.opening) + ", first as " + (g.firstIsBlack ? "black" : "white") + ": ";
    t += g.points2 == 2 ? "win" : g.points2 == 1 ? "draw" : "loss";
    if (g.forfeitBy)
        return t + ", " + (g.forfeitBy == 1 ? "first" : "second") + (g.onTime ? " loses on time " : " forfeits ") +
               g.reason;
    // Takes the two counts to add up to 64: a difference of +10 gives 37-27.
    const int firstDiscs = (64 + g.firstDiscs) / 2;
    return t + " " + signedText(g.firstDiscs) + " (" + std::to_string(firstDiscs) + "-" +
           std::to_string(64 - firstDiscs) + ")";
}

std::string summaryText(const MatchTotals& t) {
    const int games = t.wins + t.draws + t.losses;
    std::string s = std::to_string(games) + " games: first won " + std::to_string(t.wins) + ", drew " +
                    std::to_string(t.draws) + ", lost " + std::to_string(t.losses);
    // There is no estimate without games; the first line then ends after the counts.
    const auto elo = estimateElo(t.wins, t.draws, t.losses);
    if (elo) {
        s += ", score " + number("%.1f", 100 * elo->score) + "%\n";
        s += "Elo difference (first - second): " + eloText(elo->elo) + ", 95% interval [" + eloText(elo->low) + ", " +
             eloText(elo->high) + "]\n";
    } else {
        s += "\n";
    }
    s += "forfeits: first " + std::to_string(t.forfeits[0]) + ", second " + std::to_string(t.forfeits[1]) + "\n";
    if (t.onClock)
        s += "lost on time: first " + std::to_string(t.timeLosses[0]) + ", second " + std::to_string(t.timeLosses[1]) +
             "\n";
    // An engine with no counted answer shows 0.000, which also avoids dividing by zero.
    s += "thinking a move: first " + number("%.3f", t.answers[0] ? t.seconds[0] / t.answers[0] : 0) + " s, second " +
         number("%.3f", t.answers[1] ? t.seconds[1] / t.answers[1] : 0) + " s\n";
    s += "engines: first " + shown(t.names[0]) + ", second " + shown(t.names[1]) + "\n";
    return s;
}

}  // namespace velk::match
