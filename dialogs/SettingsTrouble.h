// Trouble with the settings file (it cannot be read, or a write failed) is told once a run: the
// settings act for the run all the same, and one message is enough. Start-up, the main window
// and the settings dialogs all tell it here.
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace veldrask {

// Shows `text` in a message box, unless trouble with the settings file was told before.
void ReportSettingsTrouble(QWidget* parent, const QString& text);

// Tells that the settings could not be saved, though they apply until the program ends;
// `reason` names the file and what went wrong.
void ReportUnsavedSettings(QWidget* parent, const std::string& reason);

// Forgets that trouble was told, as at program start.
void ForgetSettingsTrouble();

} // namespace veldrask
