// The print dialog (frmSkrivUt): prints the transcription, the input text or both in one job on
// the default printer, the Tengwar first.
#pragma once

#include "dialogs/DialogKit.h"
#include "settings/Settings.h"

#include <QFont>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace veldrask {

class PrintDialog : public FixedDialog {
    Q_OBJECT
  public:
    // `tengwarCodes` is the Tengwar pane's text, `inputText` the input text, both as engine bytes.
    PrintDialog(const Settings& settings, std::string tengwarCodes, std::string inputText,
                QWidget* parent);

  private:
    void createControls();
    void print();
    QFont textFont() const;
    void reportFailure(const QString& text, const QString& title);

    Settings settings_;
    std::string tengwarCodes_;
    std::string inputText_;

    QLabel* headingLabel_;
    QGroupBox* printGroup_;
    QCheckBox* printTextBox_;
    QCheckBox* printTengwarBox_;
    QPushButton* printButton_;
    QPushButton* cancelButton_;
};

// Opens the print dialog modally.
void ShowPrintDialog(QWidget* parent, const Settings& settings, const std::string& tengwarCodes,
                     const std::string& inputText);

} // namespace veldrask
