#include "dialogs/FileDialog.h"

#include "dialogs/CentreWindow.h"
#include "dialogs/TextFiles.h"
#include "platform/FileLists.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace veldrask {
namespace {

const QString UnreadableDriveMessage =
    QStringLiteral("Det går inte att läsa från enheten! Sätt i en diskett och försök igen.");
const QString AllTextFiles = QStringLiteral("*.TXT");
const QString AllExportFiles = QStringLiteral("*.PNG;*.SVG;*.PDF");
const QString AllFiles = QStringLiteral("*.*");

// What differs between the two uses of the dialog.
struct UseDesign {
    const char* name;
    std::string_view heading; // glyph codes
    TwipsRect headingPlace;
    TwipsRect directoriesPlace; // the "Directories:" caption
    const QString& firstFilter;
};

const UseDesign LoadDesign = {.name = "frmLadda",
                              .heading = "j^.2 1Fa81-\\", // "Load text"
                              .headingPlace = {0, 0, 6015, 555},
                              .directoriesPlace = {2040, 600, 2475, 195},
                              .firstFilter = AllTextFiles};
const UseDesign SaveDesign = {.name = "frmSpara",
                              .heading = "iFly 1Fx#7-\\", // "Save Tengwar"
                              .headingPlace = {120, 0, 5772, 552},
                              .directoriesPlace = {2040, 600, 792, 192},
                              .firstFilter = AllTextFiles};
const UseDesign ExportDesign = {.name = "frmExportFil",
                                .heading = "`Va8qY71-\\", // "Export"
                                .headingPlace = {120, 0, 5772, 552},
                                .directoriesPlace = {2040, 600, 792, 192},
                                .firstFilter = AllExportFiles};

const UseDesign& DesignOf(FileDialog::Use use) {
    switch (use) {
    case FileDialog::Use::Load:
        return LoadDesign;
    case FileDialog::Use::Save:
        break;
    case FileDialog::Use::Export:
        return ExportDesign;
    }
    return SaveDesign;
}

// The current folder's own name matters most: a path too long for the label loses its start.
void ShowPath(QLabel* label, const QString& path) {
    label->setText(
        label->fontMetrics().elidedText(path, Qt::ElideLeft, label->contentsRect().width()));
    label->setToolTip(path);
}

} // namespace

FileDialog::FileDialog(Use use, const Settings& settings, QWidget* parent)
    : FixedDialog(parent, 6015, 3735, TitleBar::None), use_(use) {
    setObjectName(QString::fromLatin1(DesignOf(use).name));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    createControls();
    placeControls();
    connectControls();
    applyFonts(settings);
    startLists();
    CentreWindow(this);
}

FileDialog::FileDialog(const Settings& settings, InputTextReceiver replaceInputText,
                       QWidget* parent)
    : FileDialog(Use::Load, settings, parent) {
    inputTextReceiver_ = std::move(replaceInputText);
}

FileDialog::FileDialog(const Settings& settings, std::string tengwarToSave, TengwarFileForm form,
                       QWidget* parent)
    : FileDialog(Use::Save, settings, parent) {
    codesToSave_ = std::move(tengwarToSave);
    savedForm_ = form;
}

FileDialog::FileDialog(const Settings& settings, QWidget* parent)
    : FileDialog(Use::Export, settings, parent) {}

