// The File menu's load, save, export, preview and print items on the real main window.
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/MessageBox.h"
#include "support/GuiTestSupport.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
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

    // What draws the panes waits for text in them; preview comes just before printing.
    void drawingItemsWaitForText() {
        test::FreshState state;
        MainWindow window;
        QStringList items;
        for (const QAction* action : Child<QMenu>(&window, "mnuArkiv")->actions())
            items << action->objectName();
        QCOMPARE(items, QStringList({"mnuLaddaText", "mnuSparaTengwar", "mnuSparaUnicode",
                                     "mnuExportera", "mnuStreck1", "mnuFörhandsgranska",
                                     "mnuSkrivUt", "mnuStreck", "mnuAvsluta"}));
        const char* drawing[] = {"mnuExportera", "mnuFörhandsgranska", "mnuSkrivUt"};
        for (const char* item : drawing)
            QVERIFY(!Child<QAction>(&window, item)->isEnabled());
        window.setInputText("elen sila");
        for (const char* item : drawing)
            QVERIFY(Child<QAction>(&window, item)->isEnabled());
        QCOMPARE(Choose(window, "mnuFörhandsgranska", [](QDialog*) {}), "frmPrintPreview");
        QCOMPARE(Choose(window, "mnuExportera", [](QDialog*) {}), "frmExport");
    }
};

QTEST_MAIN(FileMenuTest)
#include "FileMenuTest.moc"
