#pragma once
// The language-dependent texts of the program: named slots for the dialogs,
// the indexed message list, and the main window's caption and menu captions.
// One language at a time; the main window and the dialogs read them each
// time they show them.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileReplace.h"
#include "shell/Settings.h"

namespace velk {

// Language numbers, as kept in Settings::Langue.
constexpr int LangueFrancais = 0;
constexpr int LangueAnglais = 1;
constexpr int LangueEspagnol = 2;

// The language list offered to the user, the same in every language; the
// item index is the language number.
constexpr std::array<std::string_view, NbLangues> NomsLangues = {
    "Fran\xE7"
    "ais",
    "English", "Espa\xF1ol"};

// Indexes into ListeMsg.
enum MsgIndex : int {
    mNiveau = 0,
    mJoueur,
    mVide,
    mPartieComplete,
    mCoupManquant,
    mCoupDouble,
    mCoupIllegal,
    mConfigEnreg,
    mProf,
    mNom,
    mMeilleurs,
    mAnnee,
    mCoupsPossibles,
    mJePasse,
    mJeJoue,
    mBiblio,
    mAnalyse,
    mTournois,
    mPremiereAnnee,
    mDerniereAnnee,
    mLongOuverture,
    mCp,
    mParties,
    mReel,
    mTheorique,
    mInterrompu,
    mPositions,
};
constexpr int NbMsg = 27;

// The main window's menu items that carry a language-dependent caption.
// The language routines write all but mnuHelp; AppliqueLangue writes mnuHelp.
enum class MenuItem : int {
    mnuFichier = 0,
    mnuNewGame,
    mnuReadGame,
    mnuSaveGame,
    mnuImprime,
    mnuQuitVelk,
    mnuJeu,
    mnuArriere,
    mnuAvance,
    mnuHistoire,
    mnuEchange,
    mnuVueAnal,
    mnuAjouteMn,
    mnuEnleveMn,
    mnuOutils,
    mnuSymetrie,
    mnuAxeA1H8,
    mnuAxeA8H1,
    mnuAxeCentre,
    mnuPosition,
    mnuDiagram,
    mnuEvalue,
    mnuRevue,
    mnuScores,
    mnuCopier,
    mnuConfig,
    mnuBase,
    mnuJoueurs,
    mnuCharge,
    mnuStatistik,
    mnuListPart,
    mnuExport,
    mnuAbout,
    mnuDossierBase,
    mnuHelp,
};
constexpr int NbMenus = 35;

// The item names, in MenuItem order, for finding the menu actions by name.
constexpr std::array<std::string_view, NbMenus> NomsMenus = {
    "mnuFichier", "mnuNewGame",   "mnuReadGame", "mnuSaveGame", "mnuImprime",   "mnuQuitVelk",    "mnuJeu",
    "mnuArriere", "mnuAvance",    "mnuHistoire", "mnuEchange",  "mnuVueAnal",   "mnuAjouteMn",    "mnuEnleveMn",
    "mnuOutils",  "mnuSymetrie",  "mnuAxeA1H8",  "mnuAxeA8H1",  "mnuAxeCentre", "mnuPosition",    "mnuDiagram",
    "mnuEvalue",  "mnuRevue",     "mnuScores",   "mnuCopier",   "mnuConfig",    "mnuBase",        "mnuJoueurs",
    "mnuCharge",  "mnuStatistik", "mnuListPart", "mnuExport",   "mnuAbout",     "mnuDossierBase", "mnuHelp"};

// Slot limits in single-byte characters; every built-in text fits its slot.
constexpr std::size_t MaxLettre = 1;
constexpr std::size_t MaxBouton = 15;
constexpr std::size_t MaxListe = 20;
constexpr std::size_t MaxOption = 30;
constexpr std::size_t MaxMsg = 255;

// Help context numbers: base + 50 x rank of the form; forms not listed have none.
constexpr int AideBaseDefaut = 1000;
struct RangAide {
    std::string_view form;
    int rang;
};
constexpr std::array<RangAide, 14> RangsAide = {{{"TfrmOth", 1},
                                                 {"TfrmAna", 2},
                                                 {"TfrmCfg", 3},
                                                 {"TfrmDgr", 4},
                                                 {"TfrmEvl", 5},
                                                 {"TfrmExp", 6},
                                                 {"TfrmGet", 7},
                                                 {"TfrmJou", 8},
                                                 {"TfrmList", 9},
                                                 {"TfrmLoad", 10},
                                                 {"TfrmPos", 11},
                                                 {"TfrmSta", 12},
                                                 {"TfrmStk", 13},
                                                 {"TfrmRev", 14}}};

// All texts are Windows-1252 bytes. Empty until a language is applied.
struct StringTable {
    std::string sLettreNoir;
    std::string sLettreBlanc;
    std::array<std::string, 6> sCouleur;     // in Couleurs order
    std::array<std::string, 3> sNiveau;      // by Settings::TypJeu
    std::array<std::string, 3> sTypTemps;    // by Settings::TypNiv
    std::array<std::string, 3> sUniteTemps;  // by Settings::TypNiv; [2] stays empty

