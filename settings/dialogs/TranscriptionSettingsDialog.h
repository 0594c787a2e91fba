// The transcription settings dialog: mode, Tengwar font, automatic generation, dash formatting
// and the style of the doubling signs. OK applies and saves, "Apply now" applies only, Cancel
// keeps whatever was applied before.
#pragma once

#include "settings/dialogs/SettingsDialog.h"

#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace veldrask {

class TranscriptionSettingsDialog : public SettingsDialog {
    Q_OBJECT
  public:
    // `iniFile` is the settings file that OK writes.
    TranscriptionSettingsDialog(Settings& settings, std::string iniFile, QWidget* parent = nullptr);

    // Takes the choices into the settings, writes them when `save` is on, and emits
    // settingsApplied, so that the window can transcribe its input again. False when the
    // Tengwar font is not installed: then nothing is applied.
    bool ApplySettings(bool save);
    void ApplyDialogFonts();

  private:
    void buildForm();
    void setUpTabOrder();
    void showSettings();
    void okClicked();
    void advancedClicked();

    QLabel* headingLabel_;
    QGroupBox* modeGroup_;
    QRadioButton* quenyaOption_;
    ClickLabel* quenyaDescription_;
    QRadioButton* beleriandOption_;
    ClickLabel* beleriandDescription_;
    FontRow tengwarFont_;
    QCheckBox* automaticBox_;
    QCheckBox* dashFormatBox_;
    ClickLabel* dashLabels_[3]; // two dashes, the long dash, "into" (Label10 index 0 to 2)
    QGroupBox* doublingGroup_;
    QRadioButton* firstSignStyleOption_;
    QRadioButton* secondSignStyleOption_;
    QLabel* doublingDescription_;
    QGroupBox* numberSignsGroup_;
    QRadioButton* decimalOption_;
    QRadioButton* duodecimalOption_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* applyNowButton_;
    QPushButton* advancedButton_;
};

} // namespace veldrask
