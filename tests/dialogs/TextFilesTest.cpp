// Reading text files for the input pane and writing saved Tengwar files.
#include "dialogs/TextFiles.h"

#include "support/GuiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace veldrask;
using Outcome = LoadedText::Outcome;
using veldrask::test::ReadFile;
using veldrask::test::WriteFile;

Q_DECLARE_METATYPE(Outcome)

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
        QTest::newRow("a directory opens but cannot be read") << "sub" << Outcome::ReadFailed;
        QTest::newRow("a named pipe is no text file") << "pipe" << Outcome::CannotOpen;
    }
    void reportsFilesThatCannotBeRead() {
        QFETCH(QString, name);
        QFETCH(Outcome, outcome);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        const LoadedText loaded = ReadTextFile(dir.filePath(name));
        QCOMPARE(loaded.outcome, outcome);
        QVERIFY(loaded.text.empty());
    }

    void savesTheCodesThenCrLf_data() {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty transcription") << QByteArray() << QByteArray("\r\n");
        QTest::newRow("two lines") << QByteArray("a\rb") << QByteArray("a\rb\r\n");
        QTest::newRow("every byte value as it is")
            << QByteArray("\x81\x00\xff\x8d ", 5) << QByteArray("\x81\x00\xff\x8d \r\n", 7);
    }
    void savesTheCodesThenCrLf() {
        QFETCH(QByteArray, codes);
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString path = dir.filePath("out");
        QCOMPARE(SaveTengwarFile(path, codes.toStdString()), QString());
        QCOMPARE(ReadFile(path), file);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out"});
    }

    void replacesAnExistingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        WriteFile(path, "an older and longer transcription");
        QCOMPARE(SaveTengwarFile(path, "new"), QString());
        QCOMPARE(ReadFile(path), QByteArray("new\r\n"));
    }

    void aFailedSaveLeavesTheOldFileIntact() {
        QTemporaryDir dir;
        QVERIFY(chmod(QFile::encodeName(dir.path()), 0755) == 0);
        const QString path = dir.filePath("out.txt");
        WriteFile(path, "old");
        QVERIFY(chmod(QFile::encodeName(dir.path()), 0555) == 0);
        const QString reason = AsOrdinaryUser([&] { return SaveTengwarFile(path, "new"); });
        chmod(QFile::encodeName(dir.path()), 0755);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(ReadFile(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
    }

    void aSaveIntoAMissingDirectoryFails() {
        QTemporaryDir dir;
        QVERIFY(!SaveTengwarFile(dir.filePath("missing/out"), "x").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TextFilesTest)
#include "TextFilesTest.moc"
