#include "engine/Search.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Evaluation.h"
#include "engine/Rules.h"

namespace velk::engine {

namespace {

constexpr Bitboard kCorners = 0x8100000000000081ULL;
// Endgame entries live beside the midgame ones under keys of their own:
// their scores are exact discs, not evaluation units.
constexpr std::uint64_t kEndgameSalt = 0x5bd1e9955bd1e995ULL;

// Above kSortedMax empties the endgame solver uses the table; from
// kSmallMax down it plays the remaining squares with fixed code.
constexpr int kSortedMax = 8;
constexpr int kSmallMax = 4;
// Up to this many empties, moves are tried in parity and square-class order
// without counting the opponent's replies.
constexpr int kParityMax = 6;
// Stability is counted when the window asks for at least this many discs.
constexpr int kStabilityFrom = 8;
// From this many empties, the children's table entries are looked at before
// any child is searched (enhanced transposition cut-off).
constexpr int kEtcFrom = 12;
// The midgame searches store no position this close to the end: below it
// a look for their move would be a wasted memory access.
constexpr int kMidgameMovesFrom = 14;

// Square classes for ordering: corners first, the squares next to an
// empty corner last.
constexpr std::array<int, 64> kSquareValue = {
    20, -3, 11, 8,  8,  11, -3, 20,  //
    -3, -7, -4, 1,  1,  -4, -7, -3,  //
    11, -4, 2,  2,  2,  2,  -4, 11,  //
    8,  1,  2,  -3, -3, 2,  1,  8,   //
    8,  1,  2,  -3, -3, 2,  1,  8,   //
    11, -4, 2,  2,  2,  2,  -4, 11,  //
    -3, -7, -4, 1,  1,  -4, -7, -3,  //
    20, -3, 11, 8,  8,  11, -3, 20,
};

constexpr std::array<Bitboard, 4> kQuadrants = {0x000000000f0f0f0fULL, 0x00000000f0f0f0f0ULL,
                                                0x0f0f0f0f00000000ULL, 0xf0f0f0f000000000ULL};

// A bit for each quadrant holding an odd number of empty squares; kept up
// to date move by move near the end instead of counted again.
inline unsigned parityOf(Bitboard empties) {
    unsigned parity = 0;
    for (unsigned q = 0; q < 4; ++q)
        if (rules::popCount(empties & kQuadrants[q]) & 1) parity |= 1u << q;
    return parity;
}

constexpr std::array<Bitboard, 16> makeParityMasks() {
    std::array<Bitboard, 16> masks{};
    for (unsigned p = 0; p < 16; ++p)
        for (unsigned q = 0; q < 4; ++q)
            if (p & (1u << q)) masks[p] |= kQuadrants[q];
    return masks;
}
constexpr std::array<Bitboard, 16> kParityMasks = makeParityMasks();

// The empty squares lying in quadrants with an odd number of empties: a
// move there tends to keep the last move of the region (parity).
inline Bitboard oddRegions(Bitboard empties, unsigned parity) { return kParityMasks[parity] & empties; }
inline Bitboard oddRegions(Bitboard empties) { return oddRegions(empties, parityOf(empties)); }

inline unsigned quadrantBit(int square) { return 1u << (((square >> 2) & 1) | ((square >> 4) & 2)); }

// Square classes from best to worst, for the order without sorting.
constexpr Bitboard kCornerSquares = 0x8100000000000081ULL;
constexpr Bitboard kBadSquares = 0x42c300000000c342ULL;  // next to the corners
constexpr std::array<Bitboard, 3> kClassOrder = {kCornerSquares, ~(kCornerSquares | kBadSquares), kBadSquares};

// Lines (rows, columns, both diagonals) with no empty square, as masks of
// the squares lying on such a line, one mask per direction.
struct FullLines {
    Bitboard row, column, diagonal, antidiagonal;
};

constexpr std::array<Bitboard, 15> makeDiagonals(bool anti) {
    std::array<Bitboard, 15> d{};
    for (int sq = 0; sq < 64; ++sq) {
        const int r = sq / 8;
        const int c = sq % 8;
        d[static_cast<std::size_t>(anti ? r + c : r - c + 7)] |= Bitboard{1} << sq;
    }
    return d;
}
constexpr std::array<Bitboard, 15> kDiagonals = makeDiagonals(false);
constexpr std::array<Bitboard, 15> kAntidiagonals = makeDiagonals(true);

inline FullLines fullLines(Bitboard occupied) {
    FullLines f{};
    for (int r = 0; r < 8; ++r) {
        const Bitboard row = Bitboard{0xff} << (8 * r);
        if ((occupied & row) == row) f.row |= row;
    }
    Bitboard col = occupied;
    col &= col >> 32;
    col &= col >> 16;
    col &= col >> 8;
    f.column = (col & 0xff) * 0x0101010101010101ULL;
    for (std::size_t i = 0; i < 15; ++i) {
        if ((occupied & kDiagonals[i]) == kDiagonals[i]) f.diagonal |= kDiagonals[i];
        if ((occupied & kAntidiagonals[i]) == kAntidiagonals[i]) f.antidiagonal |= kAntidiagonals[i];
    }
    return f;
}

// Discs of `discs` that can never be flipped: in each of the four line
// directions the line is full, or the disc is on the board's edge across it,
// or a neighbour along it is itself stable.
inline Bitboard stableDiscs(Bitboard discs, Bitboard occupied) {
    constexpr Bitboard kEdgeColumns = 0x8181818181818181ULL;
    constexpr Bitboard kEdgeRows = 0xff000000000000ffULL;
    constexpr Bitboard kRing = kEdgeColumns | kEdgeRows;
    constexpr Bitboard kNotA = 0xfefefefefefefefeULL;
    constexpr Bitboard kNotH = 0x7f7f7f7f7f7f7f7fULL;
    const FullLines f = fullLines(occupied);
    Bitboard stable = discs & kCorners;
    for (;;) {
        const Bitboard h = f.row | kEdgeColumns | ((stable << 1) & kNotA) | ((stable >> 1) & kNotH);
        const Bitboard v = f.column | kEdgeRows | (stable << 8) | (stable >> 8);
        const Bitboard d = f.diagonal | kRing | ((stable << 9) & kNotA) | ((stable >> 9) & kNotH);
        const Bitboard a = f.antidiagonal | kRing | ((stable << 7) & kNotH) | ((stable >> 7) & kNotA);
        const Bitboard next = stable | (discs & h & v & d & a);
        if (next == stable) return stable;
        stable = next;
    }
}

struct MoveItem {
    int square;
    Bitboard flipped;
    int value;
};

// Highest value first; the lists are short, so insertion sort.
inline void sortMoves(MoveItem* items, int n) {
    for (int i = 1; i < n; ++i) {
        const MoveItem x = items[i];
        int j = i - 1;
        while (j >= 0 && items[j].value < x.value) {
            items[j + 1] = items[j];
            --j;
        }
        items[j + 1] = x;
    }
}

// Corners of the player and the edge squares beside them that the player
// holds with that corner: discs that stay.
inline int cornerStability(Bitboard p) {
    const Bitboard stable = (((0x0100000000000001ULL & p) << 1) | ((0x8000000000000080ULL & p) >> 1) |
                             ((0x0000000000000081ULL & p) << 8) | ((0x8100000000000000ULL & p) >> 8) | kCorners) &
                            p;
    return rules::popCount(stable);
}

// Moves of the player, a corner counting twice.
inline int weightedMobility(Bitboard player, Bitboard opponent) {
    const Bitboard m = rules::legalMoves(player, opponent);
    return rules::popCount(m) + rules::popCount(m & kCorners);
}

// For the last empty square every other square holds a disc, so along a
// ray the player's first disc closes the run and the discs flipped are the
// squares between. Tables by the first disc's bit scan, 64 meaning none.
struct BetweenCounts {
    std::array<std::array<std::uint8_t, 65>, 64> up{};    // by countr_zero
    std::array<std::array<std::uint8_t, 65>, 64> down{};  // by countl_zero
};

constexpr BetweenCounts makeBetweenCounts() {
    BetweenCounts t{};
    constexpr int dr[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    constexpr int dc[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    for (int sq = 0; sq < 64; ++sq)
        for (int d = 0; d < 8; ++d) {
            int r = sq / 8 + dr[d];
            int c = sq % 8 + dc[d];
            for (int between = 0; r >= 0 && r < 8 && c >= 0 && c < 8; ++between) {
                const int target = r * 8 + c;
                const auto n = static_cast<std::uint8_t>(between);
                if (target > sq) t.up[static_cast<std::size_t>(sq)][static_cast<std::size_t>(target)] = n;
                else t.down[static_cast<std::size_t>(sq)][static_cast<std::size_t>(63 - target)] = n;
                r += dr[d];
                c += dc[d];
            }
        }
    return t;
}

inline constexpr BetweenCounts kBetweenCounts = makeBetweenCounts();

// Discs the player flips on the last empty square (0: no move there).
inline int lastFlipCount(Bitboard player, int square) {
    const auto sq = static_cast<std::size_t>(square);
    const rules::Rays& r = rules::kRays[sq];
    const auto& up = kBetweenCounts.up[sq];
    const auto& down = kBetweenCounts.down[sq];
    int n = 0;
    for (std::size_t d = 0; d < 4; ++d) {
        n += up[static_cast<std::size_t>(std::countr_zero(r.up[d] & player))];
        n += down[static_cast<std::size_t>(std::countl_zero(r.down[d] & player))];
    }
    return n;
}

// Score with one square left: the player plays it, else the opponent does,
// else the game ends with it empty.
inline int lastSquare(Bitboard player, Bitboard opponent, int square) {
    const int discs = rules::popCount(player);
    if (const int n = lastFlipCount(player, square)) return 2 * (discs + n) - 62;
    if (const int n = lastFlipCount(opponent, square)) return 2 * (discs - n) - 64;
    const int diff = 2 * discs - 63;
    return diff > 0 ? diff + 1 : diff - 1;
}

}  // namespace

void Line::set(int move, const Line& rest) {
    moves[0] = static_cast<std::uint8_t>(move);
    const int kept = std::min(rest.length, 63);
    std::copy(rest.moves.begin(), rest.moves.begin() + kept, moves.begin() + 1);
    length = kept + 1;
}

std::vector<int> Line::toVector() const { return {moves.begin(), moves.begin() + length}; }

int finalDiscs(Bitboard player, Bitboard opponent) {
    const int p = rules::popCount(player);
    const int o = rules::popCount(opponent);
    const int empties = 64 - p - o;
    if (p > o) return p - o + empties;
    if (p < o) return p - o - empties;
    return 0;
}

Searcher::Searcher(TranspositionTable& table, const std::atomic<bool>* stop, std::function<double()> clock,
                   double deadline)
    : table_(table), stop_(stop), clock_(std::move(clock)), deadline_(deadline) {}

bool Searcher::checkNow() {
    if (stop_ && stop_->load(std::memory_order_relaxed)) aborted_ = true;
    if (std::isfinite(deadline_) && clock_() >= deadline_) aborted_ = true;
    return aborted_;
}

// ---------------------------------------------------------------- midgame

int Searcher::midgame(Bitboard player, Bitboard opponent, int depth, int alpha, int beta, Line* pv) {
    if (pv) pv->clear();
    if (poll()) return 0;
    if (depth <= 0) return evaluate(player, opponent);
    const Bitboard moves = rules::legalMoves(player, opponent);
    if (!moves) {
        if (!rules::legalMoves(opponent, player)) return finalDiscs(player, opponent) * kEvalScale;
        Line child;
        const int score = -midgame(opponent, player, depth, -beta, -alpha, pv ? &child : nullptr);
        if (pv) pv->set(kPass, child);
        return score;
    }
    if (depth > 1) return midgameOrdered(player, opponent, depth, alpha, beta, pv);

    int best = -kInfinity;
    int bestMove = -1;
    for (Bitboard m = moves; m; m &= m - 1) {
        const int sq = std::countr_zero(m);
        const Bitboard f = rules::flipsOn(player, opponent, sq);
        ++nodes_;
        const int score = -evaluate(opponent ^ f, player | f | bit(sq));
        if (score > best) {
            best = score;
            bestMove = sq;
            if (score >= beta) break;
        }
    }
    if (pv) {
        pv->length = 1;
        pv->moves[0] = static_cast<std::uint8_t>(bestMove);
    }
    return best;
}

int Searcher::midgameOrdered(Bitboard player, Bitboard opponent, int depth, int alpha, int beta, Line* pv) {
    const PositionKey key = positionKey(player, opponent);
    int tableMove = -1;
    if (const TableEntry* e = table_.probe(key)) {
        tableMove = e->move == 255 ? -1 : e->move;
        if (!pv && e->depth >= depth) {
            if (e->lower >= beta) return e->lower;
            if (e->upper <= alpha) return e->upper;
            if (e->lower == e->upper) return e->lower;
        }
    }

    // Ordering: the table's move, then a shallow search (deeper for deeper
    // nodes), the opponent's mobility and the square's class.
    const int sortDepth = depth >= 12 ? 3 : depth >= 9 ? 2 : depth >= 6 ? 1 : depth >= 4 ? 0 : -1;
    MoveItem items[64];
    int n = 0;
    for (Bitboard m = rules::legalMoves(player, opponent); m; m &= m - 1) {
        const int sq = std::countr_zero(m);
        const Bitboard f = rules::flipsOn(player, opponent, sq);
        int value;
        if (sq == tableMove) {
            value = 1 << 29;
        } else {
            const Bitboard childPlayer = opponent ^ f;
            const Bitboard childOpponent = player | f | bit(sq);
            value = kSquareValue[static_cast<std::size_t>(sq)] * 16 -
                    weightedMobility(childPlayer, childOpponent) * 128;
            if (sortDepth >= 0) value -= midgame(childPlayer, childOpponent, sortDepth, -kInfinity, kInfinity, nullptr);
        }
        items[n++] = MoveItem{sq, f, value};
    }
    if (aborted_) return 0;
    sortMoves(items, n);

    const int alphaIn = alpha;
    int best = -kInfinity;
    int bestMove = -1;
    Line child;
    for (int i = 0; i < n; ++i) {
        const int sq = items[i].square;
        const Bitboard f = items[i].flipped;
        const Bitboard childPlayer = opponent ^ f;
        const Bitboard childOpponent = player | f | bit(sq);
        child.clear();
        int score;
        if (i == 0) {
            score = -midgame(childPlayer, childOpponent, depth - 1, -beta, -alpha, pv ? &child : nullptr);
        } else {
            score = -midgame(childPlayer, childOpponent, depth - 1, -alpha - 1, -alpha, nullptr);
            if (score > alpha && score < beta)
                score = -midgame(childPlayer, childOpponent, depth - 1, -beta, -alpha, pv ? &child : nullptr);
        }
        if (aborted_) return 0;
        if (score > best) {
            best = score;
            bestMove = sq;
            if (score > alpha) {
                alpha = score;
                if (pv) pv->set(sq, child);
                if (score >= beta) break;
            }
        }
    }
    table_.store(key, depth, alphaIn, beta, best, bestMove);
    return best;
}

// ---------------------------------------------------------------- endgame

int Searcher::endgame(Bitboard player, Bitboard opponent, int alpha, int beta, Line* pv) {
    const int empties = rules::popCount(~(player | opponent));
    if (pv) return endgameTable(player, opponent, alpha, beta, empties, pv);
    return endgameChild(player, opponent, alpha, beta, empties);
}

int Searcher::endgameChild(Bitboard player, Bitboard opponent, int alpha, int beta, int empties) {
    if (empties > kSortedMax) return endgameTable(player, opponent, alpha, beta, empties, nullptr);
    if (empties > kParityMax) return endgameSorted(player, opponent, alpha, beta, empties, false);
    const Bitboard emptySquares = ~(player | opponent);
    if (empties > kSmallMax) return endgameParity(player, opponent, alpha, beta, empties, false, parityOf(emptySquares));
    return endgameSmall(player, opponent, alpha, beta, emptySquares, parityOf(emptySquares));
}

int Searcher::endgameTable(Bitboard player, Bitboard opponent, int alpha, int beta, int empties, Line* pv) {
    if (pv) pv->clear();
    if (poll()) return 0;
    const Bitboard moves = rules::legalMoves(player, opponent);
    if (!moves) {
        if (!rules::legalMoves(opponent, player)) return finalDiscs(player, opponent);
        Line child;
        const int score = -endgameTable(opponent, player, -beta, -alpha, empties, pv ? &child : nullptr);
        if (pv) pv->set(kPass, child);
        return score;
    }
    // The opponent's stable discs bound what the player can reach.
    if (!pv && alpha >= kStabilityFrom) {
        const int bound = 64 - 2 * rules::popCount(stableDiscs(opponent, player | opponent));
        if (bound <= alpha) return bound;
    }
    const PositionKey midgameKey = positionKey(player, opponent);
    const PositionKey key = midgameKey.salted(kEndgameSalt);
    int tableMove = -1;
    if (const TableEntry* e = table_.probe(key)) {
        tableMove = e->move == 255 ? -1 : e->move;
        if (!pv) {
            if (e->lower >= beta) return e->lower;
            if (e->upper <= alpha) return e->upper;
            if (e->lower == e->upper) return e->lower;
            alpha = std::max<int>(alpha, e->lower);
            beta = std::min<int>(beta, e->upper);
        }
    } else if (empties >= kMidgameMovesFrom) {
        // The midgame iterations before the solve leave their best moves.
        if (const TableEntry* m = table_.probe(midgameKey)) tableMove = m->move == 255 ? -1 : m->move;
    }

    // Fastest first: the fewer replies the opponent has the better, refined
    // by a shallow evaluation far from the end.
    const int sortDepth = empties >= 22 ? 2 : empties >= 16 ? 1 : empties >= 12 ? 0 : -1;
    const Bitboard odd = oddRegions(~(player | opponent));
    MoveItem items[64];
    int n = 0;
    for (Bitboard m = moves; m; m &= m - 1) {
        const int sq = std::countr_zero(m);
        const Bitboard f = rules::flipsOn(player, opponent, sq);
        int value;
        if (sq == tableMove) {
            value = 1 << 29;
        } else {
            const Bitboard childPlayer = opponent ^ f;
            const Bitboard childOpponent = player | f | bit(sq);
            value = -weightedMobility(childPlayer, childOpponent) * 512 + ((odd & bit(sq)) ? 64 : 0) +
                    cornerStability(childOpponent) * 128;
            if (sortDepth >= 0) value -= midgame(childPlayer, childOpponent, sortDepth, -kInfinity, kInfinity, nullptr);
        }
        items[n++] = MoveItem{sq, f, value};
    }
    if (aborted_) return 0;
    // A child already known to refute the window ends the node at once.
    if (!pv && empties - 1 > kSortedMax && empties >= kEtcFrom) {
        for (int i = 0; i < n; ++i) {
            const Bitboard f = items[i].flipped;
            const Bitboard childPlayer = opponent ^ f;
            const Bitboard childOpponent = player | f | bit(items[i].square);
            if (const TableEntry* e = table_.probe(positionKey(childPlayer, childOpponent).salted(kEndgameSalt))) {
                if (-e->upper >= beta) return -e->upper;
            }
        }
    }
    sortMoves(items, n);

    const int alphaIn = alpha;
    int best = -kInfinity;
    int bestMove = -1;
    Line child;
    for (int i = 0; i < n; ++i) {
        const int sq = items[i].square;
        const Bitboard f = items[i].flipped;
        const Bitboard childPlayer = opponent ^ f;
        const Bitboard childOpponent = player | f | bit(sq);
        child.clear();
        int score;
        if (i == 0) {
            score = pv ? -endgameTable(childPlayer, childOpponent, -beta, -alpha, empties - 1, &child)
                       : -endgameChild(childPlayer, childOpponent, -beta, -alpha, empties - 1);
        } else {
            score = -endgameChild(childPlayer, childOpponent, -alpha - 1, -alpha, empties - 1);
            if (score > alpha && score < beta)
                score = pv ? -endgameTable(childPlayer, childOpponent, -beta, -alpha, empties - 1, &child)
                           : -endgameChild(childPlayer, childOpponent, -beta, -alpha, empties - 1);
        }
        if (aborted_) return 0;
        if (score > best) {
            best = score;
            bestMove = sq;
            if (score > alpha) {
                alpha = score;
                if (pv) pv->set(sq, child);
                if (score >= beta) break;
            }
        }
    }
    table_.store(key, empties, alphaIn, beta, best, bestMove);
    return best;
}

int Searcher::endgameSorted(Bitboard player, Bitboard opponent, int alpha, int beta, int empties, bool passed) {
    if (poll()) return 0;
    const Bitboard moves = rules::legalMoves(player, opponent);
    if (!moves) {
        if (passed) return finalDiscs(player, opponent);
        return -endgameSorted(opponent, player, -beta, -alpha, empties, true);
    }
    if (alpha >= kStabilityFrom) {
        const int bound = 64 - 2 * rules::popCount(stableDiscs(opponent, player | opponent));
        if (bound <= alpha) return bound;
    }
    const Bitboard emptySquares = ~(player | opponent);
    const unsigned parity = parityOf(emptySquares);
    const Bitboard odd = oddRegions(emptySquares, parity);
    MoveItem items[32];
    int n = 0;
    for (Bitboard m = moves; m; m &= m - 1) {
        const int sq = std::countr_zero(m);
        const Bitboard f = rules::flipsOn(player, opponent, sq);
        const int value = -weightedMobility(opponent ^ f, player | f | bit(sq)) * 64 + ((odd & bit(sq)) ? 32 : 0) +
                          kSquareValue[static_cast<std::size_t>(sq)];
        items[n++] = MoveItem{sq, f, value};
    }
    sortMoves(items, n);

    int best = -kInfinity;
    for (int i = 0; i < n; ++i) {
        const int sq = items[i].square;
        const Bitboard f = items[i].flipped;
        const Bitboard childPlayer = opponent ^ f;
        const Bitboard childOpponent = player | f | bit(sq);
        const int score = empties - 1 > kParityMax
                              ? -endgameSorted(childPlayer, childOpponent, -beta, -alpha, empties - 1, false)
                              : -endgameParity(childPlayer, childOpponent, -beta, -alpha, empties - 1, false,
                                               parity ^ quadrantBit(sq));
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                if (score >= beta) break;
            }
        }
    }
    return best;
}

int Searcher::endgameParity(Bitboard player, Bitboard opponent, int alpha, int beta, int empties, bool passed,
                            unsigned parity) {
    const Bitboard emptySquares = ~(player | opponent);
    if (empties <= kSmallMax) return endgameSmall(player, opponent, alpha, beta, emptySquares, parity);
    ++nodes_;
    const Bitboard odd = oddRegions(emptySquares, parity);
    int best = -kInfinity;
    for (const Bitboard region : {odd, emptySquares & ~odd}) {
        for (const Bitboard squareClass : kClassOrder) {
            for (Bitboard m = region & squareClass; m; m &= m - 1) {
                const int sq = std::countr_zero(m);
                if (!(rules::kNeighbours[static_cast<std::size_t>(sq)] & opponent)) continue;
                const Bitboard f = rules::flipsOn(player, opponent, sq);
                if (!f) continue;
                const int score = -endgameParity(opponent ^ f, player | f | bit(sq), -beta, -alpha, empties - 1, false,
                                                 parity ^ quadrantBit(sq));
                if (score > best) {
                    best = score;
                    if (score > alpha) {
                        alpha = score;
                        if (score >= beta) return best;
                    }
                }
            }
        }
    }
    if (best == -kInfinity) {
        if (passed) return finalDiscs(player, opponent);
        return -endgameParity(opponent, player, -beta, -alpha, empties, true, parity);
    }
    return best;
}

int Searcher::endgameSmall(Bitboard player, Bitboard opponent, int alpha, int beta, Bitboard empties,
                           unsigned parity) {
    // Squares of odd regions first.
    int squares[4];
    int n = 0;
    const Bitboard odd = oddRegions(empties, parity);
    for (Bitboard m = odd; m && n < 4; m &= m - 1) squares[n++] = std::countr_zero(m);
    for (Bitboard m = empties & ~odd; m && n < 4; m &= m - 1) squares[n++] = std::countr_zero(m);
    switch (n) {
        case 0: return finalDiscs(player, opponent);
        case 1: return solveLast<1>(player, opponent, alpha, beta, squares, false);
        case 2: return solveLast<2>(player, opponent, alpha, beta, squares, false);
        case 3: return solveLast<3>(player, opponent, alpha, beta, squares, false);
        default: return solveLast<4>(player, opponent, alpha, beta, squares, false);
    }
}

template <int N>
int Searcher::solveLast(Bitboard player, Bitboard opponent, int alpha, int beta, const int* squares, bool passed) {
    ++nodes_;
    if constexpr (N == 1) {
        (void)alpha;
        (void)beta;
        (void)passed;
        return lastSquare(player, opponent, squares[0]);
    } else if constexpr (N == 2) {
        // The hottest code of the solver: written out, without lists.
        const int a = squares[0];
        const int b = squares[1];
        int best = -kInfinity;
        if (rules::kNeighbours[static_cast<std::size_t>(a)] & opponent) {
            if (const Bitboard f = rules::flipsOn(player, opponent, a)) {
                ++nodes_;
                best = -lastSquare(opponent ^ f, player | f | bit(a), b);
                if (best >= beta) return best;
            }
        }
        if (rules::kNeighbours[static_cast<std::size_t>(b)] & opponent) {
            if (const Bitboard f = rules::flipsOn(player, opponent, b)) {
                ++nodes_;
                return std::max(best, -lastSquare(opponent ^ f, player | f | bit(b), a));
            }
        }
        if (best != -kInfinity) return best;
        if (passed) return finalDiscs(player, opponent);
        return -solveLast<2>(opponent, player, -beta, -alpha, squares, true);
    } else {
        int best = -kInfinity;
        int rest[N - 1];
        for (int i = 0; i < N; ++i) {
            const int sq = squares[i];
            if (!(rules::kNeighbours[static_cast<std::size_t>(sq)] & opponent)) continue;
            const Bitboard f = rules::flipsOn(player, opponent, sq);
            if (!f) continue;
            for (int j = 0, k = 0; j < N; ++j)
                if (j != i) rest[k++] = squares[j];
            const int score = -solveLast<N - 1>(opponent ^ f, player | f | bit(sq), -beta, -alpha, rest, false);
            if (score > best) {
                best = score;
                if (score > alpha) {
                    alpha = score;
                    if (score >= beta) return best;
                }
            }
        }
        if (best == -kInfinity) {
            if (passed) return finalDiscs(player, opponent);
            return -solveLast<N>(opponent, player, -beta, -alpha, squares, true);
        }
        return best;
    }
}

}  // namespace velk::engine
