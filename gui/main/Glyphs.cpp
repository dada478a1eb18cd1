/*
 * Draws the pictures of the tool buttons in code, each by its own small function. GlyphFor looks a
 * button name up in kGlyphes, prepares a transparent image and a painter shifted by half a pixel,
 * and lets the function found paint on it. The drawings are built from a few helpers for lines,
 * frames, polygons and discs. Each helper sets the pen and brush it needs, so no drawing depends
 * on what was painted before; within a drawing, later shapes cover earlier ones.
 */
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace velk {

namespace {

const QColor kTrait(0, 0, 0);
const QColor kBlanc(255, 255, 255);
const QColor kGris(128, 128, 128);
const QColor kGrisClair(192, 192, 192);
const QColor kBleu(0, 0, 160);
const QColor kVert(0, 128, 0);
const QColor kRouge(192, 0, 0);
const QColor kJaune(255, 224, 64);
const QColor kBrun(128, 64, 0);

// Flat caps end a line exactly at its end points, without the extra half width of square caps, and
// miter joins keep the corners of frames sharp.
QPen Plume(const QColor& c, qreal w = 1.0) {
    QPen p(c, w);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

// Coordinates name pixel centres: (0, 0) is the middle of the top left pixel.
void Ligne(QPainter& p, qreal x1, qreal y1, qreal x2, qreal y2, const QColor& c, qreal w = 1.0) {
    p.setPen(Plume(c, w));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// The outline is centred on the given edges, so both end pixels belong to the frame: from 1 to 14
// it covers 14 pixels, not 13.
void Cadre(QPainter& p, qreal x1, qreal y1, qreal x2, qreal y2, const QColor& fond) {
    p.setPen(Plume(kTrait));
    p.setBrush(fond);
    p.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
}

void Polygone(QPainter& p, std::initializer_list<QPointF> points, const QColor& fond, const QColor& trait = kTrait) {
    p.setPen(Plume(trait));
    p.setBrush(fond);
    p.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

// The outline adds half a pixel around the radius: a disc of radius 2.5 is 6 pixels wide.
void Disque(QPainter& p, qreal cx, qreal cy, qreal r, const QColor& fond) {
    p.setPen(Plume(kTrait));
    p.setBrush(fond);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

// A filled arrow head at (x, y) pointing by (dx, dy), one of the four axes.
void Pointe(QPainter& p, qreal x, qreal y, int dx, int dy, qreal t, const QColor& c) {
    const QPointF bout(x, y);
    const QPointF arriere(x - dx * t, y - dy * t);
    // Swapping dx and dy gives the direction across the arrow, which holds for the four axes only.
    // For a tip at (15.5, 8) pointing right with t = 3, the base corners are (12.5, 11) and (12.5,
    // 5): the head is t long and 2t wide.
    const QPointF cote(dy * t, dx * t);
    Polygone(p, {bout, arriere + cote, arriere - cote}, c, c);
}

// A page with its top right corner folded, from (x1, y1) to (x2, y2).
void Page(QPainter& p, qreal x1, qreal y1, qreal x2, qreal y2) {
    Polygone(p, {{x1, y1}, {x2 - 4, y1}, {x2, y1 + 4}, {x2, y2}, {x1, y2}}, kBlanc);
    // The folded corner goes over the page, along the edge cut off by the first polygon.
    Polygone(p, {{x2 - 4, y1}, {x2 - 4, y1 + 4}, {x2, y1 + 4}}, kGrisClair);
}

// A clock face with its hands.
void Horloge(QPainter& p, qreal cx, qreal cy, qreal r) {
    // The face comes first, since its fill would hide the hands. With a radius of 5.5 around (6,
    // 9) one hand ends at y = 5.5 and the other at x = 8.5.
    Disque(p, cx, cy, r, kBlanc);
    Ligne(p, cx, cy, cx, cy - r + 2, kTrait);
    Ligne(p, cx, cy, cx + r - 3, cy, kTrait);
}

// A board of n x n cells of `pas` pixels from (x, y).
void Grille(QPainter& p, qreal x, qreal y, int n, int pas, const QColor& fond) {
    Cadre(p, x, y, x + n * pas, y + n * pas, fond);
    // Only the inner lines, as the frame has drawn the outer ones. With n = 3 and pas = 4 from (1,
    // 1) they lie at 5 and 9, and the cell centres at 3, 7 and 11, where Position and Diagramme
    // put their contents.
    for (int i = 1; i < n; ++i) {
        Ligne(p, x + i * pas, y, x + i * pas, y + n * pas, kTrait);
        Ligne(p, x, y + i * pas, x + n * pas, y + i * pas, kTrait);
    }
}

void Quitter(QPainter& p) {
    Cadre(p, 2, 1, 9, 14, kGrisClair);                       // door frame
    // Painted over the left part of the frame, which stays visible on the right as the opening.
    Polygone(p, {{2, 1}, {7, 3}, {7, 15}, {2, 14}}, kBrun);  // the open door
    Ligne(p, 6, 9, 6, 9.5, kJaune, 1.5);                     // its knob
    Ligne(p, 9, 8, 13, 8, kVert, 2);
    Pointe(p, 15.5, 8, 1, 0, 3, kVert);
}

void Nouveau(QPainter& p) { Page(p, 3, 1, 12, 14); }

void Lire(QPainter& p) {
    Polygone(p, {{1, 3}, {5, 3}, {6, 5}, {12, 5}, {12, 13}, {1, 13}}, kJaune);
    // The front of the folder covers the lower part of its back, so it comes second.
    Polygone(p, {{3, 7}, {15, 7}, {12, 13}, {1, 13}}, QColor(200, 160, 32));
}

void Ecrire(QPainter& p) {
    Cadre(p, 1, 1, 14, 14, kBleu);
    Cadre(p, 3, 1, 12, 7, kBlanc);        // label
    Cadre(p, 4, 10, 11, 14, kGrisClair);  // shutter
    Ligne(p, 9, 11, 9, 13, kBleu);
}

void Imprimer(QPainter& p) {
    Cadre(p, 4, 1, 11, 6, kBlanc);       // paper in
    Cadre(p, 1, 6, 14, 11, kGrisClair);  // body
    Ligne(p, 11, 8, 12, 8, kVert);
    Cadre(p, 3, 10, 12, 14, kBlanc);  // paper out
    Ligne(p, 5, 12, 10, 12, kGris);
}

// A negative sens points left, anything else right. The two arrows mirror each other around x =
// 7.5: the tips are at 1 and 14, and each shaft starts where its head ends, at 7 and 8.
void Fleche(QPainter& p, int sens) {
    const qreal y = 8;
    if (sens < 0) {
        Ligne(p, 7, y, 14, y, kBleu, 3);
        Pointe(p, 1, y, -1, 0, 6, kBleu);
    } else {
        Ligne(p, 1, y, 8, y, kBleu, 3);
        Pointe(p, 14, y, 1, 0, 6, kBleu);
    }
}

// A scroll: a sheet between two rolls, with numbered lines.
void Historique(QPainter& p) {
    Cadre(p, 3, 2, 13, 13, QColor(255, 240, 200));
    // The rolls come after the sheet and cover its two ends.
    Cadre(p, 2, 1, 14, 3, kGrisClair);
    Cadre(p, 2, 12, 14, 14, kGrisClair);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 5 + 2.5 * i;
        Ligne(p, 5, y, 5, y, kRouge);  // the move number
        Ligne(p, 7, y, 11, y, kTrait);
    }
}

void Echanger(QPainter& p) {
    Disque(p, 3.5, 7.5, 3, kTrait);
    Disque(p, 11.5, 7.5, 3, kBlanc);
    Ligne(p, 3.5, 3, 3.5, 1, kRouge);  // over the top, left to right
    Ligne(p, 3.5, 1, 10, 1, kRouge);
    Pointe(p, 14, 1, 1, 0, 2.5, kRouge);
    Ligne(p, 11.5, 12, 11.5, 14, kRouge);  // under, right to left
    Ligne(p, 11.5, 14, 5, 14, kRouge);
    Pointe(p, 1, 14, -1, 0, 2.5, kRouge);
}

void Voir(QPainter& p) {
    // The handle goes first, so that the lens covers its upper end.
    Ligne(p, 9, 9, 14, 14, kBrun, 3);
    Disque(p, 6, 6, 4.5, QColor(200, 230, 255));
}

void Minute(QPainter& p, bool ajoute) {
    Horloge(p, 6, 9, 5.5);
    const QColor c = ajoute ? kVert : kRouge;
    Ligne(p, 10, 3, 15, 3, c, 2);
    // The second stroke crosses the first at its middle, (12.5, 3), and turns the minus into a
    // plus.
    if (ajoute) Ligne(p, 12.5, 0.5, 12.5, 5.5, c, 2);
}

// The board with the line of symmetry and the arrows crossing it.
void Diagonale(QPainter& p, bool a1h8) {
    Cadre(p, 1, 1, 14, 14, kVert);
    if (a1h8) {
        // The line of symmetry runs from the top left to the bottom right here, and from the
        // bottom left to the top right in the other case. The yellow arrow runs along the opposite
        // diagonal; its heads lie flat because Pointe knows only the four axes.
        Ligne(p, 1, 1, 14, 14, kBlanc, 1.5);
        Ligne(p, 4, 10, 10, 4, kJaune);
        Pointe(p, 3, 11, -1, 0, 2, kJaune);
        Pointe(p, 11, 3, 1, 0, 2, kJaune);
    } else {
        Ligne(p, 1, 14, 14, 1, kBlanc, 1.5);
        Ligne(p, 4, 4, 10, 10, kJaune);
        Pointe(p, 3, 3, -1, 0, 2, kJaune);
        Pointe(p, 11, 11, 1, 0, 2, kJaune);
    }
}

void Centre(QPainter& p) {
    Cadre(p, 1, 1, 14, 14, kVert);
    Disque(p, 4.5, 4.5, 2.5, kTrait);
    Disque(p, 10.5, 10.5, 2.5, kTrait);
    Disque(p, 10.5, 4.5, 2.5, kBlanc);
    Disque(p, 4.5, 10.5, 2.5, kBlanc);
    // Drawn without Disque, whose black outline would swallow most of so small a dot.
    p.setPen(Qt::NoPen);
    p.setBrush(kRouge);
    p.drawEllipse(QPointF(7.5, 7.5), 1.5, 1.5);
}

void Position(QPainter& p) {
    Grille(p, 1, 1, 3, 4, kVert);
    Disque(p, 3, 3, 1.5, kTrait);
    Disque(p, 7, 7, 1.5, kBlanc);
    Disque(p, 11, 7, 1.5, kTrait);
    Disque(p, 7, 11, 1.5, kTrait);
    Disque(p, 11, 11, 1.5, kBlanc);
}

// A game diagram: a white board with move numbers in some squares.
void Diagramme(QPainter& p) {
    Grille(p, 1, 1, 3, 4, kBlanc);
    Ligne(p, 3, 2, 3, 4, kTrait);  // 1
    Ligne(p, 6, 6, 8, 6, kTrait);  // 2
    Ligne(p, 8, 6, 8, 7, kTrait);
    Ligne(p, 6, 8, 8, 8, kTrait);
    Ligne(p, 6, 7, 6, 8, kTrait);
    Ligne(p, 10, 10, 12, 10, kTrait);  // 3
    Ligne(p, 10, 11, 12, 11, kTrait);
    Ligne(p, 10, 12, 12, 12, kTrait);
    Ligne(p, 12, 10, 12, 12, kTrait);
}

void Evaluer(QPainter& p) {
    Ligne(p, 7.5, 2, 7.5, 13, kBrun, 2);
    Ligne(p, 2, 3, 13, 3, kBrun);
    Ligne(p, 4, 14, 11, 14, kBrun, 2);
    // The two pans mirror each other around the post at x = 7.5, so one cannot be moved without
    // the other.
    Polygone(p, {{0, 8}, {4, 8}, {2, 4}}, kJaune);
    Polygone(p, {{11, 8}, {15, 8}, {13, 4}}, kJaune);
}

void Joueurs(QPainter& p) {
    Polygone(p, {{0, 15}, {0, 11}, {2, 9}, {6, 9}, {8, 11}, {8, 15}}, kBleu);
    Disque(p, 4, 5, 2.5, QColor(255, 208, 160));
    // The second figure overlaps the first between x = 7 and 8 and stands in front because it is
    // painted later.
    Polygone(p, {{7, 15}, {7, 10}, {9, 8}, {13, 8}, {15, 10}, {15, 15}}, kRouge);
    Disque(p, 11, 4, 2.5, QColor(255, 208, 160));
}

void Charger(QPainter& p) {
    p.setPen(Plume(kTrait));
    p.setBrush(kGrisClair);
    // The order makes the cylinder: the body, then the bottom ellipse that rounds it off, then the
    // top one, whose fill hides the upper edge of the body.
    p.drawRect(QRectF(1, 3, 9, 10));
    p.drawEllipse(QRectF(1, 11, 9, 3));
    p.drawEllipse(QRectF(1, 1, 9, 4));
    Ligne(p, 13, 1, 13, 8, kVert, 2);
    Pointe(p, 13, 13, 0, 1, 3, kVert);
}

void Statistiques(QPainter& p) {
    Ligne(p, 1, 0, 1, 14, kTrait);
    Ligne(p, 1, 14, 15, 14, kTrait);
    // The three bars share the base y = 13, one pixel above the axis, so only their top changes
    // their height.
    Cadre(p, 3, 8, 5, 13, kRouge);
    Cadre(p, 7, 3, 9, 13, kBleu);
    Cadre(p, 11, 6, 13, 13, kVert);
}

void Lister(QPainter& p) {
    Cadre(p, 1, 1, 14, 14, kBlanc);
    for (int i = 0; i < 4; ++i) {
        // The four rows fall at 3.5, 6.5, 9.5 and 12.5, inside the frame from 1 to 14.
        const qreal y = 3.5 + 3 * i;
        Ligne(p, 3, y, 4, y, kBleu, 1.5);
        Ligne(p, 6, y, 12, y, kTrait);
    }
}

void Exporter(QPainter& p) {
    Page(p, 6, 1, 15, 15);
    Ligne(p, 8, 7, 13, 7, kGris);
    Ligne(p, 8, 9, 13, 9, kGris);
    Ligne(p, 8, 11, 13, 11, kGris);
    // The arrow comes last, as its head lies over the page and its text lines, from x = 8 to 11.
    Ligne(p, 0, 10, 6, 10, kRouge, 2);
    Pointe(p, 11, 10, 1, 0, 3, kRouge);
}

// A square of the board with a disc and a score on a label.
void Scores(QPainter& p) {
    Cadre(p, 1, 1, 14, 14, kVert);
    Disque(p, 5, 5, 2.5, kTrait);
    Cadre(p, 5, 8, 14, 13, kBlanc);
    // The three strokes on the label read as +1: a cross around (8.5, 10.5) and an upright at 12.
    Ligne(p, 7, 10.5, 10, 10.5, kTrait);
    Ligne(p, 8.5, 9, 8.5, 12, kTrait);
    Ligne(p, 12, 9, 12, 12, kTrait);
}

using Dessin = void (*)(QPainter&);

// A plain function pointer is enough, as the lambdas in the table capture nothing.
struct Glyphe {
    const char* nom;
    Dessin dessin;
};

// The size has to match the entries: too small a number does not compile, and too large a one
// leaves entries with a null name, which GlyphFor would compare with a string.
constexpr std::array<Glyphe, 24> kGlyphes = {{
    {"sp_Quit", Quitter},
    {"sp_New", Nouveau},
    {"sp_Read", Lire},
    {"sp_Save", Ecrire},
    {"sp_Imp", Imprimer},
    {"sp_Undo", [](QPainter& p) { Fleche(p, -1); }},
    {"sp_Redo", [](QPainter& p) { Fleche(p, 1); }},
    {"sp_Histoire", Historique},
    {"sp_Echange", Echanger},
    {"sp_Vue", Voir},
    {"sp_Add", [](QPainter& p) { Minute(p, true); }},
    {"sp_Sub", [](QPainter& p) { Minute(p, false); }},
    {"sp_a1h8", [](QPainter& p) { Diagonale(p, true); }},
    {"sp_a8h1", [](QPainter& p) { Diagonale(p, false); }},
    {"sp_Centre", Centre},
    {"sp_Posit", Position},
    {"sp_Diag", Diagramme},
    {"sp_Eval", Evaluer},
    {"sp_Scores", Scores},
    {"sp_Joueurs", Joueurs},
    {"sp_Load", Charger},
    {"sp_Stat", Statistiques},
    {"sp_List", Lister},
    {"sp_Exp", Exporter},
}};

}  // namespace

// Gives a null image for a name that is not in the table. The names are compared exactly, case
// included.
QImage GlyphFor(const std::string& buttonName) {
    for (const Glyphe& g : kGlyphes) {
        if (buttonName != g.nom) continue;
        QImage image(kTailleGlyphe, kTailleGlyphe, QImage::Format_ARGB32_Premultiplied);
        // A new image holds undefined pixels, so it is cleared before anything is painted.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Puts whole coordinates on pixel centres. Without the shift, an antialiased line one
        // pixel wide would spread over two rows of pixels in a paler shade. Nothing is scaled, so
        // a larger kTailleGlyphe would add empty margin, not a larger picture.
        p.translate(0.5, 0.5);
        g.dessin(p);
        return image;
    }
    return QImage();
}

}  // namespace velk
