#pragma once
// The game review's graph: black's score after each move, the exactly
// solved part on a background of its own and drawn in its own colour, the
// inaccuracies and mistakes marked by discs. Drawn with QPainter into the
// image a picture control shows, so a test reads the same pixels.

#include <QColor>
#include <QImage>
#include <QPoint>

#include <vector>

#include "shell/Revue.h"

namespace velk {

inline const QColor kFondGraphe{255, 255, 255};
inline const QColor kFondExact{255, 240, 190};
inline const QColor kCourbeMilieu{0, 0, 170};
inline const QColor kCourbeExacte{0, 130, 0};
inline const QColor kMarqueImprecision{255, 150, 0};
inline const QColor kMarqueErreur{220, 0, 0};

// The disc difference at the top of the graph (its negative at the
// bottom): the largest score shown rounded up to 8, from 8 to 64.
int EchelleGraphe(const std::vector<CoupRevu>& coups);
// Where the score after entry k lies in an image of that size; the point
// of an entry that is a pass or not scored lies on the zero line.
QPoint PointGraphe(QSize taille, const std::vector<CoupRevu>& coups, int k);
// The entry scored whose point is nearest the column x; 0 when none is.
int EntreeGraphe(QSize taille, const std::vector<CoupRevu>& coups, int x);

void DessineGraphe(QImage& image, const std::vector<CoupRevu>& coups, const SeuilsRevue& seuils, int exactes);

}  // namespace velk
