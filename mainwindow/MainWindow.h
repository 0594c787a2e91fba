// The main window: the input pane, the Tengwar pane with its size box and scroll bar, the
// buttons and the menus. It opens every dialog and follows what the dialogs applied; start-up
// and the tests reach it through the public functions below.
#pragma once

#include "dialogs/TextFiles.h"
#include "engine/IncrementalTranscription.h"
#include "mainwindow/MainWindowLayout.h"

#include <QMainWindow>
#include <string>
#include <string_view>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QTextDocument;

namespace veldrask {

class EditMenu;
class InputBox;
class InputEdits;
class TengwarPane;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Builds every control and runs the load handling: placement, Tengwar size and automatic
    // generation from the settings file at App().iniPath.
    explicit MainWindow(QWidget* parent = nullptr);

    // One transcription of the input pane under the hourglass; the result becomes the text of
    // the Tengwar pane.
    void GenerateTengwar();
    // Presses the Generate button in code: runs GenerateTengwar even while the button is hidden.
    void pressGenerateButton();
    void setGenerateButtonVisible(bool visible);

    // Sets TextFont on the plain-text controls and TengwarFont on the Tengwar pane; sizes and
    // weights stay.
    void ApplyWindowFonts();
    // Places the controls for the window's current outer size.
    void LayoutMainWindow();
    // Sets the scroll range for the Tengwar pane's text (runs whenever that text changes).
    void RefreshTengwarPane();
    // Shows the Tengwar pane from the scroll bar's line.
    void ScrollTengwarPane();

    // The input pane's text as engine bytes: Windows-1252, every line break CR LF.
    std::string inputText() const;
    // Replaces the input pane's text (Windows-1252, any line ends) as one change.
    void setInputText(std::string_view text);
    // Replaces the input pane's text with a loaded one (Windows-1252, every line break CR LF) as
    // one change. A long text shows its progress and can be cancelled; false when it was, and
    // the input pane's text is then as it was.
    bool loadInputText(std::string text);
    // Appends to the input pane's text (Windows-1252, any line ends) as one change.
    void appendInputText(std::string_view text);
    // The Tengwar pane's codes: lines separated by single carriage returns.
    const std::string& tengwarText() const;

    // What the settings loader sets on the window.
    void setTengwarPanePointSize(int size);
    void setTengwarPaneFont(const QString& family);
    void setInputPanePointSize(int size);
    void setSizeBoxText(const QString& text);

    // The arithmetic's input from the real window: its outer size, frame, caption and menu bar.
    MainWindowLayoutInput currentLayoutInput() const;

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void createMenus();
    void loadHandling();
    void closingHandling();
    void inputChanged();
    void sizeBoxChanged(const QString& text);
    void applyLayout(const MainWindowLayout& layout);
    enum class Followed { No, Edited, Replaced };
    Followed followInputEdits();
    void transcribeWholeText();
    QTextDocument* buildInputDocument(std::string_view text);
    void fitOuterSize();

    void openSettingsDialog();
    void transcriptionSettingsApplied();
    void openEnvironmentDialog();
    void openLoadDialog();
    void openSaveDialog(TengwarFileForm form);
    void openExportDialog();
    void openPrintPreview();
    void openPrintDialog();
    void openAbout();
    void openHelp();

    QLabel* inputLabel_;
    InputBox* inputBox_;
    QFrame* separator_;
    QFrame* separatorLight_;
    QFrame* separatorShadow_;
    QLabel* tengwarLabel_;
    QLabel* sizeLabel_;
    QComboBox* sizeBox_;
    QFrame* paneContainer_;
    QWidget* paneClient_; // the container's inside, within its border
    TengwarPane* tengwarPane_;
    QScrollBar* paneScrollBar_;
    QWidget* buttonBar_;
    QPushButton* settingsButton_;
    QPushButton* generateButton_;
    InputEdits* inputEdits_;
    IncrementalTranscription transcription_;

    QMenu* fileMenu_;
    QAction* loadTextAction_;
    QAction* saveTengwarAction_;
    QAction* saveUnicodeAction_;
    QAction* exportAction_;
    QAction* previewAction_;
    QAction* printAction_;
    QAction* exitAction_;
    EditMenu* editMenu_;
    QMenu* optionsMenu_;
    QAction* environmentAction_;
    QAction* tengwarSettingsAction_;
    QMenu* helpMenu_;
    QAction* helpContentsAction_;
    QAction* aboutAction_;

    // The outer size read from the settings, until the window's frame is known.
    QSize pendingOuterSize_;
    bool closing_ = false;
};

} // namespace veldrask
