// The fonts dialog: the Tengwar font and the text font of every plain caption and of the input
// pane. OK checks both, warns when the text font is a Tengwar font, stores and writes them.
#pragma once

#include "settings/dialogs/DialogForm.h"

#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace veldrask {

struct Settings;
enum class SettingKey;

class frmMiljo : public FixedDialog {
    Q_OBJECT
  public:
    frmMiljo(Settings& settings, std::string iniFile, QWidget* parent = nullptr);

    // Checks and stores the two fonts, writing each as soon as it passed its check when `save`
    // is on. False when it stopped: a font not installed, or No to the warning.
    bool ApplySettings(bool save);
    void ApplyDialogFonts();

  private:
    void BuildForm();
    void ShowSettings();
    bool TakeTengwarFont(bool save, std::vector<SettingKey>& keys);
    bool TakeTextFont(bool save, std::vector<SettingKey>& keys);
    void cmdOK_Click();

    Settings& settings_;
    std::string iniFile_;

    QLabel* Label13;
    QLabel* lblTextFont;
    QComboBox* cmbTextFont;
    QLabel* lblTextExempel;
    QLabel* lblFontName;
    QComboBox* cmbTengwarFont;
    QLabel* lblTengwarExempel;
    QPushButton* cmdOK;
    QPushButton* cmdAvbryt;
};

} // namespace veldrask