void FileDialog::createControls() {
    headingLabel_ = GlyphLabel(this, DesignOf(use_).heading);
    headingLabel_->setObjectName(QStringLiteral("Label13"));
    headingLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    drivesLabel_ = Named<QLabel>(this, "Label1_0");
    drivesLabel_->setText(QStringLiteral("Dri&ves:"));
    fileNameLabel_ = Named<QLabel>(this, "Label1_1");
    fileNameLabel_->setText(QStringLiteral("File &Name:"));
    directoriesLabel_ = Named<QLabel>(this, "Label1_2");
    directoriesLabel_->setText(QStringLiteral("&Directories:"));
    nameBox_ = Named<QLineEdit>(this, "Text1");
    fileList_ = Named<FileList>(this, "File1");
    pathLabel_ = Named<QLabel>(this, "lblKataloger");
    directoryList_ = Named<DirectoryList>(this, "Dir1");
    filterBox_ = Named<QComboBox>(this, "cmbFilter");
    filterBox_->setEditable(true);
    filterBox_->setInsertPolicy(QComboBox::NoInsert);
    driveList_ = Named<DriveList>(this, "Drive1");
    okButton_ = Named<QPushButton>(this, "cmdOK");
    okButton_->setText(QStringLiteral("OK"));
    okButton_->setDefault(true);
    okButton_->setEnabled(use_ != Use::Load);
    cancelButton_ = Named<QPushButton>(this, "cmdAvbryt");
    cancelButton_->setText(QStringLiteral("Cancel"));
    cancelButton_->setAutoDefault(false);

    drivesLabel_->setBuddy(driveList_);
    fileNameLabel_->setBuddy(nameBox_);
    directoriesLabel_->setBuddy(directoryList_);
    SetTabOrder(
        {nameBox_, fileList_, directoryList_, filterBox_, driveList_, okButton_, cancelButton_});
}

void FileDialog::placeControls() {
    PlaceTwips(headingLabel_, DesignOf(use_).headingPlace);
    PlaceTwips(directoriesLabel_, DesignOf(use_).directoriesPlace);
    PlaceTwips(fileNameLabel_, {120, 600, 1815, 195});
    PlaceTwips(nameBox_, {120, 840, 1812, 288});
    PlaceTwips(fileList_, {120, 1200, 1815, 1980});
    PlaceTwips(pathLabel_, {2040, 840, 2472, 312});
    PlaceTwips(directoryList_, {2040, 1200, 2472, 1968});
    PlaceTwips(filterBox_, {120, 3300, 1812, 288});
    PlaceTwips(drivesLabel_, {2040, 3360, 612, 192});
    PlaceTwips(driveList_, {2700, 3300, 1812, 288});
    PlaceTwips(okButton_, {4620, 540, 1272, 372});
    PlaceTwips(cancelButton_, {4620, 960, 1272, 372});
}

void FileDialog::applyFonts(const Settings& settings) {
    headingLabel_->setFont(DesignFont(settings.TengwarFont, 18, true));
    const QFont textFont = DesignFont(settings.TextFont, TextPoints, true);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             drivesLabel_, fileNameLabel_, directoriesLabel_, nameBox_, pathLabel_, fileList_,
             directoryList_, okButton_, cancelButton_})
        widget->setFont(textFont);
    filterBox_->setFont(DesignFont(settings.TextFont, TextPoints, false));
}

