#include "settings/dialogs/SettingsDialog.h"

#include "dialogs/SettingsTrouble.h"
#include "settings/SettingsFile.h"

namespace veldrask {

SettingsDialog::SettingsDialog(Settings& settings, std::string iniFile, QWidget* parent,
                               int clientWidthTwips, int clientHeightTwips, TitleBar titleBar)
    : FixedDialog(parent, clientWidthTwips, clientHeightTwips, titleBar), settings_(settings),
      iniFile_(std::move(iniFile)) {}

void SettingsDialog::saveKeys(std::span<const SettingKey> keys) {
    if (const IniStatus status = WriteSettingKeys(iniFile_, settings_, keys); !status)
        ReportUnsavedSettings(this, status.message);
}

void SettingsDialog::saveKeys(std::initializer_list<SettingKey> keys) {
    saveKeys(std::span(keys.begin(), keys.size()));
}

} // namespace veldrask
