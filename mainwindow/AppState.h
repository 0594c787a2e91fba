// The process-wide records of the running program: one instance each for the whole run.
#pragma once

#include "engine/Engine.h"
#include "settings/Settings.h"

#include <string>

namespace veldrask {

struct AppState {
    Settings settings;
    Engine engine;
    // Full path of veldrask.ini; every read and write of the settings file uses it.
    std::string iniPath;
    // The Tengwar pane's codes handed to the save dialog.
    std::string TengwarToSave;
    // The load and save dialogs' chosen file and the line just read.
    std::string DialogFilePath;
    std::string LineBuffer;
    // The user has been told that the settings file cannot be read or written; one message a
    // run is enough, the settings act for the run all the same.
    bool settingsFileTroubleShown = false;
};

AppState& App();

// Puts every record back to its state at program start (settings empty, iniPath from the
// VELDRASK_INI environment variable or the user's configuration directory). Tests call it
// before each case.
void ResetApp();

} // namespace veldrask
