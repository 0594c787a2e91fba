// The Options menu and the Settings button on the real main window: they open the settings
// dialogs modally, and the window follows what the dialogs applied.
#include "engine/Engine.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "settings/LoadSettings.h"
#include "support/GuiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace veldrask;
using namespace veldrask::test;

class OptionsMenuTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(LoadFixtureFonts()); }
    void init();
    void cleanup();

    void opensTheDialogs_data();
    void opensTheDialogs();
    void transcriptionOkRetranscribes_data();
    void transcriptionOkRetranscribes();
    void appliesFontsAfterTheDialogs_data();
    void appliesFontsAfterTheDialogs();

  private:
    std::unique_ptr<FreshState> state_;
    std::unique_ptr<MainWindow> window_;
};

void OptionsMenuTest::init() {
    state_ = std::make_unique<FreshState>();
    // The settings of a first start, with an installed text font.
    LoadSettings(App().settings, IniReader(App().iniPath), InstalledFontNames());
    App().settings.TextFont = ToCp1252(OrdinaryFont());
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void OptionsMenuTest::cleanup() {
    window_.reset();
    QVERIFY2(MessageBox::shown().empty() || QTest::currentTestFailed(),
             "a message box was shown that the test did not expect");
    state_.reset();
}

void OptionsMenuTest::opensTheDialogs_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("&Tengwar...") << "mnuInstTengwar"
                                 << "frmInst";
    QTest::newRow("&Settings...") << QString::fromUtf8("cmdInställningar") << "frmInst";
    QTest::newRow("&Environment...")
        << QString::fromUtf8("mnuInstMiljö") << QString::fromUtf8("frmMiljö");
}

void OptionsMenuTest::opensTheDialogs() {
    QFETCH(QString, control);
    QFETCH(QString, dialog);
    bool modal = false;
    QCOMPARE(Choose(*window_, control, [&](QDialog* shown) { modal = shown->isModal(); }), dialog);
    QVERIFY(modal);
}

void OptionsMenuTest::transcriptionOkRetranscribes_data() {
    QTest::addColumn<bool>("automatic");
    QTest::newRow("generate by button") << false;
    QTest::newRow("generate automatically") << true;
}

void OptionsMenuTest::transcriptionOkRetranscribes() {
    QFETCH(bool, automatic);
    window_->setInputText("the sword of the king");
    auto* generate = Find<QPushButton>(window_.get(), "cmdGenereraTengwar");
    QVERIFY(App().engine.SourceText.empty()); // not transcribed yet

    Choose(*window_, "mnuInstTengwar", [automatic](QDialog* dialog) {
        Find<QRadioButton>(dialog, "optMoria")->click();
        Find<QCheckBox>(dialog, "chkAutomatiskt")->setChecked(automatic);
        Find<QPushButton>(dialog, "cmdOK")->click();
    });

    QCOMPARE(generate->isHidden(), automatic);
    QCOMPARE(window_->tengwarText(), Transcribe(window_->inputText(), App().settings));
    QCOMPARE(App().engine.SourceText, window_->inputText());
    Settings quenya = App().settings;
    quenya.QuenyaMode = 1;
    QVERIFY(window_->tengwarText() != Transcribe(window_->inputText(), quenya)); // the new mode
}

void OptionsMenuTest::appliesFontsAfterTheDialogs_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("&Tengwar...") << "mnuInstTengwar";
    QTest::newRow("&Environment...") << QString::fromUtf8("mnuInstMiljö");
}

void OptionsMenuTest::appliesFontsAfterTheDialogs() {
    QFETCH(QString, control);
    Choose(*window_, control, [](QDialog* dialog) {
        Find<QComboBox>(dialog, "cmbTengwarFont")->setEditText("Tengwar Sindarin");
        Find<QPushButton>(dialog, "cmdOK")->click();
    });
    QCOMPARE(Find<QWidget>(window_.get(), "txtTengwar")->font().family(),
             QString("Tengwar Sindarin"));
    QCOMPARE(WrittenKeys(App().iniPath).at("Fonts/TengwarFont"), QString("Tengwar Sindarin"));
}

QTEST_MAIN(OptionsMenuTest)
#include "OptionsMenuTest.moc"