    std::string sOptJeu;
    std::string sOptBavard;
    std::string sOptBip;
    std::string sOptAide;
    std::string sOptSugg;
    std::string sOptSelJou;
    std::string sOptTri;

    std::string sOk;
    std::string sAnnuler;
    std::string sSupprimer;
    std::string sEcrire;
    std::string sInserer;
    std::string sEffacer;
    std::string sPartie;
    std::string sInverser;
    std::string sTester;
    std::string sJoueur;
    std::string sJouer;
    std::string sPasser;
    std::string sArret;

    // Error and result texts; each is followed by a file name, a printer
    // name or a year.
    std::string sEcritureRefusee;
    std::string sLectureRefusee;
    std::string sLecturePartielle;
    std::string sImpressionRefusee;
    std::string sAucuneImprimante;
    std::string sMemoirePleine;
    // Files: why one was not written (shown in parentheses after its name);
    // a settings file that is no text of lines, and a collection line that
    // holds no game, each followed by the file name.
    std::string sDisquePlein;
    std::string sFichierTropGrand;
    std::string sAccesRefuse;
    std::string sDisqueLectureSeule;
    std::string sNomDeDossier;
    std::string sErreurSysteme;  // followed by the error's number
    std::string sIniPasTexte;
    std::string sLigneSansPartie;

    // The game review window: its depth choices (quick, normal, deep), its
    // buttons, its table's column headings, the two sides, the totals'
    // words, a pass and the graph's legend.
    std::array<std::string, 3> sProfRevue;
    std::string sAnalyser;
    std::string sCopier;
    std::string sFermer;
    std::array<std::string, 7> sColonnesRevue;
    std::array<std::string, 2> sCamps;  // black, white
    std::string sPerte;
    std::string sImprecisions;
    std::string sErreurs;
    std::string sPasse;
    std::string sExacte;
    std::string sRevueInterrompue;
    // A review whose game has left the board: the notice over its table,
    // and the words its totals and graph add.
    std::string sRevuePerimee;
    std::string sPartiePrecedente;

    // The scores on the board: the status line's words for exact and
    // estimated scores.
    std::string sScoresExacts;
    std::string sScoresEstimes;

    // Indexed by MsgIndex; NbMsg entries once a language is applied.
    std::vector<std::string> ListeMsg;

    // Caption of the main window, which is also the application title.
    std::string Titre;
    // Menu captions by MenuItem; "&" marks the accelerator.
    std::array<std::string, NbMenus> Menus;

    int AideBase = 0;
    std::string FichierAide;

    // The language of the texts in force.
    int LangueTextes = LangueFrancais;
    // Caption of the help window; the information shown when a pasted text is not a game.
    std::string sAide;
    std::string sPasUnePartie;

    // The archive's folder. A chosen folder is refused with sPasDeBase, the
    // folder and what it lacks: sIlManque, then each missing file's words and
    // name, joined by sEt. The Base menu's hint names the folder after
    // sBaseCherchee (then what it lacks and sAutreDossier, the way to choose
    // another) or after sBaseDans, with sBaseDepart when the game does not
    // start from the standard start.
    std::string sPasDeBase;
    std::string sBaseCherchee;
    std::string sBaseDans;
    std::string sIlManque;
    std::string sFichierTournois;
    std::string sFichierJoueurs;
    std::string sEt;
    std::string sAutreDossier;
    std::string sBaseDepart;

    // ListeMsg[index], or an empty text when there is no such entry.
    const std::string& Msg(int index) const;
    const std::string& Menu(MenuItem item) const { return Menus[static_cast<std::size_t>(item)]; }

    bool operator==(const StringTable&) const = default;
};

// Fill the whole table with one language. LangueES also sets Settings::Langue
// to Spanish, as the texts in force.
void LangueFR(StringTable& table);
void LangueEN(StringTable& table);
void LangueES(StringTable& table, Settings& settings);

// Applies Settings::Langue (1 English, 2 Spanish, anything else French),
// then the parts common to every language: the help file, the "&?" caption
// of mnuHelp and the empty unit of the unlimited time control.
void AppliqueLangue(Settings& settings, const FileNames& files, StringTable& table);

// AideBase + 50 x rank for the forms of RangsAide, 0 for any other form.
int ContexteAide(const StringTable& table, std::string_view formClass);

struct PartieLue;
// What to tell the user of a pasted text that is not a game, naming the
// word or move where it fails; empty when the text is a game.
std::string TexteFautePartie(const StringTable& table, const PartieLue& lue);

// What an archive's folder lacks: its tournaments file, its players file.
struct ManqueBase {
    bool tournois = false;
    bool joueurs = false;
    bool Rien() const { return !tournois && !joueurs; }
};
// The refusal of a folder chosen for the archive that lacks a names file,
// naming the folder and the files.
std::string TexteDossierRefuse(const StringTable& table, const FileNames& files, ManqueBase manque);
// The Base menu's hint: the archive's folder, what it lacks and how to
// choose another, or why the game keeps the menu closed.
std::string TexteEtatBase(const StringTable& table, const FileNames& files, ManqueBase manque, bool departStandard);
// "Cannot write the file" with the file's name and, in parentheses, why.
std::string TexteEcritureRefusee(const StringTable& table, const std::string& path, const Ecriture& ecriture);

}  // namespace velk
