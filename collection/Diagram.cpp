/*
 * Edits a grid of move numbers, paints it, and turns it into a playable game. The editing
 * functions change only the values and the cursor; DgAffiche finds what to redraw by comparing the
 * values with the painted ones, and CursAffiche has to follow it, or the repaint could cover the
 * cursor. DgVerif plays the numbers in order on a board, and its result feeds both DgResultat and
 * DgCharge.
 */
#include "Diagram.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "core/Game.h"
#include "core/Notation.h"
#include "core/Painters.h"
#include "core/Text1252.h"
#include "shell/StringTable.h"

namespace velk {

namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

}  // namespace

// Always takes at least one step, then goes on while it stands on a centre square: 26 by +1 passes
// 27 and 28 and gives 29. The second modulo handles negative values, so 0 by -8 gives 56, the
// bottom of the same column.
int CaseAjuste(int k, int pas) {
    do {
        k = ((k + pas) % kCasesDg + kCasesDg) % kCasesDg;
    } while (EstCentreDg(k));
    return k;
}

DiagrammeDg::DiagrammeDg() { DgEfface(*this); }

void DgEfface(DiagrammeDg& d) {
    d.valeurs.fill(0);
    d.peint.fill(kRepeindre);
    // kCentreDg and kRepeindre are both -1, so the centre squares compare as already painted and
    // DgARepeindre does not list them.
    for (int k : {27, 28, 35, 36}) d.valeurs[At(k)] = kCentreDg;
    d.curseur = 0;
    d.chiffre = 0;
}

std::vector<int> DgARepeindre(DiagrammeDg& d) {
    std::vector<int> changees;
    for (int k = 0; k < kCasesDg; ++k) {
        std::int16_t& v = d.valeurs[At(k)];
        if (v == d.peint[At(k)]) continue;
        // v refers to the diagram itself, so the lowering is kept: a typed 75 stays in the diagram
        // until this call and is 60 afterwards.
        if (v > kNumeroMax) v = kNumeroMax;
        d.peint[At(k)] = v;
        changees.push_back(k);
    }
    return changees;
}

bool DgDeplace(DiagrammeDg& d, ToucheDg t) {
    const std::int16_t curseur = d.curseur;
    const std::int16_t chiffre = d.chiffre;
    switch (t) {
        case ToucheDg::Debut:
            d.curseur = 0;
            d.chiffre = 0;
            break;
        case ToucheDg::Haut: d.curseur = static_cast<std::int16_t>(CaseAjuste(d.curseur, -8)); break;
        case ToucheDg::Bas: d.curseur = static_cast<std::int16_t>(CaseAjuste(d.curseur, 8)); break;
        case ToucheDg::Gauche:
            // From the units the cursor goes to the tens of the same square; from the tens it goes
            // to the units of the square before. Droite mirrors this.
            d.chiffre = static_cast<std::int16_t>(1 - d.chiffre);
            if (d.chiffre == 1) d.curseur = static_cast<std::int16_t>(CaseAjuste(d.curseur, -1));
            break;
        case ToucheDg::Droite:
            d.chiffre = static_cast<std::int16_t>(1 - d.chiffre);
            if (d.chiffre == 0) d.curseur = static_cast<std::int16_t>(CaseAjuste(d.curseur, 1));
            break;
    }
    return d.curseur != curseur || d.chiffre != chiffre;
}

bool DgClic(DiagrammeDg& d, int x, int y) {
    // Grid lines lie on the multiples of 30, so x = 30 is refused and 31 to 59 fall in column 1.
    // From 241 on the column would be 8, which the later test rejects.
    if (x < 0 || y < 0 || x % kPixelsCaseDg == 0 || y % kPixelsCaseDg == 0) return false;
    const int c = x / kPixelsCaseDg;
    const int r = y / kPixelsCaseDg;
    if (c > 7 || r > 7) return false;
    const int k = IndexDe(r, c);
    if (EstCentreDg(k)) return false;
    d.curseur = static_cast<std::int16_t>(k);
    d.chiffre = 0;
    return true;
}

