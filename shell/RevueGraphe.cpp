/*
 * Maps a reviewed game to pixels, and a pixel column back to an entry of the game. Drawing and
 * lookup share the same column arithmetic, so the entry found for a column is the one painted
 * there. Entries count from 1 while the vector counts from 0, hence the k - 1 at each access. The
 * painting trusts each entry's `entree` to be that count. The vertical scale depends on the whole
 * list, so it is found first and handed down to every row computed.
 */
#include "shell/RevueGraphe.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>

#include "core/Text1252.h"

namespace velk {

namespace {

constexpr int kGauche = kMargeGaucheGraphe;
constexpr int kDroite = kMargeDroiteGraphe;
constexpr int kHaut = kMargeHautGraphe;
constexpr int kBas = kMargeBasGraphe;

// Entries that fail this test count for neither the scale, the curve, the marks nor the lookup by
// column.
bool Point(const CoupRevu& c) { return c.fait && !c.Passe(); }

// The point of move k at a scale already found: the drawing finds it once.
QPoint PointALEchelle(QSize taille, const std::vector<CoupRevu>& coups, int k, int echelle) {
    const int n = static_cast<int>(coups.size());
    // The range test comes first, so a k outside 1..n never indexes the vector; it gets the zero
    // line instead.
    const bool vu = k >= 1 && k <= n && Point(coups[static_cast<std::size_t>(k - 1)]);
    return {ColonneGraphe(taille, n, k),
            LigneScoreGraphe(taille, echelle, vu ? coups[static_cast<std::size_t>(k - 1)].ScoreNoir() : 0)};
}

QString TexteGraduation(int score) { return score > 0 ? QString("+%1").arg(score) : QString::number(score); }

}  // namespace

// Spreads n entries evenly, the first on the left margin and the last on the right end of the
// plot. In an image 439 wide, largeur is 400 and five entries fall on 30, 130, 230, 330 and 430. A
// single entry goes to the middle, which also avoids dividing by n - 1 = 0.
int ColonneGraphe(QSize taille, int n, int k) {
    const int largeur = std::max(1, taille.width() - kGauche - kDroite - 1);
    return n <= 1 ? kGauche + largeur / 2 : kGauche + (k - 1) * largeur / (n - 1);
}

// Rows grow downwards, so a positive score is subtracted from the middle row. In an image 187
// high, demi is 80 and the middle row 88; at scale 16 a score of 4 lies on row 68, and 16 or more
// on row 8.
int LigneScoreGraphe(QSize taille, int echelle, int score) {
    const int demi = std::max(1, (taille.height() - kHaut - kBas - 1) / 2);
    // Keeps the division below from zero and the bounds of the clamp in order.
    echelle = std::max(1, echelle);
    return kHaut + demi - std::clamp(score, -echelle, echelle) * demi / echelle;
}

int EchelleGraphe(const std::vector<CoupRevu>& coups) {
    int plus = 0;
    for (const CoupRevu& c : coups)
        if (Point(c)) plus = std::max(plus, std::abs(c.ScoreNoir()));
    // Integer division rounds up to a multiple of 8: 13 gives 20 / 8 * 8 = 16. A game without
    // scored moves gets 8, and anything above 64 is cut to 64.
    return std::clamp((plus + 7) / 8 * 8, 8, 64);
}

// Takes the first step that needs at most four labels a side. Scale 24 is too large for 2 and 4
// (limits 8 and 16) but fits 8, giving -24, -16 and so on to 24.
std::vector<int> GraduationsScore(int echelle) {
    int pas = 16;
    for (int p : {2, 4, 8, 10, 16})
        if (echelle <= 4 * p) {
            pas = p;
            break;
        }
    std::vector<int> valeurs;
    // Starting from a whole multiple of the step puts zero among the labels even when the scale is
    // no multiple: 56 with step 16 runs from -48 to 48.
    for (int v = -(echelle / pas) * pas; v <= echelle; v += pas) valeurs.push_back(v);
    return valeurs;
}

// The step follows the highest move number, not the count of entries: 24 exceeds 6 * 2 but not 6 *
// 5, so moves 5, 10, 15 and 20 are labelled.
std::vector<int> GraduationsCoups(const std::vector<CoupRevu>& coups) {
    int dernier = 0;
    for (const CoupRevu& c : coups) dernier = std::max(dernier, c.numero);
    int pas = 10;
    for (int p : {1, 2, 5, 10})
        if (dernier <= 6 * p) {
            pas = p;
            break;
        }
    std::vector<int> entrees;
    for (const CoupRevu& c : coups)
        if (c.numero > 0 && c.numero % pas == 0) entrees.push_back(c.entree);
    return entrees;
}

QPoint PointGraphe(QSize taille, const std::vector<CoupRevu>& coups, int k) {
    return PointALEchelle(taille, coups, k, EchelleGraphe(coups));
}

// Any x gets an answer, however far from the curve, as long as one entry is scored. At equal
// distance the earlier entry wins, because only a strictly smaller distance replaces it.
int EntreeGraphe(QSize taille, const std::vector<CoupRevu>& coups, int x) {
    const int n = static_cast<int>(coups.size());
    int choisie = 0;
    int ecart = 0;
    for (int k = 1; k <= n; ++k) {
        if (!Point(coups[static_cast<std::size_t>(k - 1)])) continue;
        const int d = std::abs(ColonneGraphe(taille, n, k) - x);
        if (choisie == 0 || d < ecart) {
            choisie = k;
            ecart = d;
        }
    }
    return choisie;
}

// Paints from back to front: shading, frame, grid, axes, curve, discs, then the notice over an old
// review. Each layer covers those before it, so moving a step changes what stays visible.
void DessineGraphe(QImage& image, const std::vector<CoupRevu>& coups, const SeuilsRevue& seuils, int exactes,
                   const QFont& police, const std::string& perimee) {
    const QSize taille = image.size();
    const int n = static_cast<int>(coups.size());
    const int echelle = EchelleGraphe(coups);
    const bool vieille = !perimee.empty();
    image.fill(kFondGraphe);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(police);
    const QFontMetrics fm(police);

    // The solved part: from halfway before its first move to the right edge.
    const auto premier = std::find_if(coups.begin(), coups.end(),
                                      [exactes](const CoupRevu& c) { return !c.Passe() && c.vides <= exactes; });
    if (premier != coups.end()) {
        const int k = premier->entree;
        // The boundary lies midway between two columns, so 30 and 130 give 80. When the first
        // entry already qualifies, the shading starts at the image's left edge.
        const int x = k <= 1 ? 0 : (ColonneGraphe(taille, n, k - 1) + ColonneGraphe(taille, n, k)) / 2;
        p.fillRect(QRect(x, 0, taille.width() - x, taille.height()), kFondExact);
    }

    p.setPen(QColor(160, 160, 160));
    // The outline reaches one pixel beyond the given width and height, hence the - 1 to keep it
    // inside the image.
    p.drawRect(0, 0, taille.width() - 1, taille.height() - 1);
    const int droite = taille.width() - kDroite - 1;
    const int haut = LigneScoreGraphe(taille, echelle, echelle);
    const int bas = LigneScoreGraphe(taille, echelle, -echelle);
    const int zero = LigneScoreGraphe(taille, echelle, 0);
    const std::vector<int> scores = GraduationsScore(echelle);
    p.setPen(QPen(QColor(215, 215, 215), 1, Qt::DotLine));
    for (int s : scores)
        if (s != 0)
            p.drawLine(kGauche, LigneScoreGraphe(taille, echelle, s), droite, LigneScoreGraphe(taille, echelle, s));
    p.setPen(QColor(160, 160, 160));
    p.drawLine(kGauche, zero, droite, zero);

    // The axes, their ticks and their labels.
    const int axeX = kGauche - 1;
    const int axeY = bas + 1;
    p.setPen(kGraduation);
    p.drawLine(axeX, haut, axeX, axeY);
    p.drawLine(axeX, axeY, droite, axeY);
    const int hauteurTexte = fm.height();
    for (int s : scores) {
        const int y = LigneScoreGraphe(taille, echelle, s);
        p.setPen(kGraduation);
        p.drawLine(axeX - kLongueurGraduation, y, axeX - 1, y);
        p.setPen(Qt::black);
        const QRect place(1, y - hauteurTexte / 2, axeX - kLongueurGraduation - 3, hauteurTexte);
        p.drawText(place, Qt::AlignRight | Qt::AlignVCenter, TexteGraduation(s));
    }
    for (int k : GraduationsCoups(coups)) {
        const int x = ColonneGraphe(taille, n, k);
        p.setPen(kGraduation);
        p.drawLine(x, axeY + 1, x, axeY + kLongueurGraduation);
        p.setPen(Qt::black);
        const QString texte = QString::number(coups[static_cast<std::size_t>(k - 1)].numero);
        const QRect place(x - 20, axeY + kLongueurGraduation, 40, taille.height() - axeY - kLongueurGraduation - 1);
        p.drawText(place, Qt::AlignHCenter | Qt::AlignTop, texte);
    }
    // Joins each scored move to the previous scored one, straight across passes and unscored
    // entries. The later move decides the segment's colour, and the first one only sets the start.
    const CoupRevu* precedent = nullptr;
    for (const CoupRevu& c : coups) {
        if (!Point(c)) continue;
        if (precedent) {
            p.setPen(QPen(vieille ? kCourbePerimee : (c.exact ? kCourbeExacte : kCourbeMilieu), 2));
            p.drawLine(PointALEchelle(taille, coups, precedent->entree, echelle),
                       PointALEchelle(taille, coups, c.entree, echelle));
        }
        precedent = &c;
    }
    for (const CoupRevu& c : coups) {
        if (!Point(c)) continue;
        const MarqueRevue m = MarqueDe(c.perte, seuils);
        if (m == MarqueRevue::Aucune) continue;
        const QColor couleur =
            vieille ? kCourbePerimee : (m == MarqueRevue::Erreur ? kMarqueErreur : kMarqueImprecision);
        const int rayon = m == MarqueRevue::Erreur ? 4 : 3;
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        p.drawEllipse(PointALEchelle(taille, coups, c.entree, echelle), rayon, rayon);
    }

    // The words over an old review, on a box of their own at the top of the plot.
    if (vieille) {
        const QString texte = VersQString(perimee);
        const QRect boite(kGauche + 4, haut + 4, droite - kGauche - 8, hauteurTexte + 6);
        p.setPen(kGraduation);
        // The brush may still hold the last disc's colour, so the box needs its own.
        p.setBrush(kFondGraphe);
        p.drawRect(boite);
        p.setPen(Qt::black);
        p.drawText(boite, Qt::AlignCenter, texte);
    }
}

}  // namespace velk
