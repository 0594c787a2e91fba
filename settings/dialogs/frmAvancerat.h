// The advanced transcription settings dialog: tehta shapes, y, the additional tengwar, the
// "of the" sign, the H, HW and R tengwar with their format marks, and the S options. OK takes
// and writes everything; the "of the" sign follows its two boxes at once, even on Cancel.
#pragma once

#include "settings/dialogs/DialogForm.h"

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace veldrask {

struct FormatRowDesign;
struct Settings;

class frmAvancerat : public FixedDialog {
    Q_OBJECT
  public:
    frmAvancerat(Settings& settings, std::string iniFile, QWidget* parent = nullptr);

    void ApplyDialogFonts();

  private:
    // One row of the H, HW and R frames: two tengwar, the format switch and its mark.
    struct FormatRow {
        QGroupBox* frame;
        QRadioButton* first;
        QRadioButton* second;
        QCheckBox* format;
        QLineEdit* mark;
        ClickLabel* into;
        ClickLabel* glyph;
    };

    void BuildForm();
    void BuildTehtar();
    FormatRow BuildFormatRow(const FormatRowDesign& design);
    void BuildSTengwar();
    void BuildAdditionalTengwar();
    void SetTabOrder();
    void ShowSettings();
    void CheckOfThe();
    void cmdOK_Click();

    Settings& settings_;
    std::string iniFile_;

    QLabel* Label13;
    QGroupBox* frmTehtar;
    std::array<QLabel*, 5> vowelLabels_; // Label5 ... Label9
    std::array<QComboBox*, 6> cmdTehta;
    QCheckBox* chkYTehta;
    FormatRow h_, hw_, r_;
    QGroupBox* frmSTecken;
    QCheckBox* chkDubbZ;
    ClickLabel* Label14;
    QCheckBox* chkSKrok;
    QGroupBox* Frame1;
    std::array<QLineEdit*, 4> txtAddTengA;
    std::array<QLineEdit*, 4> txtAddTengB;
    std::array<QLabel*, 8> additionalLabels_; // lblAddTengA1 ... lblAddTengB4
    QWidget* Picture1;
    QLabel* lblOfThe;
    QPushButton* cmdOK;
    QPushButton* cmdAvbryt;
};

} // namespace veldrask
