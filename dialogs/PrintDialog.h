// The print dialog (frmSkrivUt): prints the transcription, the input text or both in one job on
// the default printer, the Tengwar first.
#pragma once

#include "dialogs/DialogKit.h"
#include "render/Drawing.h"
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

// What printing draws: the parts chosen, the Tengwar in TengwarFont at `tengwarPoints`, the text
// in TextFont at the input box's size. Printing, the print preview and export share it.
DrawnParts PartsToDraw(const Settings& settings, const std::string& tengwarCodes,
                       const std::string& inputText, bool withTengwar, bool withText,
                       double tengwarPoints);
// The same at the Tengwar pane's size, TengwarFontSz.
DrawnParts PartsToPrint(const Settings& settings, const std::string& tengwarCodes,
                        const std::string& inputText, bool withTengwar, bool withText);

// The rules of the print dialog's two check boxes, which the print preview and the export
// dialog follow too: Tengwar checked and Text unchecked at first, and a box whose text is empty
// unchecked and disabled.
void StartPartBoxes(QCheckBox* tengwarBox, QCheckBox* textBox, const std::string& tengwarCodes,
                    const std::string& inputText);

// Prints `parts` on the default printer as one job, laid out on its page. On a failure it beeps
// and says why in a message box over `parent`, and returns false.
bool PrintParts(QWidget* parent, const Settings& settings, const DrawnParts& parts);

// Opens the print dialog modally.
void ShowPrintDialog(QWidget* parent, const Settings& settings, const std::string& tengwarCodes,
                     const std::string& inputText);

} // namespace veldrask
