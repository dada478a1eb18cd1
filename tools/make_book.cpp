// Builds the opening book that comes with Velk (data/velk.BIB) from a
// tournament archive: the lines that the players who did not lose chose
// often, every move checked by the engine, most chosen lines first (the
// book plays the first line that passes through the position).
//
//   make_book [--archive DIR] [--out FILE] [--min-games K] [--max-moves N]
//             [--depth D] [--margin DISCS] [--threads T] [--from-year Y]
//   make_book --openings FILE [--archive DIR] [--count N] [--length L]
//
// The second form writes the fixed openings of the strength ladder: the
// most played line of L moves under each of the N most played shorter starts.
// The same archive and options give the same file.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/FileReplace.h"
#include "core/Game.h"
#include "core/Notation.h"
#include "database/GameRecord.h"
#include "database/GamesFile.h"
#include "engine/Engine.h"
#include "engine/Position.h"
#include "shell/Analysis.h"
#include "tools/ToolArguments.h"

using namespace velk;

namespace {

using velk::engine::Bitboard;
using velk::engine::Engine;
using velk::engine::Position;

struct Options {
    std::string archive = "../shared/data/archive";
    std::string out = "data/velk.BIB";
    std::string openings;  // when set: write the ladder's openings instead
    int minGames = 12;
    int maxMoves = 30;
    int depth = 10;
    int margin = 4;
    int threads = 4;
    int fromYear = 1977;
    int count = 60;
    int length = 8;
};

// A game's moves in the stored orientation, as the book's lookup builds
// its key: the first move turned into F5, F5 F6 E6 D6 mirrored into
// F5 F6 E6 F4, and F5 D6 C4 D3 C3 reordered into F5 D6 C3 D3 C4.
std::vector<int> Normalised(const GameRecord& g) {
    std::vector<int> m;
    for (int i = 0; i < NbCoups(g); ++i) m.push_back(g.Coup(i));
    if (m.empty()) return m;
    const int s = m[0] == 65 ? 1 : m[0] == 34 ? 2 : m[0] == 43 ? 3 : 0;
    for (int& x : m) x = CaseSym(x, s);
    auto starts = [&m](std::initializer_list<int> prefix) {
        return m.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), m.begin());
    };
    if (starts({56, 66, 65, 64}))
        for (std::size_t i = 3; i < m.size(); ++i) m[i] = CaseSym(m[i], 1);
    if (starts({56, 64, 43, 34, 33})) std::swap(m[2], m[4]);
    return m;
}

// The moves up to the first pass or illegal move: a book line has no pass.
std::vector<int> WithoutPasses(const std::vector<int>& moves) {
    Position p = Position::start();
    std::vector<int> out;
    for (int s : moves) {
        if (!EstCase(s) || !velk::engine::play(p, EngineSquare(s))) break;
        out.push_back(s);
    }
    return out;
}

struct Game {
    std::vector<int> moves;  // core squares, first F5
    int blackDiscs = 32;     // at the end
};

std::vector<Game> ReadArchive(const std::string& folder, int fromYear) {
    std::vector<Game> games;
    for (int year = std::max(fromYear, 1970); year <= 2100; ++year) {
        GamesFileReader reader;
        if (!reader.Open(folder + "/ZNL_" + std::to_string(year) + ".ZNB")) continue;
        GameRecord r;
        while (reader.Next(r)) {
            Game g{WithoutPasses(Normalised(r)), r.ScoreReel};
            if (!g.moves.empty() && g.moves[0] == 56) games.push_back(std::move(g));
        }
    }
    return games;
}

// The tree of the games' starts. Node 0 is the position after F5.
struct Node {
    int move = 56;
    int parent = -1;
    int depth = 1;  // moves played, F5 included
    int games = 0;
    int notLost = 0;  // games the player of this move did not lose
    std::vector<int> children;
    bool kept = false;
    int score = 0;  // for the player of this move, by the engine
};

struct Tree {
    std::vector<Node> nodes{Node{}};

    int Child(int at, int move) {
        for (int c : nodes[static_cast<std::size_t>(at)].children)
            if (nodes[static_cast<std::size_t>(c)].move == move) return c;
        Node n;
        n.move = move;
        n.parent = at;
        n.depth = nodes[static_cast<std::size_t>(at)].depth + 1;
        nodes.push_back(n);
        const int id = static_cast<int>(nodes.size()) - 1;
        nodes[static_cast<std::size_t>(at)].children.push_back(id);
        return id;
    }
    Node& operator[](int i) { return nodes[static_cast<std::size_t>(i)]; }
};

Tree BuildTree(const std::vector<Game>& games, int maxMoves) {
    Tree t;
    for (const Game& g : games) {
        int at = 0;
        t[0].games++;
        const int limit = std::min<int>(static_cast<int>(g.moves.size()), maxMoves);
        for (int i = 1; i < limit; ++i) {
            at = t.Child(at, g.moves[static_cast<std::size_t>(i)]);
            Node& n = t[at];
            n.games++;
            // Move i (from 0) is black's when i is even.
            const int moverDiscs = i % 2 == 0 ? g.blackDiscs : 64 - g.blackDiscs;
            if (moverDiscs >= 32) n.notLost++;
        }
    }
    return t;
}