void DgChiffre(DiagrammeDg& d, int f) {
    if (f < 0 || f > 9) return;
    std::int16_t& v = d.Valeur();
    // The other figure is kept: with 12 in the square, typing 3 on the tens gives 32, then 4 on
    // the units gives 34 and the cursor moves to the next square.
    v = static_cast<std::int16_t>(d.chiffre == 0 ? f * 10 + v % 10 : (v / 10) * 10 + f);
    d.chiffre = static_cast<std::int16_t>(1 - d.chiffre);
    if (d.chiffre == 0) d.curseur = static_cast<std::int16_t>(CaseAjuste(d.curseur, 1));
}

void DgPlus(DiagrammeDg& d) {
    // A copy, not a reference, because the loop also changes the cursor's own value. With 3, 4, 5
    // and the cursor on 4, the result is 3, 5, 6; a 60 stays 60.
    const int n = d.Valeur();
    if (n <= 0) return;
    for (std::int16_t& v : d.valeurs)
        if (v >= n && v < kNumeroMax) ++v;
}

void DgMoins(DiagrammeDg& d) {
    const int n = d.Valeur();
    if (n <= 0) return;
    // With 3, 5, 6 and the cursor on 5, the result is 3, 4, 5. A 1 under the cursor becomes 0, an
    // empty square.
    for (std::int16_t& v : d.valeurs)
        if (v >= n) --v;
}

void DgInserer(DiagrammeDg& d) {
    int dst = kCasesDg - 1;
    int src = kCasesDg - 2;
    // Works back from the last square so that each value is copied before it is overwritten; the
    // value on square 63 drops out. With the cursor on 0, src finally wraps to 63, and src < dst
    // ends the loop.
    while (src >= d.curseur && src < dst) {
        d.valeurs[At(dst)] = d.valeurs[At(src)];
        dst = CaseAjuste(dst, -1);
        src = CaseAjuste(src, -1);
    }
    d.Valeur() = 0;
}

void DgSupprimer(DiagrammeDg& d) {
    int dst = d.curseur;
    int src = CaseAjuste(d.curseur, 1);
    // Works forward until src wraps from 63 to 0. The last square then has nothing to take and is
    // emptied below.
    while (src > dst) {
        d.valeurs[At(dst)] = d.valeurs[At(src)];
        dst = CaseAjuste(dst, 1);
        src = CaseAjuste(src, 1);
    }
    d.valeurs[At(kCasesDg - 1)] = 0;
}

void DgInverser(DiagrammeDg& d) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) std::swap(d.valeurs[At(IndexDe(r, c))], d.valeurs[At(IndexDe(7 - r, c))]);
}

// Squares on which no move is placed keep the value they had; the diagram is not cleared here.
void DgNumerote(DiagrammeDg& d, const CurrentGame& game) {
    const int count = std::clamp<int>(game.moveCount, 0, kMaxCoups);
    int m = 0;
    for (int n = 1; n <= count; ++n) {
        const Square s = game.moves[n];
        if (s == 0) continue;
        // n walks the move list while m counts the moves without the passes: a move, a pass and a
        // move are numbered 1 and 2.
        ++m;
        // A move on no square or on a starting disc cannot stand in a diagram.
        if (!EstCase(s) || EstCentreDg(IndexDeCase(s))) continue;
        d.valeurs[At(IndexDeCase(s))] = static_cast<std::int16_t>(std::min(m, kNumeroMax));
    }
}

