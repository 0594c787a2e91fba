// The dialogs opened from the main window's menus and buttons. Each opens its dialog modally
// over `owner` and returns when it has closed; the main window does its own follow-up
// (fonts, layout, focus) afterwards. Each dialog's folder defines its functions.
#pragma once

namespace veldrask {

class Form1;

void OpenTranscriptionSettingsDialog(Form1& owner); // frmInst, settings/dialogs
void OpenFontsDialog(Form1& owner);                 // frmMiljö, settings/dialogs
void OpenLoadTextDialog(Form1& owner);              // frmLadda, dialogs
void OpenSaveDialog(Form1& owner);                  // frmSpara, dialogs (reads App().TengwarToSave)
void OpenPrintDialog(Form1& owner);                 // frmSkrivUt, dialogs
void OpenAboutBox(Form1& owner);                    // frmOm, dialogs

} // namespace veldrask
