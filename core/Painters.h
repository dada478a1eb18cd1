#pragma once
// The board pictures: cells of the main board (40 pixels) and of the dialog
// boards (30 pixels), painted into the image a picture control shows.
// Cell (x, y) of size n covers the pixels n*x .. n*x + n in both directions,
// so neighbouring cells share their one-pixel frame line.
//
// Each routine opens its own QPainter on the image, so the image must not be
// held by another active painter. The board colour is passed in by the
// caller (an entry of the settings' colour table).

#include <QColor>
#include <QImage>

namespace velk {

// Kinds of a cell besides the Board values 0 (empty), kNoir and kBlanc.
constexpr int kMarqueLegal = -5;    // a legal move: circle drawn dotted
constexpr int kMarqueSuggest = -6;  // the suggested move: circle drawn dashed

constexpr int kTailleCase = 40;
constexpr int kTailleCasePetite = 30;

// One 40-pixel cell of any kind.
void DessineCase(QImage& image, int x, int y, int kind, const QColor& fond);
// A 40-pixel cell with a disc of kind (kNoir or kBlanc) and the two lowest
// digits of n written centred on it, white on black, black on white.
void DessineNombre(QImage& image, int x, int y, int kind, int n, const QColor& fond);
// One 30-pixel cell: empty (0), or a 20-pixel disc for kNoir or kBlanc.
void DessineCasePetite(QImage& image, int x, int y, int kind, const QColor& fond);

}  // namespace velk
