// Writes the fuzz targets' seed inputs: small valid files of every kind the
// program reads, and key sequences of its two entry dialogs, made from games
// played here. Usage: make_seeds <folder>; one subfolder per target.
#include <QDir>
#include <QFile>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "collection/Collection.h"
#include "collection/Diagram.h"
#include "core/Notation.h"
#include "database/ArchiveFormat.h"
#include "database/GameRecord.h"
#include "database/NameTable.h"
#include "fuzz/FuzzSupport.h"
#include "shell/StringTable.h"

using namespace velk;

namespace {

// The output folder, set by main before any seed is made; Ecrit and SeedsSettings build their
// paths from it.
std::string racine;

// Creates the target's subfolder when needed and replaces a seed of the same name. A file that
// cannot be opened or takes fewer bytes than given ends the program with status 1.
void Ecrit(const std::string& cible, const std::string& nom, const std::string& bytes) {
    QDir().mkpath(QString::fromStdString(racine + "/" + cible));
    QFile f(QString::fromStdString(racine + "/" + cible + "/" + nom));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "make_seeds: cannot write %s/%s\n", cible.c_str(), nom.c_str());
        std::exit(1);
    }
}

// Games of the seeds: the bytes choose among the legal moves.
CurrentGame Partie(int graine, int entrees) {
    // The bytes come from a formula and not from a random source, so the same arguments give the
    // same game at each run. For graine 4 and i = 3: 148 + 33 + 9 = 190.
    std::string octets;
    for (int i = 0; i < entrees; ++i) octets += static_cast<char>((graine * 37 + i * 11 + i * i) & 0xFF);
    return PartieDesOctets(octets);
}

// The game's squares in the order played, passes left out.
std::vector<Square> Coups(const CurrentGame& g) {
    // Moves count from 1 and a pass is stored as 0. After a pass, a square's place in the result
    // therefore lags behind its move number.
    std::vector<Square> v;
    for (int n = 1; n <= g.moveCount; ++n)
        if (const Square s = g.moves[static_cast<std::size_t>(n)]) v.push_back(s);
    return v;
}

// A header with the number of names, then records of exactly longueur bytes: a short name is
// filled with zero bytes, a long one is cut. A name that fills its record has no closing zero.
std::string Noms(const std::vector<std::string>& noms, int longueur) {
    std::string b = EcritEnTete(0, static_cast<std::int16_t>(noms.size()), 0);
    for (const std::string& n : noms)
        b += (n + std::string(static_cast<std::size_t>(longueur), '\0')).substr(0, static_cast<std::size_t>(longueur));
    return b;
}

void SeedsNoms() {
    Ecrit("fuzz_names", "players", Noms({"???", "Martin Jean", "Dubois Anne", "Petit Luc"}, kLongueurJoueur));
    Ecrit("fuzz_names", "tournaments", Noms({"???", "Open de Paris", "Coupe de Lyon"}, kLongueurTournoi));
    // The header announces no name although a whole record follows, so the reader must give an
    // empty table.
    Ecrit("fuzz_names", "none", EcritEnTete(0, 0, 0) + std::string(kLongueurJoueur, 'x'));
}

void SeedsParties() {
    // Two control bytes (moves of the key and symmetry, opening and players), then the file.
    const std::string controles[] = {std::string("\x00\x00", 2), "\x05\x03", "\x47\x52", "\x9A\x13", "\x2C\x10"};
    // Five files of six games each, with years 1990 to 1994 in the headers.
    for (int k = 0; k < 5; ++k) {
        std::string fichier = EcritEnTete(6, 0, static_cast<std::int16_t>(1990 + k));
        for (int j = 0; j < 6; ++j) {
            // Games with an odd j are the same in all five files, while the even ones change with
            // k. For k = 2 the seeds are 6, 1, 8, 3, 10 and 5.
            const CurrentGame g = Partie(j + (j % 2 ? 0 : 3 * k), 70);
            GameRecord r;
            const std::vector<Square> coups = Coups(g);
            // A game longer than the record's move array is cut; the places after a shorter one
            // keep their initial value.
            for (std::size_t i = 0; i < coups.size() && i < r.Coups.size(); ++i)
                r.Coups[i] = static_cast<std::uint8_t>(coups[i]);
            r.Tournoi = static_cast<std::uint16_t>(j % 2);
            // The two players always differ and stay within 1 to 3: j = 2 gives 3 for black and 1
            // for white.
            r.Noir = static_cast<std::uint16_t>(1 + j % 3);
            r.Blanc = static_cast<std::uint16_t>(1 + (j + 1) % 3);
            r.ScoreReel = static_cast<std::uint8_t>(CompteCouleur(g.board, kNoir));
            // Empty squares count for black here. With 30 black and 28 white discs ScoreReel is 30
            // and ScoreTheo 36, so the two scores differ unless the board is full.
            r.ScoreTheo = static_cast<std::uint8_t>(64 - CompteCouleur(g.board, kBlanc));
            fichier += EncodePartie(r);
        }
        Ecrit("fuzz_games_file", "year" + std::to_string(k), controles[k] + fichier);
    }
}

