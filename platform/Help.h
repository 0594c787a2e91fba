// The program's help: the help file name the window asks for is looked up among the help
// documents shipped with the program and shown in a help window.
#pragma once

#include <QString>

class QWidget;

namespace veldrask {

// The document behind a help file name ("VELDRASK.HLP" -> the program's own help), or the
// empty text when there is none. Letter case and the extension of the name do not matter.
QString FindHelpDocument(const QString& helpFile);

// Opens the help window at the document's contents, or reports in a message box that the help
// file cannot be found.
void ShowHelpContents(QWidget* parent, const QString& helpFile);

} // namespace veldrask
