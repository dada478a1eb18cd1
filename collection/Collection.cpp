/*
 * Turns a game and some settings into one text line of the collection and back, and loads or
 * writes the list of such lines. StkLigne and StkLit mirror each other: 64 square characters, then
 * the same thirteen one-character fields in the same order, so a change to one needs the same
 * change in the other. Nothing is kept between calls; the caller owns the list, the game and the
 * settings.
 */
#include "Collection.h"

#include <QFileInfo>
#include <algorithm>

#include "core/Board.h"
#include "core/FileReplace.h"
#include "core/LineReader.h"
#include "core/Messages.h"
#include "shell/StringTable.h"

namespace velk {

namespace {

// The three markers are codes 35, 33 and 34, below every move character, so StkLit can take any
// code above 35 as a move number.
constexpr char kCaseVide = '#';
constexpr char kCaseNoire = '!';
constexpr char kCaseBlanche = '"';
constexpr int kPremierNumero = 35;  // move n is written chr(35 + n)

// Holds for 0 to 223, which gives byte 255; 224 would wrap round to byte 0.
char Code(int v) { return static_cast<char>(32 + v); }

// A field character below 32 counts as 0.
int Valeur(const std::string& line, std::size_t at) { return std::max(0, static_cast<unsigned char>(line[at]) - 32); }

// 0-based place in the line of the Square s.
std::size_t Place(int s) { return static_cast<std::size_t>(IndexDeCase(s)); }

QString NomQt(const std::string& path) { return QString::fromLocal8Bit(path.c_str()); }

}  // namespace

bool FicExiste(const FileNames& files, const std::string& ext) { return QFileInfo(NomQt(files.FicNom(ext))).isFile(); }

std::string StkTitre(const std::string& line) {
    // substr throws when its start lies past the end, so a line cut before its title gives an
    // empty one here.
    if (line.size() <= kDebutTitre) return {};
    return line.substr(kDebutTitre, kLongueurTitreLu);
}

std::vector<std::string> StkCharge(const FileNames& files, ListeCollection& liste) {
    liste.clear();
    if (FicExiste(files, "STK")) LitLignes(files.FicNom("STK"), liste);
    std::vector<std::string> titres;
    titres.reserve(liste.size());
    for (const auto& line : liste) titres.push_back(StkTitre(line));
    return titres;
}

std::string StkLigne(const CurrentGame& game, const Settings& settings) {
    std::string t(kLongueurEntree, kCaseVide);
    for (const Square s : CasesDuPlateau) {
        if (game.startPosition[s] == kNoir) t[Place(s)] = kCaseNoire;
        if (game.startPosition[s] == kBlanc) t[Place(s)] = kCaseBlanche;
    }
    const int count = std::clamp<int>(game.moveCount, 0, kMaxCoups);
    // A pass has no square and leaves no character, but still counts in moveCount. With a pass as
    // move 2 of 3, the line holds '$' and '&', and StkLit leaves moves[2] at 0.
    for (int n = 1; n <= count; ++n) {
        const Square m = game.moves[n];
        if (EstCase(m)) t[Place(m)] = static_cast<char>(kPremierNumero + n);
    }
    // Every field stays a printable single byte whatever the state holds.
    const int temps = std::clamp<int>(game.tempsRestant, 0, 223 * 100 + 99);
    std::size_t p = 64;
    t[p++] = Code(count);
    t[p++] = game.startColour == kNoir ? '1' : '0';
    t[p++] = Code(EstCase(game.suggested) ? game.suggested : 0);
    // The time takes two characters, hundreds then remainder: 1234 is written as codes 44 and 66.
    // The clamp above keeps the hundreds at 223 or less.
    t[p++] = Code(temps / 100);
    t[p++] = Code(temps % 100);
    t[p++] = Code(std::clamp<int>(settings.FixCp, 0, 99));
    t[p++] = Code(std::clamp<int>(settings.FixTot, 0, 99));
    t[p++] = Code(CompteCouleur(game.board, kNoir));
    t[p++] = Code(CompteCouleur(game.board, kBlanc));
    t[p++] = settings.Jeu ? '1' : '0';
    t[p++] = game.standardStart ? '1' : '0';
    t[p++] = Code(settings.TypNiv % 3);
    t[p++] = Code(settings.TypJeu % 3);
    return t;
}

bool StkLit(const std::string& line, CurrentGame& game, Settings& settings) {
    if (line.size() < kLongueurEntree) return false;

    Board& start = game.startPosition;
    PosDepart(start);
    // The centre discs of the standard start are taken off, so that only discs marked in the line
    // remain.
    for (int s : {44, 45, 54, 55}) start[s] = kVide;
    game.moves.fill(0);
    for (const Square s : CasesDuPlateau) {
        const int ch = static_cast<unsigned char>(line[Place(s)]);
        if (ch == kCaseNoire) {
            start[s] = kNoir;
        } else if (ch == kCaseBlanche) {
            start[s] = kBlanc;
        } else if (ch > kPremierNumero) {
            const int n = ch - kPremierNumero;
            if (n <= kMaxCoups) game.moves[n] = static_cast<Square>(s);
        }
    }

    std::size_t p = 64;
    game.moveCount = static_cast<std::int16_t>(std::min(Valeur(line, p++), kMaxCoups));
    game.startColour = line[p++] == '0' ? kBlanc : kNoir;
    const int suggested = Valeur(line, p++);
    game.suggested = static_cast<Square>(EstCase(suggested) ? suggested : 0);
    // Read in its own statement because the operands of + have no fixed order, and p must pass the
    // hundreds first.
    const int hundreds = Valeur(line, p++);
    game.tempsRestant = static_cast<std::int16_t>(hundreds * 100 + Valeur(line, p++));
    settings.FixCp = static_cast<std::int16_t>(std::min(Valeur(line, p++), 99));
    settings.FixTot = static_cast<std::int16_t>(std::min(Valeur(line, p++), 99));
    p += 2;  // the disc counts, which the board gives again
    settings.Jeu = line[p++] != '0';
    game.standardStart = line[p++] != '0';
    settings.TypNiv = static_cast<std::uint8_t>(Valeur(line, p++) % 3);
    settings.TypJeu = static_cast<std::uint8_t>(Valeur(line, p++) % 3);
    return true;
}

bool StkEcrit(const FileNames& files, const ListeCollection& liste, const StringTable& textes, Messages& messages) {
    const std::string path = files.FicNom("STK");
    const Ecriture e = RemplaceFichier(path, LignesCrLf(liste), files.EcritureSurPlace());
    if (!e) messages.Erreur(TexteEcritureRefusee(textes, path, e));
    return e.Reussie();
}

}  // namespace velk
