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
const QString AllFiles = QStringLiteral("*.*");

template <typename Widget> Widget* Named(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

FileDialog::FileDialog(Use use, const Settings& settings, QWidget* parent)
    : FixedDialog(parent, 6015, 3735, TitleBar::None), dialogUse(use) {
    setObjectName(use == Use::Load ? QStringLiteral("frmLadda") : QStringLiteral("frmSpara"));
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
    inputTextReceiver = std::move(replaceInputText);
}

FileDialog::FileDialog(const Settings& settings, std::string tengwarToSave, QWidget* parent)
    : FileDialog(Use::Save, settings, parent) {
    codesToSave = std::move(tengwarToSave);
}

void FileDialog::createControls() {
    Label13 = Named<QLabel>(this, "Label13");
    Label13->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label13->setText(FromCp1252(dialogUse == Use::Load ? "j^.2 1Fa81-\\" : "iFly 1Fx#7-\\"));
    const char* captions[3] = {"Dri&ves:", "File &Name:", "&Directories:"};
    const char* names[3] = {"Label1_0", "Label1_1", "Label1_2"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = Named<QLabel>(this, names[i]);
        Label1[i]->setText(QString::fromLatin1(captions[i]));
    }
    Text1 = Named<QLineEdit>(this, "Text1");
    File1 = Named<FileList>(this, "File1");
    lblKataloger = Named<QLabel>(this, "lblKataloger");
    Dir1 = Named<DirectoryList>(this, "Dir1");
    cmbFilter = Named<QComboBox>(this, "cmbFilter");
    cmbFilter->setEditable(true);
    cmbFilter->setInsertPolicy(QComboBox::NoInsert);
    Drive1 = Named<DriveList>(this, "Drive1");
    cmdOK = Named<QPushButton>(this, "cmdOK");
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(dialogUse == Use::Save);
    cmdAvbryt = Named<QPushButton>(this, "cmdAvbryt");
    cmdAvbryt->setText(QStringLiteral("Cancel"));
    cmdAvbryt->setAutoDefault(false);

    Label1[0]->setBuddy(Drive1);
    Label1[1]->setBuddy(Text1);
    Label1[2]->setBuddy(Dir1);
    QWidget* const tabOrder[] = {Text1, File1, Dir1, cmbFilter, Drive1, cmdOK, cmdAvbryt};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void FileDialog::placeControls() {
    if (dialogUse == Use::Load) {
        PlaceTwips(Label13, 0, 0, 6015, 555);
        PlaceTwips(Label1[2], 2040, 600, 2475, 195);
    } else {
        PlaceTwips(Label13, 120, 0, 5772, 552);
        PlaceTwips(Label1[2], 2040, 600, 792, 192);
    }
    PlaceTwips(Label1[1], 120, 600, 1815, 195);
    PlaceTwips(Text1, 120, 840, 1812, 288);
    PlaceTwips(File1, 120, 1200, 1815, 1980);
    PlaceTwips(lblKataloger, 2040, 840, 2472, 312);
    PlaceTwips(Dir1, 2040, 1200, 2472, 1968);
    PlaceTwips(cmbFilter, 120, 3300, 1812, 288);
    PlaceTwips(Label1[0], 2040, 3360, 612, 192);
    PlaceTwips(Drive1, 2700, 3300, 1812, 288);
    PlaceTwips(cmdOK, 4620, 540, 1272, 372);
    PlaceTwips(cmdAvbryt, 4620, 960, 1272, 372);
}

void FileDialog::applyFonts(const Settings& settings) {
    Label13->setFont(DesignFont(FromCp1252(settings.TengwarFont), 18, true));
    const QFont textFont = DesignFont(FromCp1252(settings.TextFont), 8.25, true);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             Label1[0], Label1[1], Label1[2], Text1, lblKataloger, File1, Dir1, cmdOK, cmdAvbryt})
        widget->setFont(textFont);
    cmbFilter->setFont(DesignFont(FromCp1252(settings.TextFont), 8.25, false));
}

