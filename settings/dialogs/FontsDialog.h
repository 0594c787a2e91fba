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

class FontsDialog : public FixedDialog {
    Q_OBJECT
  public:
    FontsDialog(Settings& settings, std::string iniFile, QWidget* parent = nullptr);

    // Checks and stores the two fonts, writing each as soon as it passed its check when `save`
    // is on. False when it stopped: a font not installed, or No to the warning.
    bool ApplySettings(bool save);
    void ApplyDialogFonts();

  private:
    void buildForm();
    void showSettings();
    bool takeTengwarFont(bool save, std::vector<SettingKey>& keys);
    bool takeTextFont(bool save, std::vector<SettingKey>& keys);
    void okClicked();

    Settings& settings_;
    std::string iniFile_;

    QLabel* headingLabel_;
    QLabel* textFontLabel_;
    QComboBox* textFontBox_;
    QLabel* textSample_;
    QLabel* tengwarFontLabel_;
    QComboBox* tengwarFontBox_;
    QLabel* tengwarSample_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace veldrask
