/*
 * Keeps the built-in French, English and Spanish texts and joins them into the longer messages
 * shown to the user. Each constant holds one text per language, and static_asserts check its
 * length while compiling. AppliqueLangue picks the language from the settings, has Remplit copy
 * that column into the caller's StringTable, then adds the parts common to all languages. The
 * functions after it only read the table, so a language must be applied before them, or their
 * sentences come out without their words.
 */
#include "shell/StringTable.h"

#include <algorithm>

#include "core/GameText.h"
#include "core/Notation.h"
#include "core/Text1252.h"

namespace velk {

namespace {

// One text per language: French, English, Spanish.
using Textes = std::array<std::string_view, NbLangues>;

// The columns follow the language numbers 0, 1 and 2 of the header, here and in each table below.
// The letter B means black in English but white in French and Spanish, so a letter can only be
// read together with the language in force.
constexpr Textes kLettreNoir = {"N", "B", "N"};
constexpr Textes kLettreBlanc = {"B", "W", "B"};

// Remplit copies row i to sCouleur[i], so moving a row gives a colour another colour's name in all
// three languages at once.
constexpr std::array<Textes, 6> kCouleur = {{
    {"Bleu", "Blue", "Azul"},             // sCouleur[0]
    {"Vert", "Green", "Verde"},           // sCouleur[1]
    {"Cyan", "Cyan", "Cyan"},             // sCouleur[2]
    {"Rouge", "Red", "Rojo"},             // sCouleur[3]
    {"Violet", "Magenta", "P\xFArpura"},  // sCouleur[4]
    {"Jaune", "Yellow", "Amarillo"},      // sCouleur[5]
}};

// The word "Débutant" is cut after \xE9 because a hexadecimal escape takes every hex digit that
// follows: "\xE9butant" would be read as the escape \xE9b, too large for one byte. The same cut is
// needed wherever an accented letter comes before a to f or a digit, as in "écrire" or "année".
// "Confirmé" needs none, since the string ends there.
constexpr std::array<Textes, 3> kNiveau = {{
    {"Expert", "Expert", "Experto"},                // sNiveau[0]
    {"Confirm\xE9", "Confirmed", "Intermediario"},  // sNiveau[1]
    {"D\xE9"
     "butant",
     "Beginner", "Principiante"},  // sNiveau[2]
}};

// The rows share their index with kUniteTemps below: row 0 goes with seconds for each move, row 1
// with minutes for the whole game, and row 2 has no unit. Reordering one table means reordering
// the other.
constexpr std::array<Textes, 3> kTypTemps = {{
    {"Temps fix\xE9", "Fixed time", "Fijo tiempo"},        // sTypTemps[0]
    {"Temps global", "Global time", "Global tiempo"},      // sTypTemps[1]
    {"Temps infini", "Infinite time", "Infinito tiempo"},  // sTypTemps[2]
}};

// The unit of the unlimited time control has no entry: it stays empty.
constexpr std::array<Textes, 2> kUniteTemps = {{
    {"s par coup", "s for each move", "s para una jugada"},          // sUniteTemps[0]
    {"mn pour la partie", "mn for the game", "mn para la partida"},  // sUniteTemps[1]
}};

// The option texts carry no "&", unlike most of the button texts that follow.
constexpr Textes kOptJeu = {"Jeu contre Velk", "Play versus Velk", "Jugar contra Velk"};
constexpr Textes kOptBavard = {"Affichage analyse", "Display analysis", "Exhibir el an\xE1lisis"};
constexpr Textes kOptBip = {"Signal sonore", "Bip", "Sonido"};
constexpr Textes kOptAide = {"Cases jouables", "Legal moves", "Jugadas legal"};
constexpr Textes kOptSugg = {"Affichage suggestion", "Display suggestion", "Exhibir la sugesti\xF3n"};
constexpr Textes kOptSelJou = {"S\xE9lection des joueurs", "Use players selection", "Selecci\xF3n de jugadores"};
constexpr Textes kOptTri = {"Trie les parties", "Sort games", "Partidas ordenadas"};
constexpr Textes kOk = {"Ok", "Ok", "Perfecto"};
constexpr Textes kAnnuler = {"Annuler", "Escape", "Abandonar"};
// The "&" stands before a different letter from one language to another, as the words differ. It
// takes one byte of the slot, so "&Supprimer" counts 10 of the 15 that MaxBouton allows.
constexpr Textes kSupprimer = {"&Supprimer", "&Delete", "S&uprimir"};
constexpr Textes kEcrire = {"&Ecrire", "&Save", "&Grabar"};
constexpr Textes kInserer = {"&Ins\xE9rer", "&Insert", "In&sertar"};
constexpr Textes kEffacer = {"&Effacer", "&Clear", "&Vaciar"};
constexpr Textes kPartie = {"&Partie", "&Game", "Par&tida"};
constexpr Textes kInverser = {"In&verser", "&Reverse", "&Invertir"};
constexpr Textes kTester = {"&Tester", "&Test", "P&rueba"};
constexpr Textes kJoueur = {"&Joueur", "&Player", "&Jugador"};
constexpr Textes kJouer = {"Jo&uer", "&Play", "&Jugar"};
constexpr Textes kPasser = {"&Passer", "&Pass", "&Pasar"};
constexpr Textes kArret = {"&Arr\xEAt", "&Stop", "&Parar"};
// The final space is part of the text: TexteEcritureRefusee puts the path right behind it and adds
// no separator of its own.
constexpr Textes kEcritureRefusee = {
    "Impossible d'\xE9"
    "crire le fichier ",
    "Cannot write the file ", "No se puede escribir el fichero "};
constexpr Textes kLectureRefusee = {"Impossible de lire le fichier ", "Cannot read the file ",
                                    "No se puede leer el fichero "};
constexpr Textes kLecturePartielle = {
    "Le fichier n'a pas \xE9t\xE9 lu en entier (un octet 0 ou 26, ou une ligne de plus de 255 caract\xE8res) "
    "et ne sera pas r\xE9\xE9"
    "crit : ",
    "The file was not read to its end (a byte 0 or 26, or a line longer than 255 characters) and will not be "
    "rewritten: ",
    "El fichero no fue le\xED"
    "do hasta el final (un byte 0 o 26, o una l\xEDnea de m\xE1s de 255 caracteres) "
    "y no ser\xE1 reescrito: "};
constexpr Textes kImpressionRefusee = {"Impossible d'imprimer sur l'imprimante ", "Cannot print on the printer ",
                                       "No se puede imprimir en la impresora "};
constexpr Textes kAucuneImprimante = {"(aucune imprimante)", "(no printer)", "(ninguna impresora)"};
// A year follows this text, not a file name, but it keeps the same closing colon and space.
constexpr Textes kMemoirePleine = {
    "m\xE9moire pleine, derni\xE8re ann\xE9"
    "e lue : ",
    "memory full, last year read: ",
    "memoria llena, \xFAltimo a\xF1o le\xED"
    "do: "};
// These reasons are lower case and have no full stop because TexteEcritureRefusee sets them in
// parentheses after the file's name.
constexpr Textes kDisquePlein = {"disque plein", "disk full", "disco lleno"};
constexpr Textes kFichierTropGrand = {"fichier trop grand", "file too large", "fichero demasiado grande"};
constexpr Textes kAccesRefuse = {"acc\xE8s refus\xE9", "permission denied", "acceso denegado"};
constexpr Textes kDisqueLectureSeule = {"disque en lecture seule", "read-only disk", "disco de s\xF3lo lectura"};
constexpr Textes kNomDeDossier = {"un dossier porte ce nom", "a folder has this name", "una carpeta tiene este nombre"};
// The number of the error is appended after a space that TexteEcritureRefusee supplies, so none is
// kept here, unlike in the texts that a name follows.
constexpr Textes kErreurSysteme = {"erreur syst\xE8me", "system error", "error del sistema"};
constexpr Textes kIniPasTexte = {
    "Le fichier n'est pas un texte de lignes (un octet 0 ou un CR seul) et ne sera pas r\xE9\xE9"
    "crit : ",
    "The file is not text of lines (a byte 0 or a CR alone) and will not be rewritten: ",
    "El fichero no es un texto de l\xEDneas (un byte 0 o un CR solo) y no ser\xE1 reescrito: "};
constexpr Textes kLigneSansPartie = {
    "Cette ligne ne contient pas de partie enti\xE8re (ligne coup\xE9"
    "e ou trop courte) dans le fichier ",
    "This line holds no whole game (a line cut or too short) in the file ",
    "Esta l\xEDnea no contiene una partida entera (l\xEDnea cortada o demasiado corta) en el fichero "};

constexpr Textes kTitre = {"Velk pour Windows", "Velk for Windows", "Velk para Windows"};

// In MenuItem order, mnuHelp excepted.
constexpr std::array<Textes, NbMenus - 1> kMenus = {{
    {"&Fichier", "&File", "&Fichero"},                                    // mnuFichier
    {"&Nouvelle Partie", "&New Game", "&Nueva Partida"},                  // mnuNewGame
    {"&Lire une Partie...", "&Read Game...", "&Leer una Partida..."},     // mnuReadGame
    {"&Ecrire la Partie...", "&Save Game...", "&Grabar la Partida..."},   // mnuSaveGame
    {"&Imprimer la Partie", "&Print Game", "&Imprimir la Partida"},       // mnuImprime
    {"&Quitter Velk", "&Quit Velk", "&Quitar Velk"},                      // mnuQuitVelk
    {"&Jouer", "&Game", "&Partida"},                                      // mnuJeu
    {"&Revenir en Arri\xE8re", "&Back Moves", "&Atr\xE1s jugadas"},       // mnuArriere
    {"&Avancer d'un Coup", "&Forward One Move", "&Adelante una jugada"},  // mnuAvance
    {"&Historique", "&Transcript", "&Transcripci\xF3n"},                  // mnuHistoire
    {"&Echanger les couleurs", "&Exchange Sides", "&Cambiar de color"},   // mnuEchange
    {"&Voir l'Analyse...", "&View Analysis...", "&Ver An\xE1lisis..."},   // mnuVueAnal
    {"&Ajouter une Minute", "Add One Minute",
     "A\xF1"
     "adir Una Minuta"},                                                      // mnuAjouteMn
    {"&Enlever une Minute", "Substract One Minute", "Disminuir Una Minuta"},  // mnuEnleveMn
    {"&Outils", "&Tools", "&Herramienta"},                                    // mnuOutils
    {"&Sym\xE9trie", "&Symmetry",
     "&Simetr\xED"
     "a"},  // mnuSymetrie
    {"Sym\xE9trie A1-H8", "Symmetry A1-H8",
     "Simetr\xED"
     "a A1-H8"},  // mnuAxeA1H8
    {"Sym\xE9trie A8-H1", "Symmetry A8-H1",
     "Simetr\xED"
     "a A8-H1"},  // mnuAxeA8H1
    {"Sym\xE9trie Centrale", "Central Symmetry",
     "Simetr\xED"
     "a Central"},                                                                                // mnuAxeCentre
    {"Entrer une &Position...", "Enter &Position...", "Ingresar &Posici\xF3n..."},                // mnuPosition
    {"Entrer un &Diagramme...", "Imput &Diagram...", "Ingresar &Diagrama..."},                    // mnuDiagram
    {"&Evaluer la Position...", "&Evaluate Position...", "&Evaluaci\xF3n de la Posici\xF3n..."},  // mnuEvalue
    {"&Analyser la Partie...", "&Review Game...", "&Analizar la Partida..."},                     // mnuRevue
    {"&Montrer les Scores", "S&how Scores", "&Mostrar las Puntuaciones"},                         // mnuScores
    {"&Copier", "&Copy", "&Copiar"},                                                              // mnuCopier
    {"&Configuration", "&Configuration", "&Configuraci\xF3n"},                                    // mnuConfig
    {"&Base", "&Database", "&Base"},                                                              // mnuBase
    {"Choisir les &Joueurs...", "Select &Players...", "Seleccionar &Jugadores..."},               // mnuJoueurs
    {"&Charger les Parties...", "&Load Games...", "&Cargar las partidas..."},                     // mnuCharge
    {"&Statistiques", "&Statistics", "e&Stad\xEDsticas"},                                         // mnuStatistik
    {"&Lister les Parties...", "List &Games...", "Consultar las &Partidas..."},                   // mnuListPart
    {"&Exporter en ASCII...", "&Export ASCII...", "&Exportar a ASCII..."},                        // mnuExport
    {"&A propos de...", "&About...", "&A Prop\xF3sito De..."},                                    // mnuAbout
    {"&Dossier de la Base...", "&Database Folder...", "&Carpeta de la Base..."},                  // mnuDossierBase
}};

// In MsgIndex order.
constexpr std::array<Textes, NbMsg> kMsg = {{
    {"Niveau", "Level", "Nivel"},                                 // mNiveau
    {"Joueur", "Player", "Jugador"},                              // mJoueur
    {"", "", ""},                                                 // mVide
    {"Partie compl\xEAte", "Full game", "Partida completa"},      // mPartieComplete
    {"Coup manquant", "Move is missing", "Falta jugada"},         // mCoupManquant
    {"Coup en double", "Move occurs twice", "Jugada duplicada"},  // mCoupDouble
    {"Coup ill\xE9gal", "Move is not legal", "Jugada ilegal"},    // mCoupIllegal
    {"Configuration enregistr\xE9"
     "e",
     "Configuration saved", "Configuraci\xF3n grabada"},   // mConfigEnreg
    {"Prof.", "Depth", "Hondura"},                         // mProf
    {"Nom", "Name", "Nombre"},                             // mNom
    {"meilleurs coups", "best moves", "mejores jugadas"},  // mMeilleurs
    {"Ann\xE9"
     "e",
     "Year", "A\xF1o"},                                  // mAnnee
    {"Coups possibles", "Legal moves", "Legal jugada"},  // mCoupsPossibles
    {"Je passe", "I pass", "Paso"},                      // mJePasse
    {"Je joue ", "I play", "Juego"},                     // mJeJoue
    {"Biblioth\xE8que de d\xE9"
     "buts",
     "Opening book", "Libro de apertura"},   // mBiblio
    {"Analyse", "Analysis", "An\xE1lisis"},  // mAnalyse
    {"Tournois", "Tournaments", "Torneos"},  // mTournois
    {"Premi\xE8re ann\xE9"
     "e",
     "First year", "Primero a\xF1o"},  // mPremiereAnnee
    {"Derni\xE8re ann\xE9"
     "e",
     "Last year", "Ultimo a\xF1o"},                                    // mDerniereAnnee
    {"Longueur ouverture", "Opening's moves", "Jugadas de apertura"},  // mLongOuverture
    {"Cp", "Mv", "Jg"},                                                // mCp
    {"Parties", "Games", "Partidas"},                                  // mParties
    {"R\xE9"
     "el",
     "Real", "Real"},                                                    // mReel
    {"Th\xE9orique", "Theorical", "Te\xF3rico"},                         // mTheorique
    {"Calcul interrompu", "Search stopped", "C\xE1lculo interrumpido"},  // mInterrompu
    {"Positions", "Nodes", "Posiciones"},                                // mPositions
}};

// Remplit copies these rows by position to sProfRevue, which the header orders quick, normal,
// deep.
constexpr std::array<Textes, 3> kProfRevue = {{
    {"Rapide", "Quick", "R\xE1pida"},
    {"Normale", "Normal", "Normal"},
    {"Profonde", "Deep", "Profunda"},
}};
constexpr Textes kAnalyser = {"&Analyser", "&Review", "&Analizar"};
constexpr Textes kCopier = {"&Copier", "&Copy", "&Copiar"};
constexpr Textes kFermer = {"&Fermer", "C&lose", "&Cerrar"};
// The two Score columns have the same heading on purpose of their place: the first stands after
// the move played, the second after the best move. Only the order tells them apart.
constexpr std::array<Textes, 7> kColonnesRevue = {{
    {"Cp", "Mv", "Jg"},
    {"Couleur", "Colour", "Color"},
    {"Jou\xE9", "Played", "Jugada"},
    {"Score", "Score", "Tanteo"},
    {"Meilleur", "Best", "Mejor"},
    {"Score", "Score", "Tanteo"},
    {"Perte", "Loss", "P\xE9rdida"},
}};
// Black is row 0 and white row 1, the order sCamps promises to its readers.
constexpr std::array<Textes, 2> kCamps = {{{"Noir", "Black", "Negro"}, {"Blanc", "White", "Blanco"}}};
constexpr Textes kPerte = {"perte", "loss", "p\xE9rdida"};
constexpr Textes kImprecisions = {
    "impr\xE9"
    "cisions",
    "inaccuracies", "imprecisiones"};
constexpr Textes kErreurs = {"erreurs", "mistakes", "errores"};
constexpr Textes kPasse = {"passe", "pass", "pasa"};
constexpr Textes kExacte = {"exact", "exact", "exacto"};
constexpr Textes kRevueInterrompue = {"Revue interrompue", "Review stopped", "An\xE1lisis interrumpido"};
constexpr Textes kRevuePerimee = {
    "Cette revue est celle d'une partie pr\xE9"
    "c\xE9"
    "dente ; Analyser revoit la partie de l'\xE9"
    "chiquier.",
    "This review is of an earlier game; Review scores the game on the board.",
    "Este an\xE1lisis es de una partida anterior; Analizar analiza la partida del tablero."};
constexpr Textes kPartiePrecedente = {
    "partie pr\xE9"
    "c\xE9"
    "dente",
    "earlier game", "partida anterior"};

constexpr Textes kScoresExacts = {"Scores exacts", "Exact scores", "Puntuaciones exactas"};
constexpr Textes kScoresEstimes = {"Scores estim\xE9s", "Estimated scores", "Puntuaciones estimadas"};

constexpr Textes kAide = {"Aide", "Help", "Ayuda"};
constexpr Textes kPasUnePartie = {"Pas une partie", "Not a game", "No es una partida"};

// From here to kBaseDepart the texts are pieces of sentences. Their leading and trailing spaces
// and punctuation are the only glue when TexteManque, TexteDossierRefuse and TexteEtatBase join
// them, so trimming one runs two words together.
constexpr Textes kPasDeBase = {"Pas d'archive dans ", "No archive in ", "No hay archivo en "};
constexpr Textes kBaseCherchee = {
    "Archive cherch\xE9"
    "e dans ",
    "Archive looked for in ", "Archivo buscado en "};
constexpr Textes kBaseDans = {"Archive : ", "Archive: ", "Archivo: "};
// It begins with the semicolon because it continues the sentence right after the folder's name.
// French puts a space before the semicolon, English and Spanish do not.
constexpr Textes kIlManque = {" ; il y manque ", "; it lacks ", "; no tiene "};
constexpr Textes kFichierTournois = {"le fichier des tournois ", "the tournaments file ", "el fichero de torneos "};
constexpr Textes kFichierJoueurs = {"le fichier des joueurs ", "the players file ", "el fichero de jugadores "};
// Spanish has " ni " and not a plain "and" because the sentence it joins is negative: "no tiene"
// one file "ni" the other. A new wording of kIlManque must still agree with this word.
constexpr Textes kEt = {" et ", " and ", " ni "};
constexpr Textes kAutreDossier = {"Pour en choisir un autre : ", "To choose another one: ", "Para elegir otra: "};
// The full stop is left out, since TexteEtatBase adds it.
constexpr Textes kBaseDepart = {
    "La Base ne suit que les parties jou\xE9"
    "es depuis la position de d\xE9part",
    "The database only follows games played from the standard start",
    "La base solo sigue las partidas jugadas desde la posici\xF3n inicial"};

// One caption serves all languages, so it stays out of kMenus and is written by AppliqueLangue.
constexpr std::string_view kMenuAide = "&?";

// True when the text fits in every language. The texts are Windows-1252, one byte per character,
// so size() counts characters; in UTF-8 the accented letters would count double. An empty text
// always fits.
constexpr bool Tient(const Textes& textes, std::size_t max) {
    return std::all_of(textes.begin(), textes.end(), [max](std::string_view t) { return t.size() <= max; });
}
// The same test over a whole table. N is deduced, so a table can gain rows without a change here.
template <std::size_t N>
constexpr bool Tiennent(const std::array<Textes, N>& lignes, std::size_t max) {
    return std::all_of(lignes.begin(), lignes.end(), [max](const Textes& t) { return Tient(t, max); });
}

// The checks from here on run while compiling: a translation that is too long stops the build. A
// new constant is covered only once it is added to one of these lists.
static_assert(Tient(kLettreNoir, MaxLettre) && Tient(kLettreBlanc, MaxLettre));
static_assert(Tiennent(kCouleur, MaxBouton));
// The tightest text here is "mn para la partida", 18 characters out of 20.
static_assert(Tiennent(kNiveau, MaxListe) && Tiennent(kTypTemps, MaxListe) && Tiennent(kUniteTemps, MaxListe));
// std::array{...} gathers the separate constants into a temporary table, so that Tiennent can
// check them in one go.
static_assert(Tiennent(std::array{kOptJeu, kOptBavard, kOptBip, kOptAide, kOptSugg, kOptSelJou, kOptTri}, MaxOption));
static_assert(Tiennent(std::array{kOk, kAnnuler, kSupprimer, kEcrire, kInserer, kEffacer, kPartie, kInverser, kTester,
                                  kJoueur, kJouer, kPasser, kArret},
                       MaxBouton));
static_assert(Tiennent(kMenus, MaxMsg) && Tient(kTitre, MaxMsg) && Tiennent(kMsg, MaxMsg));
static_assert(Tient(kAide, MaxMsg) && Tient(kPasUnePartie, MaxMsg));
static_assert(Tiennent(std::array{kPasDeBase, kBaseCherchee, kBaseDans, kIlManque, kFichierTournois, kFichierJoueurs,
                                  kEt, kAutreDossier, kBaseDepart},
                       MaxOption * 3));  // room for the folder and the files that follow
static_assert(Tiennent(kProfRevue, MaxListe) && Tiennent(kColonnesRevue, MaxListe) && Tiennent(kCamps, MaxListe));
static_assert(Tiennent(std::array{kAnalyser, kCopier, kFermer}, MaxBouton));
static_assert(Tiennent(std::array{kPerte, kImprecisions, kErreurs, kPasse, kExacte, kRevueInterrompue,
                                  kPartiePrecedente},
                       MaxOption));
static_assert(Tient(kRevuePerimee, MaxMsg));
static_assert(Tiennent(std::array{kScoresExacts, kScoresEstimes}, MaxOption));
// The limit is 255 - 100 = 155, which leaves 100 characters for the name or year. The French
// kLecturePartielle, for example, takes 120 of the 155. The room left is not checked when a real
// name is appended.
static_assert(Tiennent(std::array{kEcritureRefusee, kLectureRefusee, kLecturePartielle, kImpressionRefusee,
                                  kAucuneImprimante, kMemoirePleine},
                       MaxMsg - 100));  // room for the name that follows
// "una carpeta tiene este nombre" takes 29 of the 30 characters, so there is next to no room to
// reword it.
static_assert(Tiennent(std::array{kDisquePlein, kFichierTropGrand, kAccesRefuse, kDisqueLectureSeule, kNomDeDossier,
                                  kErreurSysteme},
                       MaxOption));
static_assert(Tiennent(std::array{kIniPasTexte, kLigneSansPartie}, MaxMsg - 100));
// mnuHelp must stay the last item, number 34 of 0 to 34: kMenus has one row less than the enum,
// and an item placed after mnuHelp would shift it away from the slot that Remplit leaves free.
// Neither this check nor the next one counts the rows written in the tables: a row left out at the
// end becomes an empty text and still compiles, so add the row together with the enum entry.
static_assert(NomsMenus[static_cast<std::size_t>(MenuItem::mnuHelp)] == "mnuHelp" &&
              static_cast<int>(MenuItem::mnuHelp) == NbMenus - 1);
// Catches a message added to the enum without raising NbMsg: mPositions must be 26 while NbMsg is
// 27.
static_assert(mPositions == NbMsg - 1);

// The steps are the same for every language; only the column differs.
void Remplit(StringTable& table, int langue) {
    // langue is used as an index without a check, so it must be 0, 1 or 2. The three Langue
    // functions below pass only the header's constants.
    const auto l = static_cast<std::size_t>(langue);
    table.AideBase = AideBaseDefaut;

    // Each assignment copies the characters into the table's own strings, replacing the previous
    // language's text. A slot that is given no line here would keep the old language after a
    // change.
    table.sLettreNoir = kLettreNoir[l];
    table.sLettreBlanc = kLettreBlanc[l];
    for (std::size_t i = 0; i < kCouleur.size(); ++i) table.sCouleur[i] = kCouleur[i][l];
    for (std::size_t i = 0; i < kNiveau.size(); ++i) table.sNiveau[i] = kNiveau[i][l];
    for (std::size_t i = 0; i < kTypTemps.size(); ++i) table.sTypTemps[i] = kTypTemps[i][l];
    // Only slots 0 and 1 are written, as kUniteTemps has two rows. Slot 2 is left as it was, and
    // AppliqueLangue empties it.
    for (std::size_t i = 0; i < kUniteTemps.size(); ++i) table.sUniteTemps[i] = kUniteTemps[i][l];

    table.Titre = kTitre[l];

    table.sOptJeu = kOptJeu[l];
    table.sOptBavard = kOptBavard[l];
    table.sOptBip = kOptBip[l];
    table.sOptAide = kOptAide[l];
    table.sOptSugg = kOptSugg[l];
    table.sOptSelJou = kOptSelJou[l];
    table.sOptTri = kOptTri[l];

    table.sOk = kOk[l];
    table.sAnnuler = kAnnuler[l];
    table.sSupprimer = kSupprimer[l];
    table.sEcrire = kEcrire[l];
    table.sInserer = kInserer[l];
    table.sEffacer = kEffacer[l];
    table.sPartie = kPartie[l];
    table.sInverser = kInverser[l];
    table.sTester = kTester[l];
    table.sJoueur = kJoueur[l];
    table.sJouer = kJouer[l];
    table.sPasser = kPasser[l];
    table.sArret = kArret[l];
    table.sEcritureRefusee = kEcritureRefusee[l];
    table.sLectureRefusee = kLectureRefusee[l];
    table.sLecturePartielle = kLecturePartielle[l];
    table.sImpressionRefusee = kImpressionRefusee[l];
    table.sAucuneImprimante = kAucuneImprimante[l];
    table.sMemoirePleine = kMemoirePleine[l];
    table.sDisquePlein = kDisquePlein[l];
    table.sFichierTropGrand = kFichierTropGrand[l];
    table.sAccesRefuse = kAccesRefuse[l];
    table.sDisqueLectureSeule = kDisqueLectureSeule[l];
    table.sNomDeDossier = kNomDeDossier[l];
    table.sErreurSysteme = kErreurSysteme[l];
    table.sIniPasTexte = kIniPasTexte[l];
    table.sLigneSansPartie = kLigneSansPartie[l];

    // Fills slots 0 to 33. Slot 34, mnuHelp, keeps its content until AppliqueLangue writes it.
    for (std::size_t i = 0; i < kMenus.size(); ++i) table.Menus[i] = kMenus[i][l];

    // The list must be emptied first because the loop appends. Without this, a second call would
    // leave 54 entries, and the indexes 0 to 26 would still find the texts of the earlier
    // language.
    table.ListeMsg.clear();
    for (const Textes& m : kMsg) table.ListeMsg.emplace_back(m[l]);

    for (std::size_t i = 0; i < kProfRevue.size(); ++i) table.sProfRevue[i] = kProfRevue[i][l];
    table.sAnalyser = kAnalyser[l];
    table.sCopier = kCopier[l];
    table.sFermer = kFermer[l];
    for (std::size_t i = 0; i < kColonnesRevue.size(); ++i) table.sColonnesRevue[i] = kColonnesRevue[i][l];
    for (std::size_t i = 0; i < kCamps.size(); ++i) table.sCamps[i] = kCamps[i][l];
    table.sPerte = kPerte[l];
    table.sImprecisions = kImprecisions[l];
    table.sErreurs = kErreurs[l];
    table.sPasse = kPasse[l];
    table.sExacte = kExacte[l];
    table.sRevueInterrompue = kRevueInterrompue[l];
    table.sRevuePerimee = kRevuePerimee[l];
    table.sPartiePrecedente = kPartiePrecedente[l];
    table.sScoresExacts = kScoresExacts[l];
    table.sScoresEstimes = kScoresEstimes[l];

    // Records which column was copied. It can differ from Settings::Langue, since an unknown
    // number there gives French texts and 0 here.
    table.LangueTextes = langue;
    table.sAide = kAide[l];
    table.sPasUnePartie = kPasUnePartie[l];

    table.sPasDeBase = kPasDeBase[l];
    table.sBaseCherchee = kBaseCherchee[l];
    table.sBaseDans = kBaseDans[l];
    table.sIlManque = kIlManque[l];
    table.sFichierTournois = kFichierTournois[l];
    table.sFichierJoueurs = kFichierJoueurs[l];
    table.sEt = kEt[l];
    table.sAutreDossier = kAutreDossier[l];
    table.sBaseDepart = kBaseDepart[l];
}

}  // namespace

// The result is a reference into ListeMsg, or to one shared empty string that lives as long as the
// program. Copy it if it must outlast a change of language, because Remplit clears the list and
// rebuilds it.
const std::string& StringTable::Msg(int index) const {
    static const std::string vide;
    // The negative test comes first, since the cast would turn -1 into a huge number. Before a
    // language is applied the list is empty, so every index gives the empty text.
    if (index < 0 || static_cast<std::size_t>(index) >= ListeMsg.size()) return vide;
    return ListeMsg[static_cast<std::size_t>(index)];
}

// Fills the table only. Called on its own, it sets neither the help file nor the mnuHelp caption,
// and the settings still name whatever language they named before.
void LangueFR(StringTable& table) { Remplit(table, LangueFrancais); }

void LangueEN(StringTable& table) { Remplit(table, LangueAnglais); }

// The only one of the three that needs the settings. Through AppliqueLangue it writes the value
// already there; called directly, it changes the user's language setting.
void LangueES(StringTable& table, Settings& settings) {
    // The settings keep naming Spanish, so that a saved choice survives the next start.
    settings.Langue = LangueEspagnol;
    Remplit(table, LangueEspagnol);
}

// Can be called again at any time to change language, as each step overwrites what the last call
// left. The caller sets settings.Langue beforehand. A number such as 7 gives French but is not
// corrected in the settings.
void AppliqueLangue(Settings& settings, const FileNames& files, StringTable& table) {
    switch (settings.Langue) {
        case LangueAnglais: LangueEN(table); break;
        case LangueEspagnol: LangueES(table, settings); break;
        default: LangueFR(table); break;
    }
    // The help file's name comes from files and not from the language tables, so one help file
    // serves the three languages.
    table.FichierAide = files.FicNom("HLP");
    table.Menus[static_cast<std::size_t>(MenuItem::mnuHelp)] = kMenuAide;
    // Remplit never touches this slot, so clearing it here is what keeps the promise that the
    // unlimited time control has no unit.
    table.sUniteTemps[2].clear();
}

// Example with AideBase at 1000: in "velk::TfrmOth" the last "::" is at 4, so 6 characters are
// dropped, and "TfrmOth" of rank 1 gives 1000 + 50 x 1 = 1050. The last rank, 14, gives 1700. A
// name without "::" is compared as it is.
int ContexteAide(const StringTable& table, std::string_view formClass) {
    // Qt names a class with its namespace ("velk::TfrmOth").
    if (const auto colons = formClass.rfind("::"); colons != std::string_view::npos)
        formClass.remove_prefix(colons + 2);
    // The match is exact, including upper and lower case. Ranks start at 1 and the base is not
    // negative, so 0 can only mean a form that has no help.
    for (const RangAide& r : RangsAide)
        if (r.form == formClass) return table.AideBase + 50 * r.rang;
    return 0;
}

// With English texts, an illegal move "C4" at number 12 gives "Move is not legal : 12. C4", and an
// unreadable word in the same place gives "Not a game : 12. C4". An empty result is how the caller
// knows that the text is a game.
std::string TexteFautePartie(const StringTable& table, const PartieLue& lue) {
    const std::string ou = " : " + std::to_string(lue.numero) + ". " + lue.fautif;
    switch (lue.faute) {
        case PartieLue::Faute::Aucune: break;
        // Nothing was read, so there is no number or word to name and ou is left out.
        case PartieLue::Faute::Vide: return table.sPasUnePartie;
        case PartieLue::Faute::Illisible: return table.sPasUnePartie + ou;
        case PartieLue::Faute::Illegal: return table.Msg(mCoupIllegal) + ou;
    }
    // Reached for Aucune. A new kind of fault without its own case would end here too and pass for
    // a game.
    return {};
}

namespace {

// For "/jeux/velk.TRN" the last slash is at 5, so the result starts at 6: "velk.TRN". Without a
// slash, find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole text. Only "/"
// counts as a separator.
std::string NomSeul(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// " ; il y manque le fichier des tournois velk.TRN et le fichier des joueurs velk.JOU".
std::string TexteManque(const StringTable& table, const FileNames& files, ManqueBase manque) {
    // At least one of the two files must be missing, or the text would stop after "it lacks".
    // TexteEtatBase tests this with Rien() before calling; TexteDossierRefuse leaves it to its own
    // caller.
    std::string t = table.sIlManque;
    if (manque.tournois) t += table.sFichierTournois + TexteChemin(NomSeul(files.FicNom("TRN")));
    // The joining word is added only when both files are named, so a single missing file reads as
    // a plain sentence.
    if (manque.tournois && manque.joueurs) t += table.sEt;
    if (manque.joueurs) t += table.sFichierJoueurs + TexteChemin(NomSeul(files.FicNom("JOU")));
    return t;
}

}  // namespace

// In English, for a folder shown as /jeux without its players file: "No archive in /jeux; it lacks
// the players file velk.JOU."
std::string TexteDossierRefuse(const StringTable& table, const FileNames& files, ManqueBase manque) {
    return table.sPasDeBase + TexteChemin(files.DossierArchive()) + TexteManque(table, files, manque) + ".";
}

// A missing file is reported before anything else: departStandard counts only when both files are
// there, since without an archive the start position does not matter.
std::string TexteEtatBase(const StringTable& table, const FileNames& files, ManqueBase manque, bool departStandard) {
    if (!manque.Rien())
        return table.sBaseCherchee + TexteChemin(files.DossierArchive()) + TexteManque(table, files, manque) + ".\n" +
               table.sAutreDossier + NettoieTitre(table.Menu(MenuItem::mnuFichier)) + " > " +
               NettoieTitre(table.Menu(MenuItem::mnuDossierBase));
    std::string t = table.sBaseDans + TexteChemin(files.DossierArchive());
    // The reason is a second line under the folder's name; a game from the standard start gets the
    // folder alone.
    if (!departStandard) t += "\n" + table.sBaseDepart + ".";
    return t;
}

// In English a full disk gives "Cannot write the file /jeux/a.txt (disk full)" for a path shown as
// /jeux/a.txt. The opening words are added whatever the reason, so call this only after a write
// that did not succeed.
std::string TexteEcritureRefusee(const StringTable& table, const std::string& path, const Ecriture& ecriture) {
    std::string raison;
    switch (ecriture.raison) {
        case RaisonRefus::Aucune:
        // These two leave raison empty, as there is no cause to name. With no default, a new
        // reason without a case behaves the same way.
        case RaisonRefus::NonTentee: break;
        case RaisonRefus::DisquePlein: raison = table.sDisquePlein; break;
        case RaisonRefus::TropGrand: raison = table.sFichierTropGrand; break;
        case RaisonRefus::Permission: raison = table.sAccesRefuse; break;
        case RaisonRefus::LectureSeule: raison = table.sDisqueLectureSeule; break;
        case RaisonRefus::Dossier: raison = table.sNomDeDossier; break;
        // The only reason that carries a number, because the words alone would not tell one system
        // error from another: error 5 reads "system error 5".
        case RaisonRefus::Autre: raison = table.sErreurSysteme + " " + std::to_string(ecriture.erreur); break;
    }
    // The parentheses are added here and not kept in the texts, so that an empty reason leaves no
    // "()" behind the name.
    return table.sEcritureRefusee + TexteChemin(path) + (raison.empty() ? "" : " (" + raison + ")");
}

}  // namespace velk
