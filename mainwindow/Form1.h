// The main window: the input pane, the Tengwar pane with its size box and scroll bar, the
// buttons and the menus. The dialogs reach the window through the public functions below;
// their names are stable.
#pragma once

#include "mainwindow/MainWindowLayout.h"

#include <QMainWindow>
#include <string>
#include <string_view>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace veldrask {

class TengwarPane;

class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    // Builds every control and runs the load handling: placement, Tengwar size and automatic
    // generation from the settings file at App().iniPath.
    explicit Form1(QWidget* parent = nullptr);

    // One transcription of the input pane under the hourglass; the result becomes the text of
    // the Tengwar pane.
    void GenerateTengwar();
    // Presses cmdGenereraTengwar in code: runs GenerateTengwar even while the button is hidden.
    void PressGenerateButton();
    void SetGenerateButtonVisible(bool visible);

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
    std::string InputText() const;
    // Replaces the input pane's text (Windows-1252, any line ends) as one change.
    void SetInputText(std::string_view text);
    // Appends to the input pane's text (Windows-1252, any line ends) as one change.
    void AppendInputText(std::string_view text);
    // The Tengwar pane's codes: lines separated by single carriage returns.
    std::string TengwarText() const;

    // What the settings loader sets on the window.
    void SetTengwarPanePointSize(int size);
    void SetTengwarPaneFont(const QString& family);
    void SetInputPanePointSize(int size);
    void SetSizeBoxText(const QString& text);

    // The arithmetic's input from the real window: its outer size, frame, caption and menu bar.
    MainWindowLayoutInput CurrentLayoutInput() const;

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
    void fitOuterSize();

    void openSettingsDialog();
    void openEnvironmentDialog();
    void openLoadDialog();
    void openSaveDialog();
    void openPrintDialog();
    void openAbout();
    void openHelp();

    void updateEditMenu();
    void popUpEditMenu(const QPoint& globalPosition);
    void cut();
    void copy();
    void paste();
    void copyTengwar();
    void clear();

    QLabel* Label1;
    QPlainTextEdit* txtText;
    QFrame* picDragLine;
    QFrame* Line1;
    QFrame* Line2;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* Combo1;
    QFrame* picTengwarContainer;
    TengwarPane* txtTengwar;
    QScrollBar* VScroll1;
    QWidget* Picture1;
    QPushButton* cmdInstallningar;
    QPushButton* cmdGenereraTengwar;

    QMenu* mnuArkiv;
    QAction* mnuLaddaText;
    QAction* mnuSparaTengwar;
    QAction* mnuSkrivUt;
    QAction* mnuAvsluta;
    QMenu* mnuRedigera;
    QAction* mnuKlippUt;
    QAction* mnuKopiera;
    QAction* mnuKlistraIn;
    QAction* mnuKopieraTengwar;
    QAction* mnuTaBort;
    QMenu* mnuInstallningar;
    QAction* mnuInstMiljo;
    QAction* mnuInstTengwar;
    QMenu* mnuHjalp;
    QAction* mnuHjalpInnehall;
    QAction* mnuOm;

    // The outer size read from the settings, until the window's frame is known.
    QSize pendingOuterSize_;
    bool closing_ = false;
    bool inputHadFocus_ = false;
};

} // namespace veldrask
