/*
 * Takes stock of a position and then shows a fixed notice in place of an analysis. CoupOrdi and
 * EvalPos follow the same path: Recensement fills `census` from the game, the message is shown,
 * and StopCalcul is false only for that time.
 */
#include "Placeholder.h"

#include "core/Game.h"
#include "core/Messages.h"

const char* const kMessagePreliminaire =
    "Version pr\xE9liminaire sans analyse, Travaux en cours\r\n"
    "Beta-test Version without analysis, Working area";

void Analysis::Recensement(const CurrentGame& game) {
    // The copy comes first because everything below, CoupPossible included, reads `census.work`
    // and not the game.
    census.work = game.board;
    census.toMove = game.CoulTrait();
    census.opponent = Adversaire(census.toMove);
    census.discDifference = 0;
    for (int s = 11; s <= 88; ++s) {
        if (census.work[s] == census.toMove) ++census.discDifference;
        if (census.work[s] == census.opponent) --census.discDifference;
    }
    census.emptyCount = 0;
    for (Square s : OrdreCases)
        if (census.work[s] == kVide) census.empties[static_cast<std::size_t>(census.emptyCount++)] = s;
    census.legalCount = 0;
    // The second condition stops the loop before `legal` would overflow.
    for (int i = 0; i < census.emptyCount && census.legalCount < kMaxCoupsLegaux; ++i) {
        const Square s = census.empties[static_cast<std::size_t>(i)];
        if (CoupPossible(s, census.toMove)) census.legal[static_cast<std::size_t>(census.legalCount++)] = s;
    }
}

bool Analysis::CoupPossible(int s, Colour c) const {
    if (s < 11 || s > 88) return false;
    const Colour o = Adversaire(c);
    // A move needs a run of opposing discs closed by one of the mover's own: from 33 in direction
    // +1, opponent on 34 and own disc on 35 is enough. Whether `s` itself is empty is not tested;
    // Recensement passes only empty squares.
    for (int d : kDirections) {
        int p = s + d;
        if (census.work[p] != o) continue;
        while (p >= 0 && p < 100 && census.work[p] == o) p += d;
        if (p >= 0 && p < 100 && census.work[p] == c) return true;
    }
    return false;
}

void Analysis::CoupOrdi(const CurrentGame& game, Messages& messages, std::int16_t& /*move*/) {
    StopCalcul = false;
    Recensement(game);
    messages.Information(kMessagePreliminaire);
    StopCalcul = true;
}

void Analysis::EvalPos(const CurrentGame& game, Messages& messages) {
    StopCalcul = false;
    Recensement(game);
    messages.Information(kMessagePreliminaire);
    StopCalcul = true;
}
