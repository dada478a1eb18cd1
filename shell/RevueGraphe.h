#pragma once
// The game review's graph: black's score after each move, the exactly
// solved part on a background of its own and drawn in its own colour, the
// inaccuracies and mistakes marked by discs, the scores labelled on the
// left and the move numbers under the plot. Drawn with QPainter into the
// image a picture control shows, so a test reads the same pixels.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

#include <string>
#include <vector>

#include "shell/Revue.h"

namespace velk {

inline const QColor kFondGraphe{255, 255, 255};
inline const QColor kFondExact{255, 240, 190};
inline const QColor kCourbeMilieu{0, 0, 170};
inline const QColor kCourbeExacte{0, 130, 0};
inline const QColor kMarqueImprecision{255, 150, 0};
inline const QColor kMarqueErreur{220, 0, 0};
inline const QColor kGraduation{128, 128, 128};
// The curve and the marks of a review whose game has left the board.
inline const QColor kCourbePerimee{175, 175, 175};

// The room around the plot: the scores' labels on the left, the move
// numbers' under it; their ticks take the last pixels before the plot.
inline constexpr int kMargeGaucheGraphe = 30;
inline constexpr int kMargeBasGraphe = 18;
inline constexpr int kMargeHautGraphe = 8;
inline constexpr int kMargeDroiteGraphe = 8;
inline constexpr int kLongueurGraduation = 4;

// The disc difference at the top of the graph (its negative at the
// bottom): the largest score shown rounded up to 8, from 8 to 64.
int EchelleGraphe(const std::vector<CoupRevu>& coups);
// The scores labelled at that scale, from the bottom up: zero and the
// multiples of a step of 2, 4, 8, 10 or 16 discs, at most four each side.
std::vector<int> GraduationsScore(int echelle);
// The entries whose move numbers are labelled under the plot: the moves
// whose number is a multiple of a step of 1, 2, 5 or 10, at most six.
std::vector<int> GraduationsCoups(const std::vector<CoupRevu>& coups);
// The row of a score and the column of entry k (of n) in an image of that size.
int LigneScoreGraphe(QSize taille, int echelle, int score);
int ColonneGraphe(QSize taille, int n, int k);
// Where the score after entry k lies in an image of that size; the point
// of an entry that is a pass or not scored lies on the zero line.
QPoint PointGraphe(QSize taille, const std::vector<CoupRevu>& coups, int k);
// The entry scored whose point is nearest the column x; 0 when none is.
int EntreeGraphe(QSize taille, const std::vector<CoupRevu>& coups, int x);

// `police` writes the labels; `perimee`, when not empty, is written over a
// review whose game has left the board, its curve and marks in grey.
void DessineGraphe(QImage& image, const std::vector<CoupRevu>& coups, const SeuilsRevue& seuils, int exactes,
                   const QFont& police, const std::string& perimee = {});

}  // namespace velk
