// The toolbar pictures: one per button, all different.
#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <string>

#include "main/Glyphs.h"

using namespace velk;

namespace {

TEST(Glyphs, EveryToolbarButtonHasItsOwnPicture) {
    std::set<std::string> noms;
    for (const BoutonBarre& b : kBoutonsBarre) noms.insert(b.nom);
    ASSERT_EQ(noms.size(), 23u);

    std::vector<QImage> images;
    for (const BoutonBarre& b : kBoutonsBarre) {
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
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << kBoutonsBarre[i].nom << " and " << kBoutonsBarre[j].nom;
}

TEST(Glyphs, ToolbarPlacesLeaveGapsBetweenTheFiveGroups) {
    int gaps = 0;
    for (std::size_t i = 1; i < kBoutonsBarre.size(); ++i) {
        const int step = kBoutonsBarre[i].x - kBoutonsBarre[i - 1].x;
        EXPECT_TRUE(step == 24 || step == 32) << kBoutonsBarre[i].nom;
        gaps += step == 32;
    }
    EXPECT_EQ(gaps, 4);
}

TEST(Glyphs, UnknownNameGivesNoPicture) {
    EXPECT_TRUE(GlyphFor("").isNull());
    EXPECT_TRUE(GlyphFor("sp_Copier").isNull());
    EXPECT_TRUE(GlyphFor("SP_QUIT").isNull());
}

}  // namespace
