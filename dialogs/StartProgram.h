// How the program starts: the hourglass and the splash window first; the settings are loaded and
// the main window built on the splash window's first timer tick.
#pragma once

namespace veldrask {

class MainWindow;

// The program's entry point once the application object exists.
void StartProgram();

// Loads the settings file at App().iniPath, creates the main window (which runs its own load
// handling) and applies the loaded fonts and sizes to it. The window is not shown.
MainWindow* LoadSettingsAndCreateMainWindow();

} // namespace veldrask