// Pairs of move orders from F5 reaching the same position in six moves:
// the position test must find each game through the other.
std::vector<std::pair<std::vector<Square>, std::vector<Square>>> Transpositions() {
    // Maps each board reached after six moves to the first order that led there; emplace leaves
    // that order in place when the board comes up again.
    std::map<std::array<std::int16_t, 100>, std::vector<Square>> vues;
    std::vector<std::pair<std::vector<Square>, std::vector<Square>>> paires;
    std::vector<Square> suite;
    // Depth-first search in which suite holds the moves of the current branch. It gives up as soon
    // as six pairs are found.
    const std::function<void(CurrentGame&)> explore = [&](CurrentGame& g) {
        if (paires.size() >= 6) return;
        if (suite.size() == 6) {
            const auto [it, neuve] = vues.emplace(g.board.cells, suite);
            // Orders with the same second move are dropped, so the two games of a pair part right
            // after the first move.
            if (!neuve && it->second[1] != suite[1]) paires.emplace_back(it->second, suite);
            return;
        }
        for (const Square s : CasesDuPlateau) {
            if (!g.CoupLegal(s, g.CoulTrait())) continue;
            // The move is played on a copy, which leaves g as it was for the next square of the
            // loop; suite is shared and so needs the matching pop_back.
            CurrentGame suivante = g;
            suivante.JoueCoupPartie(s);
            suite.push_back(s);
            explore(suivante);
            suite.pop_back();
        }
    };
    CurrentGame g;
    g.NouvPartie(25);
    g.JoueCoupPartie(56);
    // The first move goes into suite as well as onto the board, since the search counts six moves
    // with it included.
    suite.push_back(56);
    explore(g);
    return paires;
}

void SeedsTranspositions() {
    int k = 0;
    for (auto [a, b] : Transpositions()) {
        // For odd k the order found second becomes the first game of the file, the one the key
        // refers to.
        if (k % 2) std::swap(a, b);
        // The same continuation after both orders: the position is the same.
        CurrentGame g;
        g.NouvPartie(25);
        for (const Square s : a) g.JoueCoupPartie(s);
        // Adds up to 20 moves, found on the first order's board and appended to both lists. It
        // stops early when the side to move has no legal move.
        for (int i = 0; i < 20 && g.NbCoupsLegaux(g.CoulTrait()) > 0; ++i) {
            for (const Square s : CasesDuPlateau)
                if (g.CoupLegal(s, g.CoulTrait())) {
                    g.JoueCoupPartie(s);
                    a.push_back(s);
                    b.push_back(s);
                    break;
                }
        }
        std::string fichier = EcritEnTete(3, 0, 1990);
        // The first game is stored twice, around its transposed form, so the file also holds an
        // exact duplicate.
        for (const auto* coups : {&a, &b, &a}) {
            GameRecord r;
            for (std::size_t i = 0; i < coups->size() && i < r.Coups.size(); ++i)
                r.Coups[i] = static_cast<std::uint8_t>((*coups)[i]);
            fichier += EncodePartie(r);
        }
        // The key: 6 to 11 moves of the first game, in a turned board for some.
        const char controle[2] = {static_cast<char>((6 + k) | ((k % 4) << 4)), 0};
        // For k = 5 the first control byte is 11 | (1 << 4) = 0x1B. The second is 0, so the length
        // 2 must be given, or the string would end before it.
        Ecrit("fuzz_games_file", "transposition" + std::to_string(k), std::string(controle, 2) + fichier);
        ++k;
    }
}

void SeedsLivre() {
    // Lines in the stored orientation: the byte 2 makes F5 the first move.
    std::string livre = "; opening lines\r\n";
    for (int k = 0; k < 6; ++k) {
        // The first byte of these games is (4k + 2) * 37, which always leaves 2 when divided by 4,
        // like the byte 2 itself: k = 1 gives 222 = 4 * 55 + 2.
        const std::vector<Square> coups = Coups(Partie(4 * k + 2, 30));
        std::string ligne;
        // Starts at 1: the first move is not written in the line.
        for (std::size_t i = 1; i < coups.size(); ++i) ligne += TexteCase(coups[i]);
        livre += ligne + "\r\n";
    }
    std::string premier = std::string(1, '\x02');
    for (int i = 0; i < 20; ++i) premier += static_cast<char>(i * 7);
    std::string ligne;
    const std::vector<Square> f5 = Coups(PartieDesOctets(premier));
    for (std::size_t i = 1; i < f5.size(); ++i) ligne += TexteCase(f5[i]);
    Ecrit("fuzz_book", "book", livre + ligne + "\r\n");
    // The same line alone and ended by a bare LF, where the book above uses CR LF.
    Ecrit("fuzz_book", "f5", ligne + "\n");
}