void FileDialog::connectControls() {
    connect(nameBox_, &QLineEdit::textChanged, this, &FileDialog::nameChanged);
    connect(fileList_, &QListWidget::itemSelectionChanged, this, &FileDialog::fileChosen);
    connect(fileList_, &QListWidget::itemClicked, this, &FileDialog::fileChosen);
    connect(fileList_, &QListWidget::itemDoubleClicked, this, [this] {
        fileChosen();
        okButton_->click();
    });
    connect(directoryList_, &DirectoryList::pathChanged, this, &FileDialog::directoryChanged);
    connect(driveList_, &DriveList::driveChanged, this, &FileDialog::driveChanged);
    connect(filterBox_->lineEdit(), &QLineEdit::textEdited, this, &FileDialog::filterTyped);
    connect(filterBox_, &QComboBox::activated, this, &FileDialog::filterChosen);
    connect(okButton_, &QPushButton::clicked, this, &FileDialog::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void FileDialog::startLists() {
    directoryList_->setPath(QDir::currentPath());
    filterBox_->addItems({DesignOf(use_).firstFilter, AllFiles});
    filterBox_->setCurrentIndex(0);
    fileList_->setPattern(filterBox_->currentText());
    if (nameBox_->text().isEmpty())
        nameBox_->setText(filterBox_->currentText());
}

void FileDialog::nameChanged(const QString& name) {
    okButton_->setEnabled(!name.isEmpty());
}

void FileDialog::fileChosen() {
    if (const QListWidgetItem* item = fileList_->currentItem(); item && item->isSelected())
        nameBox_->setText(item->text());
}

void FileDialog::directoryChanged(const QString& path) {
    ShowPath(pathLabel_, path);
    fileList_->setDirectory(path);
    driveList_->showDriveOf(path);
}

void FileDialog::driveChanged(const QString& drive) {
    if (!directoryList_->setPath(CurrentDirectoryOf(drive)))
        MessageBox::show(this, UnreadableDriveMessage, QStringLiteral("Fel"),
                         MessageBox::Buttons::Ok, MessageBox::Icon::Stop);
}

void FileDialog::filterTyped(const QString& filter) {
    fileList_->setPattern(filter);
    if (nameBox_->text().isEmpty() || nameBox_->text().contains(u'*'))
        nameBox_->setText(filter);
}

void FileDialog::filterChosen() {
    if (use_ == Use::Load) {
        filterTyped(filterBox_->currentText());
        return;
    }
    fileList_->setPattern(filterBox_->currentText());
    if (nameBox_->text().isEmpty())
        nameBox_->setText(filterBox_->currentText());
}

void FileDialog::okClicked() {
    if (takePatternFromName())
        return;
    filePath_ = JoinPath(directoryList_->path(), nameBox_->text());
    switch (use_) {
    case Use::Load:
        load();
        return;
    case Use::Save:
        save();
        return;
    case Use::Export:
        accept();
        return;
    }
}

// A name with '*' is a pattern: it filters the list and the dialog stays open.
bool FileDialog::takePatternFromName() {
    const QString name = nameBox_->text();
    if (!name.contains(u'*'))
        return false;
    if (fileList_->setPattern(name))
        filterBox_->setEditText(name);
    return true;
}

void FileDialog::reject() {
    keptHidden_ = false;
    showAgain_ = false;
    QDialog::reject();
}

void FileDialog::load() {
    const QString failure =
        QStringLiteral("Kan inte öppna ") + filePath_ + QStringLiteral(": Filen är felaktig!");
    SetWaitCursor();
    LoadedText loaded = ReadTextFile(filePath_);
    if (loaded.outcome == LoadedText::Outcome::CannotOpen) {
        RestoreCursor();
        MessageBox::show(this, failure, MessageBox::DefaultTitle, MessageBox::Buttons::Ok,
                         MessageBox::Icon::Stop);
        return;
    }
    keptHidden_ = loaded.outcome == LoadedText::Outcome::ReadFailed;
    hide();
    inputTextReceiver_(std::move(loaded.text));
    RestoreCursor();
    if (keptHidden_)
        MessageBox::show(parentWidget(), failure, MessageBox::DefaultTitle, MessageBox::Buttons::Ok,
                         MessageBox::Icon::Stop);
    else
        accept();
}

void FileDialog::save() {
    SetWaitCursor();
    hide();
    const QString reason = SaveTengwarFile(filePath_, codesToSave_, savedForm_);
    RestoreCursor();
    showAgain_ = !reason.isEmpty();
    if (showAgain_)
        MessageBox::show(parentWidget(),
                         QStringLiteral("Kan inte spara ") + filePath_ + QStringLiteral(": ") +
                             reason,
                         MessageBox::DefaultTitle, MessageBox::Buttons::Ok, MessageBox::Icon::Stop);
    done(showAgain_ ? Rejected : Accepted);
}

void ShowLoadDialog(QWidget* parent, const Settings& settings,
                    FileDialog::InputTextReceiver replaceInputText) {
    static QPointer<FileDialog> kept;
    FileDialog* dialog =
        kept ? kept.data() : new FileDialog(settings, std::move(replaceInputText), parent);
    kept = nullptr;
    dialog->exec();
    if (dialog->isKeptHidden())
        kept = dialog;
    else
        delete dialog;
}

void ShowSaveDialog(QWidget* parent, const Settings& settings, const std::string& tengwarToSave,
                    TengwarFileForm form) {
    FileDialog dialog(settings, tengwarToSave, form, parent);
    while (dialog.exec() != QDialog::Accepted && dialog.isToBeShownAgain()) {
    }
}

QString ChooseExportFile(QWidget* parent, const Settings& settings) {
    FileDialog dialog(settings, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.dialogFilePath() : QString();
}

} // namespace veldrask
