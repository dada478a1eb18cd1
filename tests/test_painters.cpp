// Board pictures, checked by pixels at points each shape must cover.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <memory>

#include "core/Board.h"
#include "core/Painters.h"
#include "shell/Settings.h"

using namespace velk;

namespace {

// Looks up a board colour by its index in Couleurs and turns it into the QColor the painters take
// and At returns.
QColor Plateau(int couleur) {
    const Rgb c = Couleurs[static_cast<std::size_t>(couleur)];
    return QColor(c.r, c.g, c.b);
}

// Mid grey marks pixels that no painter has touched. It differs from the black and white of the
// discs, so a stray or missing stroke shows up.
const QColor kSentinelle(128, 128, 128);
const QColor kNoirPur(0, 0, 0);
const QColor kBlancPur(255, 255, 255);

QImage Image(int w, int h) {
    // RGB32 has no transparency, so a painted colour reads back exactly and can be compared with
    // ==.
    QImage im(w, h, QImage::Format_RGB32);
    im.fill(kSentinelle);
    return im;
}

QColor At(const QImage& im, int x, int y) { return im.pixelColor(x, y); }

class Painters : public ::testing::Test {
protected:
    // Writing the numbers needs fonts, which need an application object.
    static void SetUpTestSuite() {
        // Qt allows one application object per process, so one is made only if none exists yet.
        // The offscreen platform lets the tests run without a display, but a platform set in the
        // environment is kept.
        if (QCoreApplication::instance() == nullptr) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            // QGuiApplication holds on to argc and argv for its whole life, so they are static and
            // outlive this function.
            static int argc = 1;
            static char name[] = "test_painters";
            static char* argv[] = {name, nullptr};
            app_ = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    // Destroys the application here and not during static destruction at exit. If another one
    // already existed, app_ is empty and this does nothing.
    static void TearDownTestSuite() { app_.reset(); }
    static inline std::unique_ptr<QGuiApplication> app_;
};

// Cells are 40 pixels apart but 41 wide, so neighbours share a frame line and the picture is 8 *
// 40 + 1 = 321 pixels across. Painting a cell must therefore not damage the lines of those painted
// before it.
TEST_F(Painters, MainBoardCellsShareFrameLinesAndCoverThePicture) {
    QImage im = Image(321, 321);
    const QColor bleu = Plateau(0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) DessineCase(im, x, y, kVide, bleu);
    for (int i = 0; i < 321; ++i) {
        for (int k = 0; k <= 8; ++k) {
            ASSERT_EQ(At(im, 40 * k, i), kNoirPur) << "vertical line " << k << " at " << i;
            ASSERT_EQ(At(im, i, 40 * k), kNoirPur) << "horizontal line " << k << " at " << i;
        }
    }
    for (int y = 0; y < 321; ++y)
        for (int x = 0; x < 321; ++x) {
            if (x % 40 != 0 && y % 40 != 0) {
                ASSERT_EQ(At(im, x, y), bleu) << x << "," << y;
            }
        }
}

// Cell 7 starts at 280 and ends at 320, the last pixel of the picture. The grey at 279 shows that
// nothing is painted outside the cell.
TEST_F(Painters, LastCellTouchesTheLastRowAndColumn) {
    QImage im = Image(321, 321);
    DessineCase(im, 7, 7, kNoir, Plateau(0));
    EXPECT_EQ(At(im, 280, 280), kNoirPur);
    EXPECT_EQ(At(im, 320, 320), kNoirPur);
    EXPECT_EQ(At(im, 320, 281), kNoirPur);
    EXPECT_EQ(At(im, 281, 281), Plateau(0));
    EXPECT_EQ(At(im, 279, 300), kSentinelle);
    EXPECT_EQ(At(im, 300, 279), kSentinelle);
}

TEST_F(Painters, DiscsAreThirtyPixelCirclesInTheCell) {
    const QColor vert = Plateau(1);
    for (int kind : {kNoir, kBlanc}) {
        SCOPED_TRACE(kind);
        QImage im = Image(321, 321);
        DessineCase(im, 2, 3, kind, vert);
        // The cell at column 2, row 3 has its corner at 2 * 40 and 3 * 40, and the points below
        // are offsets from it.
        const int x0 = 80, y0 = 120;
        const QColor pion = kind == kNoir ? kNoirPur : kBlancPur;
        EXPECT_EQ(At(im, x0 + 20, y0 + 20), pion);
        EXPECT_EQ(At(im, x0 + 8, y0 + 20), pion);
        // The outline reaches the circle's rectangle, 5 .. 34, and no further.
        EXPECT_EQ(At(im, x0 + 5, y0 + 20), kNoirPur);
        EXPECT_EQ(At(im, x0 + 34, y0 + 20), kNoirPur);
        EXPECT_EQ(At(im, x0 + 20, y0 + 5), kNoirPur);
        EXPECT_EQ(At(im, x0 + 20, y0 + 34), kNoirPur);
        EXPECT_EQ(At(im, x0 + 4, y0 + 20), vert);
        EXPECT_EQ(At(im, x0 + 35, y0 + 20), vert);
        EXPECT_EQ(At(im, x0 + 20, y0 + 35), vert);
        EXPECT_EQ(At(im, x0 + 6, y0 + 6), vert);  // corner outside the circle
    }
}

// Pixels in the cell of the mark that are black, frame lines excepted.
std::vector<QPoint> TraitsNoirs(const QImage& im, int x0, int y0) {
    std::vector<QPoint> v;
    // Offsets 0 and 40 are the frame lines, which are black too, so the scan runs from 1 to 39.
    // The points returned are relative to the cell, ready to compare between pictures.
    for (int y = 1; y < 40; ++y)
        for (int x = 1; x < 40; ++x)
            if (At(im, x0 + x, y0 + y) == kNoirPur) v.emplace_back(x, y);
    return v;
}

// Counts pixels that touch side by side or one above the other; diagonal contact does not count.
// Looking only right and down counts each pair once.
int PairesVoisines(const std::vector<QPoint>& v) {
    int n = 0;
    for (const QPoint& a : v)
        for (const QPoint& b : v) {
            if ((a.x() + 1 == b.x() && a.y() == b.y()) || (a.y() + 1 == b.y() && a.x() == b.x())) ++n;
        }
    return n;
}

TEST_F(Painters, MarksAreStyledOutlinesOfTheDiscCircleOverTheBoardColour) {
    const QColor cyan = Plateau(2);
    // The reference circle comes from a white disc, whose only black pixels are its outline. A
    // black disc would be black all through and any point inside it would pass.
    QImage disque = Image(321, 321);
    DessineCase(disque, 4, 1, kBlanc, cyan);
    const std::vector<QPoint> contour = TraitsNoirs(disque, 160, 40);
    ASSERT_GT(contour.size(), 60u);

    std::vector<QPoint> traits[2];
    for (int i = 0; i < 2; ++i) {
        const int kind = i == 0 ? kMarqueLegal : kMarqueSuggest;
        SCOPED_TRACE(kind);
        QImage im = Image(321, 321);
        DessineCase(im, 4, 1, kind, cyan);
        traits[i] = TraitsNoirs(im, 160, 40);
        // Only part of the circle is drawn, and nothing off it.
        EXPECT_GT(traits[i].size(), contour.size() / 3);
        EXPECT_LT(traits[i].size(), contour.size());
        for (const QPoint& q : traits[i])
            EXPECT_NE(std::find(contour.begin(), contour.end(), q), contour.end()) << q.x() << "," << q.y();
        // Everything else in the cell keeps the board colour, inside the circle too.
        for (int y = 1; y < 40; ++y)
            for (int x = 1; x < 40; ++x) {
                const QColor c = At(im, 160 + x, 40 + y);
                ASSERT_TRUE(c == cyan || c == kNoirPur) << x << "," << y;
            }
        EXPECT_EQ(At(im, 180, 60), cyan);
    }
    // Dots stand alone; dashes are strokes of neighbouring pixels.
    EXPECT_EQ(PairesVoisines(traits[0]), 0);
    EXPECT_GT(PairesVoisines(traits[1]), 10);
}

// Paints the same cell three times with different colours. Each painting must cover the whole
// cell, since the last one, an empty cell, has to remove the black disc left at its centre.
TEST_F(Painters, BoardColourFollowsTheColourGivenAtEachPainting) {
    QImage im = Image(321, 321);
    DessineCase(im, 0, 0, kVide, Plateau(0));
    EXPECT_EQ(At(im, 20, 20), QColor(0, 0, 255));
    DessineCase(im, 0, 0, kNoir, Plateau(3));
    EXPECT_EQ(At(im, 2, 2), QColor(255, 0, 0));
    EXPECT_EQ(At(im, 0, 20), kNoirPur);
    EXPECT_EQ(At(im, 20, 20), kNoirPur);
    DessineCase(im, 0, 0, kVide, Plateau(5));
    EXPECT_EQ(At(im, 20, 20), QColor(255, 255, 0));
}

TEST_F(Painters, NumberedDiscsOnTheCounterPicture) {
    // Two cells side by side need 2 * 40 + 1 by 41 pixels. The second disc's points are therefore
    // the first one's offsets plus 40.
    QImage im = Image(81, 41);
    DessineNombre(im, 0, 0, kNoir, 2, Plateau(0));
    DessineNombre(im, 1, 0, kBlanc, 2, Plateau(0));
    EXPECT_EQ(At(im, 80, 40), kNoirPur);
    EXPECT_EQ(At(im, 40, 20), kNoirPur);
    EXPECT_EQ(At(im, 2, 2), Plateau(0));
    // The discs keep their colour away from the figures ...
    EXPECT_EQ(At(im, 8, 20), kNoirPur);
    EXPECT_EQ(At(im, 20, 7), kNoirPur);
    EXPECT_EQ(At(im, 48, 20), kBlancPur);
    EXPECT_EQ(At(im, 60, 33), kBlancPur);
    // ... and the figures stand out in the middle: white on black, black on white.
    int blancs = 0, noirs = 0;
    for (int y = 10; y <= 30; ++y)
        for (int x = 10; x <= 30; ++x) {
            const QColor c = At(im, x, y);
            if (c.red() > 128) ++blancs;
            // Smoothed edges of the figures may be grey, so exact black or white is not required.
            // The board is blue, with red 0 and blue 255, so unequal red and blue would mean that
            // it shows through.
            EXPECT_EQ(c.red(), c.blue()) << "no board colour inside the disc";
            if (At(im, 40 + x, y).red() < 128) ++noirs;
        }
    EXPECT_GT(blancs, 4);
    EXPECT_GT(noirs, 4);
}

TEST_F(Painters, NumbersShowTheirTwoLowestDigits) {
    // Compares whole pictures, so it needs no knowledge of the font. 7 and 107 must look the same,
    // while 7 and 70 must differ, which shows that the position of the digits counts.
    auto picture = [](int n) {
        QImage im = Image(321, 321);
        DessineNombre(im, 3, 5, kBlanc, n, Plateau(4));
        return im;
    };
    EXPECT_EQ(picture(7), picture(107));
    EXPECT_EQ(picture(60), picture(160));
    EXPECT_NE(picture(7), picture(8));
    EXPECT_NE(picture(7), picture(70));
}

TEST_F(Painters, SmallCellsOfTheDialogBoards) {
    // These cells are 30 pixels apart, giving 8 * 30 + 1 = 241. Cell 7 starts at 210 and has its
    // centre at 225, with the disc from offset 5 to 24.
    QImage im = Image(241, 241);
    const QColor rouge = Plateau(3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) DessineCasePetite(im, x, y, kVide, rouge);
    // The discs go over cells already painted empty, as when a move is played on a shown board.
    DessineCasePetite(im, 7, 7, kNoir, rouge);
    DessineCasePetite(im, 3, 4, kBlanc, rouge);
    for (int i = 0; i < 241; ++i) {
        ASSERT_EQ(At(im, 240, i), kNoirPur);
        ASSERT_EQ(At(im, i, 210), kNoirPur);
    }
    EXPECT_EQ(At(im, 225, 225), kNoirPur);  // disc centre
    EXPECT_EQ(At(im, 215, 225), kNoirPur);  // 20-pixel disc: 215 .. 234
    EXPECT_EQ(At(im, 214, 225), rouge);
    EXPECT_EQ(At(im, 235, 225), rouge);
    EXPECT_EQ(At(im, 105, 135), kBlancPur);
    EXPECT_EQ(At(im, 95, 135), kNoirPur);  // the white disc's outline
    EXPECT_EQ(At(im, 45, 45), rouge);      // an empty cell
}

TEST_F(Painters, NullImageIsLeftAlone) {
    // A default QImage has no pixels, so painting on it must neither crash nor allocate a picture.
    QImage vide;
    DessineCase(vide, 0, 0, kNoir, Plateau(0));
    DessineNombre(vide, 0, 0, kNoir, 5, Plateau(0));
    DessineCasePetite(vide, 0, 0, kBlanc, Plateau(0));
    EXPECT_TRUE(vide.isNull());
}

}  // namespace
