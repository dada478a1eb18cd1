/*
 * Pins the interface texts of the French, English and Spanish versions, numbered 0, 1 and 2, byte
 * for byte. A test puts a language number in a Settings, AppliqueLangue fills a StringTable from
 * it, and the test then reads the table's slots or passes the table to functions that build longer
 * messages. The fill can also write to the settings, so tests that look at this side effect call
 * AppliqueLangue or the Langue routines directly, while the others go through a helper that drops
 * the settings. The tests share nothing but constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <utility>

#include "shell/StringTable.h"

using namespace velk;

namespace {

// Const and shared by the tests, which is why the one that moves the archive's folder builds its
// own FileNames.
const FileNames kFiles("/opt/jeux/velk");

// Starts from new settings and an empty table at each call, so nothing of an earlier language can
// show in the result. This makes it the reference for tables that were filled twice.
StringTable Applique(int langue) {
    Settings settings;
    // The language is kept in one byte, so callers must stay within 0 to 255: 256 would wrap to 0
    // and give French.
    settings.Langue = static_cast<std::uint8_t>(langue);
    StringTable table;
    AppliqueLangue(settings, kFiles, table);
    return table;
}

// Returns a reference into the table, not a copy, so the table must outlive the use of the result.
// It also has the shape that the readers in the case table need.
const std::string& Menu(const StringTable& t, MenuItem m) { return t.Menu(m); }

// One expected text. The reader is a function, so that rows for a message, a plain member, an
// array element and a menu caption can stand in the same list.
struct Cas {
    // Used directly as an index into the three tables of the test, so it must be 0, 1 or 2.
    int langue;
    const char* quoi;
    // A plain function pointer, so the lambdas given here cannot capture. They must also spell out
    // their reference return type: without it a lambda returns a copy of the string, and its type
    // no longer converts to this one.
    const std::string& (*lit)(const StringTable&);
    // Accented letters are single bytes, such as \xEA for a circumflexed e. A hex escape swallows
    // all the hex digits that follow it, so a literal is cut in two where the next letter is one
    // of a to f: "enregistr\xE9" then "e", since \xE9e would be read as one number too large for a
    // char.
    const char* attendu;
};

// Texts with accents, final blanks, accelerators and odd spellings, where a
// slip is easiest.
const Cas kCas[] = {
    {0, "mJeJoue", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mJeJoue]; }, "Je joue "},
    {1, "mJeJoue", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mJeJoue]; }, "I play"},
    {2, "mJeJoue", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mJeJoue]; }, "Juego"},
    {0, "mPartieComplete", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mPartieComplete]; },
     "Partie compl\xEAte"},
    {0, "mTheorique", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mTheorique]; },
     "Th\xE9orique"},
    {1, "mTheorique", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mTheorique]; }, "Theorical"},
    {2, "mTheorique", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mTheorique]; }, "Te\xF3rico"},
    {0, "mConfigEnreg", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mConfigEnreg]; },
     "Configuration enregistr\xE9"
     "e"},
    {0, "mBiblio", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mBiblio]; },
     "Biblioth\xE8que de d\xE9"
     "buts"},
    {2, "mAnnee", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mAnnee]; }, "A\xF1o"},
    {1, "mLongOuverture", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mLongOuverture]; },
     "Opening's moves"},
    {2, "mCp", [](const StringTable& t) -> const std::string& { return t.ListeMsg[mCp]; }, "Jg"},
    {0, "sNiveau[2]", [](const StringTable& t) -> const std::string& { return t.sNiveau[2]; },
     "D\xE9"
     "butant"},
    {2, "sNiveau[1]", [](const StringTable& t) -> const std::string& { return t.sNiveau[1]; }, "Intermediario"},
    {2, "sCouleur[4]", [](const StringTable& t) -> const std::string& { return t.sCouleur[4]; }, "P\xFArpura"},
    {1, "sCouleur[4]", [](const StringTable& t) -> const std::string& { return t.sCouleur[4]; }, "Magenta"},
    {2, "sUniteTemps[0]", [](const StringTable& t) -> const std::string& { return t.sUniteTemps[0]; },
     "s para una jugada"},
    {0, "sLettreNoir", [](const StringTable& t) -> const std::string& { return t.sLettreNoir; }, "N"},
    {1, "sLettreBlanc", [](const StringTable& t) -> const std::string& { return t.sLettreBlanc; }, "W"},
    {2, "sOptSugg", [](const StringTable& t) -> const std::string& { return t.sOptSugg; }, "Exhibir la sugesti\xF3n"},
    {0, "sOptSelJou", [](const StringTable& t) -> const std::string& { return t.sOptSelJou; },
     "S\xE9lection des joueurs"},
    {0, "sArret", [](const StringTable& t) -> const std::string& { return t.sArret; }, "&Arr\xEAt"},
    {0, "sJouer", [](const StringTable& t) -> const std::string& { return t.sJouer; }, "Jo&uer"},
    {2, "sSupprimer", [](const StringTable& t) -> const std::string& { return t.sSupprimer; }, "S&uprimir"},
    {1, "sAnnuler", [](const StringTable& t) -> const std::string& { return t.sAnnuler; }, "Escape"},
    {2, "sOk", [](const StringTable& t) -> const std::string& { return t.sOk; }, "Perfecto"},
    {0, "Titre", [](const StringTable& t) -> const std::string& { return t.Titre; }, "Velk pour Windows"},
    {1, "Titre", [](const StringTable& t) -> const std::string& { return t.Titre; }, "Velk for Windows"},
    {2, "Titre", [](const StringTable& t) -> const std::string& { return t.Titre; }, "Velk para Windows"},
    {0, "sEcritureRefusee", [](const StringTable& t) -> const std::string& { return t.sEcritureRefusee; },
     "Impossible d'\xE9"
     "crire le fichier "},
    {1, "sEcritureRefusee", [](const StringTable& t) -> const std::string& { return t.sEcritureRefusee; },
     "Cannot write the file "},
    {2, "sEcritureRefusee", [](const StringTable& t) -> const std::string& { return t.sEcritureRefusee; },
     "No se puede escribir el fichero "},
    {0, "mnuArriere", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuArriere); },
     "&Revenir en Arri\xE8re"},
    {0, "mnuAvance", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuAvance); },
     "&Avancer d'un Coup"},
    {2, "mnuAjouteMn", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuAjouteMn); },
     "A\xF1"
     "adir Una Minuta"},
    {1, "mnuEnleveMn", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuEnleveMn); },
     "Substract One Minute"},
    {2, "mnuStatistik", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuStatistik); },
     "e&Stad\xEDsticas"},
    {2, "mnuAxeCentre", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuAxeCentre); },
     "Simetr\xED"
     "a Central"},
    {1, "mnuDiagram", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuDiagram); },
     "Imput &Diagram..."},
    {2, "mnuEvalue", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuEvalue); },
     "&Evaluaci\xF3n de la Posici\xF3n..."},
    {0, "mnuAbout", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuAbout); },
     "&A propos de..."},
    {1, "mnuHelp", [](const StringTable& t) -> const std::string& { return Menu(t, MenuItem::mnuHelp); }, "&?"},
};

TEST(StringTable, TextsAreExactInEveryLanguage) {
    // Filled once each and in number order, so that a case's language is also its index here.
    const StringTable tables[] = {Applique(0), Applique(1), Applique(2)};
    for (const Cas& c : kCas) EXPECT_EQ(c.lit(tables[c.langue]), c.attendu) << c.quoi << " in language " << c.langue;
    // Each language is named in itself, whatever language is in force, so these names are read
    // without a table. The literal is cut after \xE7 because the "a" of "ais" is a hex digit.
    EXPECT_EQ(NomsLangues[0],
              "Fran\xE7"
              "ais");
    EXPECT_EQ(NomsLangues[1], "English");
    EXPECT_EQ(NomsLangues[2], "Espa\xF1ol");
}

// Every slot holds a text except the unit of the unlimited time control and
// the placeholder message, whatever language was in force before.
TEST(StringTable, EverySlotIsFilledAndAnEarlierLanguageLeavesNothing) {
    // Goes through every ordered pair of languages, a language after itself included, because what
    // is left behind depends on which one came first.
    for (int avant = 0; avant < NbLangues; ++avant) {
        for (int langue = 0; langue < NbLangues; ++langue) {
            Settings settings;
            StringTable t;
            settings.Langue = static_cast<std::uint8_t>(avant);
            AppliqueLangue(settings, kFiles, t);
            // Must be set again before the second call, since the settings still hold the earlier
            // language. With 2 then 0, leaving this out would fill the table with Spanish twice.
            settings.Langue = static_cast<std::uint8_t>(langue);
            AppliqueLangue(settings, kFiles, t);
            SCOPED_TRACE("language " + std::to_string(langue) + " after " + std::to_string(avant));
            // The right side was filled once from empty. A slot that the second language forgot to
            // write would be empty there but still hold the earlier language's text here, so the
            // two would differ. A slot that no language writes would be equal on both sides, which
            // is why the checks for empty texts follow.
            EXPECT_EQ(t, Applique(langue));

            // Listed by hand with their names so that a failure says which slot is empty. A new
            // text in the table is not checked for emptiness until it is added here.
            std::vector<std::pair<std::string, std::string>> slots = {{"sLettreNoir", t.sLettreNoir},
                                                                      {"sLettreBlanc", t.sLettreBlanc},
                                                                      {"sOptJeu", t.sOptJeu},
                                                                      {"sOptBavard", t.sOptBavard},
                                                                      {"sOptBip", t.sOptBip},
                                                                      {"sOptAide", t.sOptAide},
                                                                      {"sOptSugg", t.sOptSugg},
                                                                      {"sOptSelJou", t.sOptSelJou},
                                                                      {"sOptTri", t.sOptTri},
                                                                      {"sOk", t.sOk},
                                                                      {"sAnnuler", t.sAnnuler},
                                                                      {"sSupprimer", t.sSupprimer},
                                                                      {"sEcrire", t.sEcrire},
                                                                      {"sInserer", t.sInserer},
                                                                      {"sEffacer", t.sEffacer},
                                                                      {"sPartie", t.sPartie},
                                                                      {"sInverser", t.sInverser},
                                                                      {"sTester", t.sTester},
                                                                      {"sJoueur", t.sJoueur},
                                                                      {"sJouer", t.sJouer},
                                                                      {"sPasser", t.sPasser},
                                                                      {"sArret", t.sArret},
                                                                      {"Titre", t.Titre},
                                                                      {"sUniteTemps[0]", t.sUniteTemps[0]},
                                                                      {"sUniteTemps[1]", t.sUniteTemps[1]},
                                                                      {"sEcritureRefusee", t.sEcritureRefusee},
                                                                      {"sLectureRefusee", t.sLectureRefusee},
                                                                      {"sLecturePartielle", t.sLecturePartielle},
                                                                      {"sImpressionRefusee", t.sImpressionRefusee},
                                                                      {"sAucuneImprimante", t.sAucuneImprimante},
                                                                      {"sMemoirePleine", t.sMemoirePleine},
                                                                      {"sPasDeBase", t.sPasDeBase},
                                                                      {"sBaseCherchee", t.sBaseCherchee},
                                                                      {"sBaseDans", t.sBaseDans},
                                                                      {"sIlManque", t.sIlManque},
                                                                      {"sFichierTournois", t.sFichierTournois},
                                                                      {"sFichierJoueurs", t.sFichierJoueurs},
                                                                      {"sEt", t.sEt},
                                                                      {"sAutreDossier", t.sAutreDossier},
                                                                      {"sBaseDepart", t.sBaseDepart},
                                                                      {"sDisquePlein", t.sDisquePlein},
                                                                      {"sFichierTropGrand", t.sFichierTropGrand},
                                                                      {"sAccesRefuse", t.sAccesRefuse},
                                                                      {"sDisqueLectureSeule", t.sDisqueLectureSeule},
                                                                      {"sNomDeDossier", t.sNomDeDossier},
                                                                      {"sErreurSysteme", t.sErreurSysteme},
                                                                      {"sIniPasTexte", t.sIniPasTexte},
                                                                      {"sLigneSansPartie", t.sLigneSansPartie}};
            // The sizes of these three arrays are written out, so an array that grows needs its
            // bound changed here. The label carries no index: a failure tells the array but not
            // the element.
            for (std::size_t i = 0; i < 6; ++i) slots.emplace_back("sCouleur", t.sCouleur[i]);
            for (std::size_t i = 0; i < 3; ++i) slots.emplace_back("sNiveau", t.sNiveau[i]);
            for (std::size_t i = 0; i < 3; ++i) slots.emplace_back("sTypTemps", t.sTypTemps[i]);
            // The names and the captions are parallel arrays, both indexed by the menu item's
            // number.
            for (std::size_t i = 0; i < t.Menus.size(); ++i) slots.emplace_back(NomsMenus[i], t.Menus[i]);
            for (const auto& [nom, texte] : slots) EXPECT_FALSE(texte.empty()) << nom;

            EXPECT_EQ(t.sUniteTemps[2], "");
            // An ASSERT, not an EXPECT, because the loops below index the list up to NbMsg - 1 and
            // would read past the end of a shorter one. A failure leaves the whole test, with the
            // remaining language pairs untried.
            ASSERT_EQ(t.ListeMsg.size(), static_cast<std::size_t>(NbMsg));
            // Compares two booleans, so it fails both when a real message is empty and when the
            // placeholder has a text.
            for (int i = 0; i < NbMsg; ++i) EXPECT_EQ(t.ListeMsg[i].empty(), i == mVide) << "ListeMsg " << i;

            // Only the French "Je joue " ends with a blank.
            for (int i = 0; i < NbMsg; ++i) {
                // The test for an empty text must come first: back() on an empty string is
                // undefined, and the placeholder message is empty.
                const bool blanc = !t.ListeMsg[i].empty() && t.ListeMsg[i].back() == ' ';
                EXPECT_EQ(blanc, langue == 0 && i == mJeJoue) << "ListeMsg " << i;
            }
        }
    }
}

// A refused write names the file and then, in parentheses, why, in the
// language in force; a file that was never tried gets no reason.
TEST(StringTable, ARefusedWriteSaysWhy) {
    // Several error numbers can share one reason, as ENOSPC and EDQUOT do for a full disk and
    // EACCES and EPERM for a refused access. One without a phrase of its own gets the general text
    // with its number: EIO is 5 on Linux, hence "5" in the expected text.
    const struct {
        int langue;
        Ecriture ecriture;
        // Holds its own leading space and parentheses, so it can be appended as it stands, and is
        // empty when no reason is to be shown.
        const char* raison;
    } cas[] = {
        {0, EchecSysteme(ENOSPC), " (disque plein)"},
        {0, EchecSysteme(EDQUOT), " (disque plein)"},
        {0, EchecSysteme(EFBIG), " (fichier trop grand)"},
        {0, EchecSysteme(EACCES), " (acc\xE8s refus\xE9)"},
        {0, EchecSysteme(EPERM), " (acc\xE8s refus\xE9)"},
        {0, EchecSysteme(EROFS), " (disque en lecture seule)"},
        {0, EchecSysteme(EISDIR), " (un dossier porte ce nom)"},
        {0, EchecSysteme(EIO), " (erreur syst\xE8me 5)"},
        {0, {RaisonRefus::NonTentee, 0}, ""},
        {1, EchecSysteme(ENOSPC), " (disk full)"},
        {2, EchecSysteme(EFBIG), " (fichero demasiado grande)"},
    };
    for (const auto& c : cas) {
        const StringTable t = Applique(c.langue);
        // The opening words are taken from the table itself, so this checks only how the parts are
        // joined; their exact spelling is pinned in the case table above. That text ends with a
        // blank, which separates it from the file name: "Cannot write the file " + "/d/velk.STK" +
        // " (disk full)".
        EXPECT_EQ(TexteEcritureRefusee(t, "/d/velk.STK", c.ecriture), t.sEcritureRefusee + "/d/velk.STK" + c.raison);
    }
    // Error number 0 stands for no error, so it must give a success and not a refusal with system
    // error 0.
    EXPECT_TRUE(EchecSysteme(0).Reussie());
}

// Numbers without a language of their own, here 3 and the largest byte 255, fall back to the
// French texts.
TEST(StringTable, LanguageNumberChoosesTheTextsAndSpanishStaysSpanish) {
    struct {
        int langue;
        const char* titre;
        // What the settings hold after the call. The fallback to French must not rewrite the
        // number: 3 stays 3 and does not become 0.
        int apres;
    } const cas[] = {
        {0, "Velk pour Windows", 0}, {1, "Velk for Windows", 1},      {2, "Velk para Windows", 2},
        {3, "Velk pour Windows", 3}, {255, "Velk pour Windows", 255},
    };
    for (const auto& c : cas) {
        // Kept in the test instead of using Applique, which drops its settings and would hide what
        // the call did to them.
        Settings settings;
        settings.Langue = static_cast<std::uint8_t>(c.langue);
        StringTable t;
        AppliqueLangue(settings, kFiles, t);
        EXPECT_EQ(t.Titre, c.titre) << c.langue;
        EXPECT_EQ(settings.Langue, c.apres) << c.langue;
    }

    // Applying again what the settings now read gives Spanish again.
    Settings settings;
    settings.Langue = 2;
    StringTable t;
    AppliqueLangue(settings, kFiles, t);
    EXPECT_EQ(t.sOk, "Perfecto");
    // The first call went through the Spanish routine, which writes the language number itself.
    // Had it written anything but 2, this second call would choose other texts and the button
    // would no longer read "Perfecto".
    AppliqueLangue(settings, kFiles, t);
    EXPECT_EQ(t.sOk, "Perfecto");

    // The fill routines alone: only the Spanish one touches the settings.
    Settings seul;
    // Starts at English on purpose: starting at 2 would hide whether the Spanish routine writes
    // the number at all.
    seul.Langue = 1;
    LangueFR(t);
    LangueEN(t);
    EXPECT_EQ(seul.Langue, 1);
    LangueES(t, seul);
    EXPECT_EQ(seul.Langue, 2);
    // The same table has now taken French, English and Spanish in turn, and the last fill must be
    // the one that shows.
    EXPECT_EQ(t.sAnnuler, "Abandonar");
}

// Each caption has exactly one "&" before a character, except the items that
// have none: the three symmetry axes, and the minute items in English and
// Spanish. The dialog buttons all have one but "Ok" and "Annuler".
TEST(StringTable, AcceleratorsWhereTheMenuHasThem) {
    // Pairs of language and item, because the exception can depend on the language: the minute
    // items are missing here for French, where they do have an accelerator.
    const std::set<std::pair<int, MenuItem>> sansAccel = {
        {0, MenuItem::mnuAxeA1H8},   {1, MenuItem::mnuAxeA1H8},   {2, MenuItem::mnuAxeA1H8},
        {0, MenuItem::mnuAxeA8H1},   {1, MenuItem::mnuAxeA8H1},   {2, MenuItem::mnuAxeA8H1},
        {0, MenuItem::mnuAxeCentre}, {1, MenuItem::mnuAxeCentre}, {2, MenuItem::mnuAxeCentre},
        {1, MenuItem::mnuAjouteMn},  {2, MenuItem::mnuAjouteMn},  {1, MenuItem::mnuEnleveMn},
        {2, MenuItem::mnuEnleveMn}};
    // The count is tested before the position for a reason: with no "&", find returns npos, and
    // npos + 1 wraps to 0, which would pass as a valid position in any text that is not empty. For
    // "Jo&uer" the count is 1 and the position 2, and 3 < 6 holds. A doubled "&&" counts as two
    // and fails.
    auto accel = [](const std::string& s) {
        const auto n = std::count(s.begin(), s.end(), '&');
        const auto p = s.find('&');
        return n == 1 && p + 1 < s.size();
    };
    for (int langue = 0; langue < NbLangues; ++langue) {
        const StringTable t = Applique(langue);
        for (int i = 0; i < NbMenus; ++i) {
            // Relies on the menu items being numbered from 0 without gaps, in the order of their
            // names.
            const auto item = static_cast<MenuItem>(i);
            const std::string& s = t.Menu(item);
            // The exceptions are checked as strictly as the rule: a listed caption must have no
            // "&" at all, so giving it an accelerator means taking it out of the set.
            if (sansAccel.count({langue, item}))
                EXPECT_EQ(s.find('&'), std::string::npos) << NomsMenus[i] << " in language " << langue;
            else
                EXPECT_TRUE(accel(s)) << NomsMenus[i] << " in language " << langue << ": " << s;
        }
        // Pointers avoid copying the texts and stay valid because the table lives until the end of
        // this turn of the loop.
        for (const std::string* b : {&t.sSupprimer, &t.sEcrire, &t.sInserer, &t.sEffacer, &t.sPartie, &t.sInverser,
                                     &t.sTester, &t.sJoueur, &t.sJouer, &t.sPasser, &t.sArret})
            EXPECT_TRUE(accel(*b)) << *b;
        EXPECT_EQ(t.sOk.find('&'), std::string::npos);
        EXPECT_EQ(t.sAnnuler.find('&'), std::string::npos);
    }
}

// The refusal of a folder chosen for the archive and the Base menu's hint,
// each naming the folder and the names files it lacks.
TEST(StringTable, TheArchivesFolderAndWhatItLacksInEveryLanguage) {
    FileNames files("/opt/jeux/velk");
    // Given without a closing slash, while the expected texts show the folder with one.
    files.SetDossierBase("/srv/znl");
    const struct {
        int langue;
        // The last two parts are joined by each language's own word: "et", "and", and in Spanish
        // "ni", since the sentence there is a negative one.
        std::string refus;  // both files missing
        std::string etat;   // the tournaments file missing
    } cases[] = {
        {0,
         "Pas d'archive dans /srv/znl/ ; il y manque le fichier des tournois velk.TRN et le fichier des joueurs "
         "velk.JOU.",
         "Archive cherch\xE9"
         "e dans /srv/znl/ ; il y manque le fichier des tournois velk.TRN.\n"
         "Pour en choisir un autre : Fichier > Dossier de la Base"},
        {1, "No archive in /srv/znl/; it lacks the tournaments file velk.TRN and the players file velk.JOU.",
         "Archive looked for in /srv/znl/; it lacks the tournaments file velk.TRN.\n"
         "To choose another one: File > Database Folder"},
        {2, "No hay archivo en /srv/znl/; no tiene el fichero de torneos velk.TRN ni el fichero de jugadores velk.JOU.",
         "Archivo buscado en /srv/znl/; no tiene el fichero de torneos velk.TRN.\n"
         "Para elegir otra: Fichero > Carpeta de la Base"},
    };
    for (const auto& c : cases) {
        const StringTable t = Applique(c.langue);
        // The two flags mark the missing names files, tournaments first and then players. Both set
        // here names both files; the first alone, in the next check, names just the tournaments
        // file.
        EXPECT_EQ(TexteDossierRefuse(t, files, {true, true}), c.refus);
        EXPECT_EQ(TexteEtatBase(t, files, {true, false}, true), c.etat);
    }
    // The folder's name, UTF-8 on disk, in the texts' own bytes.
    files.SetDossierBase(
        "/home/ana/T\xC3\xA9l\xC3\xA9"
        "chargements");
    // Empty braces leave both flags false, so nothing is missing and the text is reduced to the
    // folder, without the line on choosing another. Each accented letter goes from two bytes to
    // one: C3 A9 in the folder's name becomes E9 in the text.
    EXPECT_EQ(TexteEtatBase(Applique(0), files, {}, true),
              "Archive : /home/ana/T\xE9l\xE9"
              "chargements/");
}

TEST(StringTable, HelpFileAndContextNumbers) {
    // The help file and its numbers must come out the same whichever language fills the table.
    for (int langue = 0; langue < NbLangues; ++langue) {
        const StringTable t = Applique(langue);
        EXPECT_EQ(t.FichierAide, kFiles.FicNom("HLP"));
        EXPECT_EQ(t.AideBase, 1000);
        // The expected numbers lie above the base of 1000, by 50, 150, 500 and 650 for these four
        // names.
        EXPECT_EQ(ContexteAide(t, "TfrmOth"), 1050);
        EXPECT_EQ(ContexteAide(t, "TfrmCfg"), 1150);
        EXPECT_EQ(ContexteAide(t, "TfrmLoad"), 1500);
        EXPECT_EQ(ContexteAide(t, "TfrmStk"), 1650);
        // The last name belongs to no known form: it must give 0 just like the three before it,
        // not an error or the base number.
        for (const char* sans : {"TfrmCpw", "TfrmImp", "TfrmRun", "TfrmInconnu"})
            EXPECT_EQ(ContexteAide(t, sans), 0) << sans;
    }
}

TEST(StringTable, MessagesReadBeforeAnyLanguageAreEmpty) {
    // Never passed to AppliqueLangue, so Msg has to cope with a valid message number before any
    // text has been loaded.
    const StringTable vide;
    EXPECT_EQ(vide.Msg(mJeJoue), "");
    const StringTable t = Applique(0);
    EXPECT_EQ(t.Msg(mNom), "Nom");
    // The valid numbers run from 0 to NbMsg - 1. The nearest ones outside, on either side, must
    // give an empty text, which Msg promises but plain indexing of ListeMsg does not.
    EXPECT_EQ(t.Msg(-1), "");
    EXPECT_EQ(t.Msg(NbMsg), "");
}

}  // namespace
