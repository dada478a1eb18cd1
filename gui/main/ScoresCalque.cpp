/*
 * Keeps a set of move scores and paints them as small labels on a transparent widget laid over the
 * board. Montre stores a new set and asks for a repaint; paintEvent, TexteSur and Meilleur then
 * read that same set, so their answers match what is drawn.
 */
#include "gui/main/ScoresCalque.h"

#include <QPainter>

#include "core/Squares.h"
#include "core/Text1252.h"
#include "shell/Analysis.h"

namespace velk {

namespace {

// Must equal the board's square size, which the main window's click handling takes as 40 pixels.
constexpr int kCellule = 40;
constexpr int kHauteurTexte = 11;

}  // namespace

ScoresCalque::ScoresCalque(QWidget* plateau) : QWidget(plateau) {
    setObjectName("calque_Scores");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Taken once: the layer does not follow a later resize of the board.
    setGeometry(0, 0, plateau->width(), plateau->height());
}

void ScoresCalque::Montre(const EtatScores& e) {
    if (e.numero == etat_.numero && e.coups == etat_.coups) return;
    etat_ = e;
    update();
}

std::string ScoresCalque::TexteSur(Square s) const {
    for (const ScoreCoup& c : etat_.coups)
        if (c.coup == s) return TexteScore(c.score, c.exact);
    return {};
}

bool ScoresCalque::Meilleur(Square s) const {
    for (const ScoreCoup& c : etat_.coups)
        if (c.coup == s) return c.score == etat_.Meilleur();
    return false;
}

// A small label in the middle of the square: dark on light for every move,
// light on dark for the best, readable on any board colour.
void ScoresCalque::paintEvent(QPaintEvent*) {
    if (etat_.coups.empty()) return;
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(kHauteurTexte);
    f.setBold(true);
    p.setFont(f);
    const QFontMetrics fm(f);
    for (const ScoreCoup& c : etat_.coups) {
        const QString texte = VersQString(TexteScore(c.score, c.exact));
        const int l = fm.horizontalAdvance(texte) + 6;
        const int h = fm.height() + 2;
        // A square spans 41 pixels with both its grid lines: a label 25 wide in column 2 starts at
        // 80 + 8 = 88.
        const int x = kCellule * (ColonneDeCase(c.coup)) + (kCellule + 1 - l) / 2;
        const int y = kCellule * (LigneDeCase(c.coup)) + (kCellule + 1 - h) / 2;
        const bool meilleur = c.score == etat_.Meilleur();
        const QRect r(x, y, l, h);
        p.setPen(QPen(meilleur ? QColor(255, 255, 255) : QColor(0, 0, 0), 1));
        p.setBrush(meilleur ? QColor(0, 0, 0) : QColor(255, 255, 255));
        // A one pixel outline reaches one pixel past the rectangle's size, hence the -1.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(meilleur ? QColor(255, 240, 0) : QColor(0, 0, 0));
        p.drawText(r, Qt::AlignCenter, texte);
    }
}

}  // namespace velk
