#pragma once
// The one game in progress: its start position, the move list, the move
// count that marks the position on the board, the reference list that the
// forward command follows, and the values that travel with the game.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Board.h"
#include "Notation.h"

namespace velk {

constexpr int kMaxCoups = 100;

// What the window does when the game changes. The game only announces it,
// so that the game core knows nothing of windows.
class GameListener {
public:
    virtual ~GameListener() = default;
    virtual void ToutAffiche() {}
    virtual void StatistiquesRefresh() {}
    virtual void HistoriqueQuitte() {}
};

// The move list box shown by the main window: one line per entry, the
// newest first; item k stands for entry (move count - k).
struct ListeCoupsModel {
    std::vector<std::string> lines;
    int selected = -1;  // -1: nothing selected

    void Clear() {
        lines.clear();
        selected = -1;
    }
    void InsertNewest(std::string line) {
        lines.insert(lines.begin(), std::move(line));
        selected = 0;
    }
};

// A list of moves, indexed by int like the Board: entries 1..100 are used;
// entry 0 stays 0 so indices match the game's numbering.
struct MoveList {
    using Cells = std::array<Square, kMaxCoups + 1>;
    using value_type = Square;
    using iterator = Cells::iterator;
    using const_iterator = Cells::const_iterator;

    Cells cells{};

    Square& operator[](int i) { return cells[static_cast<std::size_t>(i)]; }
    Square operator[](int i) const { return cells[static_cast<std::size_t>(i)]; }
    bool operator==(const MoveList&) const = default;

    iterator begin() { return cells.begin(); }
    iterator end() { return cells.end(); }
    const_iterator begin() const { return cells.begin(); }
    const_iterator end() const { return cells.end(); }
    static constexpr std::size_t size() { return kMaxCoups + 1; }
    void fill(Square s) { cells.fill(s); }
};

class CurrentGame {
public:
    using MoveArray = MoveList;

    Board board{};
    Board startPosition{};
    Colour startColour = kNoir;
    MoveArray moves{};
    std::int16_t moveCount = 0;
    MoveArray reference{};
    std::int16_t referenceLength = 0;
    bool standardStart = true;
    Square suggested = 0;
    std::string description;  // at most 50 characters
    std::int16_t tempsRestant = 0;
    std::int16_t moveNumberCounter = 0;
    ListeCoupsModel moveListBox;

    CurrentGame();

    void SetListener(GameListener* l) { listener_ = l; }

    void NouvPartie(int fixTot);
    Colour CoulTrait() const;
    bool JoueCoupPartie(int m);
    // Replays the moves from the start position; the suggested square is
    // cleared unless the replay follows reading a game that stored one.
    void PartRestore(bool garderSuggestion = false);
    void Arriere();  // take back to before the selected item of the move list box
    void Avance();   // play the next entry of the reference list
    void Symetrie(int t);
    std::string TexteCoup(int m) { return velk::TexteCoup(m, moveNumberCounter); }

    bool CoupLegal(int s, Colour c) const { return velk::CoupLegal(board, s, c); }
    int NbCoupsLegaux(Colour c) const { return velk::NbCoupsLegaux(board, c); }
    // The game clock of the global-time mode: a minute more, at most the
    // whole game's time; a minute less, never below one second.
    void AjouteMinute(int fixTot);
    void EnleveMinute();
    // Makes the current moves the whole reference list.
    void HistoFixe();

    void NotifyToutAffiche() {
        if (listener_) listener_->ToutAffiche();
    }
    void NotifyStatistiques() {
        if (listener_) listener_->StatistiquesRefresh();
    }

private:
    GameListener* listener_ = nullptr;
};

Square CaseSym(int s, int t);

}  // namespace velk
