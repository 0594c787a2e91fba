#include "mainwindow/DialogHooks.h"

namespace veldrask {

// Placeholders until the settings dialogs exist: the menu items stay enabled and do nothing.
void OpenTranscriptionSettingsDialog(Form1&) {}
void OpenFontsDialog(Form1&) {}

} // namespace veldrask