void FileDialog::connectControls() {
    connect(Text1, &QLineEdit::textChanged, this, &FileDialog::nameChanged);
    connect(File1, &QListWidget::itemSelectionChanged, this, &FileDialog::fileChosen);
    connect(File1, &QListWidget::itemClicked, this, &FileDialog::fileChosen);
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] {
        fileChosen();
        cmdOK->click();
    });
    connect(Dir1, &DirectoryList::pathChanged, this, &FileDialog::directoryChanged);
    connect(Drive1, &DriveList::driveChanged, this, &FileDialog::driveChanged);
    connect(cmbFilter->lineEdit(), &QLineEdit::textEdited, this, &FileDialog::filterTyped);
    connect(cmbFilter, &QComboBox::activated, this, &FileDialog::filterChosen);
    connect(cmdOK, &QPushButton::clicked, this, &FileDialog::okPressed);
    connect(cmdAvbryt, &QPushButton::clicked, this, &QDialog::reject);
}

void FileDialog::startLists() {
    Dir1->setPath(QDir::currentPath());
    cmbFilter->addItems({AllTextFiles, AllFiles});
    cmbFilter->setCurrentIndex(0);
    File1->setPattern(cmbFilter->currentText());
    if (Text1->text().isEmpty())
        Text1->setText(cmbFilter->currentText());
}

void FileDialog::nameChanged(const QString& name) {
    cmdOK->setEnabled(!name.isEmpty());
}

void FileDialog::fileChosen() {
    if (const QListWidgetItem* item = File1->currentItem(); item && item->isSelected())
        Text1->setText(item->text());
}

void FileDialog::directoryChanged(const QString& path) {
    lblKataloger->setText(path);
    lblKataloger->setToolTip(path);
    File1->setDirectory(path);
    Drive1->showDriveOf(path);
}

void FileDialog::driveChanged(const QString& drive) {
    if (!Dir1->setPath(CurrentDirectoryOf(drive)))
        MessageBox::show(this, UnreadableDriveMessage, QStringLiteral("Fel"),
                         MessageBox::Buttons::Ok, MessageBox::Icon::Stop);
}

void FileDialog::filterTyped(const QString& filter) {
    File1->setPattern(filter);
    if (Text1->text().isEmpty() || Text1->text().contains(u'*'))
        Text1->setText(filter);
}

void FileDialog::filterChosen() {
    if (dialogUse == Use::Load) {
        filterTyped(cmbFilter->currentText());
        return;
    }
    File1->setPattern(cmbFilter->currentText());
    if (Text1->text().isEmpty())
        Text1->setText(cmbFilter->currentText());
}

void FileDialog::okPressed() {
    if (takePatternFromName())
        return;
    filePath = JoinPath(Dir1->path(), Text1->text());
    if (dialogUse == Use::Load)
        load();
    else
        save();
}

// A name with '*' is a pattern: it filters the list and the dialog stays open.
bool FileDialog::takePatternFromName() {
    const QString name = Text1->text();
    if (!name.contains(u'*'))
        return false;
    if (File1->setPattern(name))
        cmbFilter->setEditText(name);
    return true;
}

void FileDialog::reject() {
    keptHidden = false;
    QDialog::reject();
}

void FileDialog::load() {
    const QString failure =
        QStringLiteral("Kan inte öppna ") + filePath + QStringLiteral(": Filen är felaktig!");
    SetWaitCursor();
    const LoadedText loaded = ReadTextFile(filePath);
    if (loaded.outcome == LoadedText::Outcome::CannotOpen) {
        RestoreCursor();
        MessageBox::show(this, failure, MessageBox::DefaultTitle, MessageBox::Buttons::Ok,
                         MessageBox::Icon::Stop);
        return;
    }
    keptHidden = loaded.outcome == LoadedText::Outcome::ReadFailed;
    hide();
    inputTextReceiver(loaded.text);
    RestoreCursor();
    if (keptHidden)
        MessageBox::show(parentWidget(), failure, MessageBox::DefaultTitle, MessageBox::Buttons::Ok,
                         MessageBox::Icon::Stop);
    else
        accept();
}

void FileDialog::save() {
    SetWaitCursor();
    hide();
    const QString reason = SaveTengwarFile(filePath, codesToSave);
    RestoreCursor();
    if (!reason.isEmpty())
        MessageBox::show(parentWidget(),
                         QStringLiteral("Kan inte spara ") + filePath + QStringLiteral(": ") +
                             reason,
                         MessageBox::DefaultTitle, MessageBox::Buttons::Ok, MessageBox::Icon::Stop);
    done(reason.isEmpty() ? Accepted : Rejected);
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

void ShowSaveDialog(QWidget* parent, const Settings& settings, const std::string& tengwarToSave) {
    FileDialog dialog(settings, tengwarToSave, parent);
    dialog.exec();
}

} // namespace veldrask
