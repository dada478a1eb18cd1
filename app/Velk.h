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

}  // namespace velk
