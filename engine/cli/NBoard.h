#pragma once
// The NBoard engine protocol, version 2: the text commands an Othello GUI
// sends to an engine on its standard input, and the engine's answers.

#include <atomic>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/cli/Book.h"
#include "engine/cli/Ggf.h"

namespace velk::engine::cli {

inline constexpr const char* kEngineName = "Velk";

class NBoardSession {
public:
    NBoardSession(Engine& engine, std::ostream& out);

    // Handles one command line and writes its answers; false after "quit".
    // Lines it does not know are ignored, as the protocol asks.
    bool handle(std::string_view line);

    // With a book, positions on its lines are answered from it (the move
    // of its first line for "go", "book" lines for "hint").
    void setBook(const OpeningLines* book) { book_ = book; }

    // Seconds on any steady scale, for the game clock's limit; empty: the
    // steady clock.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Searches stop as soon as this is set (by whoever reads the input).
    std::atomic<bool>& stopFlag() { return stop_; }

    bool hasGame() const { return game_.has_value(); }
    const Position& position() const { return game_->position; }
    int depth() const { return depth_; }
    int contempt() const { return contempt_; }

private:
    void setGame(std::string_view ggf);
    void addMove(std::string_view text);
    void go();
    void hint(int count);
    void analyze();
    // onTheClock: limited by the time the game's clock leaves the side to move.
    SearchResult search(const Position& p, int bestMoves, bool onTheClock);
    std::vector<BookMove> bookMoves(const Position& p) const;
    // A book move for the side to move scored by a short search after it:
    // the score and its depth in the protocol's form.
    std::pair<int, std::string> bookScore(const Position& p, int move, int depth);
    Limits limits(const Position& p, bool onTheClock) const;
    void status(const std::string& text);

    Engine& engine_;
    std::ostream& out_;
    std::atomic<bool> stop_{false};
    std::function<double()> clock_;
    std::optional<GgfGame> game_;
    const OpeningLines* book_ = nullptr;
    int depth_ = 12;
    int contempt_ = 0;  // accepted; the search has no use for it
};

// Reads commands from `in` until its end or "quit", answering on `out`.
// A "ping" that arrives while the engine thinks stops the search at once
// (the GUI sends one before it changes the position), and is then answered.
// After "quit" the thread that reads `in` may still wait on it: `in` must
// outlive the call (std::cin does).
void runNBoard(std::istream& in, std::ostream& out, Engine& engine, const OpeningLines* book = nullptr);

// The protocol's forms: an evaluation in discs ("-1.00"), a line of moves
// written one after the other ("D6C5PA"), and how deep a search went:
// "100%" when exact, "14@87%" for 14 plies of a search whose cuts are
// right 87% of the time, "14" for 14 plies searched in full.
std::string evalText(int discs);
std::string lineText(const std::vector<int>& moves);
std::string depthText(bool exact, int depth, int percent);

}  // namespace velk::engine::cli
