// The dialogs opened from the main window's menus and buttons. Each opens its dialog modally
// over `owner` and returns when it has closed; the main window does its own follow-up
// (fonts, layout, focus) afterwards. Each dialog's folder defines its functions.
#pragma once

namespace veldrask {

class MainWindow;

void OpenTranscriptionSettingsDialog(
    MainWindow& owner);                     // TranscriptionSettingsDialog, settings/dialogs
void OpenFontsDialog(MainWindow& owner);    // frmMiljö, settings/dialogs
void OpenLoadTextDialog(MainWindow& owner); // frmLadda, dialogs
void OpenSaveDialog(MainWindow& owner);     // frmSpara, dialogs (reads App().TengwarToSave)
void OpenPrintDialog(MainWindow& owner);    // frmSkrivUt, dialogs
void OpenAboutBox(MainWindow& owner);       // AboutBox, dialogs

} // namespace veldrask
