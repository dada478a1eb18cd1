#pragma once
// The application object: it owns everything the program keeps for the
// whole run. The entry creates one; every form gets it by reference; tests
// make their own.

#include <string>

#include "core/Game.h"
#include "core/Messages.h"
#include "shell/Settings.h"

class Velk {
public:
    Velk(std::string executablePath, Messages& messages);

    FileNames files;
    Settings settings;
    CurrentGame game;
    Messages& messages;
};
