// The File menu's load, save and print items on the real main window.
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/MessageBox.h"
#include "support/GuiTestSupport.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace veldrask;
using veldrask::test::Child;
using veldrask::test::Choose;
using veldrask::test::ReadFile;
using veldrask::test::TypeNameAndOk;

class FileMenuTest : public QObject {
    Q_OBJECT
    QString startDirectory;
    QTemporaryDir dir;

  private slots:
    void initTestCase() {
        QVERIFY(test::LoadFixtureFonts());
        startDirectory = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(startDirectory); }

    void loadSaveAndPrintFromTheFileMenu() {
        test::FreshState state;
        state.writeIni("[Generering]\r\nAutomatisk=1\r\n");
        MainWindow window;
        window.show();
        QFile text(dir.filePath("quenya.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("elen sila\nlumenn omentielvo\n");
        text.close();

        QCOMPARE(Choose(window, "mnuLaddaText",
                        [](QDialog* dialog) { TypeNameAndOk(dialog, "quenya.txt"); }),
                 "frmLadda");
        QCOMPARE(window.inputText(), "elen sila\r\nlumenn omentielvo\r\n");
        const std::string codes = window.tengwarText();
        QVERIFY(!codes.empty());

        QCOMPARE(Choose(window, "mnuSparaTengwar",
                        [](QDialog* dialog) { TypeNameAndOk(dialog, "out"); }),
                 "frmSpara");
        QCOMPARE(ReadFile(dir.filePath("out")),
                 QByteArray::fromStdString(codes) + QByteArray("\r\n"));

        QVERIFY(Child<QAction>(&window, "mnuSkrivUt")->isEnabled());
        QCOMPARE(Choose(window, "mnuSkrivUt",
                        [](QDialog* dialog) { Child<QPushButton>(dialog, "cmdAvbryt")->click(); }),
                 "frmSkrivUt");
        QVERIFY(MessageBox::shown().empty());
    }
};

QTEST_MAIN(FileMenuTest)
#include "FileMenuTest.moc"
