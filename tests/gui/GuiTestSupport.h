// Helpers shared by the Qt Test programs of the windows and dialogs.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <string_view>

namespace veldrask::test {

// Adds the fixture fonts "Tengwar Quenya" and "Tengwar Sindarin" (built from
// tests/gui/fixtures) to the application; false when they cannot be found.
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

// findChild by the design's control name (UTF-8, so "cmdInställningar" works).
template <class T> T* Child(const QObject* parent, const char* name) {
    return parent->findChild<T*>(QString::fromUtf8(name));
}

} // namespace veldrask::test
