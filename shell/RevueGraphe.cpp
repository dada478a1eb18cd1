/*
 * Draws the scored moves as a curve seen from Black's side and finds the entry nearest to a
 * horizontal position. Colonne and Ligne turn entries and scores into pixels; drawing and lookup
 * share Colonne, so they agree on where a move stands. Passes and unscored moves keep their column
 * but have no point.
 */
#include "shell/RevueGraphe.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>

namespace velk {

namespace {

constexpr int kGauche = 8;
constexpr int kDroite = 8;
constexpr int kHaut = 8;
constexpr int kBas = 8;

// Spreads n entries from margin to margin: at width 217 the span is 200, so entry 6 of 11 lies at
// 8 + 5 * 200 / 10 = 108. A single entry is centred, which also avoids dividing by zero.
int Colonne(QSize taille, int n, int k) {
    const int largeur = std::max(1, taille.width() - kGauche - kDroite - 1);
    return n <= 1 ? kGauche + largeur / 2 : kGauche + (k - 1) * largeur / (n - 1);
}

// Higher scores lie higher up: at height 117 and scale 16, a score of 0 gives 58 and 8 gives 33.
// The scale must be positive, and EchelleGraphe returns at least 8.
int Ligne(QSize taille, int echelle, int score) {
    const int demi = std::max(1, (taille.height() - kHaut - kBas - 1) / 2);
    return kHaut + demi - std::clamp(score, -echelle, echelle) * demi / echelle;
}

bool Point(const CoupRevu& c) { return c.fait && !c.Passe(); }

// The point of move k at a scale already found: the drawing finds it once.
QPoint PointALEchelle(QSize taille, const std::vector<CoupRevu>& coups, int k, int echelle) {
    const int n = static_cast<int>(coups.size());
    // The range is tested before the element is read; an entry without a point goes on the zero
    // line.
    const bool vu = k >= 1 && k <= n && Point(coups[static_cast<std::size_t>(k - 1)]);
    return {Colonne(taille, n, k), Ligne(taille, echelle, vu ? coups[static_cast<std::size_t>(k - 1)].ScoreNoir() : 0)};
}

}  // namespace

int EchelleGraphe(const std::vector<CoupRevu>& coups) {
    int plus = 0;
    for (const CoupRevu& c : coups)
        if (Point(c)) plus = std::max(plus, std::abs(c.ScoreNoir()));
    // Rounds up to a multiple of 8 within 8 to 64: 13 gives 16, and no score at all gives 8.
    return std::clamp((plus + 7) / 8 * 8, 8, 64);
}

QPoint PointGraphe(QSize taille, const std::vector<CoupRevu>& coups, int k) {
    return PointALEchelle(taille, coups, k, EchelleGraphe(coups));
}

int EntreeGraphe(QSize taille, const std::vector<CoupRevu>& coups, int x) {
    const int n = static_cast<int>(coups.size());
    int choisie = 0;
    int ecart = 0;
    for (int k = 1; k <= n; ++k) {
        if (!Point(coups[static_cast<std::size_t>(k - 1)])) continue;
        const int d = std::abs(Colonne(taille, n, k) - x);
        // The strict comparison keeps the earlier of two equally near moves; 0 remains when
        // nothing is scored.
        if (choisie == 0 || d < ecart) {
            choisie = k;
            ecart = d;
        }
    }
    return choisie;
}

void DessineGraphe(QImage& image, const std::vector<CoupRevu>& coups, const SeuilsRevue& seuils, int exactes) {
    const QSize taille = image.size();
    const int n = static_cast<int>(coups.size());
    const int echelle = EchelleGraphe(coups);
    image.fill(kFondGraphe);
    QPainter p(&image);

    // The solved part: from halfway before its first move to the right edge.
    const auto premier = std::find_if(coups.begin(), coups.end(),
                                      [exactes](const CoupRevu& c) { return !c.Passe() && c.vides <= exactes; });
    if (premier != coups.end()) {
        const int k = premier->entree;
        const int x = k <= 1 ? 0 : (Colonne(taille, n, k - 1) + Colonne(taille, n, k)) / 2;
        // Painted before the frame and the curve, which it would otherwise cover.
        p.fillRect(QRect(x, 0, taille.width() - x, taille.height()), kFondExact);
    }

    p.setPen(QColor(160, 160, 160));
    p.drawRect(0, 0, taille.width() - 1, taille.height() - 1);
    const int zero = Ligne(taille, echelle, 0);
    p.drawLine(kGauche, zero, taille.width() - kDroite - 1, zero);
    p.setPen(QPen(QColor(215, 215, 215), 1, Qt::DotLine));
    for (int s : {echelle / 2, -echelle / 2})
        p.drawLine(kGauche, Ligne(taille, echelle, s), taille.width() - kDroite - 1, Ligne(taille, echelle, s));

    p.setRenderHint(QPainter::Antialiasing, false);
    const CoupRevu* precedent = nullptr;
    for (const CoupRevu& c : coups) {
        if (!Point(c)) continue;
        // Joins neighbouring scored moves across any pass or gap; the later move decides the
        // colour.
        if (precedent) {
            p.setPen(QPen(c.exact ? kCourbeExacte : kCourbeMilieu, 2));
            p.drawLine(PointALEchelle(taille, coups, precedent->entree, echelle),
                       PointALEchelle(taille, coups, c.entree, echelle));
        }
        precedent = &c;
    }
    // A second pass over the moves, so that no segment is drawn over a mark.
    for (const CoupRevu& c : coups) {
        if (!Point(c)) continue;
        const MarqueRevue m = MarqueDe(c.perte, seuils);
        if (m == MarqueRevue::Aucune) continue;
        const QColor couleur = m == MarqueRevue::Erreur ? kMarqueErreur : kMarqueImprecision;
        const int rayon = m == MarqueRevue::Erreur ? 4 : 3;
        p.setPen(Qt::NoPen);
        p.setBrush(couleur);
        p.drawEllipse(PointALEchelle(taille, coups, c.entree, echelle), rayon, rayon);
    }
}

}  // namespace velk
