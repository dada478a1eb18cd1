// The toolbar pictures: one per button, all different.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gui/main/Glyphs.h"
#include "gui/main/u_Oth.h"

using namespace velk;

namespace {

// The main window's toolbar buttons, from left to right.
std::vector<BoutonBarre> Boutons() {
    std::vector<BoutonBarre> v;
    // Commands with a null nom have no toolbar button and are skipped, so the result holds buttons
    // alone.
    for (const TfrmOth::LigneCommande& c : TfrmOth::Commandes())
        if (c.bouton.nom) v.push_back(c.bouton);
    // The table need not be in screen order. Both tests read the vector from left to right, and
    // the gap test subtracts neighbouring x values.
    std::ranges::sort(v, {}, &BoutonBarre::x);
    return v;
}

TEST(Glyphs, EveryToolbarButtonHasItsOwnPicture) {
    const std::vector<BoutonBarre> boutons = Boutons();
    std::set<std::string> noms;
    for (const BoutonBarre& b : boutons) noms.insert(b.nom);
    // A set drops duplicates, so two buttons sharing a name would leave fewer than 24 here.
    ASSERT_EQ(noms.size(), 24u);

    std::vector<QImage> images;
    for (const BoutonBarre& b : boutons) {
        SCOPED_TRACE(b.nom);
        const QImage im = GlyphFor(b.nom);
        ASSERT_FALSE(im.isNull());
        EXPECT_EQ(im.size(), QSize(kTailleGlyphe, kTailleGlyphe));
        EXPECT_TRUE(im.hasAlphaChannel());
        int opaques = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) opaques += qAlpha(im.pixel(x, y)) > 0;
        EXPECT_GT(opaques, 20) << "a picture, not a blank";
        EXPECT_LT(opaques, kTailleGlyphe * kTailleGlyphe) << "the button shows round it";
        EXPECT_EQ(im, GlyphFor(b.nom)) << "drawn the same every time";
        images.push_back(im);
    }
    // Starting j at i + 1 compares a pair once and no picture with itself: 24 pictures make 276
    // comparisons.
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << boutons[i].nom << " and " << boutons[j].nom;
}

TEST(Glyphs, ToolbarPlacesLeaveGapsBetweenTheFiveGroups) {
    const std::vector<BoutonBarre> boutons = Boutons();
    ASSERT_EQ(boutons.size(), 24u);
    EXPECT_EQ(boutons.front().x, 0);
    int gaps = 0;
    for (std::size_t i = 1; i < boutons.size(); ++i) {
        const int step = boutons[i].x - boutons[i - 1].x;
        // A step of 24 puts a button right beside its neighbour, and 32 leaves 8 pixels between
        // groups. Four such steps separate five groups, and 19 * 24 + 4 * 32 puts the last button
        // at x = 584.
        EXPECT_TRUE(step == 24 || step == 32) << boutons[i].nom;
        gaps += step == 32;
    }
    EXPECT_EQ(gaps, 4);
}

TEST(Glyphs, UnknownNameGivesNoPicture) {
    EXPECT_TRUE(GlyphFor("").isNull());
    EXPECT_TRUE(GlyphFor("sp_Copier").isNull());
    // The toolbar has a button named sp_Quit, so this shows that the lookup minds case.
    EXPECT_TRUE(GlyphFor("SP_QUIT").isNull());
}

}  // namespace
