// The fonts dialog: the Tengwar font and the text font of every plain caption and of the input
// pane. OK checks both, warns when the text font is a Tengwar font, stores and writes them.
#pragma once

#include "settings/dialogs/SettingsDialog.h"

#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace veldrask {

class FontsDialog : public SettingsDialog {
    Q_OBJECT
  public:
    // `iniFile` is the settings file that OK writes.
    FontsDialog(Settings& settings, std::string iniFile, QWidget* parent = nullptr);

    // Checks and stores the two fonts, writing each as soon as it passed its check when `save`
    // is on; settingsApplied follows when a font was stored. False when it stopped: a font not
    // installed, or No to the warning.
    bool ApplySettings(bool save);
    void ApplyDialogFonts();

  private:
    void buildForm();
    void showSettings();
    bool takeTengwarFont(std::vector<SettingKey>& keys);
    bool takeTextFont(std::vector<SettingKey>& keys);
    void okClicked();

    QLabel* headingLabel_;
    FontRow textFont_;
    FontRow tengwarFont_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace veldrask
