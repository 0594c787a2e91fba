// The transcription settings dialog: mode, Tengwar font, automatic generation, dash formatting
// and the style of the doubling signs. OK applies and saves, "Apply now" applies only, Cancel
// keeps whatever was applied before.
#pragma once

#include "settings/dialogs/DialogForm.h"

#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace veldrask {

class Form1;
struct Settings;

class frmInst : public FixedDialog {
    Q_OBJECT
  public:
    // Applying shows or hides the main window's Generate button and presses it, so the input is
    // transcribed again. `iniFile` is the settings file.
    frmInst(Settings& settings, std::string iniFile, Form1* mainWindow, QWidget* parent = nullptr);

    // Takes the choices into the settings, writes them when `save` is on, and transcribes the
    // input again. False when the Tengwar font is not installed: then nothing is applied.
    bool ApplySettings(bool save);
    void ApplyDialogFonts();

  private:
    void BuildForm();
    void SetTabOrder();
    void ShowSettings();
    void ShowExample(const QString& fontName);
    void cmdOK_Click();
    void cmdAvancerat_Click();

    Settings& settings_;
    std::string iniFile_;
    Form1* mainWindow_;

    QLabel* Label13;
    QGroupBox* frmMod;
    QRadioButton* optQuenya;
    ClickLabel* Label3;
    QRadioButton* optMoria;
    ClickLabel* Label4;
    QLabel* lblFontName;
    QComboBox* cmbTengwarFont;
    QLabel* lblExempel;
    QCheckBox* chkAutomatiskt;
    QCheckBox* chkFormateraStreck;
    ClickLabel* Label10[3];
    QGroupBox* frmDubbTecken;
    QRadioButton* optDubb1;
    QRadioButton* optDubb2;
    QLabel* Label12;
    QGroupBox* frmNumberSigns;
    QRadioButton* optDecimalSystem1;
    QRadioButton* optDecimalSystem2;
    QPushButton* cmdOK;
    QPushButton* cmdAvbryt;
    QPushButton* cmdNu;
    QPushButton* cmdAvancerat;
};

} // namespace veldrask