// Each entry is the text of a game and its settings followed by a title. The four games grow from
// 8 to 53 choice bytes, so the collection mixes short and long ones.
void SeedsCollection() {
    std::string stk;
    for (int k = 0; k < 4; ++k) {
        Settings s;
        s.FixCp = static_cast<std::int16_t>(10 * k);
        s.TypNiv = static_cast<std::uint8_t>(k % 3);
        CurrentGame g = Partie(k, 8 + 15 * k);
        g.tempsRestant = static_cast<std::int16_t>(600 * k);
        stk += StkLigne(g, s) + "Partie " + std::to_string(k) + "\r\n";
    }
    Ecrit("fuzz_collection", "collection", stk);
    Ecrit("fuzz_collection", "one", StkLigne(Partie(9, 60), Settings{}) + "Une partie finie\n");
}

// Lets the program's own EcritConfig produce the file, then takes its bytes as a seed. The output
// folder exists by then because the earlier seeds have created it.
void SeedsSettings() {
    const FileNames files(racine + "/velk-seeds");
    MessagesMuets messages;
    Settings s;
    s.Couleur = 3;
    s.Langue = 1;
    s.TypNiv = 1;
    s.Bip = false;
    StringTable textes;
    LangueFR(textes);
    if (!EcritConfig(s, files, textes, messages)) std::exit(1);
    QFile ini(QString::fromStdString(files.FicNom("INI")));
    ini.open(QIODevice::ReadOnly);
    const QByteArray config = ini.readAll();
    // remove() also closes the file. It must come after readAll, and it leaves only the seed
    // subfolders in the output folder.
    ini.remove();
    // The window places are spelled out by hand, then used alone and after the settings, so the
    // reader meets each part with and without the other.
    const std::string ecrans =
        "[ECRANS]\r\nPRIN=0106010106330463\r\nEVAL=0200010004000300\r\n"
        "STAT=0030004005000350\r\nLIST=0500050006000460\r\n";
    Ecrit("fuzz_settings", "config", config.toStdString());
    Ecrit("fuzz_settings", "places", ecrans);
    Ecrit("fuzz_settings", "both", config.toStdString() + ecrans);
}

void SeedsDiagramme() {
    // A click in the middle of the square of each move, its number's two
    // figures, then the test.
    std::string touches;
    const std::vector<Square> coups = Coups(Partie(4, 24));
    for (std::size_t n = 1; n <= coups.size(); ++n) {
        const int k = IndexDeCase(coups[n - 1]);
        touches += '\x05';
        // Squares are 30 pixels wide after a margin of 8, and 15 more reaches the middle. Index 37
        // is column 5, row 4, which gives 173 and 143; the largest value, 233, still fits in a
        // byte.
        touches += static_cast<char>(8 + 30 * (k % 8) + 15);
        touches += static_cast<char>(8 + 30 * (k / 8) + 15);
        // The figure sits in the high four bits over the command 6. Move 12 gives 0x16 then 0x26,
        // and move 7 gives 0x06 then 0x76, so a leading zero is typed too.
        touches += static_cast<char>(6 | (static_cast<int>(n / 10) << 4));
        touches += static_cast<char>(6 | (static_cast<int>(n % 10) << 4));
    }
    Ecrit("fuzz_diagram", "typed", touches + "\x0F\x0E");
    // A numbered game, then the editing keys.
    Ecrit("fuzz_diagram", "numbered",
          std::string("\x0C\x30", 2) + std::string(48, '\x03') + "\x07\x02\x09\x08\x0A\x0B\x0E\x0F");
}

void SeedsNotation() {
    Ecrit("fuzz_notation", "moves", "F5D6C3D3C4F4F6F3E6E7");
    Ecrit("fuzz_notation", "list", "01 - F5\r\n02 - D6\r\n----------");
    // The last three bytes lie outside ASCII, to exercise the Windows-1252 crossing; 0x81 has no
    // character assigned in that code page.
    Ecrit("fuzz_notation", "caption", "Entrer un &Diagramme...\xE9\x80\x81");
}

void SeedsPosition() {
    // A few moves played, then keys typed: black, white, space, moves, clicks, accept.
    StringTable t;
    LangueFR(t);
    // The letters come from the French table, which the position target loads too, so these keys
    // mean black and white there. A change of letters calls for new seeds.
    const std::string n = t.sLettreNoir, b = t.sLettreBlanc;
    std::string touches = "\x06\x02\x01\x00\x02\x03\x01";
    for (const std::string& c : {n, b, std::string(" "), n, n, b}) touches += "\x05" + c;
    touches += "\x03\x04\x01\x02";
    touches += std::string("\x06\x17\x17", 3);  // left click on a square
    // 0x0E has 6 in its low bits, a click, and 1 above them for the button. The point is 0x50 - 8
    // = 72 across and 0x8C - 8 = 132 down.
    touches += std::string("\x0E\x50\x8C", 3);  // right click
    touches += "\x07\x0F\x17\x1F";              // side, repaint, cursor, accept
    Ecrit("fuzz_position_edit", "keys", touches);
}

}  // namespace

// Returns 2 for a wrong call; a seed that cannot be written exits with 1 from inside the functions
// below.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
        return 2;
    }
    racine = argv[1];
    SeedsNoms();
    SeedsParties();
    SeedsTranspositions();
    SeedsLivre();
    SeedsCollection();
    SeedsSettings();
    SeedsDiagramme();
    SeedsNotation();
    SeedsPosition();
    return 0;
}
