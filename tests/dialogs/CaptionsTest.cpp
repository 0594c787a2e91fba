// Every window in the fonts a fresh installation draws it in: the stand-in for "MS Sans Serif"
// and the program's own Tengwar font. Each caption fits its control, and the stand-in keeps the
// settings as they are.
#include "dialogs/AboutBox.h"
#include "dialogs/ExportDialog.h"
#include "dialogs/FileDialog.h"
#include "dialogs/PrintDialog.h"
#include "mainwindow/AppState.h"
#include "mainwindow/MainWindow.h"
#include "platform/DataFiles.h"
#include "platform/Fonts.h"
#include "platform/Text.h"
#include "settings/Fonts.h"
#include "settings/IniFile.h"
#include "settings/LoadSettings.h"
#include "settings/dialogs/AdvancedSettingsDialog.h"
#include "settings/dialogs/FontsDialog.h"
#include "settings/dialogs/TranscriptionSettingsDialog.h"
#include "support/CaptionFit.h"
#include "support/GuiTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QPushButton>
#include <QtTest>
#include <functional>

using namespace veldrask;
using namespace veldrask::test;

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// A directory deep enough that no label can show its whole path.
QString DeepDirectory(const QTemporaryDir& base) {
    QString path = base.path();
    for (int level = 0; level < 6; ++level)
        path += QStringLiteral("/a folder with a long name %1").arg(level);
    QDir().mkpath(path);
    return path;
}

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class CaptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup() { QDir::setCurrent(startDirectory_); }
    void captionsFit_data();
    void captionsFit();
    void standInKeepsTheSettings();

  private:
    std::unique_ptr<FreshState> state_;
    QString startDirectory_ = QDir::currentPath();
    QTemporaryDir directories_;
};

void CaptionsTest::initTestCase() {
    LoadApplicationFonts();
    QVERIFY2(UseTextFontStandIn(),
             "neither MS Sans Serif nor its stand-in is installed (Debian: fonts-liberation)");
}

void CaptionsTest::init() {
    state_ = std::make_unique<FreshState>();
    Settings& settings = App().settings;
    settings.TengwarFont = TengwarVeldraskFont;
    settings.TextFont = TextFontFallback();
    QCOMPARE(settings.TextFont, std::string(DefaultTextFont));
    QDir::setCurrent(DeepDirectory(directories_));
}

void CaptionsTest::captionsFit_data() {
    QTest::addColumn<WindowMaker>("make");
    Settings& settings = App().settings;
    const std::string& ini = App().iniPath;
    QTest::newRow("main window") << WindowMaker([] { return std::make_unique<MainWindow>(); });
    QTest::newRow("transcription settings") << WindowMaker(
        [&] { return std::make_unique<TranscriptionSettingsDialog>(settings, ini, nullptr); });
    QTest::newRow("advanced settings") << WindowMaker(
        [&] { return std::make_unique<AdvancedSettingsDialog>(settings, ini, nullptr); });
    QTest::newRow("advanced settings with the of-the sign") << WindowMaker([&] {
        settings.OfTheSign = -1;
        return std::make_unique<AdvancedSettingsDialog>(settings, ini, nullptr);
    });
    QTest::newRow("fonts") << WindowMaker(
        [&] { return std::make_unique<FontsDialog>(settings, ini, nullptr); });
    QTest::newRow("about") << WindowMaker([&] { return std::make_unique<AboutBox>(settings); });
    // The longest of the names the frame caption can show.
    QTest::newRow("about with Tengwar Sindarin") << WindowMaker([&] {
        settings.TengwarFont = "Tengwar Sindarin";
        return std::make_unique<AboutBox>(settings);
    });
    QTest::newRow("load") << WindowMaker([&] {
        return std::make_unique<FileDialog>(
            settings, [](const std::string&) {}, nullptr);
    });
    QTest::newRow("save") << WindowMaker([&] {
        return std::make_unique<FileDialog>(settings, std::string("1"), TengwarFileForm::FontCodes,
                                            nullptr);
    });
    QTest::newRow("export") << WindowMaker(
        [&] { return std::make_unique<ExportDialog>(settings, "1", "a", 80, nullptr); });
    QTest::newRow("export file") << WindowMaker(
        [&] { return std::make_unique<FileDialog>(settings, nullptr); });
    QTest::newRow("print") << WindowMaker(
        [&] { return std::make_unique<PrintDialog>(settings, "1", "a", nullptr); });
}

void CaptionsTest::captionsFit() {
    QFETCH(WindowMaker, make);
    const std::unique_ptr<QWidget> window = make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList misfits = CaptionsThatDoNotFit(window.get());
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
}

// A settings file that names "MS Sans Serif" keeps it: the fonts dialog shows it and its OK
// writes it back unchanged, while the captions are drawn in the stand-in.
void CaptionsTest::standInKeepsTheSettings() {
    QCOMPARE(QFontInfo(DesignTextFont()).family(), FromCp1252(TextFontStandIn));
    state_->writeIni("[Fonts]\nTextFont=MS Sans Serif\n");
    LoadSettings(App().settings, IniReader(App().iniPath), InstalledFontNames(),
                 TextFontFallback());
    QCOMPARE(App().settings.TextFont, std::string(DefaultTextFont));
    FontsDialog dialog(App().settings, App().iniPath, nullptr);
    QCOMPARE(Find<QComboBox>(&dialog, "cmbTextFont")->currentText(), QString("MS Sans Serif"));
    QCOMPARE(QFontInfo(Find<QWidget>(&dialog, "lblTextFont")->font()).family(),
             FromCp1252(TextFontStandIn));
    Find<QPushButton>(&dialog, "cmdOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(WrittenKeys(App().iniPath)["Fonts/TextFont"], QString("MS Sans Serif"));
}

QTEST_MAIN(CaptionsTest)
#include "CaptionsTest.moc"
