// Pattern matching, the drive list and the directory and file listings of the file dialogs.
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace veldrask;

class FileSystemTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { OverrideMountedDrives({}); }

    void matchesPattern_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("upper pattern, lower name") << "*.TXT"
                                                   << "notes.txt" << true;
        QTest::newRow("mixed case") << "*.txt"
                                    << "Notes.TxT" << true;
        QTest::newRow("other extension") << "*.TXT"
                                         << "notes.doc" << false;
        QTest::newRow("extension is a suffix only") << "*.TXT"
                                                    << "notes.txt.bak" << false;
        QTest::newRow("all files") << "*.*"
                                   << "notes.txt" << true;
        QTest::newRow("all files, no extension") << "*.*"
                                                 << "README" << true;
        QTest::newRow("name.* without extension") << "read*.*"
                                                  << "README" << true;
        QTest::newRow("question mark is one character") << "a?c.txt"
                                                        << "abc.TXT" << true;
        QTest::newRow("question mark needs a character") << "a?c.txt"
                                                         << "ac.txt" << false;
        QTest::newRow("star in the middle") << "a*z"
                                            << "abcz" << true;
        QTest::newRow("star backtracks") << "*ab*ab"
                                         << "xabyabab" << true;
        QTest::newRow("list of patterns") << "*.doc;*.TXT"
                                          << "x.txt" << true;
        QTest::newRow("list of patterns, no match") << "*.doc;*.rtf"
                                                    << "x.txt" << false;
        QTest::newRow("exact name") << "out"
                                    << "OUT" << true;
        QTest::newRow("non-ASCII letters fold") << "ÄR*"
                                                << "ärende.txt" << true;
    }
    void matchesPattern() {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(MatchesPattern(pattern, name), matches);
    }

    void isValidPattern_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("valid");
        QTest::newRow("pattern") << "*.TXT" << true;
        QTest::newRow("plain name") << "notes" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("with a directory") << "docs/*.txt" << false;
    }
    void isValidPattern() {
        QFETCH(QString, pattern);
        QFETCH(bool, valid);
        QCOMPARE(IsValidPattern(pattern), valid);
    }

    void listsFilesAndSubdirectoriesSortedWithoutHiddenOnes() {
        QTemporaryDir dir;
        for (const char* name : {"b.TXT", "a.txt", "C.txt", "d.doc", ".hidden.txt"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        for (const char* name : {"Zeta", "alpha", ".git", "x.txt"})
            QVERIFY(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
        QCOMPARE(MatchingFiles(dir.path(), "*.TXT"), QStringList({"a.txt", "b.TXT", "C.txt"}));
        QCOMPARE(MatchingFiles(dir.path(), "*.*").size(), 4);
        QCOMPARE(Subdirectories(dir.path()), QStringList({"alpha", "x.txt", "Zeta"}));
    }

    void directoryChainRunsFromTheRootDown() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("one/two"));
        const QString two = dir.filePath("one/two");
        const QStringList chain = DirectoryChain(two);
        QCOMPARE(chain.first(), QDir::rootPath());
        QCOMPARE(chain.last(), two);
        QCOMPARE(chain.at(chain.size() - 2), dir.filePath("one"));
        QCOMPARE(DirectoryChain(QDir::rootPath()), QStringList{QDir::rootPath()});
    }

    void realDrivesIncludeTheRoot() { QVERIFY(MountedDrives().contains(QDir::rootPath())); }

    void driveOfAPathIsTheLongestMountPointAboveIt() {
        OverrideMountedDrives({"/", "/mnt", "/mnt/data", "/mnt/database"});
        QCOMPARE(DriveOf("/mnt/data/texts/a.txt"), QString("/mnt/data"));
        QCOMPARE(DriveOf("/mnt/data"), QString("/mnt/data"));
        QCOMPARE(DriveOf("/mnt/databases"), QString("/mnt"));
        QCOMPARE(DriveOf("/home"), QString("/"));
    }

    void currentDirectoryOfADrive() {
        QCOMPARE(CurrentDirectoryOf(DriveOf(QDir::currentPath())), QDir::currentPath());
        QTemporaryDir dir;
        OverrideMountedDrives({"/", dir.path()});
        if (!QDir::currentPath().startsWith(dir.path()))
            QCOMPARE(CurrentDirectoryOf(dir.path()), dir.path());
    }

    void joinPathAddsOneSeparatorUnlessTheNameIsAFullPath() {
        QCOMPARE(JoinPath("/home/user", "a.txt"), QString("/home/user/a.txt"));
        QCOMPARE(JoinPath("/", "a.txt"), QString("/a.txt"));
        QCOMPARE(JoinPath("/home/user", "sub/a.txt"), QString("/home/user/sub/a.txt"));
        QCOMPARE(JoinPath("/home/user", "/tmp/a.txt"), QString("/tmp/a.txt"));
    }
};

QTEST_GUILESS_MAIN(FileSystemTest)
#include "FileSystemTest.moc"
