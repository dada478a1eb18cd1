#pragma once
// The scores of the legal moves drawn over the board, in the main window
// only: a layer above the board's picture that lets the clicks through, so
// the picture itself (printed, copied) stays as it is.

#include <QWidget>

#include <string>

#include "shell/Scores.h"

namespace velk {

class ScoresCalque : public QWidget {
public:
    explicit ScoresCalque(QWidget* plateau);

    // The scores to draw; an empty state draws nothing.
    void Montre(const EtatScores& e);
    const EtatScores& Montres() const { return etat_; }
    // The text drawn on a square ("+4", "=-2"), empty where none is.
    std::string TexteSur(Square s) const;
    // Whether the square holds one of the best moves.
    bool Meilleur(Square s) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    EtatScores etat_;
};

}  // namespace velk
