// Faults met by the running program: each case shows that it keeps working and that nothing
// the user had is lost.
#include "dialogs/StartProgram.h"
#include "dialogs/TextFiles.h"
#include "engine/Cp1252.h"
#include "engine/Engine.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/MessageBox.h"
#include "settings/FileAccess.h"
#include "support/GuiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace veldrask;
using veldrask::test::Child;
using veldrask::test::Choose;
using veldrask::test::ReadFile;
using veldrask::test::TypeNameAndOk;
using veldrask::test::WriteFile;

namespace {

QStringList MessageTexts() {
    QStringList texts;
    for (const MessageBox::Shown& shown : MessageBox::shown())
        texts << shown.text;
    return texts;
}

// A tmpfs of its own, mounted over `directory` for one test; needs root and mount rights.
class SmallFileSystem {
  public:
    SmallFileSystem(const QString& directory, const QString& size) : directory_(directory) {
        mounted_ = Run({"-t", "tmpfs", "-o", "size=" + size, "tmpfs", directory});
    }
    ~SmallFileSystem() {
        if (mounted_)
            QProcess::execute("umount", {"-l", directory_});
    }
    bool mounted() const { return mounted_; }
    bool MakeReadOnly() { return Run({"-o", "remount,ro", directory_}); }

  private:
    static bool Run(const QStringList& arguments) {
        QProcess mount;
        mount.start("mount", arguments);
        return mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit &&
               mount.exitCode() == 0;
    }
    QString directory_;
    bool mounted_ = false;
};

// Runs `drive` on the next modal dialog to show within a few seconds (not on the one open now,
// which is to close first).
void WhenADialogShows(std::function<void(QDialog*)> drive) {
    auto* poll = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const bool shown = dialog && dialog->isVisible();
        if (!shown && ++*ticks < 500)
            return;
        poll->stop();
        poll->deleteLater();
        if (shown)
            drive(dialog);
    });
    poll->start(10);
}

#define REQUIRE_MOUNTED(fileSystem)                                                                \
    if (!(fileSystem).mounted())                                                                   \
        QSKIP("cannot mount a small tmpfs here (needs root and the right to mount)");

} // namespace

class FaultTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FreshState> state_;
    QTemporaryDir work_;
    QString startDirectory_;

    QString workPath(const QString& name) const { return QDir(work_.path()).filePath(name); }

    // The start procedure's loading: the settings, then the main window.
    std::unique_ptr<MainWindow> start() {
        std::unique_ptr<MainWindow> window(LoadSettingsAndCreateMainWindow());
        window->show();
        return window;
    }

    // Chooses Beleriand or Quenya in the transcription settings dialog and presses OK.
    void chooseMode(MainWindow& window, bool quenya) {
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        const QString name = Choose(window, "mnuInstTengwar", [&](QDialog* dialog) {
            Child<QRadioButton>(dialog, quenya ? "optQuenya" : "optMoria")->click();
            Child<QPushButton>(dialog, "cmdOK")->click();
        });
        QCOMPARE(name, "frmInst");
        QCOMPARE(App().settings.QuenyaMode, int16_t(quenya ? 1 : 0));
    }

    // The Tengwar pane shows the transcription of the input pane with the current settings.
    static void verifyTranscribed(MainWindow& window) {
        QVERIFY(!window.tengwarText().empty());
        QCOMPARE(window.tengwarText(), Transcribe(window.inputText(), App().settings));
    }

    // Settings changed twice and the window closed: the choices act each time, and the user
    // hears about the settings file at most once in the whole run.
    void changeSettingsAndClose(std::unique_ptr<MainWindow> window, int messagesBefore) {
        window->setInputText("elen sila lumenn omentielvo");
        window->pressGenerateButton();
        verifyTranscribed(*window);
        const std::string before = window->tengwarText();
        const bool quenya = App().settings.QuenyaMode != 0;
        chooseMode(*window, !quenya);
        verifyTranscribed(*window);
        QVERIFY(window->tengwarText() != before);
        chooseMode(*window, quenya);
        QCOMPARE(window->tengwarText(), before);
        window->close();
        window.reset();
        QCOMPARE(MessageTexts().size(), qsizetype(1));
        QVERIFY2(messagesBefore == 1 || MessageTexts()[0].startsWith("Your settings could not"),
                 qPrintable(MessageTexts().join('\n')));
    }

  private slots:
    void initTestCase() {
        QVERIFY(test::LoadFixtureFonts());
        startDirectory_ = QDir::currentPath();
        // No print server: the program finds no default printer.
        qputenv("CUPS_SERVER", QFile::encodeName(workPath("no-print-server")));
    }
    void init() {
        state_ = std::make_unique<test::FreshState>();
        QVERIFY(QDir::setCurrent(work_.path()));
    }
    void cleanup() {
        QDir::setCurrent(startDirectory_);
        for (const QString& name :
             QDir(work_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
            QFileInfo(workPath(name)).isDir() && !QFileInfo(workPath(name)).isSymLink()
                ? QDir(workPath(name)).removeRecursively()
                : QFile::remove(workPath(name));
        state_.reset();
    }

    void settingsFileUnreadable_data() {
        QTest::addColumn<bool>("directoryInItsPlace");
        QTest::newRow("a plain file where its folder should be") << false;
        QTest::newRow("a directory where the file should be") << true;
    }
    void settingsFileUnreadable() {
        QFETCH(bool, directoryInItsPlace);
        const QString blocker = workPath("blocker");
        if (directoryInItsPlace) {
            QVERIFY(QDir().mkpath(blocker));
            WriteFile(blocker + "/keep.txt", "kept");
            App().iniPath = blocker.toStdString();
        } else {
            WriteFile(blocker, "kept");
            App().iniPath = (blocker + "/veldrask.ini").toStdString();
        }
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        auto window = start();
        QCOMPARE(MessageTexts().size(), qsizetype(1));
        QVERIFY2(MessageTexts()[0].endsWith(QString::fromUtf8(" LäsInifil")),
                 qPrintable(MessageTexts()[0]));
        // The defaults act: Quenya mode, the s-curl on.
        QCOMPARE(App().settings.QuenyaMode, int16_t(1));
        QCOMPARE(App().settings.SKrok, int16_t(1));
        changeSettingsAndClose(std::move(window), 1);
        // What stood in the way is as it was.
        QCOMPARE(ReadFile(directoryInItsPlace ? blocker + "/keep.txt" : blocker),
                 QByteArray("kept"));
        QCOMPARE(QFileInfo(blocker).isDir(), directoryInItsPlace);
    }

    void readOnlySettingsDirectory() {
        const QString folder = workPath("settings");
        QVERIFY(QDir().mkpath(folder));
        SmallFileSystem fileSystem(folder, "64k");
        REQUIRE_MOUNTED(fileSystem);
        const QByteArray content = "[Stil]\r\nMod=2\r\n; the user's own note\r\n";
        WriteFile(folder + "/veldrask.ini", content);
        QVERIFY(fileSystem.MakeReadOnly());
        App().iniPath = (folder + "/veldrask.ini").toStdString();

        auto window = start();
        QVERIFY(MessageBox::shown().empty());
        QCOMPARE(App().settings.QuenyaMode, int16_t(0)); // read as stored
        changeSettingsAndClose(std::move(window), 0);
        QCOMPARE(ReadFile(folder + "/veldrask.ini"), content);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"veldrask.ini"});
    }

    // What is no readable text file is refused before the input text is touched, with the
    // message of a file that cannot be opened, and the dialog stays open for another choice.
    void textFileThatCannotBeRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("vanished after it was listed") << "vanished";
        QTest::newRow("a named pipe nobody writes to") << "pipe";
        QTest::newRow("a directory") << "directory";
        QTest::newRow("a link to a directory") << "link";
        QTest::newRow("a device") << "device";
    }
    void textFileThatCannotBeRead() {
        QFETCH(QString, kind);
        const QString name = "text.txt";
        const QString path = workPath(name);
        if (kind == "pipe")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "directory")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "link")
            QVERIFY(QDir().mkpath(workPath("folder")) && QFile::link(workPath("folder"), path));
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", path));
        else
            WriteFile(path, "soon gone\n");
        auto window = start();
        window->setInputText("keep me\r\n");
        window->pressGenerateButton();
        const std::string codes = window->tengwarText();

        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        bool stillOpen = false;
        QCOMPARE(Choose(*window, "mnuLaddaText",
                        [&](QDialog* dialog) {
                            if (kind == "vanished")
                                QFile::remove(path);
                            TypeNameAndOk(dialog, name);
                            stillOpen = dialog->isVisible();
                        }),
                 "frmLadda");
        QCOMPARE(MessageTexts(),
                 QStringList{QString::fromUtf8("Kan inte öppna %1: Filen är felaktig!").arg(path)});
        QVERIFY(stillOpen);
        QCOMPARE(window->inputText(), "keep me\r\n");
        QCOMPARE(window->tengwarText(), codes);
    }

    void binaryFileLoads() {
        QByteArray bytes;
        for (int round = 0; round < 3; ++round)
            for (int c = 0; c < 256; ++c)
                bytes += char(c);
        bytes += QByteArray("\0\0\xff\xfe", 4);
        WriteFile(workPath("program.bin"), bytes);
        state_->writeIni("[Generering]\r\nAutomatisk=1\r\n");
        auto window = start();
        QCOMPARE(Choose(*window, "mnuLaddaText",
                        [](QDialog* dialog) { TypeNameAndOk(dialog, "program.bin"); }),
                 "frmLadda");
        QVERIFY2(MessageBox::shown().empty(), qPrintable(MessageTexts().join('\n')));
        QCOMPARE(window->inputText(),
                 LinesWithLineEnds(DecodeText(bytes.toStdString(), TextEncoding::Auto)));
        verifyTranscribed(*window);
    }

    // A save that fails keeps the old file byte for byte, leaves nothing half written, says the
    // system's reason and shows the dialog again with the typed name, from which another place
    // is chosen and saved to.
    void saveThatFails_data() {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<int>("error");
        QTest::newRow("into a read-only file system") << "read-only"
                                                      << "mnuSparaTengwar" << EROFS;
        QTest::newRow("onto a full file system") << "full"
                                                 << "mnuSparaTengwar" << ENOSPC;
        QTest::newRow("onto a nearly full file system") << "nearly full"
                                                        << "mnuSparaTengwar" << ENOSPC;
        QTest::newRow("as Unicode onto a nearly full file system") << "nearly full"
                                                                   << "mnuSparaUnicode" << ENOSPC;
    }
    void saveThatFails() {
        QFETCH(QString, disk);
        QFETCH(QString, menuItem);
        QFETCH(int, error);
        const QString folder = workPath("disk");
        QVERIFY(QDir().mkpath(folder));
        SmallFileSystem fileSystem(folder, "64k");
        REQUIRE_MOUNTED(fileSystem);
        const QByteArray old = QByteArray(8000, 'o') + "\r\n";
        WriteFile(folder + "/saved.tng", old);
        if (disk == "read-only") {
            QVERIFY(fileSystem.MakeReadOnly());
        } else {
            const QString fillerPath = folder + "/filler";
            {
                QFile filler(fillerPath);
                QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                while (filler.write(QByteArray(4096, 'f')) == 4096) {
                }
            }
            // A few KiB left: the save fails midway, after part of the file is written.
            if (disk == "nearly full")
                QVERIFY(QFile::resize(fillerPath, QFileInfo(fillerPath).size() - 3 * 4096));
        }
        const QStringList before = QDir(folder).entryList(QDir::Files);

        auto window = start();
        window->setInputText(std::string(40000, 'a') + "\r\nelen sila");
        window->pressGenerateButton();
        const std::string codes = window->tengwarText();
        const TengwarFileForm form =
            menuItem == "mnuSparaUnicode" ? TengwarFileForm::Unicode : TengwarFileForm::FontCodes;
        const QString elsewhere = workPath("elsewhere.tng");
        QString shownAgainWith;
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QCOMPARE(Choose(*window, menuItem,
                        [&](QDialog* dialog) {
                            WhenADialogShows([&](QDialog* again) {
                                shownAgainWith = Child<QLineEdit>(again, "Text1")->text();
                                TypeNameAndOk(again, elsewhere);
                            });
                            TypeNameAndOk(dialog, folder + "/saved.tng");
                        }),
                 "frmSpara");
        QCOMPARE(MessageTexts(), QStringList{"Kan inte spara " + folder + "/saved.tng: " +
                                             QString::fromLocal8Bit(SystemReason(error))});
        QCOMPARE(ReadFile(folder + "/saved.tng"), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files), before); // no half-written file left
        QCOMPARE(shownAgainWith, folder + "/saved.tng");
        QCOMPARE(ReadFile(elsewhere), QByteArray::fromStdString(TengwarFileBytes(codes, form)));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(window->tengwarText(), codes);
    }

    // An export onto a full or read-only file system: the old file stays byte for byte, no
    // temporary file is left, the reason is the system's, and the dialog stays open with the name.
    void exportThatFails_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("reason");
        QTest::newRow("into a read-only directory") << false << "Read-only file system";
        QTest::newRow("onto a full file system") << true << "No space left on device";
    }
    void exportThatFails() {
        QFETCH(bool, full);
        QFETCH(QString, reason);
        const QString folder = workPath("disk");
        QVERIFY(QDir().mkpath(folder));
        SmallFileSystem fileSystem(folder, "64k");
        REQUIRE_MOUNTED(fileSystem);
        const QString target = folder + "/tengwar.pdf";
        const QByteArray old = QByteArray(20000, 'o');
        WriteFile(target, old);
        if (full) {
            QFile filler(folder + "/filler");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
            }
        } else {
            QVERIFY(fileSystem.MakeReadOnly());
        }
        const QStringList before = QDir(folder).entryList(QDir::Files);

        auto window = start();
        std::string text;
        for (int line = 0; line < 200; ++line)
            text += "elen sila lumenn omentielvo\r\n";
        window->setInputText(text);
        window->pressGenerateButton();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QCOMPARE(Choose(*window, "mnuExportera",
                        [&](QDialog* dialog) {
                            Child<QLineEdit>(dialog, "txtFileName")->setText(target);
                            Child<QPushButton>(dialog, "cmdOK")->click();
                            QVERIFY(dialog->isVisible());
                            QCOMPARE(Child<QLineEdit>(dialog, "txtFileName")->text(), target);
                        }),
                 "frmExport");
        QCOMPARE(MessageTexts().size(), qsizetype(1));
        QVERIFY2(MessageTexts()[0].startsWith("Can't export to " + target) &&
                     MessageTexts()[0].endsWith(reason),
                 qPrintable(MessageTexts()[0]));
        QCOMPARE(ReadFile(target), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    }

    void noDefaultPrinter() {
        auto window = start();
        window->setInputText("elen sila");
        window->pressGenerateButton();
        const std::string codes = window->tengwarText();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        QCOMPARE(Choose(*window, "mnuSkrivUt",
                        [](QDialog* dialog) { Child<QPushButton>(dialog, "cmdOK")->click(); }),
                 "frmSkrivUt");
        QCOMPARE(MessageTexts().size(), qsizetype(1));
        QCOMPARE(MessageBox::shown()[0].title, MessageBox::DefaultTitle);
        QCOMPARE(window->inputText(), "elen sila");
        QCOMPARE(window->tengwarText(), codes);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Run once under LeakSanitizer in the sanitizer build: many transcriptions and every
    // dialog opened and closed again leave nothing behind.
    void manyTranscriptionsAndDialogOpenings() {
        state_->writeIni("[Generering]\r\nAutomatisk=1\r\n");
        auto window = start();
        static constexpr const char* Dialogs[] = {
            "mnuInstTengwar", "mnuInstMiljö",       "mnuLaddaText", "mnuSparaTengwar",
            "mnuExportera",   "mnuFörhandsgranska", "mnuSkrivUt",   "mnuOm"};
        std::string text;
        for (int round = 0; round < 120; ++round) {
            text += round % 2 ? "elen sila lumenn omentielvo, " : "Ai! laurië lantar 12\r\n";
            window->setInputText(text);
            QCOMPARE(window->tengwarText(), Transcribe(window->inputText(), App().settings));
            if (round % 4 == 0)
                for (const char* item : Dialogs)
                    QVERIFY(!Choose(*window, item, [](QDialog*) {}).isEmpty());
        }
        QVERIFY2(MessageBox::shown().empty(), qPrintable(MessageTexts().join('\n')));
    }
};

QTEST_MAIN(FaultTest)
#include "FaultTest.moc"
