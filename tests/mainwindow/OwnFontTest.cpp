// The program on a machine with no Tengwar font but its own: no fixture fonts are loaded here.
#include "dialogs/StartProgram.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/DataFiles.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "settings/dialogs/FontsDialog.h"
#include "settings/dialogs/TranscriptionSettingsDialog.h"
#include "support/GuiTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace veldrask;
using namespace veldrask::test;

class OwnFontTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init() { state_ = std::make_unique<FreshState>(); }
    void firstStartShowsTengwarAndOkKeepsIt_data();
    void firstStartShowsTengwarAndOkKeepsIt();
    void fontsDialogListsIt();
    void tengwarAsUnicode();

  private:
    std::unique_ptr<FreshState> state_;
};

void OwnFontTest::initTestCase() {
    QVERIFY(!FindDataFile(TengwarVeldraskFile).isEmpty());
    LoadApplicationFonts();
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains("Tengwar Veldrask"));
    QVERIFY(!families.contains("Tengwar Quenya"));
    QVERIFY(!families.contains("Tengwar Sindarin"));
}

void OwnFontTest::firstStartShowsTengwarAndOkKeepsIt_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("NoSettingsFile") << QByteArray();
    QTest::newRow("MissingFontNamed") << QByteArray("[Fonts]\nTengwarFont=Tengwar Quenya\n");
}

// A first start shows Tengwar in the pane, and the transcription settings dialog's OK works
// with what it shows, keeping the program's own font.
void OwnFontTest::firstStartShowsTengwarAndOkKeepsIt() {
    QFETCH(QByteArray, ini);
    if (!ini.isNull())
        state_->writeIni(ini.toStdString());
    std::unique_ptr<MainWindow> window(LoadSettingsAndCreateMainWindow());
    QCOMPARE(Child<QWidget>(window.get(), "txtTengwar")->font().family(),
             QString("Tengwar Veldrask"));
    QCOMPARE(FromCp1252(App().settings.TengwarFont), QString("Tengwar Veldrask"));

    TranscriptionSettingsDialog dialog(App().settings, App().iniPath, window.get());
    auto* fonts = Child<QComboBox>(&dialog, "cmbTengwarFont");
    QCOMPARE(fonts->currentText(), QString("Tengwar Veldrask"));
    QVERIFY(fonts->findText("Tengwar Veldrask") >= 0);
    Child<QPushButton>(&dialog, "cmdOK")->click();
    QVERIFY2(MessageBox::shown().empty(),
             MessageBox::shown().empty() ? "" : MessageBox::shown().front().text.toUtf8().data());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY2(state_->readIni().find("TengwarFont=Tengwar Veldrask") != std::string::npos,
             state_->readIni().c_str());
}

void OwnFontTest::fontsDialogListsIt() {
    std::unique_ptr<MainWindow> window(LoadSettingsAndCreateMainWindow());
    FontsDialog dialog(App().settings, App().iniPath);
    auto* fonts = Child<QComboBox>(&dialog, "cmbTengwarFont");
    QCOMPARE(fonts->count(), 1);
    QCOMPARE(fonts->itemText(0), QString("Tengwar Veldrask"));
}

// The Tengwar as Unicode text from both menus: the registry's signs, lines ended by LF, on the
// clipboard without a final one, in the file with one and without a byte-order mark.
void OwnFontTest::tengwarAsUnicode() {
    std::unique_ptr<MainWindow> window(LoadSettingsAndCreateMainWindow());
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->setInputText("tas\r\ntas");
    window->pressGenerateButton();
    QCOMPARE(window->tengwarText(), "1D8\r1D+");
    const QString unicode = QString::fromUtf8("\uE000\uE040\uE024\n\uE000\uE040\uE059");

    auto* editMenu = Child<QMenu>(window.get(), "mnuRedigera");
    auto* copyUnicode = Child<QAction>(window.get(), "mnuKopieraUnicode");
    QCOMPARE(editMenu->actions().indexOf(copyUnicode),
             editMenu->actions().indexOf(Child<QAction>(window.get(), "mnuKopieraTengwar")) + 1);
    Child<QPlainTextEdit>(window.get(), "txtText")->setFocus();
    editMenu->popup(QPoint(10, 10));
    QTRY_VERIFY(editMenu->isVisible());
    editMenu->hide();
    QVERIFY(copyUnicode->isEnabled());
    copyUnicode->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), unicode);

    auto* fileMenu = Child<QMenu>(window.get(), "mnuArkiv");
    auto* saveUnicode = Child<QAction>(window.get(), "mnuSparaUnicode");
    QCOMPARE(fileMenu->actions().indexOf(saveUnicode),
             fileMenu->actions().indexOf(Child<QAction>(window.get(), "mnuSparaTengwar")) + 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("tas.txt");
    QCOMPARE(Choose(*window, "mnuSparaUnicode",
                    [&](QDialog* dialog) { TypeNameAndOk(dialog, path); }),
             "frmSpara");
    QCOMPARE(ReadFile(path), (unicode + '\n').toUtf8());
    QVERIFY(MessageBox::shown().empty());
}

QTEST_MAIN(OwnFontTest)
#include "OwnFontTest.moc"
