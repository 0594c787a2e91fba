#include "mainwindow/DialogHooks.h"

namespace veldrask {

// Placeholders until the file dialogs exist: the menu items stay enabled and do nothing.
void OpenLoadTextDialog(Form1&) {}
void OpenSaveDialog(Form1&) {}
void OpenPrintDialog(Form1&) {}

} // namespace veldrask