VerifDg DgVerif(const DiagrammeDg& d, Board& board, const StringTable& t) {
    VerifDg v;
    // One above the largest number, so the first duplicate found is always lower. Only the lowest
    // duplicated number is kept, with the first two squares that carry it.
    constexpr int kAucun = kNumeroMax + 1;
    int double_ = kAucun;
    Square premiere = 0;
    Square seconde = 0;
    for (int k = 0; k < kCasesDg; ++k) {
        const int n = d.valeurs[At(k)];
        if (n < 1 || n > kNumeroMax) continue;
        Square& s = v.caseDuCoup[At(n)];
        if (s == 0) {
            s = CaseDeIndex(k);
        } else if (n < double_) {
            double_ = n;
            premiere = s;
            seconde = CaseDeIndex(k);
        }
    }

    PosDepart(board);
    Colour trait = kNoir;
    for (int i = 1; i <= kNumeroMax; ++i) {
        // Tested before the lookup of number i, so a game that ends after 58 moves is complete and
        // 59 is not reported missing.
        if (NbCoupsLegaux(board, kNoir) == 0 && NbCoupsLegaux(board, kBlanc) == 0) break;
        // A duplicate is reported only when play reaches its number, so a fault at an earlier move
        // comes first.
        if (i == double_) {
            v.erreur = t.Msg(mCoupDouble) + ": " + std::to_string(i) + " (" + TexteCase(premiere) + "-" +
                       TexteCase(seconde) + ")";
            break;
        }
        const Square s = v.caseDuCoup[At(i)];
        if (s == 0) {
            v.erreur = t.Msg(mCoupManquant) + ": " + std::to_string(i);
            break;
        }
        // The moves of one game and its forced passes always fit the move list;
        // the bound only keeps a stray count from going past it.
        if (NbCoupsLegaux(board, trait) == 0) {
            if (static_cast<int>(v.listeTest.size()) >= kMaxCoups) break;
            // One pass is enough, because the test at the top of the loop found that at least one
            // side can move.
            v.listeTest.push_back(0);
            trait = Adversaire(trait);
        }
        // JoueCoup returning 0 means that the move is not legal. The moves played before a fault
        // stay in listeTest, and DgCharge can still load them.
        if (JoueCoup(board, s, trait) == 0) {
            v.erreur = t.Msg(mCoupIllegal) + ": " + std::to_string(i);
            break;
        }
        if (static_cast<int>(v.listeTest.size()) >= kMaxCoups) break;
        v.listeTest.push_back(s);
        trait = Adversaire(trait);
    }
    return v;
}

// The board must be the one DgVerif played on, since the disc counts are taken from it.
std::string DgResultat(const VerifDg& v, const Board& board, const StringTable& t) {
    if (!v.erreur.empty()) return v.erreur;
    return t.Msg(mPartieComplete) + "(" + std::to_string(CompteCouleur(board, kNoir)) + "-" +
           std::to_string(CompteCouleur(board, kBlanc)) + ")";
}

bool DgCharge(const VerifDg& v, CurrentGame& game, int fixTot) {
    if (v.listeTest.empty()) return false;
    game.NouvPartie(fixTot);
    const int count = std::min<int>(static_cast<int>(v.listeTest.size()), kMaxCoups);
    // The game's moves are numbered from 1 and the test list from 0, hence n - 1.
    for (int n = 1; n <= count; ++n) game.moves[n] = v.listeTest[At(n - 1)];
    game.moveCount = static_cast<std::int16_t>(count);
    game.HistoFixe();
    return true;
}

void DgAffiche(DiagrammeDg& d, QImage& image, const QColor& fond) {
    for (int k : DgARepeindre(d)) {
        const int c = ColonneDIndex(k);
        const int r = LigneDIndex(k);
        DessineCasePetite(image, c, r, kVide, fond);
        // Opened only once DessineCasePetite has returned, because Qt allows one active painter on
        // an image at a time.
        QPainter p(&image);
        const QString texte = VersQString(DeuxChiffres(d.peint[At(k)]));
        const QFontMetrics fm(p.font());
        const int w = fm.horizontalAdvance(texte);
        const int h = fm.height();
        p.setPen(QColor(0, 0, 0));
        // 15 is half of the 30-pixel square: a text 14 pixels wide starts 8 pixels from the
        // square's left edge.
        p.drawText(QRect(c * kPixelsCaseDg + 15 - w / 2, r * kPixelsCaseDg + 15 - h / 2, w, h),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, texte);
    }
}

void CursAffiche(DiagrammeDg& d, QImage& image) {
    // The two figures are 7 pixels apart: in column 2 the mark starts at 69 under the tens and at
    // 76 under the units.
    const int x = ColonneDIndex(d.curseur) * kPixelsCaseDg + 9 + d.chiffre * 7;
    const int y = LigneDIndex(d.curseur) * kPixelsCaseDg + 25;
    {
        QPainter p(&image);
        p.fillRect(QRect(x, y, 5, 2), QColor(0, 0, 0));
    }
    d.peint[At(d.curseur)] = kRepeindre;
}

}  // namespace velk
