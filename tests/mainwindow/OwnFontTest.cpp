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

#include <QComboBox>
#include <QFontDatabase>
#include <QPushButton>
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

QTEST_MAIN(OwnFontTest)
#include "OwnFontTest.moc"
