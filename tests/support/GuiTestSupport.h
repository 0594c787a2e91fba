// Helpers shared by the Qt Test programs of the windows and dialogs.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QDialog;
class QWidget;

namespace veldrask::test {

// Adds the fixture fonts "Tengwar Quenya" and "Tengwar Sindarin" (built from
// tests/support/fixtures) to the application; false when they cannot be found.
bool LoadFixtureFonts();

// Puts the process-wide records back to their start state with the settings file in a fresh
// temporary directory, and forgets every message box. Call it in init().
class FreshState {
  public:
    FreshState();
    // The settings file the state uses (it need not exist).
    const std::string& iniPath() const;
    // Writes the settings file with `content` as it is.
    void writeIni(std::string_view content) const;
    // The settings file's content, or "" when it does not exist.
    std::string readIni() const;

  private:
    QTemporaryDir dir_;
};

// findChild by a control's object name (UTF-8, so "cmdInställningar" works); null when there
// is none.
template <class T> T* Child(const QObject* parent, const char* name) {
    return parent->findChild<T*>(QString::fromUtf8(name));
}

// findChild by object name for controls a test cannot go on without: a missing one ends the
// test program, naming the control.
template <class T> T* Find(const QObject* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}

// Chooses the menu item, or clicks the button, named `control` in `window`, and runs `drive`
// on the modal dialog it opens as soon as that is open; a dialog still open afterwards is
// cancelled. Returns the dialog's object name, or "" when no dialog opened.
QString Choose(QWidget& window, const QString& control, std::function<void(QDialog*)> drive);

// Types `name` into the load or save dialog's name box and presses OK.
void TypeNameAndOk(QDialog* dialog, const QString& name);

QByteArray ReadFile(const QString& path); // "<unreadable>" when it cannot be read
void WriteFile(const QString& path, const QByteArray& bytes);

// An installed font that is not a Tengwar font, to serve as the text font.
QString OrdinaryFont();

// Every key of a settings file as "Section/Key" with its value exactly as written, blanks
// included.
using Keys = std::map<QString, QString>;
Keys WrittenKeys(const std::string& file);

} // namespace veldrask::test
