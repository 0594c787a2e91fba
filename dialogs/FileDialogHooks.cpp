#include "dialogs/FileDialog.h"
#include "dialogs/PrintDialog.h"
#include "mainwindow/AppState.h"
#include "mainwindow/DialogHooks.h"
#include "mainwindow/Form1.h"

namespace veldrask {

void OpenLoadTextDialog(Form1& owner) {
    ShowLoadDialog(&owner, App().settings,
                   [&owner](const std::string& text) { owner.SetInputText(text); });
}

void OpenSaveDialog(Form1& owner) {
    ShowSaveDialog(&owner, App().settings, App().TengwarToSave);
}

void OpenPrintDialog(Form1& owner) {
    ShowPrintDialog(&owner, App().settings, owner.TengwarText(), owner.InputText());
}

} // namespace veldrask
