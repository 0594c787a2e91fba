// What the three settings dialogs share: the settings they edit, the settings file they write,
// and the signal by which the window that opened them learns that the settings changed.
#pragma once

#include "dialogs/DialogKit.h"

#include <initializer_list>
#include <span>
#include <string>

namespace veldrask {

enum class SettingKey;
struct Settings;

class SettingsDialog : public FixedDialog {
    Q_OBJECT
  signals:
    // Choices were taken into the settings (by OK, or by "Apply now" without saving).
    void settingsApplied();

  protected:
    // `iniFile` is the settings file that saving writes.
    SettingsDialog(Settings& settings, std::string iniFile, QWidget* parent, int clientWidthTwips,
                   int clientHeightTwips, TitleBar titleBar);

    // Writes the keys from the settings in one rewrite of the file; a failure is told once a
    // run, and the settings apply until the program ends all the same.
    void saveKeys(std::span<const SettingKey> keys);
    void saveKeys(std::initializer_list<SettingKey> keys);

    Settings& settings_;
    const std::string iniFile_;
};

} // namespace veldrask
