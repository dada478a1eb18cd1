// The help file: one guide per language, each with a section for every
// window that has a help context, quoting the program's own texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Notation.h"
#include "core/Text1252.h"
#include "shell/Aide.h"
#include "shell/StringTable.h"
#include "support/TestSupport.h"

using namespace velk;

namespace {

// The program's texts are Windows-1252 bytes and the guide is searched as UTF-8. Without this
// conversion a text with an accented letter would not be found.
std::string Utf8(const std::string& texte1252) { return VersQString(texte1252).toUtf8().toStdString(); }

// The text as the menu or the button shows it: the accelerator mark removed.
std::string Affiche(std::string t) {
    // The mark goes before the conversion, and only the first one: a second '&' would stay in the
    // text that is searched for.
    if (const auto p = t.find('&'); p != std::string::npos) t.erase(p, 1);
    return Utf8(t);
}

std::string Guide(int langue) {
    std::string fichier;
    // A function that returns a value cannot use ASSERT, so a failed read is reported here and the
    // test goes on with whatever fichier holds.
    EXPECT_TRUE(LitFichierAide(VELK_HELP_FILE, fichier));
    return GuideLangue(fichier, langue);
}

TEST(HelpFile, EveryLanguageHasASectionPerWindowAndQuotesTheProgramsTexts) {
    Settings settings;
    const FileNames files("/x/velk");
    for (int langue : {LangueFrancais, LangueAnglais, LangueEspagnol}) {
        settings.Langue = static_cast<std::uint8_t>(langue);
        StringTable t;
        AppliqueLangue(settings, files, t);
        // If the table were in another language, its texts would be searched for in the wrong
        // guide and each of them would fail, so the test stops here.
        ASSERT_EQ(t.LangueTextes, langue);
        const std::string guide = Guide(langue);
        const std::string code = CodeLangue(langue);
        EXPECT_NE(guide.find("<a name=\"" + code + "\">"), std::string::npos) << code;
        for (const RangAide& r : RangsAide) {
            // An anchor is the language's code followed by the window's context number, as in
            // "en1550". Comparing with the quotes and the closing bracket keeps a longer number
            // from matching.
            const std::string ancre = AncreAide(langue, ContexteAide(t, r.form));
            EXPECT_NE(guide.find("<a name=\"" + ancre + "\">"), std::string::npos) << ancre;
        }
        // Finding another language's anchor would mean that the guide was not cut at its markers.
        // The one for context 1050 serves as the sample.
        for (const std::string autre : {"fr", "en", "es"}) {
            if (autre == code) continue;
            EXPECT_EQ(guide.find("<a name=\"" + autre + "1050\">"), std::string::npos) << code;
        }

        // The texts are gathered first, from menus, lists, single labels and numbered messages,
        // then searched for in one loop. A text added to the program is checked only if it belongs
        // to one of these arrays or is named below.
        std::vector<std::string> textes(t.Menus.begin(), t.Menus.end());
        for (const auto* v : {&t.sNiveau, &t.sTypTemps}) textes.insert(textes.end(), v->begin(), v->end());
        textes.insert(textes.end(), t.sCouleur.begin(), t.sCouleur.end());
        for (const std::string* s :
             {&t.sOptJeu,  &t.sOptBavard, &t.sOptBip,        &t.sOptAide,       &t.sOptSugg,     &t.sOptSelJou,
              &t.sOptTri,  &t.sOk,        &t.sAnnuler,       &t.sSupprimer,     &t.sEcrire,      &t.sInserer,
              &t.sEffacer, &t.sPartie,    &t.sInverser,      &t.sTester,        &t.sJoueur,      &t.sJouer,
              &t.sPasser,  &t.sArret,     &t.sUniteTemps[0], &t.sUniteTemps[1], &t.sPasUnePartie})
            textes.push_back(*s);
        for (int m :
             {mPartieComplete, mCoupManquant, mCoupDouble, mCoupIllegal, mConfigEnreg, mNom, mMeilleurs, mJePasse,
              mBiblio, mTournois, mPremiereAnnee, mDerniereAnnee, mLongOuverture, mCp, mParties, mReel, mTheorique})
            textes.push_back(t.Msg(m));
        // EXPECT rather than ASSERT, so that one run names every text the guide lacks.
        for (const std::string& texte : textes)
            EXPECT_NE(guide.find(Affiche(texte)), std::string::npos) << code << ": " << Affiche(texte);
    }
}

TEST(HelpFile, GuidesAreCutAtTheirMarkersAndAFileWithoutThemIsShownWhole) {
    // What stands before the first marker belongs to every guide; each guide then runs from its
    // own marker to the next one or to the end.
    const std::string fichier = "<head>h</head><!--velk:fr-->FR<!--velk:en-->EN<!--velk:es-->ES";
    EXPECT_EQ(GuideLangue(fichier, LangueFrancais), "<head>h</head><!--velk:fr-->FR");
    EXPECT_EQ(GuideLangue(fichier, LangueAnglais), "<head>h</head><!--velk:en-->EN");
    EXPECT_EQ(GuideLangue(fichier, LangueEspagnol), "<head>h</head><!--velk:es-->ES");
    // The English marker is missing here, so the whole file comes back, French marker included.
    EXPECT_EQ(GuideLangue("<p>only French</p><!--velk:fr-->", LangueAnglais), "<p>only French</p><!--velk:fr-->");
    EXPECT_EQ(GuideLangue("", LangueFrancais), "");
    EXPECT_EQ(AncreAide(LangueAnglais, 1550), "en1550");
    // Context 0 gives the bare code, which is the anchor of the guide itself. An unknown language
    // such as 7 falls back to French.
    EXPECT_EQ(AncreAide(LangueEspagnol, 0), "es");
    EXPECT_EQ(AncreAide(7, 1050), "fr1050");
}

TEST(HelpFile, ReadingStopsAtItsLimitAndAMissingFileIsNoFile) {
    TempFolder folder;
    folder.Write("velk.HLP", std::string(1000, 'a'));
    std::string texte;
    ASSERT_TRUE(LitFichierAide(folder.Path("velk.HLP"), texte, 100));
    EXPECT_EQ(texte.size(), 100u);
    // The same string is used again: 1000 and not 1100 characters shows that a read replaces the
    // text instead of adding to it.
    ASSERT_TRUE(LitFichierAide(folder.Path("velk.HLP"), texte));
    EXPECT_EQ(texte.size(), 1000u);
    EXPECT_FALSE(LitFichierAide(folder.Path("none.HLP"), texte));
}

}  // namespace
