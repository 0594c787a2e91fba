// The main window's ways into the settings dialogs; it does its own follow-up afterwards.
#include "mainwindow/AppState.h"
#include "mainwindow/DialogHooks.h"
#include "mainwindow/Form1.h"
#include "settings/dialogs/frmInst.h"
#include "settings/dialogs/frmMiljo.h"

namespace veldrask {

void OpenTranscriptionSettingsDialog(Form1& owner) {
    frmInst dialog(App().settings, App().iniPath, &owner, &owner);
    dialog.exec();
}

void OpenFontsDialog(Form1& owner) {
    frmMiljo dialog(App().settings, App().iniPath, &owner);
    dialog.exec();
}

} // namespace veldrask
