// The About box: the program's name in Tengwar, its version and a sample glyph of the Tengwar
// font.
#pragma once

#include "dialogs/DialogKit.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace veldrask {

struct Settings;

class AboutBox : public FixedDialog {
    Q_OBJECT
  public:
    // The title and the sample glyph are drawn in the settings' Tengwar font.
    explicit AboutBox(const Settings& settings, QWidget* parent = nullptr);

  private:
    QLabel* titleLabel_;
    QLabel* versionLabel_;
    QGroupBox* fontGroup_;
    QLabel* sampleGlyph_;
    QPushButton* okButton_;
    QLabel* builtWithLabel_;
    QLabel* editionLabel_;
};

} // namespace veldrask
