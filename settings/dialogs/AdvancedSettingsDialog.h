// The advanced transcription settings dialog: tehta shapes, y, the additional tengwar, the
// "of the" sign, the H, HW and R tengwar with their format marks, and the S options. OK takes
// and writes everything, then emits settingsApplied; the "of the" sign follows its two boxes at
// once, even on Cancel.
#pragma once

#include "settings/dialogs/SettingsDialog.h"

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

class AdvancedSettingsDialog : public SettingsDialog {
    Q_OBJECT
  public:
    // `iniFile` is the settings file that OK writes.
    AdvancedSettingsDialog(Settings& settings, std::string iniFile, QWidget* parent = nullptr);

    void ApplyDialogFonts();

  private:
    // One of the H, HW and R groups: two tengwar to choose from, the format switch and its mark.
    struct FormatRow {
        const FormatRowDesign* design = nullptr;
        QGroupBox* group = nullptr;
        QRadioButton* firstOption = nullptr;
        QRadioButton* secondOption = nullptr;
        QCheckBox* formatBox = nullptr;
        QLineEdit* markBox = nullptr;
        ClickLabel* intoLabel = nullptr;
        ClickLabel* glyphLabel = nullptr; // the tengwa the format mark produces
    };

    void buildForm();
    void buildTehtar();
    FormatRow buildFormatRow(const FormatRowDesign& design);
    void buildSTengwar();
    void buildAdditionalTengwar();
    void setUpTabOrder();
    void showSettings();
    void checkOfThe();
    void okClicked();
    std::array<const FormatRow*, 3> formatRows() const { return {&hRow_, &hwRow_, &rRow_}; }

    QLabel* headingLabel_;
    QGroupBox* tehtarGroup_;
    std::array<QLabel*, 5> vowelLabels_;   // Label5 ... Label9
    std::array<QComboBox*, 6> tehtaLists_; // a, e, i, o, u, y
    QCheckBox* yTehtaBox_;
    FormatRow hRow_, hwRow_, rRow_;
    QGroupBox* sGroup_;
    QCheckBox* ssSignBox_;
    ClickLabel* ssLabel_;
    QCheckBox* sCurlBox_;
    QGroupBox* additionalGroup_;
    std::array<QLineEdit*, 8> additionalBoxes_; // A1 ... A4, B1 ... B4
    std::array<QLabel*, 8> additionalLabels_;   // the glyph before each box
    QWidget* ofThePreview_;
    QLabel* ofTheGlyphs_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace veldrask
