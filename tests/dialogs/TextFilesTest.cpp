// Reading text files for the input pane and writing saved Tengwar files.
#include "dialogs/TextFiles.h"

#include "settings/FileAccess.h"
#include "support/GuiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace veldrask;
using Outcome = LoadedText::Outcome;
using veldrask::test::ReadFile;
using veldrask::test::WriteFile;

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(TengwarFileForm)

namespace {

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), text.size());
}

// Runs `action` with the permissions of an ordinary user, so that a read-only directory stops
// writes even when the tests run as root.
template <typename Action> auto AsOrdinaryUser(Action action) {
    const bool root = geteuid() == 0;
    if (root && seteuid(65534) != 0)
        qFatal("cannot drop privileges");
    auto result = action();
    if (root && seteuid(0) != 0)
        qFatal("cannot regain privileges");
    return result;
}

} // namespace

class TextFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void readsTextFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("two lines") << QByteArray("ab\r\ncd\r\n") << QByteArray("ab\r\ncd\r\n");
        QTest::newRow("last line without line end")
            << QByteArray("ab\r\ncd") << QByteArray("ab\r\ncd\r\n");
        QTest::newRow("line feeds only") << QByteArray("ab\ncd\n") << QByteArray("ab\r\ncd\r\n");
        QTest::newRow("carriage returns only")
            << QByteArray("ab\rcd") << QByteArray("ab\r\ncd\r\n");
        QTest::newRow("empty lines kept")
            << QByteArray("\r\n\r\nx\r\n") << QByteArray("\r\n\r\nx\r\n");
        QTest::newRow("zero bytes") << QByteArray() << QByteArray();
        QTest::newRow("Windows-1252") << QByteArray("f\xf6r\r\n") << QByteArray("f\xf6r\r\n");
        QTest::newRow("UTF-8") << QByteArray("f\xc3\xb6r") << QByteArray("f\xf6r\r\n");
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xef\xbb\xbf\xc3\xa9t\xc3\xa9\n") << QByteArray("\xe9t\xe9\r\n");
    }
    void readsTextFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("in.txt");
        WriteFile(path, file);
        const LoadedText loaded = ReadTextFile(path);
        QCOMPARE(loaded.outcome, Outcome::Loaded);
        QCOMPARE(Bytes(loaded.text), text);
    }

    void reportsFilesThatCannotBeRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("missing file") << "missing.txt" << Outcome::CannotOpen;
        QTest::newRow("a directory is no text file") << "sub" << Outcome::CannotOpen;
        QTest::newRow("a named pipe is no text file") << "pipe" << Outcome::CannotOpen;
        QTest::newRow("a device is no text file") << "/dev/zero" << Outcome::CannotOpen;
        // A regular file whose reading fails: our memory at address 0.
        QTest::newRow("a read that fails") << "/proc/self/mem" << Outcome::ReadFailed;
    }
    void reportsFilesThatCannotBeRead() {
        QFETCH(QString, name);
        QFETCH(Outcome, outcome);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        const LoadedText loaded = ReadTextFile(QDir(dir.path()).filePath(name));
        QCOMPARE(loaded.outcome, outcome);
        QVERIFY(loaded.text.empty());
    }

    void savesTengwarFiles_data() {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<TengwarFileForm>("form");
        QTest::addColumn<QByteArray>("file");
        const auto codes = TengwarFileForm::FontCodes;
        const auto unicode = TengwarFileForm::Unicode;
        QTest::newRow("empty transcription") << QByteArray() << codes << QByteArray("\r\n");
        QTest::newRow("two lines") << QByteArray("a\rb") << codes << QByteArray("a\rb\r\n");
        QTest::newRow("every byte value as it is") << QByteArray("\x81\x00\xff\x8d ", 5) << codes
                                                   << QByteArray("\x81\x00\xff\x8d \r\n", 7);
        QTest::newRow("Unicode, empty transcription")
            << QByteArray() << unicode << QByteArray("\n");
        // tinco with the a-tehta and the s-curl, twice; a space; a sign passed through.
        QTest::newRow("Unicode, two lines")
            << QByteArray("1D+\r1D+ \xab") << unicode
            << QByteArray("\xee\x80\x80\xee\x81\x80\xee\x81\x99\n"
                          "\xee\x80\x80\xee\x81\x80\xee\x81\x99 \xc2\xab\n");
    }
    void savesTengwarFiles() {
        QFETCH(QByteArray, codes);
        QFETCH(TengwarFileForm, form);
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath("out");
        QCOMPARE(SaveTengwarFile(path, codes.toStdString(), form), QString());
        QCOMPARE(ReadFile(path), file);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out"});
    }

    void replacesAnExistingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        WriteFile(path, "an older and longer transcription");
        QCOMPARE(SaveTengwarFile(path, "new", TengwarFileForm::FontCodes), QString());
        QCOMPARE(ReadFile(path), QByteArray("new\r\n"));
    }

    void aFailedSaveLeavesTheOldFileIntact() {
        QTemporaryDir dir;
        QVERIFY(chmod(QFile::encodeName(dir.path()), 0755) == 0);
        const QString path = dir.filePath("out.txt");
        WriteFile(path, "old");
        QVERIFY(chmod(QFile::encodeName(dir.path()), 0555) == 0);
        const QString reason = AsOrdinaryUser(
            [&] { return SaveTengwarFile(path, "new", TengwarFileForm::FontCodes); });
        chmod(QFile::encodeName(dir.path()), 0755);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(ReadFile(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
    }

    // Its owner made it read-only: refused, even where we could write it anyway (as root).
    void aReadOnlyFileIsNotReplaced() {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        WriteFile(path, "old");
        QVERIFY(chmod(QFile::encodeName(path), 0444) == 0);
        QCOMPARE(SaveTengwarFile(path, "new", TengwarFileForm::Unicode),
                 QString::fromLocal8Bit(SystemReason(EACCES)));
        QCOMPARE(ReadFile(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
    }

    void aSaveIntoAMissingDirectoryFails() {
        QTemporaryDir dir;
        QVERIFY(!SaveTengwarFile(dir.filePath("missing/out"), "x", TengwarFileForm::FontCodes)
                     .isEmpty());
    }
};

QTEST_GUILESS_MAIN(TextFilesTest)
#include "TextFilesTest.moc"
