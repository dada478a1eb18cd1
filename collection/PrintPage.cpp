/*
 * Paints the pictures of the printed game and works out the date text and the rectangle that go
 * with them. ComposePage starts from blank white pictures, draws the labels and the squares of
 * both boards, then writes the move numbers over squares already drawn, so that order must stay.
 * The painting itself is left to the shared board painters, with white as the board colour and
 * with codes other than the two disc colours turned into an empty square.
 */
#include "PrintPage.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "core/Board.h"
#include "core/Game.h"
#include "core/Notation.h"
#include "core/Painters.h"
#include "core/Text1252.h"

namespace velk {

namespace {

const QColor kNoirImp(0, 0, 0);
const QColor kBlancImp(255, 255, 255);

// The page is white: its squares are the board's, painted on white, and
// only discs (no marks) are drawn on them.
int Disque(int code) { return code == kNoir || code == kBlanc ? code : kVide; }

// Text with its top left corner at (x, y), in the picture's default font.
void Ecrit(QImage& image, int x, int y, const QString& texte) {
    QPainter p(&image);
    const QFontMetrics fm(p.font());
    p.setPen(kNoirImp);
    p.drawText(QRect(x, y, fm.horizontalAdvance(texte), fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               texte);
}

QImage Blanche(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBlancImp);
    return image;
}

}  // namespace

void DessineCaseImp(QImage& image, int c, int r, int code) { DessineCase(image, c, r, Disque(code), kBlancImp); }

void DessineNombreImp(QImage& image, int c, int r, int code, int n) {
    DessineNombre(image, c, r, Disque(code), n, kBlancImp);
}

void McaseAff(QImage& image, int c, int r, int code) { DessineCasePetite(image, c, r, Disque(code), kBlancImp); }

ImagesPage::ImagesPage()
    : col(Blanche(300, 17)),
      lig(Blanche(17, 300)),
      oth(Blanche(321, 321)),
      inf(Blanche(81, 41)),
      pos(Blanche(241, 241)) {}

void ComposePage(ImagesPage& images, const CurrentGame& game) {
    images = ImagesPage();
    for (int i = 0; i < 8; ++i) {
        Ecrit(images.col, kTailleCase * i, 1, QString(QChar('A' + i)));
        Ecrit(images.lig, 1, kTailleCase * i, QString(QChar('1' + i)));
    }
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int s = CaseDe(r, c);
            McaseAff(images.pos, c, r, game.board[s]);
            DessineCaseImp(images.oth, c, r, game.startPosition[s]);
        }
    DessineNombreImp(images.inf, 0, 0, kNoir, CompteCouleur(game.board, kNoir));
    DessineNombreImp(images.inf, 1, 0, kBlanc, CompteCouleur(game.board, kBlanc));

    // The clamp keeps n between 1 and kMaxCoups in the loop below, whatever count the game holds.
    const int count = std::clamp<int>(game.moveCount, 0, kMaxCoups);
    int m = 0;
    for (int n = 1; n <= count; ++n) {
        const Square s = game.moves[n];
        // An entry that is no square draws nothing and takes no number, but n still moves on. If
        // entry 3 is a pass, entry 4 is drawn as number 3, in the colour of the opponent of
        // startColour because 4 is even.
        if (!EstCase(s)) continue;
        ++m;
        // Passes keep their place in the count, so the parity names the player.
        const Colour joueur = n % 2 == 1 ? game.startColour : Adversaire(game.startColour);
        DessineNombreImp(images.oth, ColonneDeCase(s), LigneDeCase(s), joueur, m);
    }
}

QString TexteDateImp(const QDateTime& moment, const QLocale& locale) {
    return locale.toString(moment.date(), QLocale::ShortFormat) + " " +
           locale.toString(moment.time(), QLocale::LongFormat);
}

QRect ZoneImpression(int dpiX, int dpiY) {
    const auto arrondi = [](int pixels, int dpi) {
        // Adding half the divisor rounds to the nearest dot: at 300 dpi a width of 599 gives
        // (179700 + 48) / 96 = 1872. The product is widened first so that a high resolution cannot
        // overflow an int.
        return static_cast<int>((static_cast<long long>(pixels) * dpi + kPixelsParPouce / 2) / kPixelsParPouce);
    };
    return QRect(0, 0, arrondi(kLargeurPage, dpiX), arrondi(kHauteurPage, dpiY));
}

}  // namespace velk