Position PositionOf(Tree& t, int node) {
    std::vector<int> path;
    for (int at = node; at >= 0; at = t[at].parent) path.push_back(t[at].move);
    Position p = Position::start();
    for (auto it = path.rbegin(); it != path.rend(); ++it) velk::engine::play(p, EngineSquare(*it));
    return p;
}

struct PositionHash {
    std::size_t operator()(const Position& p) const {
        return std::hash<Bitboard>{}(p.black * 0x9E3779B97F4A7C15ULL ^ p.white) ^ static_cast<std::size_t>(p.toMove);
    }
};

// The engine's score of each position for its side to move, searched to
// `depth`, on up to `threads` engines. Every search starts from a cleared
// table so that the answer depends only on the position.
std::unordered_map<Position, int, PositionHash> Scores(const std::vector<Position>& positions, int depth, int threads) {
    std::unordered_map<Position, int, PositionHash> scores;
    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < threads; ++w) {
        workers.emplace_back([&] {
            Engine engine(8, velk::engine::fastestInstructionSet(), 1);
            while (true) {
                const std::size_t i = next++;
                if (i >= positions.size()) return;
                engine.clear();
                velk::engine::SearchRequest request;
                request.position = positions[i];
                request.limits.maxDepth = depth;
                request.limits.exactFromEmpties = depth;  // never an opening's
                request.limits.level = velk::engine::Level::Expert;
                const int score = engine.search(request).score;
                std::lock_guard lock(mutex);
                scores[positions[i]] = score;
            }
        });
    }
    for (auto& w : workers) w.join();
    return scores;
}

void Distinct(std::vector<Position>& positions) {
    std::sort(positions.begin(), positions.end(), [](const Position& a, const Position& b) {
        return std::tie(a.black, a.white, a.toMove) < std::tie(b.black, b.white, b.toMove);
    });
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

// Keeps the nodes that enough players chose, then cuts, level by level,
// every kept move that the engine finds more than `margin` discs below the
// best move of its position, with everything after it.
void ChooseLines(Tree& t, const Options& o) {
    t[0].kept = true;
    for (std::size_t i = 1; i < t.nodes.size(); ++i) {
        Node& n = t.nodes[i];
        n.kept = t[n.parent].kept && n.notLost >= o.minGames;  // parents come first
    }
    int cut = 0;
    for (int level = 1; level < o.maxMoves; ++level) {
        std::vector<int> parents;
        for (std::size_t i = 0; i < t.nodes.size(); ++i) {
            const Node& n = t.nodes[i];
            if (n.kept && n.depth == level &&
                std::any_of(n.children.begin(), n.children.end(), [&](int c) { return t[c].kept; }))
                parents.push_back(static_cast<int>(i));
        }
        if (parents.empty()) break;
        std::vector<Position> wanted;
        std::unordered_map<int, Position> where;
        for (int p : parents) {
            where[p] = PositionOf(t, p);
            wanted.push_back(where[p]);
            for (int c : t[p].children)
                if (t[c].kept) where[c] = PositionOf(t, c);
        }
        Distinct(wanted);
        const auto start = std::chrono::steady_clock::now();
        // The position's best at `depth` against each kept move at depth - 1:
        // the same search, one ply apart.
        const auto best = Scores(wanted, o.depth, o.threads);
        auto childScores = best;
        if (o.depth > 1) {
            std::vector<Position> children;
            for (int p : parents)
                for (int c : t[p].children)
                    if (t[c].kept) children.push_back(where[c]);
            Distinct(children);
            childScores = Scores(children, o.depth - 1, o.threads);
        }
        int cutHere = 0;
        for (int p : parents) {
            const int bestScore = best.at(where[p]);
            for (int c : t[p].children) {
                if (!t[c].kept) continue;
                t[c].score = -childScores.at(where[c]);
                if (bestScore - t[c].score > o.margin) {
                    t[c].kept = false;
                    ++cutHere;
                }
            }
        }
        // Whatever hangs below a cut move goes with it.
        for (std::size_t i = 1; i < t.nodes.size(); ++i)
            if (t.nodes[i].kept && !t[t.nodes[i].parent].kept) t.nodes[i].kept = false;
        cut += cutHere;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "make_book: move %d: %zu positions checked, %d moves cut (%.1f s)\n", level + 1,
                     wanted.size(), cutHere, seconds);
    }
    std::fprintf(stderr, "make_book: %d moves cut in all\n", cut);
}

// Every kept path from F5 to a leaf, the most chosen moves first.
void Lines(Tree& t, int at, std::string& prefix, std::vector<std::string>& out) {
    std::vector<int> kids;
    for (int c : t[at].children)
        if (t[c].kept) kids.push_back(c);
    std::sort(kids.begin(), kids.end(), [&t](int a, int b) {
        if (t[a].notLost != t[b].notLost) return t[a].notLost > t[b].notLost;
        if (t[a].score != t[b].score) return t[a].score > t[b].score;
        return t[a].move < t[b].move;
    });
    if (kids.empty() && !prefix.empty()) out.push_back(prefix);
    for (int c : kids) {
        prefix += TexteCase(t[c].move);
        Lines(t, c, prefix, out);
        prefix.resize(prefix.size() - 2);
    }
}

