// The load-text and save-Tengwar dialogs: one hand-built file dialog with a name box, file list,
// directory list, filter and drive list, used in three ways (the third chooses the file an
// export writes).
#pragma once

#include "dialogs/DialogKit.h"
#include "dialogs/TextFiles.h"
#include "settings/Settings.h"

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veldrask {

class DirectoryList;
class DriveList;
class FileList;

class FileDialog : public FixedDialog {
    Q_OBJECT
  public:
    enum class Use { Load, Save, Export };
    // Receives the whole loaded text (Windows-1252, every line ended by CR LF) in one call.
    using InputTextReceiver = std::function<void(std::string)>;

    // The load dialog (frmLadda): OK reads the chosen file into `replaceInputText`.
    FileDialog(const Settings& settings, InputTextReceiver replaceInputText, QWidget* parent);
    // The save dialog (frmSpara): OK writes `tengwarToSave` to the chosen file in `form`.
    FileDialog(const Settings& settings, std::string tengwarToSave, TengwarFileForm form,
               QWidget* parent);
    // The export file's choice (frmExportFil): OK only takes the chosen file's path.
    FileDialog(const Settings& settings, QWidget* parent);

    // The chosen file's full path, as the last OK built it.
    QString dialogFilePath() const { return filePath_; }
    // True after a read failure hid the dialog: it is to be shown again as it is.
    bool isKeptHidden() const { return keptHidden_; }
    // True after a failed save: the dialog is to be shown again at once as it is, the typed
    // name kept, so that another place can be chosen.
    bool isToBeShownAgain() const { return showAgain_; }

  public slots:
    void reject() override;

  private:
    FileDialog(Use use, const Settings& settings, QWidget* parent);
    void createControls();
    void placeControls();
    void applyFonts(const Settings& settings);
    void connectControls();
    void startLists();

    void nameChanged(const QString& name);
    void fileChosen();
    void directoryChanged(const QString& path);
    void driveChanged(const QString& drive);
    void filterTyped(const QString& filter);
    void filterChosen();
    void okClicked();
    bool takePatternFromName();
    void load();
    void save();

    Use use_;
    InputTextReceiver inputTextReceiver_;
    std::string codesToSave_;
    TengwarFileForm savedForm_ = TengwarFileForm::FontCodes;
    QString filePath_;
    bool keptHidden_ = false;
    bool showAgain_ = false;

    QLabel* headingLabel_;
    QLabel* drivesLabel_;
    QLabel* fileNameLabel_;
    QLabel* directoriesLabel_;
    QLineEdit* nameBox_;
    FileList* fileList_;
    QLabel* pathLabel_;
    DirectoryList* directoryList_;
    QComboBox* filterBox_;
    DriveList* driveList_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

// Opens the load dialog modally. A dialog that a read failure hid is kept and shown again as it
// was the next time; any other dialog is destroyed when it closes.
void ShowLoadDialog(QWidget* parent, const Settings& settings,
                    FileDialog::InputTextReceiver replaceInputText);

// Opens the save dialog modally for `tengwarToSave`, to be written in `form`, and again after
// each failed save until the user saves or cancels.
void ShowSaveDialog(QWidget* parent, const Settings& settings, const std::string& tengwarToSave,
                    TengwarFileForm form);

// Opens the export file's choice modally: the chosen file's full path, or the empty text when
// it was cancelled.
QString ChooseExportFile(QWidget* parent, const Settings& settings);

} // namespace veldrask
