// The export dialog (frmExport): writes the transcription, the input text or both to a PNG or
// SVG picture or to a PDF document, the format chosen by the file name's extension.
#pragma once

#include "dialogs/DialogKit.h"
#include "render/Export.h"
#include "settings/Settings.h"

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace veldrask {

class ExportDialog : public FixedDialog {
    Q_OBJECT
  public:
    // `tengwarCodes` is the Tengwar pane's text, `inputText` the input text, both as engine
    // bytes; `paneWidthMm` the Tengwar pane's width, where pictures wrap their lines at first.
    ExportDialog(const Settings& settings, std::string tengwarCodes, std::string inputText,
                 double paneWidthMm, QWidget* parent);

  private:
    void createControls();
    void placeControls();
    void connectControls();
    void nameChanged(const QString& name);
    void browseClicked();
    void exportClicked();
    QString refusal(const std::optional<ExportFormat>& format) const;
    ExportOptions options() const;

    Settings settings_;
    std::string tengwarCodes_;
    std::string inputText_;

    QLabel* headingLabel_;
    QLabel* fileNameLabel_;
    QLineEdit* nameBox_;
    QPushButton* browseButton_;
    QLabel* formatLabel_;
    QGroupBox* includeGroup_;
    QCheckBox* textBox_;
    QCheckBox* tengwarBox_;
    QLabel* sizeLabel_;
    QSpinBox* sizeBox_;
    QLabel* resolutionLabel_;
    QSpinBox* resolutionBox_;
    QCheckBox* wrapBox_;
    QSpinBox* widthBox_;
    QCheckBox* transparentBox_;
    QPushButton* exportButton_;
    QPushButton* cancelButton_;
};

// Opens the export dialog modally.
void ShowExportDialog(QWidget* parent, const Settings& settings, const std::string& tengwarCodes,
                      const std::string& inputText, double paneWidthMm);

} // namespace veldrask
