#include "Painters.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Board.h"
#include "Notation.h"
#include "Text1252.h"

namespace velk {

namespace {

QPen PlumeNoire() {
    QPen pen(QColor(0, 0, 0), 1);
    pen.setCosmetic(true);
    return pen;
}

// The rectangle from (x1, y1) to (x2, y2), right and bottom edges excluded:
// frame with the pen, inside with the brush.
void Rectangle(QPainter& p, int x1, int y1, int x2, int y2) { p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); }

// The ellipse inside (x1, y1) - (x2, y2), right and bottom edges excluded.
void Ellipse(QPainter& p, int x1, int y1, int x2, int y2) { p.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1)); }

// The pixels of the solid outline of the ellipse inside (0, 0) - (d, d), in
// order round it. A styled outline keeps some of them by their rank, which
// draws dots and dashes evenly all round the circle, where the stroker's own
// dash patterns break up on such a small curve.
std::vector<QPoint> Contour(int d) {
    QImage masque(d, d, QImage::Format_RGB32);
    masque.fill(QColor(255, 255, 255));
    {
        QPainter p(&masque);
        p.setPen(PlumeNoire());
        p.setBrush(Qt::NoBrush);
        Ellipse(p, 0, 0, d, d);
    }
    std::vector<QPoint> points;
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x)
            if (masque.pixel(x, y) == qRgb(0, 0, 0)) points.emplace_back(x, y);
    const double c = (d - 1) / 2.0;
    auto angle = [c](const QPoint& q) { return std::atan2(q.y() - c, q.x() - c); };
    std::sort(points.begin(), points.end(), [&](const QPoint& a, const QPoint& b) { return angle(a) < angle(b); });
    return points;
}

// The outline of the ellipse inside (x1, y1) - (x1 + d, y1 + d) with `plein`
// pixels drawn and `vide` pixels left out, in turn.
void ContourStyle(QPainter& p, int x1, int y1, int d, int plein, int vide) {
    const std::vector<QPoint> points = Contour(d);
    for (std::size_t i = 0; i < points.size(); ++i)
        if (static_cast<int>(i % static_cast<std::size_t>(plein + vide)) < plein)
            p.drawPoint(points[i] + QPoint(x1, y1));
}

QColor CouleurPion(int kind, const QColor& fond) {
    if (kind == kNoir) return QColor(0, 0, 0);
    if (kind == kBlanc) return QColor(255, 255, 255);
    return fond;
}

// The cell and its disc or mark; the brush colour it ends with.
QColor Case(QPainter& p, int x, int y, int kind, const QColor& fond) {
    const int x0 = kTailleCase * x;
    const int y0 = kTailleCase * y;
    p.setPen(PlumeNoire());
    p.setBrush(fond);
    Rectangle(p, x0, y0, x0 + kTailleCase + 1, y0 + kTailleCase + 1);
    const QColor pion = CouleurPion(kind, fond);
    if (kind == kMarqueLegal) {
        ContourStyle(p, x0 + 5, y0 + 5, 30, 1, 1);
    } else if (kind == kMarqueSuggest) {
        ContourStyle(p, x0 + 5, y0 + 5, 30, 4, 3);
    } else if (kind != kVide) {
        p.setBrush(pion);
        Ellipse(p, x0 + 5, y0 + 5, x0 + 35, y0 + 35);
    }
    return pion;
}

}  // namespace

void DessineCase(QImage& image, int x, int y, int kind, const QColor& fond) {
    if (image.isNull()) return;
    QPainter p(&image);
    Case(p, x, y, kind, fond);
}

void DessineNombre(QImage& image, int x, int y, int kind, int n, const QColor& fond) {
    if (image.isNull()) return;
    QPainter p(&image);
    const QColor pion = Case(p, x, y, kind, fond);
    const QString texte = VersQString(DeuxChiffres(n));
    const QFontMetrics fm(p.font());
    const int w = fm.horizontalAdvance(texte);
    const int h = fm.height();
    const QRect cadre(kTailleCase * x + 20 - w / 2, kTailleCase * y + 20 - h / 2, w, h);
    p.fillRect(cadre, pion);
    p.setPen(kind == kNoir ? QColor(255, 255, 255) : QColor(0, 0, 0));
    p.drawText(cadre, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, texte);
}

void DessineCasePetite(QImage& image, int x, int y, int kind, const QColor& fond) {
    if (image.isNull()) return;
    const int x0 = kTailleCasePetite * x;
    const int y0 = kTailleCasePetite * y;
    QPainter p(&image);
    p.setPen(PlumeNoire());
    p.setBrush(fond);
    Rectangle(p, x0, y0, x0 + kTailleCasePetite + 1, y0 + kTailleCasePetite + 1);
    if (kind != kVide) {
        p.setBrush(CouleurPion(kind, fond));
        Ellipse(p, x0 + 5, y0 + 5, x0 + 25, y0 + 25);
    }
}

}  // namespace velk
