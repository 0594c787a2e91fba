// The File menu's load, save and print items on the real main window.
#include "gui/GuiTestSupport.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace veldrask;
using veldrask::test::Child;

namespace {

// Runs `drive` on the modal dialog that `item` opens, once it is open.
QString Choose(MainWindow& window, const char* item, std::function<void(QWidget*)> drive) {
    QString dialogName;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        dialogName = dialog->objectName();
        drive(dialog);
    });
    Child<QAction>(&window, item)->trigger();
    return dialogName;
}

void TypeNameAndOk(QWidget* dialog, const QString& name) {
    Child<QLineEdit>(dialog, "Text1")->setText(name);
    Child<QPushButton>(dialog, "cmdOK")->click();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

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
                        [](QWidget* dialog) { TypeNameAndOk(dialog, "quenya.txt"); }),
                 "frmLadda");
        QCOMPARE(window.inputText(), "elen sila\r\nlumenn omentielvo\r\n");
        const std::string codes = window.tengwarText();
        QVERIFY(!codes.empty());

        QCOMPARE(Choose(window, "mnuSparaTengwar",
                        [](QWidget* dialog) { TypeNameAndOk(dialog, "out"); }),
                 "frmSpara");
        QCOMPARE(ReadFile(dir.filePath("out")),
                 QByteArray::fromStdString(codes) + QByteArray("\r\n"));

        QVERIFY(Child<QAction>(&window, "mnuSkrivUt")->isEnabled());
        QCOMPARE(Choose(window, "mnuSkrivUt",
                        [](QWidget* dialog) { Child<QPushButton>(dialog, "cmdAvbryt")->click(); }),
                 "frmSkrivUt");
        QVERIFY(MessageBox::shown().empty());
    }
};

QTEST_MAIN(FileMenuTest)
#include "FileMenuTest.moc"
