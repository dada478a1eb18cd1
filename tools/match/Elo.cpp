#include "tools/match/Elo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velk::match {

double eloFromScore(double score) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (score <= 0) return -kInfinity;
    if (score >= 1) return kInfinity;
    return -400.0 * std::log10(1.0 / score - 1.0) + 0.0;  // no "-0"
}

// Each game scores 1, 1/2 or 0 for the first engine. Over n games with w
// wins, d draws and l losses the mean is s = (w + d/2) / n and the per-game
// variance the trinomial one,
//   sigma^2 = (w (1-s)^2 + d (1/2-s)^2 + l (0-s)^2) / n,
// so the score lies in s +- 1.96 sigma / sqrt(n) (clamped to 0..1) with 95%
// confidence; the score and both ends of its interval are then mapped
// through Elo = -400 log10(1/s - 1).
std::optional<EloEstimate> estimateElo(int wins, int draws, int losses) {
    const int games = wins + draws + losses;
    if (games <= 0 || wins < 0 || draws < 0 || losses < 0) return std::nullopt;
    const double n = games;
    const double s = (wins + 0.5 * draws) / n;
    const double variance = (wins * (1 - s) * (1 - s) + draws * (0.5 - s) * (0.5 - s) + losses * s * s) / n;
    const double margin = 1.96 * std::sqrt(variance) / std::sqrt(n);
    EloEstimate e;
    e.score = s;
    e.elo = eloFromScore(s);
    e.low = eloFromScore(std::clamp(s - margin, 0.0, 1.0));
    e.high = eloFromScore(std::clamp(s + margin, 0.0, 1.0));
    return e;
}

}  // namespace velk::match
