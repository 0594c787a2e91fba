// The main window's ways into the settings dialogs; it does its own follow-up afterwards.
#include "mainwindow/AppState.h"
#include "mainwindow/DialogHooks.h"
#include "mainwindow/MainWindow.h"
#include "settings/dialogs/FontsDialog.h"
#include "settings/dialogs/TranscriptionSettingsDialog.h"

namespace veldrask {

void OpenTranscriptionSettingsDialog(MainWindow& owner) {
    TranscriptionSettingsDialog dialog(App().settings, App().iniPath, &owner, &owner);
    dialog.exec();
}

void OpenFontsDialog(MainWindow& owner) {
    FontsDialog dialog(App().settings, App().iniPath, &owner);
    dialog.exec();
}

} // namespace veldrask
