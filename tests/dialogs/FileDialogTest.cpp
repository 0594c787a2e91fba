// The load and save dialogs driven through their controls, in a temporary directory.
#include "dialogs/FileDialog.h"

#include "platform/FileLists.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"
#include "settings/FileAccess.h"
#include "support/GuiTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <memory>
#include <optional>

using namespace veldrask;
using Use = FileDialog::Use;
using veldrask::test::Find;
using veldrask::test::ReadFile;
using veldrask::test::WriteFile;

Q_DECLARE_METATYPE(Use)

namespace {

void ChooseFilter(QWidget* dialog, int index) {
    auto* filter = Find<QComboBox>(dialog, "cmbFilter");
    filter->setCurrentIndex(index);
    emit filter->activated(index);
}

// The rows of a test that both uses of the dialog must pass alike.
void BothUses() {
    QTest::addColumn<Use>("use");
    QTest::newRow("load") << Use::Load;
    QTest::newRow("save") << Use::Save;
}

// An item view takes a double click only on the item its preceding press hit.
void DoubleClick(QListWidget* list, int row) {
    const QPoint centre = list->visualItemRect(list->item(row)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    QString startDirectory;
    Settings settings;
    std::vector<std::string> loads;

    std::unique_ptr<FileDialog> makeDialog(Use use) {
        auto dialog = use == Use::Load
                          ? std::make_unique<FileDialog>(
                                settings,
                                [this](const std::string& text) {
                                    QVERIFY(IsWaitCursorShown());
                                    loads.push_back(text);
                                },
                                nullptr)
                          : std::make_unique<FileDialog>(settings, std::string("a\rb"),
                                                         TengwarFileForm::FontCodes, nullptr);
        dialog->show();
        return dialog;
    }
    QString path(const QString& name) const { return QDir(dir->path()).filePath(name); }

  private slots:
    void initTestCase() { startDirectory = QDir::currentPath(); }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(dir->path()));
        WriteFile(path("two.txt"), "ab\r\ncd");
        WriteFile(path("Upper.TXT"), "x");
        WriteFile(path("notes.doc"), "d");
        QVERIFY(QDir(dir->path()).mkdir("sub"));
        WriteFile(path("sub/inner.txt"), "inner\n");
        MessageBox::clear();
        loads.clear();
    }
    void cleanup() {
        QDir::setCurrent(startDirectory);
        OverrideMountedDrives({});
        RestoreCursor();
    }

    void creation_data() { BothUses(); }
    void creation() {
        QFETCH(Use, use);
        auto dialog = makeDialog(use);
        QCOMPARE(dialog->objectName(), use == Use::Load ? "frmLadda" : "frmSpara");
        QCOMPARE(Find<QLineEdit>(dialog.get(), "Text1")->text(), "*.TXT");
        QVERIFY(Find<QPushButton>(dialog.get(), "cmdOK")->isEnabled());
        auto* filter = Find<QComboBox>(dialog.get(), "cmbFilter");
        QCOMPARE(filter->count(), 2);
        QCOMPARE(filter->itemText(0), "*.TXT");
        QCOMPARE(filter->itemText(1), "*.*");
        QCOMPARE(filter->currentText(), "*.TXT");
        QCOMPARE(Find<QLabel>(dialog.get(), "lblKataloger")->toolTip(), dir->path());
        QCOMPARE(Find<FileList>(dialog.get(), "File1")->fileNames(),
                 QStringList({"two.txt", "Upper.TXT"}));
        QCOMPARE(Find<DriveList>(dialog.get(), "Drive1")->drive(), DriveOf(dir->path()));
        const QStringList dirs = [&] {
            QStringList texts;
            auto* list = Find<DirectoryList>(dialog.get(), "Dir1");
            for (int row = 0; row < list->count(); ++row)
                texts << list->item(row)->text();
            return texts;
        }();
        QCOMPARE(dirs.first(), QDir::rootPath());
        QCOMPARE(dirs.last(), "sub");
        QCOMPARE(dirs.at(dirs.size() - 2), QDir(dir->path()).dirName());
    }

    // A path longer than the directory label loses its start, never the folder's own name.
    void longPathShowsTheFolderName() {
        const QString deep = path(QString(40, u'x') + "/" + QString(40, u'y') + "/last folder");
        QVERIFY(QDir().mkpath(deep));
        QVERIFY(QDir::setCurrent(deep));
        auto dialog = makeDialog(Use::Load);
        auto* label = Find<QLabel>(dialog.get(), "lblKataloger");
        QVERIFY(label->text().startsWith(QChar(0x2026)));
        QVERIFY(label->text().endsWith("/last folder"));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        QCOMPARE(label->toolTip(), deep);
    }

