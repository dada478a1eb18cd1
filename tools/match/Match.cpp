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

std::string number(const char* format, double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}

std::string eloText(double elo) {
    if (std::isinf(elo)) return elo > 0 ? "+inf" : "-inf";
    return number("%+.1f", elo);
}

std::string signedText(int v) { return (v > 0 ? "+" : "") + std::to_string(v); }

}  // namespace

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

double GameLimits::moveTimeout() const {
    if (timeout > 0) return timeout;
    return seconds > 0 ? 2 * seconds + kMarginSeconds : 60;
}

double clockFor(const Position& p, double secondsAMove) {
    const int movesToCome = std::max(1, (engine::countEmpties(p) + 1) / 2);
    return secondsAMove * movesToCome;
}

std::string ggfText(const std::vector<int>& moves, double clockSeconds) {
    std::string t = "(;GM[Othello]PC[match]PB[black]PW[white]RE[?]";
    if (clockSeconds > 0) {
        // Minutes and seconds, the clock form every GGF reader knows.
        const double hundredths = std::round(clockSeconds * 100);
        const long minutes = static_cast<long>(hundredths / 6000);
        t += "TI[" + std::to_string(minutes) + ":" + number("%05.2f", (hundredths - minutes * 6000.0) / 100) + "]";
    }
    t += "TY[8]BO[8 ---------------------------O*------*O--------------------------- *]";
    Position p = Position::start();
    for (int m : moves) {
        t += p.toMove == Side::Black ? "B[" : "W[";
        t += engine::squareName(m) + "]";
        engine::play(p, m);
    }
    return t + ";)";
}

GameRecord playGame(NBoardPlayer& black, NBoardPlayer& white, const Opening& opening, const GameLimits& limits) {
    GameRecord r;
    Position p = Position::start();
    for (int m : opening.moves) {
        engine::play(p, m);
        r.moves.push_back(m);
    }
    std::string setup;
    if (limits.depth > 0)
        setup = "set depth " + std::to_string(limits.depth) + "\n";
    else if (limits.seconds > 0)
        setup = "set depth 60\n";
    const double startSeconds = std::max(limits.startSeconds, limits.moveTimeout());
    for (Side side : {Side::Black, Side::White}) {
        NBoardPlayer& player = side == Side::Black ? black : white;
        if (auto fault = player.ready(setup, startSeconds)) {
            r.forfeit = side;
            r.reason = "before the game: " + *fault;
            return r;
        }
    }
    while (!engine::gameOver(p)) {
        if (engine::legalMoves(p) == 0) {
            engine::play(p, engine::kPass);
            r.moves.push_back(engine::kPass);
            continue;
        }
        const Side side = p.toMove;
        const int s = side == Side::Black ? 0 : 1;
        NBoardPlayer& mover = side == Side::Black ? black : white;
        const std::string at = "at move " + std::to_string(r.moves.size() + 1) + ": ";
        const Answer a =
            mover.play(ggfText(r.moves, limits.seconds > 0 ? clockFor(p, limits.seconds) : 0), limits.moveTimeout());
        if (!a.fault.empty()) {
            r.forfeit = side;
            r.reason = at + a.fault;
            return r;
        }
        r.seconds[s] += a.seconds;
        ++r.answers[s];
        if (a.move == engine::kPass || !engine::play(p, a.move)) {
            mover.restart();
            r.forfeit = side;
            r.reason = at + "it played " + engine::squareName(a.move) + ", which is not legal there";
            return r;
        }
        r.moves.push_back(a.move);
    }
    r.blackScore = p.toMove == Side::Black ? engine::finalScore(p) : -engine::finalScore(p);
    return r;
}

MatchTotals runMatch(const MatchSettings& settings, const std::function<void(const GameReport&)>& onGame) {
    const int total = static_cast<int>(settings.openings.size()) * 2;
    const int jobs = std::clamp(settings.jobs, 1, std::max(total, 1));
    std::atomic<int> next{0};
    std::mutex mutex;
    MatchTotals totals;
    auto work = [&] {
        NBoardPlayer first(settings.first);
        NBoardPlayer second(settings.second);
        for (int i = next++; i < total; i = next++) {
            GameReport g;
            g.number = i + 1;
            g.total = total;
            g.opening = i / 2 + 1;
            g.firstIsBlack = i % 2 == 0;
            const Opening& opening = settings.openings[static_cast<std::size_t>(i / 2)];
            const GameRecord r = g.firstIsBlack ? playGame(first, second, opening, settings.limits)
                                                : playGame(second, first, opening, settings.limits);
            const int firstSide = g.firstIsBlack ? 0 : 1;
            g.firstDiscs = g.firstIsBlack ? r.blackScore : -r.blackScore;
            if (r.forfeit) {
                g.forfeitBy = (*r.forfeit == Side::Black) == g.firstIsBlack ? 1 : 2;
                g.reason = r.reason;
                g.points2 = g.forfeitBy == 1 ? 0 : 2;
            } else {
                g.points2 = g.firstDiscs > 0 ? 2 : g.firstDiscs == 0 ? 1 : 0;
            }
            std::lock_guard lock(mutex);
            (g.points2 == 2 ? totals.wins : g.points2 == 1 ? totals.draws : totals.losses) += 1;
            if (g.forfeitBy) ++totals.forfeits[g.forfeitBy - 1];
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
    for (auto& w : workers) w.join();
    return totals;
}

std::string gameLine(const GameReport& g) {
    std::string t = "game " + std::to_string(g.number) + "/" + std::to_string(g.total) + ", opening " +
                    std::to_string(g.opening) + ", first as " + (g.firstIsBlack ? "black" : "white") + ": ";
    t += g.points2 == 2 ? "win" : g.points2 == 1 ? "draw" : "loss";
    if (g.forfeitBy) return t + ", " + (g.forfeitBy == 1 ? "first" : "second") + " forfeits " + g.reason;
    const int firstDiscs = (64 + g.firstDiscs) / 2;
    return t + " " + signedText(g.firstDiscs) + " (" + std::to_string(firstDiscs) + "-" +
           std::to_string(64 - firstDiscs) + ")";
}

std::string summaryText(const MatchTotals& t) {
    const int games = t.wins + t.draws + t.losses;
    std::string s = std::to_string(games) + " games: first won " + std::to_string(t.wins) + ", drew " +
                    std::to_string(t.draws) + ", lost " + std::to_string(t.losses);
    const auto elo = estimateElo(t.wins, t.draws, t.losses);
    if (elo) {
        s += ", score " + number("%.1f", 100 * elo->score) + "%\n";
        s += "Elo difference (first - second): " + eloText(elo->elo) + ", 95% interval [" + eloText(elo->low) + ", " +
             eloText(elo->high) + "]\n";
    } else {
        s += "\n";
    }
    s += "forfeits: first " + std::to_string(t.forfeits[0]) + ", second " + std::to_string(t.forfeits[1]) + "\n";
    s += "thinking a move: first " + number("%.3f", t.answers[0] ? t.seconds[0] / t.answers[0] : 0) + " s, second " +
         number("%.3f", t.answers[1] ? t.seconds[1] / t.answers[1] : 0) + " s\n";
    s += "engines: first " + shown(t.names[0]) + ", second " + shown(t.names[1]) + "\n";
    return s;
}

}  // namespace velk::match