bool WriteFile(const std::string& path, const std::string& header, const std::vector<std::string>& lines) {
    std::string bytes = header;
    for (const auto& l : lines) bytes += l + "\r\n";
    if (!RemplaceFichier(path, bytes)) {
        std::fprintf(stderr, "make_book: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("make_book: %s: %zu lines, %zu bytes\n", path.c_str(), lines.size(), bytes.size());
    return true;
}

// The ladder's openings: under each of the `count` most played starts of
// length - 2 moves, its most played line of `length` moves.
int WriteOpenings(const std::vector<Game>& games, const Options& o) {
    std::map<std::vector<int>, int> shortStarts;
    std::map<std::vector<int>, int> longStarts;
    for (const Game& g : games) {
        if (static_cast<int>(g.moves.size()) < o.length + 1) continue;
        const std::vector<int> full(g.moves.begin(), g.moves.begin() + o.length);
        shortStarts[std::vector<int>(full.begin(), full.end() - 2)]++;
        longStarts[full]++;
    }
    std::vector<std::pair<int, std::vector<int>>> byCount;
    for (const auto& [start, n] : shortStarts) byCount.push_back({-n, start});
    std::sort(byCount.begin(), byCount.end());
    std::vector<std::string> lines;
    std::set<std::pair<Bitboard, Bitboard>> reached;
    for (const auto& [negated, start] : byCount) {
        if (static_cast<int>(lines.size()) >= o.count) break;
        const std::vector<int>* chosen = nullptr;
        int most = 0;
        for (auto it = longStarts.lower_bound(start); it != longStarts.end(); ++it) {
            if (!std::equal(start.begin(), start.end(), it->first.begin())) break;
            if (it->second > most) {
                most = it->second;
                chosen = &it->first;
            }
        }
        if (!chosen) continue;
        // Two starts that reach one position by other orders are one opening.
        Position p = Position::start();
        for (int s : *chosen) velk::engine::play(p, EngineSquare(s));
        if (!reached.insert({p.black, p.white}).second) continue;
        std::string line;
        for (int s : *chosen) line += TexteCase(s);
        lines.push_back(line);
    }
    const std::string header =
        "; Openings of the strength ladder, one a line: under each of the most played starts of the archive,\r\n"
        "; its most played continuation. Written by tools/make_book --openings.\r\n";
    return WriteFile(o.openings, header, lines) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = v != nullptr;
        if (a == "--archive" && v)
            o.archive = v;
        else if (a == "--out" && v)
            o.out = v;
        else if (a == "--openings" && v)
            o.openings = v;
        else if (a == "--min-games" && v)
            ok = velk::tools::integerArgument(v, 1, 1000000, o.minGames);
        else if (a == "--max-moves" && v)
            ok = velk::tools::integerArgument(v, 2, 40, o.maxMoves);
        else if (a == "--depth" && v)
            ok = velk::tools::integerArgument(v, 1, 30, o.depth);
        else if (a == "--margin" && v)
            ok = velk::tools::integerArgument(v, 0, 64, o.margin);
        else if (a == "--threads" && v)
            ok = velk::tools::integerArgument(v, 1, 4, o.threads);
        else if (a == "--from-year" && v)
            ok = velk::tools::integerArgument(v, 1970, 2100, o.fromYear);
        else if (a == "--count" && v)
            ok = velk::tools::integerArgument(v, 1, 1000, o.count);
        else if (a == "--length" && v)
            ok = velk::tools::integerArgument(v, 3, 40, o.length);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "make_book: bad argument %s (see the head of tools/make_book.cpp)\n", a.c_str());
            return 2;
        }
        ++i;
    }

    const std::vector<Game> games = ReadArchive(o.archive, o.fromYear);
    std::fprintf(stderr, "make_book: %zu games read from %s\n", games.size(), o.archive.c_str());
    if (games.empty()) {
        std::fprintf(stderr, "make_book: no games in %s\n", o.archive.c_str());
        return 1;
    }
    if (!o.openings.empty()) return WriteOpenings(games, o);

    Tree tree = BuildTree(games, o.maxMoves);
    ChooseLines(tree, o);
    std::vector<std::string> lines;
    std::string prefix;
    Lines(tree, 0, prefix, lines);
    const std::string header =
        "; Velk's opening book. Each line is a game from its second move on (the first move, F5, is not\r\n"
        "; written), in the orientation of the archive. Lines of tournament games chosen at least " +
        std::to_string(o.minGames) + " times\r\n; by players who did not lose them, up to move " +
        std::to_string(o.maxMoves) + "; every move checked by the engine (depth " + std::to_string(o.depth) +
        ", at most " + std::to_string(o.margin) +
        " discs below its best).\r\n; The first line that passes through a position gives the move: the most chosen "
        "come first.\r\n; Written by tools/make_book from " +
        std::to_string(games.size()) + " games.\r\n";
    return WriteFile(o.out, header, lines) ? 0 : 1;
}