    void okFollowsTheNameBox() {
        auto dialog = makeDialog(Use::Load);
        auto* name = Find<QLineEdit>(dialog.get(), "Text1");
        auto* ok = Find<QPushButton>(dialog.get(), "cmdOK");
        name->clear();
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(name, "x");
        QVERIFY(ok->isEnabled());
    }

    void filterChosen_data() {
        QTest::addColumn<Use>("use");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameAfter");
        QTest::newRow("load, pattern replaced") << Use::Load << "*.TXT"
                                                << "*.*";
        QTest::newRow("load, file name stays") << Use::Load << "two.txt"
                                               << "two.txt";
        QTest::newRow("load, empty name") << Use::Load << ""
                                          << "*.*";
        QTest::newRow("save, pattern stays") << Use::Save << "*.TXT"
                                             << "*.TXT";
        QTest::newRow("save, file name stays") << Use::Save << "two.txt"
                                               << "two.txt";
        QTest::newRow("save, empty name") << Use::Save << ""
                                          << "*.*";
    }
    void filterChosen() {
        QFETCH(Use, use);
        QFETCH(QString, name);
        QFETCH(QString, nameAfter);
        auto dialog = makeDialog(use);
        Find<QLineEdit>(dialog.get(), "Text1")->setText(name);
        ChooseFilter(dialog.get(), 1);
        QCOMPARE(Find<QLineEdit>(dialog.get(), "Text1")->text(), nameAfter);
        QCOMPARE(Find<FileList>(dialog.get(), "File1")->fileNames().size(), 3);
    }

    void filterTyped_data() { BothUses(); }
    void filterTyped() {
        QFETCH(Use, use);
        auto dialog = makeDialog(use);
        auto* filter = Find<QComboBox>(dialog.get(), "cmbFilter");
        filter->lineEdit()->clear();
        QTest::keyClicks(filter->lineEdit(), "*.DOC");
        QCOMPARE(Find<QLineEdit>(dialog.get(), "Text1")->text(), "*.DOC");
        QCOMPARE(Find<FileList>(dialog.get(), "File1")->fileNames(), QStringList{"notes.doc"});
    }

    void patternInTheNameBoxFilters_data() { BothUses(); }
    void patternInTheNameBoxFilters() {
        QFETCH(Use, use);
        auto dialog = makeDialog(use);
        Find<QLineEdit>(dialog.get(), "Text1")->setText("*.doc");
        QTest::mouseClick(Find<QPushButton>(dialog.get(), "cmdOK"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(Find<FileList>(dialog.get(), "File1")->fileNames(), QStringList{"notes.doc"});
        QCOMPARE(Find<QComboBox>(dialog.get(), "cmbFilter")->currentText(), "*.doc");
        QVERIFY(loads.empty());
        QVERIFY(!QFile::exists(path("*.doc")));
    }

    void clickAndDoubleClickOnAFile() {
        auto dialog = makeDialog(Use::Load);
        auto* files = Find<FileList>(dialog.get(), "File1");
        auto* name = Find<QLineEdit>(dialog.get(), "Text1");
        name->clear();
        const QRect second = files->visualItemRect(files->item(1));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(name->text(), "Upper.TXT");
        QVERIFY(loads.empty());
        DoubleClick(files, 0);
        QCOMPARE(loads, std::vector<std::string>{"ab\r\ncd\r\n"});
        QCOMPARE(dialog->result(), QDialog::Accepted);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!IsWaitCursorShown());
    }

    void nameIsLookedForInTheDirectoryShownAtOk() {
        auto dialog = makeDialog(Use::Load);
        auto* name = Find<QLineEdit>(dialog.get(), "Text1");
        name->clear();
        QTest::keyClicks(name, "inner.txt");
        auto* dirs = Find<DirectoryList>(dialog.get(), "Dir1");
        DoubleClick(dirs, dirs->count() - 1);
        QCOMPARE(Find<QLabel>(dialog.get(), "lblKataloger")->toolTip(), path("sub"));
        QCOMPARE(Find<FileList>(dialog.get(), "File1")->fileNames(), QStringList{"inner.txt"});
        QCOMPARE(name->text(), "inner.txt");
        QTest::mouseClick(Find<QPushButton>(dialog.get(), "cmdOK"), Qt::LeftButton);
        QCOMPARE(dialog->dialogFilePath(), path("sub/inner.txt"));
        QCOMPARE(loads, std::vector<std::string>{"inner\r\n"});
    }

    void loadsAnEmptyFileWithoutMessage() {
        WriteFile(path("empty.txt"), "");
        auto dialog = makeDialog(Use::Load);
        Find<QLineEdit>(dialog.get(), "Text1")->setText("empty.txt");
        QTest::mouseClick(Find<QPushButton>(dialog.get(), "cmdOK"), Qt::LeftButton);
        QCOMPARE(loads, std::vector<std::string>{""});
        QVERIFY(MessageBox::shown().empty());
        QCOMPARE(dialog->result(), QDialog::Accepted);
    }

    void aFileThatCannotBeOpenedKeepsTheDialogOpen() {
        auto dialog = makeDialog(Use::Load);
        Find<QLineEdit>(dialog.get(), "Text1")->setText("missing.txt");
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QTest::mouseClick(Find<QPushButton>(dialog.get(), "cmdOK"), Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1u);
        const MessageBox::Shown box = MessageBox::shown().front();
        QCOMPARE(box.text, "Kan inte öppna " + path("missing.txt") + ": Filen är felaktig!");
        QCOMPARE(box.title, "Veldrask");
        QCOMPARE(box.icon, MessageBox::Icon::Stop);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isKeptHidden());
        QVERIFY(loads.empty());
        QVERIFY(!IsWaitCursorShown());
    }

