// The print preview (frmPrintPreview): the pages exactly as printing produces them, from the
// same layout and drawing, on the default printer's paper; its Print button prints them as the
// print dialog does.
#pragma once

#include "render/Pages.h"
#include "settings/Settings.h"

#include <QDialog>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace veldrask {

class PrintPreviewDialog : public QDialog {
    Q_OBJECT
  public:
    // `tengwarCodes` is the Tengwar pane's text, `inputText` the input text, both as engine bytes.
    PrintPreviewDialog(const Settings& settings, std::string tengwarCodes, std::string inputText,
                       QWidget* parent);
    ~PrintPreviewDialog() override;

    // The number of pages shown.
    int pageCount() const;

  private:
    void createControls(const QString& printerCaption);
    void partsChanged();
    void paintPages(QPrinter* printer);
    void showPageNumber();
    void printClicked();

    Settings settings_;
    std::string tengwarCodes_;
    std::string inputText_;
    PageSetup page_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PagedDrawing> drawing_;

    QCheckBox* tengwarBox_;
    QCheckBox* textBox_;
    QLabel* printerLabel_;
    QLabel* pageLabel_;
    QPrintPreviewWidget* preview_;
    QPushButton* previousButton_;
    QPushButton* nextButton_;
    QPushButton* zoomInButton_;
    QPushButton* zoomOutButton_;
    QPushButton* printButton_;
    QPushButton* closeButton_;
};

// Opens the print preview modally.
void ShowPrintPreview(QWidget* parent, const Settings& settings, const std::string& tengwarCodes,
                      const std::string& inputText);

} // namespace veldrask
