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
};

AppState& App();

// Puts every record back to its state at program start (settings empty, iniPath from the
// VELDRASK_INI environment variable or the user's configuration directory, no settings trouble
// told yet). Tests call it before each case.
void ResetApp();

} // namespace veldrask