    void aReadFailureHidesAndKeepsTheDialog() {
        // A regular file whose reading fails: our memory at address 0.
        QVERIFY(QFile::link("/proc/self/mem", path("memory")));
        QTimer::singleShot(0, this, [this] {
            auto* dialog = qobject_cast<FileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            Find<QLineEdit>(dialog, "Text1")->setText("memory");
            MessageBox::setNextAnswer(MessageBox::Answer::Ok);
            Find<QPushButton>(dialog, "cmdOK")->click();
        });
        const auto receiver = [this](const std::string& text) { loads.push_back(text); };
        ShowLoadDialog(nullptr, settings, receiver);
        QCOMPARE(MessageBox::shown().size(), 1u);
        QCOMPARE(MessageBox::shown().front().text,
                 "Kan inte öppna " + path("memory") + ": Filen är felaktig!");
        QCOMPARE(loads, std::vector<std::string>{""});

        std::optional<QString> nameShownAgain;
        const auto openAndReadTheNameBox = [&] {
            QTimer::singleShot(0, this, [&] {
                auto* dialog = qobject_cast<FileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                nameShownAgain = Find<QLineEdit>(dialog, "Text1")->text();
                dialog->reject();
            });
            ShowLoadDialog(nullptr, settings, receiver);
        };
        openAndReadTheNameBox();
        QCOMPARE(nameShownAgain, QString("memory"));

        openAndReadTheNameBox();
        QCOMPARE(nameShownAgain, QString("*.TXT"));
    }

    void anUnreadableDriveIsReported() {
        OverrideMountedDrives({QDir::rootPath(), path("no-such-drive")});
        auto dialog = makeDialog(Use::Save);
        auto* drives = Find<DriveList>(dialog.get(), "Drive1");
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        drives->setCurrentIndex(1);
        emit drives->activated(1);
        QCOMPARE(MessageBox::shown().size(), 1u);
        QCOMPARE(MessageBox::shown().front().text,
                 "Det går inte att läsa från enheten! Sätt i en diskett och försök igen.");
        QCOMPARE(MessageBox::shown().front().title, "Fel");
        QCOMPARE(MessageBox::shown().front().icon, MessageBox::Icon::Stop);
        QCOMPARE(Find<DirectoryList>(dialog.get(), "Dir1")->path(), dir->path());
        QCOMPARE(drives->drive(), path("no-such-drive"));
    }

    void savesTheTengwarWithoutAddingAnExtension() {
        WriteFile(path("out"), "an older and longer file");
        auto dialog = makeDialog(Use::Save);
        auto* name = Find<QLineEdit>(dialog.get(), "Text1");
        name->clear();
        QTest::keyClicks(name, "out");
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(ReadFile(path("out")), QByteArray("a\rb\r\n"));
        QCOMPARE(dialog->result(), QDialog::Accepted);
        QVERIFY(!dialog->isVisible());
        QVERIFY(MessageBox::shown().empty());
    }

    void aFailedSaveIsReported() {
        auto dialog = makeDialog(Use::Save);
        Find<QLineEdit>(dialog.get(), "Text1")->setText("missing/out");
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        Find<QPushButton>(dialog.get(), "cmdOK")->click();
        QCOMPARE(MessageBox::shown().size(), 1u);
        const MessageBox::Shown box = MessageBox::shown().front();
        QCOMPARE(box.text, "Kan inte spara " + path("missing/out") + ": " +
                               QString::fromLocal8Bit(SystemReason(ENOENT)));
        QCOMPARE(box.icon, MessageBox::Icon::Stop);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!IsWaitCursorShown());
        // Shown again as it was, for another place; cancelling it ends that.
        QVERIFY(dialog->isToBeShownAgain());
        QCOMPARE(Find<QLineEdit>(dialog.get(), "Text1")->text(), "missing/out");
        dialog->reject();
        QVERIFY(!dialog->isToBeShownAgain());
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
