#pragma once
// The printed page of a game: the start position with every move drawn as
// a numbered disc of the side that played it, the position reached, the
// disc counts and the date, in black and white. The page is laid out in
// screen pixels at 96 per inch and printed at the same size in inches.

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QRect>
#include <QString>

namespace velk {

class CurrentGame;

constexpr int kLargeurPage = 599;
constexpr int kHauteurPage = 346;
constexpr int kPixelsParPouce = 96;

// A 40-pixel square, white with a black frame, with a disc for kNoir or kBlanc.
void DessineCaseImp(QImage& image, int c, int r, int code);
// The same square and disc with the two lowest figures of n centred on it.
void DessineNombreImp(QImage& image, int c, int r, int code, int n);
// A 30-pixel square, white with a black frame, with a disc for kNoir or kBlanc.
void McaseAff(QImage& image, int c, int r, int code);

// The pictures of the page, each of its control's size.
struct ImagesPage {
    QImage col;  // column letters, 300 x 17
    QImage lig;  // row figures, 17 x 300
    QImage oth;  // the game diagram, 321 x 321
    QImage inf;  // the two disc counts, 81 x 41
    QImage pos;  // the position reached, 241 x 241
    ImagesPage();
};

// Paints every picture from the game: the diagram from its start position
// and moves 1 to its move count, the position and counts from its board.
void ComposePage(ImagesPage& images, const CurrentGame& game);

// The date and time of printing: short date, then long time.
QString TexteDateImp(const QDateTime& moment, const QLocale& locale);

// Where the page goes on a printer of the given resolution: at the top left,
// keeping its size in inches, each side rounded to the nearest dot.
QRect ZoneImpression(int dpiX, int dpiY);

}  // namespace velk
