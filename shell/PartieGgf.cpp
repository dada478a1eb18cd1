/*
 * Reads pasted GGF text into a start position, a side to move and a list of entries, then plays
 * that result into the current game. The engine's parser does the reading; squares, colours and
 * faults are converted here to the shell's own kinds. A fault travels inside the result, and
 * playing a result that carries one leaves the game untouched.
 */
#include "shell/PartieGgf.h"

#include "core/Game.h"
#include "core/NameFolding.h"
#include "core/Notation.h"
#include "core/Squares.h"
#include "engine/cli/Ggf.h"
#include "shell/Analysis.h"

namespace velk {

namespace eng = velk::engine;

bool EstTexteGgf(const std::string& texte) { return texte.find("(;") != std::string::npos; }

PartieGgf LitTexteGgf(const std::string& texte) {
    PartieGgf p;
    eng::cli::GgfError erreur;
    const std::optional<eng::cli::GgfGame> jeu = eng::cli::parseGgf(texte, erreur);
    if (!jeu) {
        p.lue.faute = PartieLue::Faute::Vide;
        if (erreur.moveNumber > 0) {
            p.lue.faute = erreur.illegal ? PartieLue::Faute::Illegal : PartieLue::Faute::Illisible;
            p.lue.numero = erreur.moveNumber;
            p.lue.fautif = erreur.moveText;
            // A move read is named as the board names it.
            const Square s = erreur.illegal && erreur.moveText.size() >= 2
                                 ? CaseDeTexte(std::string{MajusculeAZ(erreur.moveText[0]), erreur.moveText[1]})
                                 : Square{0};
            // Text that names no square gives 0 and stays as it was written.
            if (s > 0) p.lue.fautif = TexteCase(s);
        }
        return p;
    }
    PosDepart(p.depart);
    const Board standard = p.depart;
    for (int k = 0; k < 64; ++k) {
        const eng::Bitboard b = eng::bit(k);
        const std::int16_t v = (jeu->start.black & b) ? kNoir : (jeu->start.white & b) ? kBlanc : kVide;
        p.depart[CaseDeIndex(k)] = v;
    }
    p.trait = jeu->start.toMove == eng::Side::White ? kBlanc : kNoir;
    // The usual discs with White to move do not count as the standard start.
    p.standard = p.depart == standard && p.trait == kNoir;
    // An overlong game is refused whole: the fault names the first entry past the limit, and the
    // entry list stays empty.
    if (jeu->moves.size() > static_cast<std::size_t>(kMaxCoups)) {
        p.lue.faute = PartieLue::Faute::Illisible;
        p.lue.numero = kMaxCoups + 1;
        return p;
    }
    for (const eng::cli::GgfMove& m : jeu->moves)
        p.lue.entrees.push_back(m.move == eng::kPass ? Square{0} : BoardSquare(m.move));
    return p;
}

void EntrePartieGgf(CurrentGame& game, const PartieGgf& partie, int fixTot) {
    if (partie.lue.faute != PartieLue::Faute::Aucune) return;
    game.NouvPartie(fixTot);
    if (!partie.standard) {
        game.standardStart = false;
        game.startPosition = partie.depart;
        game.startColour = partie.trait;
        game.board = partie.depart;
    }
    // A refused entry ends the replay; the entries before it stay played.
    for (const Square m : partie.lue.entrees)
        if (!game.JoueCoupPartie(m)) break;
    game.HistoFixe();
}

}  // namespace velk
