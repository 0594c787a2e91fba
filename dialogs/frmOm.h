// The About box: the program's name in Tengwar, its version and a sample glyph of the Tengwar
// font.
#pragma once

#include "settings/dialogs/DialogForm.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace veldrask {

class frmOm : public FixedDialog {
    Q_OBJECT
  public:
    explicit frmOm(QWidget* parent = nullptr);

  private:
    QLabel* Label1;
    QLabel* Label2;
    QGroupBox* frmFont;
    QLabel* Label3;
    QPushButton* cmdOK;
    QLabel* Label4_0;
    QLabel* Label4_1;
};

} // namespace veldrask
