#include "dialogs/FileDialog.h"
#include "dialogs/PrintDialog.h"
#include "mainwindow/AppState.h"
#include "mainwindow/DialogHooks.h"
#include "mainwindow/MainWindow.h"

namespace veldrask {

void OpenLoadTextDialog(MainWindow& owner) {
    ShowLoadDialog(&owner, App().settings,
                   [&owner](const std::string& text) { owner.setInputText(text); });
}

void OpenSaveDialog(MainWindow& owner) {
    ShowSaveDialog(&owner, App().settings, App().TengwarToSave);
}

void OpenPrintDialog(MainWindow& owner) {
    ShowPrintDialog(&owner, App().settings, owner.tengwarText(), owner.inputText());
}

} // namespace veldrask
