#pragma once
// The application object: it owns everything the program keeps for the
// whole run. The entry creates one; every form gets it by reference; tests
// make their own.

#include <functional>
#include <random>
#include <string>

#include "collection/Collection.h"
#include "core/Game.h"
#include "core/Messages.h"
#include "core/OpeningBook.h"
#include "database/GameStore.h"
#include "database/NameTable.h"
#include "database/Selection.h"
#include "shell/Analysis.h"
#include "shell/ComputerTurn.h"
#include "shell/Revue.h"
#include "shell/Scores.h"
#include "shell/Settings.h"
#include "shell/StringTable.h"
#include "shell/ThinkingClock.h"

namespace velk {

class Velk {
public:
    // Every file beside the executable, as in a portable copy.
    Velk(std::string executablePath, Messages& messages);
    // The files where `files` places them (FileNames::Choisis).
    Velk(FileNames files, Messages& messages);

    FileNames files;
    Settings settings;
    StringTable strings;
    CurrentGame game;
    ListeBiblio bookList;
    ListeCollection collectionList;
    GameStore store;
    NameTable players;
    NameTable tournaments;
    Selection selection;
    Analysis analysis;
    ComputerTurn turn;
    Revue revue;
    // Whether the review window has a place of its own: one read from the
    // settings file at start-up, or the one beside the main window that it
    // takes when first opened. Without one its place is not written at close.
    bool placeRevue = false;
    // The scores of the legal moves on the board, and whether they are shown.
    ScoresPlateau scores;
    bool montreScores = false;
    ThinkingClock clock;
    std::mt19937 rng;
    Messages& messages;
};

// The steps of start-up that read files and fill the tables, in their order;
// `step` is called after each of the five progress steps; the settings file
// places the remembered windows.
struct StartupHooks {
    std::function<void()> step;
    RememberedWindows windows;
    ScreenSize screen;
};
void Demarrage(Velk& v, const StartupHooks& hooks);
void Fermeture(Velk& v, const RememberedWindows& windows);

// The archive of the archive's folder, as start-up opens it: no games
// loaded, nothing selected, the tournaments and players tables read (`step`
// after each) and the store reserved (then `step`); without a store block
// the tables stay empty.
void OuvreBase(Velk& v, const std::function<void()>& step);
// The archive in the folder the user chose: refused with an information box
// naming what it lacks when a names file gives no name there; else the
// settings name the folder ([BASE] Dossier) and the archive opens from it.
// False, nothing changed, when refused or when the settings could not be
// written (the error box names the file).
bool ChoisitDossierBase(Velk& v, const std::string& dossier);

}  // namespace velk
