// The three settings dialogs driven through their real widgets, without a main window: what
// they show on opening, what OK, "Apply now" and Cancel do to the settings and to the settings
// file, what they tell with settingsApplied, and their messages.
#include "mainwindow/AppState.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "settings/LoadSettings.h"
#include "settings/dialogs/AdvancedSettingsDialog.h"
#include "settings/dialogs/FontsDialog.h"
#include "settings/dialogs/TranscriptionSettingsDialog.h"
#include "support/GuiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <fstream>

using namespace veldrask;
using namespace veldrask::test;

namespace {

Settings& AppSettings() {
    return App().settings;
}

} // namespace

class SettingsDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void transcriptionDialogShowsSettings_data();
    void transcriptionDialogShowsSettings();
    void transcriptionOkWritesItsKeys_data();
    void transcriptionOkWritesItsKeys();
    void applyNowThenCancelKeepsChangeButNotFile();
    void transcriptionRejectsFontNotInstalled();
    void transcriptionLabelsSelectAndToggle();

    void advancedDialogShowsSettings_data();
    void advancedDialogShowsSettings();
    void advancedOkWritesItsKeys();
    void advancedOkKeepsEmptyTehtaAndChoices();
    void ofTheFollowsTheBoxes_data();
    void ofTheFollowsTheBoxes();
    void advancedControlsFollowEachOther();
    void advancedGlyphsFollowTengwarFont_data();
    void advancedGlyphsFollowTengwarFont();

    void fontsDialogShowsSettings();
    void fontsOkWritesBothFonts();
    void typedFontNameKeepsItsCase_data();
    void typedFontNameKeepsItsCase();
    void fontsRejectFontNotInstalled_data();
    void fontsRejectFontNotInstalled();
    void fontsWarnAboutTengwarTextFont_data();
    void fontsWarnAboutTengwarTextFont();

    void settingsAppliedFollowsWhatWasTaken_data();
    void settingsAppliedFollowsWhatWasTaken();
    void failedWriteIsReportedOnce_data();
    void failedWriteIsReportedOnce();
    void tabOrderRunsThroughTheControls_data();
    void tabOrderRunsThroughTheControls();
    void tabEntersOptionGroupsAtTheSelectedOption_data();
    void tabEntersOptionGroupsAtTheSelectedOption();
    void advancedButtonOpensAdvancedDialog();
    void accessKeysReachTheirControls_data();
    void accessKeysReachTheirControls();
    void keyboardClosesDialogs_data();
    void keyboardClosesDialogs();

  private:
    std::unique_ptr<test::FreshState> state_;
    QString textFont_;
};

void SettingsDialogsTest::initTestCase() {
    QVERIFY(test::LoadFixtureFonts());
}

void SettingsDialogsTest::init() {
    state_.reset();
    state_ = std::make_unique<test::FreshState>();
    // The settings of a first start, with an installed text font.
    LoadSettings(AppSettings(), IniReader(App().iniPath), InstalledFontNames());
    textFont_ = OrdinaryFont();
    AppSettings().TextFont = ToCp1252(textFont_);
    QVERIFY(!textFont_.isEmpty());
    QCOMPARE(FromCp1252(AppSettings().TengwarFont), QString("Tengwar Quenya"));
}

void SettingsDialogsTest::cleanup() {
    QVERIFY2(MessageBox::shown().empty() || QTest::currentTestFailed(),
             "a message box was shown that the test did not expect");
    MessageBox::clear();
}

// ---- Transcription settings ----

void SettingsDialogsTest::transcriptionDialogShowsSettings_data() {
    QTest::addColumn<int>("quenya");
    QTest::addColumn<int>("automatisk");
    QTest::addColumn<int>("talstreck");
    QTest::addColumn<int>("signStyle");
    QTest::addColumn<int>("nummerTecken");
    QTest::addColumn<QString>("checkedOptions");

    QTest::newRow("first start") << 1 << 0 << 0 << 0 << 0 << "optQuenya optDubb1 optDecimalSystem2";
    QTest::newRow("everything on")
        << 1 << 1 << 1 << 1 << -1 << "optQuenya optDubb2 optDecimalSystem1";
    QTest::newRow("Beleriand") << 0 << 0 << 1 << 0 << -1 << "optMoria optDubb1 optDecimalSystem1";
    // A sign style the file cannot hold but a hand edit can: any style but 0 shows the second.
    QTest::newRow("sign style 2") << 1 << 1 << 0 << 2 << 0
                                  << "optQuenya optDubb2 optDecimalSystem2";
}

void SettingsDialogsTest::transcriptionDialogShowsSettings() {
    QFETCH(int, quenya);
    QFETCH(int, automatisk);
    QFETCH(int, talstreck);
    QFETCH(int, signStyle);
    QFETCH(int, nummerTecken);
    QFETCH(QString, checkedOptions);
    Settings& settings = AppSettings();
    settings.QuenyaMode = quenya;
    settings.Automatisk = automatisk;
    settings.Talstreck = talstreck;
    settings.DubbleringsTecken = signStyle;
    settings.NummerTecken = nummerTecken;

    TranscriptionSettingsDialog dialog(settings, App().iniPath, nullptr);
    for (const QString& name : checkedOptions.split(' '))
        QVERIFY2(Find<QRadioButton>(&dialog, name)->isChecked(), qPrintable(name));
    QCOMPARE(Find<QCheckBox>(&dialog, "chkAutomatiskt")->isChecked(), automatisk != 0);
    QCOMPARE(Find<QCheckBox>(&dialog, "chkFormateraStreck")->isChecked(), talstreck != 0);
    QVERIFY(Find<QGroupBox>(&dialog, "frmNumberSigns")->isHidden());

    auto* fonts = Find<QComboBox>(&dialog, "cmbTengwarFont");
    QCOMPARE(fonts->currentText(), QString("Tengwar Quenya"));
    QCOMPARE(fonts->count(), 2); // only the Tengwar fonts, sorted
    QCOMPARE(fonts->itemText(1), QString("Tengwar Sindarin"));
    QCOMPARE(Find<QLabel>(&dialog, "lblExempel")->font().family(), QString("Tengwar Quenya"));
    QCOMPARE(Find<QLabel>(&dialog, "Label13")->text(), FromCp1252("iF1\xEFGb+-\\"));
    QCOMPARE(Find<QLabel>(&dialog, "Label10_1")->text(), FromCp1252("\xFC"));
    QCOMPARE(Find<QRadioButton>(&dialog, "optDubb2")->text(), QString("   {"));
    // The sizes the controls start with stay; only the names follow the settings.
    const QFont ok = Find<QPushButton>(&dialog, "cmdOK")->font();
    QCOMPARE(ok.family(), textFont_);
    QCOMPARE(ok.pointSizeF(), 8.25);
    QCOMPARE(Find<QLabel>(&dialog, "Label13")->font().pointSizeF(), 18.0);
}

void SettingsDialogsTest::transcriptionOkWritesItsKeys_data() {
    QTest::addColumn<QString>("choices"); // controls to click before OK
    QTest::addColumn<Keys>("expected");

    QTest::newRow("unchanged first start") << ""
                                           << Keys{{"Fonts/TengwarFont", "Tengwar Quenya"},
                                                   {"Generering/Automatisk", "0"},
                                                   {"Generering/Talstreck", "0"},
                                                   {"Stil/DubbleringsTecken", " 0"},
                                                   {"Stil/NummerTecken", " 0"},
                                                   {"Stil/Mod", "1"}};
    QTest::newRow("everything changed") << "optMoria chkAutomatiskt chkFormateraStreck optDubb2"
                                        << Keys{{"Fonts/TengwarFont", "Tengwar Quenya"},
                                                {"Generering/Automatisk", "1"},
                                                {"Generering/Talstreck", "1"},
                                                {"Stil/DubbleringsTecken", " 1"},
                                                {"Stil/NummerTecken", " 0"},
                                                {"Stil/Mod", "2"}};
}

void SettingsDialogsTest::transcriptionOkWritesItsKeys() {
    QFETCH(QString, choices);
    QFETCH(Keys, expected);
    TranscriptionSettingsDialog dialog(AppSettings(), App().iniPath, nullptr);
    for (const QString& name : choices.split(' ', Qt::SkipEmptyParts))
        Find<QAbstractButton>(&dialog, name)->click();
    Find<QPushButton>(&dialog, "cmdOK")->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(WrittenKeys(App().iniPath), expected);
    // Started again, the program finds what was chosen.
    Settings reloaded;
    LoadSettings(reloaded, IniReader(App().iniPath), InstalledFontNames());
    QCOMPARE(reloaded.QuenyaMode, AppSettings().QuenyaMode);
    QCOMPARE(reloaded.DubbleringsTecken, AppSettings().DubbleringsTecken);
    QCOMPARE(reloaded.DoublingSigns, AppSettings().DoublingSigns);
    QCOMPARE(reloaded.Talstreck, AppSettings().Talstreck);
}

void SettingsDialogsTest::applyNowThenCancelKeepsChangeButNotFile() {
    TranscriptionSettingsDialog dialog(AppSettings(), App().iniPath, nullptr);
    Find<QRadioButton>(&dialog, "optMoria")->click();
    Find<QRadioButton>(&dialog, "optDubb2")->click();
    Find<QPushButton>(&dialog, "cmdNu")->click();
    QCOMPARE(AppSettings().QuenyaMode, int16_t(0));
    QCOMPARE(AppSettings().NasalSigns[0], std::string("{"));

    Find<QCheckBox>(&dialog, "chkFormateraStreck")->click();
    Find<QPushButton>(&dialog, "cmdAvbryt")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(AppSettings().QuenyaMode, int16_t(0));
    QCOMPARE(AppSettings().Talstreck, int16_t(0)); // changed after "Apply now": not applied
    QVERIFY(!QFile::exists(QString::fromStdString(App().iniPath)));
}

void SettingsDialogsTest::transcriptionRejectsFontNotInstalled() {
    const Settings before = AppSettings();
    TranscriptionSettingsDialog dialog(AppSettings(), App().iniPath, nullptr);
    Find<QRadioButton>(&dialog, "optMoria")->click();
    Find<QCheckBox>(&dialog, "chkAutomatiskt")->click();
    Find<QComboBox>(&dialog, "cmbTengwarFont")->setEditText("Tengwar Qenya");
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    Find<QPushButton>(&dialog, "cmdOK")->click();

    QCOMPARE(MessageBox::shown().size(), size_t(1));
    QCOMPARE(MessageBox::shown()[0].text,
             QString("The font Tengwar Qenya is not installed! Choose another font."));
    QCOMPARE(MessageBox::shown()[0].title, QString("Veldrask"));
    QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Icon::Exclamation);
    MessageBox::clear();
    QVERIFY(AppSettings() == before);
    QVERIFY(!QFile::exists(QString::fromStdString(App().iniPath)));
    QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open, not accepted
    QVERIFY(Find<QRadioButton>(&dialog, "optMoria")->isChecked());

    // Any installed font counts, in any letter case, and is stored as typed.
    Find<QComboBox>(&dialog, "cmbTengwarFont")->setEditText(textFont_.toUpper());
    Find<QPushButton>(&dialog, "cmdOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(FromCp1252(AppSettings().TengwarFont), textFont_.toUpper());
}

void SettingsDialogsTest::transcriptionLabelsSelectAndToggle() {
    TranscriptionSettingsDialog dialog(AppSettings(), App().iniPath, nullptr);
    auto* dashes = Find<QCheckBox>(&dialog, "chkFormateraStreck");
    QTest::mouseClick(Find<QLabel>(&dialog, "Label4"), Qt::LeftButton);
    QVERIFY(Find<QRadioButton>(&dialog, "optMoria")->isChecked());
    QTest::mouseClick(Find<QLabel>(&dialog, "Label3"), Qt::LeftButton);
    QVERIFY(Find<QRadioButton>(&dialog, "optQuenya")->isChecked());
    for (const char* label : {"Label10_0", "Label10_2", "Label10_1"}) {
        const bool was = dashes->isChecked();
        QTest::mouseClick(Find<QLabel>(&dialog, label), Qt::LeftButton);
        QCOMPARE(dashes->isChecked(), !was);
    }
}

// ---- Advanced settings ----

void SettingsDialogsTest::advancedDialogShowsSettings_data() {
    QTest::addColumn<int>("hTengwa");
    QTest::addColumn<int>("hwTengwa");
    QTest::addColumn<int>("rTengwa");
    QTest::addColumn<int>("letFormatera"); // the same for H, HW and R
    QTest::addColumn<int>("yTengwa");
    QTest::addColumn<int>("sKrok");
    QTest::addColumn<int>("signStyle");
    QTest::addColumn<bool>("emptyTehtar");
    QTest::addColumn<QString>("checkedOptions");
    QTest::addColumn<QString>("ofTheCodes");

    QTest::newRow("first start") << 1 << 1 << 1 << 0 << 0 << 1 << 0 << false << "optH1 optHW1 optR1"
                                 << "W:";
    QTest::newRow("second tengwar")
        << 2 << 2 << 2 << 1 << -1 << 0 << 1 << false << "optH2 optHW2 optR2"
        << "W\"";
    // Values only a hand-edited file gives: HTengwa 0 shows the first option, sign style 2
    // leaves the doubling signs empty, unknown tehta shapes leave the arrays empty.
    QTest::newRow("hand-edited file")
        << 0 << 3 << 1 << 1 << 0 << 2 << 2 << true << "optH1 optHW1 optR1"
        << "W";
}

void SettingsDialogsTest::advancedDialogShowsSettings() {
    QFETCH(int, hTengwa);
    QFETCH(int, hwTengwa);
    QFETCH(int, rTengwa);
    QFETCH(int, letFormatera);
    QFETCH(int, yTengwa);
    QFETCH(int, sKrok);
    QFETCH(int, signStyle);
    QFETCH(bool, emptyTehtar);
    QFETCH(QString, checkedOptions);
    QFETCH(QString, ofTheCodes);
    Settings& settings = AppSettings();
    settings.HTengwa = hTengwa;
    settings.HWTengwa = hwTengwa;
    settings.RTengwa = rTengwa;
    settings.HLetFormatera = settings.HWLetFormatera = settings.RLetFormatera = letFormatera;
    settings.FormateraHW = "qu";
    settings.YTengwa = yTengwa;
    settings.SKrok = sKrok;
    if (signStyle == 2)
        settings.DoublingSigns = {};
    else
        SetSignStyle(settings, signStyle);
    SetTehtaShape(settings, Vowel::E, 7);
    if (emptyTehtar)
        settings.TehtaA = settings.TehtaY = {};
    settings.ATA2 = "ch";

    AdvancedSettingsDialog dialog(settings, App().iniPath);
    for (const QString& name : checkedOptions.split(' '))
        QVERIFY2(Find<QRadioButton>(&dialog, name)->isChecked(), qPrintable(name));
    for (const char* name : {"chkHKonvertera", "chkHWKonvertera", "chkRKonvertera"})
        QCOMPARE(Find<QCheckBox>(&dialog, name)->isChecked(), letFormatera != 0);
    for (const char* name : {"txtHH", "txtHW", "txtRR"})
        QCOMPARE(Find<QLineEdit>(&dialog, name)->isEnabled(), letFormatera != 0);
    QCOMPARE(Find<QCheckBox>(&dialog, "chkRKonvertera")->isEnabled(), rTengwa != 2);
    QCOMPARE(Find<QLineEdit>(&dialog, "txtHH")->text(), QString("[h]"));
    QCOMPARE(Find<QLineEdit>(&dialog, "txtHW")->text(), QString("qu"));
    QCOMPARE(Find<QLineEdit>(&dialog, "txtAddTengA2")->text(), QString("ch"));

    QCOMPARE(Find<QCheckBox>(&dialog, "chkYTehta")->isChecked(), yTengwa == 0);
    QCOMPARE(Find<QComboBox>(&dialog, "cmdTehta_5")->isEnabled(), yTengwa == 0);
    const Qt::CheckState curl[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    QCOMPARE(Find<QCheckBox>(&dialog, "chkSKrok")->checkState(), curl[sKrok]);
    QCOMPARE(Find<QLabel>(&dialog, "lblOfThe")->text(), ofTheCodes);
    QVERIFY(Find<QWidget>(&dialog, "Picture1")->isHidden());

    const int expectedShapes[] = {emptyTehtar ? -1 : 0, 7, 2, 3, 4, emptyTehtar ? -1 : 5};
    for (int i = 0; i < 6; ++i) {
        auto* list = Find<QComboBox>(&dialog, "cmdTehta_" + QString::number(i));
        QCOMPARE(list->currentIndex(), expectedShapes[i]);
        QCOMPARE(list->count(), 8);
    }
    auto* list = Find<QComboBox>(&dialog, "cmdTehta_0");
    QString secondGlyphs;
    for (int i = 0; i < list->count(); ++i) {
        QCOMPARE(list->itemText(i).size(), 2);
        QCOMPARE(list->itemText(i)[0], QChar(0x60));
        secondGlyphs += list->itemText(i)[1];
    }
    QCOMPARE(secondGlyphs, FromCp1252("CVBNM\xD7\xDB\xEB"));
    QCOMPARE(Find<QLabel>(&dialog, "Label13")->text(), FromCp1252("\x60"
                                                                  "C2yD581 iF1\xEFGb+-\\"));
}

void SettingsDialogsTest::advancedOkWritesItsKeys() {
    AdvancedSettingsDialog dialog(AppSettings(), App().iniPath);
    Find<QComboBox>(&dialog, "cmdTehta_2")->setCurrentIndex(6);
    Find<QCheckBox>(&dialog, "chkYTehta")->click();
    Find<QRadioButton>(&dialog, "optHW2")->click();
    Find<QCheckBox>(&dialog, "chkHKonvertera")->click();
    Find<QLineEdit>(&dialog, "txtHH")->clear();
    QTest::keyClicks(Find<QLineEdit>(&dialog, "txtHH"), "hh");
    Find<QRadioButton>(&dialog, "optR2")->click();
    Find<QCheckBox>(&dialog, "chkSKrok")->click();
    Find<QCheckBox>(&dialog, "chkDubbZ")->click();
    QTest::keyClicks(Find<QLineEdit>(&dialog, "txtAddTengA1"), "ng");
    QTest::keyClicks(Find<QLineEdit>(&dialog, "txtAddTengB1"), "the");
    QTest::keyClicks(Find<QLineEdit>(&dialog, "txtAddTengB2"), "of");
    Find<QPushButton>(&dialog, "cmdOK")->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Keys expected = {
        {"Tehtar/ATehta", "0"},
        {"Tehtar/ETehta", "1"},
        {"Tehtar/ITehta", "6"},
        {"Tehtar/OTehta", "3"},
        {"Tehtar/UTehta", "4"},
        {"Tehtar/YTehta", "5"},
        {"Tehtar/YTengwa", "-1"},
        {"Additional Tengwar/ATA1", "ng"},
        {"Additional Tengwar/ATA2", ""},
        {"Additional Tengwar/ATA3", ""},
        {"Additional Tengwar/ATA4", ""},
        {"Additional Tengwar/ATB1", "the"},
        {"Additional Tengwar/ATB2", "of"},
        {"Additional Tengwar/ATB3", ""},
        {"Additional Tengwar/ATB4", ""},
        {"Additional Tengwar/Of the-Sign", "-1"},
        {"H-Tengwa/H-Tengwa", " 1"},
        {"H-Tengwa/LetFormatera", " 1"},
        {"H-Tengwa/FormateraH", "hh"},
        {"HW-Tengwa/HW-Tengwa", " 2"},
        {"HW-Tengwa/LetFormatera", " 0"},
        {"HW-Tengwa/FormateraHW", "chw"},
        {"R-Tengwa/R-Tengwa", " 2"},
        {"R-Tengwa/LetFormatera", " 0"},
        {"R-Tengwa/FormateraR", "R"},
        {"S-Tengwa/S-Krok", " 0"},
        {"S-Tengwa/DubbZ", " 1"},
    };
    QCOMPARE(WrittenKeys(App().iniPath), expected);
    QCOMPARE(AppSettings().TehtaI, TehtaGlyphSets[6]);
    QCOMPARE(AppSettings().FormateraH, std::string("hh"));
    QCOMPARE(AppSettings().OfTheSign, int16_t(-1));
    QCOMPARE(AppSettings().SKrok, int16_t(0));
}

void SettingsDialogsTest::advancedOkKeepsEmptyTehtaAndChoices() {
    Settings& settings = AppSettings();
    settings.TehtaU = {};
    settings.YTengwa = -1;
    settings.SKrok = 2;
    settings.RTengwa = 2;
    settings.RLetFormatera = 1;
    settings.FormateraR = "rr";
    settings.FormateraH = "[hh]"; // longer than the dialog lets anyone type
    settings.ATA3 = "ngwe";
    AdvancedSettingsDialog dialog(settings, App().iniPath);
    QVERIFY(!Find<QComboBox>(&dialog, "cmdTehta_5")->isEnabled());
    Find<QPushButton>(&dialog, "cmdOK")->click();

    const Keys written = WrittenKeys(App().iniPath);
    QCOMPARE(written.at("Tehtar/UTehta"), QString("-1"));
    QCOMPARE(settings.TehtaU, TehtaArray{});
    QCOMPARE(written.at("Tehtar/YTehta"), QString("5")); // stored while its list is disabled
    QCOMPARE(written.at("Tehtar/YTengwa"), QString("-1"));
    QCOMPARE(written.at("S-Tengwa/S-Krok"), QString(" 2")); // the grey state stays
    // The greyed-out R format switch is stored with its mark.
    QCOMPARE(written.at("R-Tengwa/R-Tengwa"), QString(" 2"));
    QCOMPARE(written.at("R-Tengwa/LetFormatera"), QString(" 1"));
    QCOMPARE(written.at("R-Tengwa/FormateraR"), QString("rr"));
    // Hand-edited values longer than three characters survive a visit.
    QCOMPARE(written.at("H-Tengwa/FormateraH"), QString("[hh]"));
    QCOMPARE(written.at("Additional Tengwar/ATA3"), QString("ngwe"));
}

void SettingsDialogsTest::ofTheFollowsTheBoxes_data() {
    QTest::addColumn<QString>("b1");
    QTest::addColumn<QString>("b2");
    QTest::addColumn<int>("stored"); // OfTheSign before the dialog opens
    QTest::addColumn<bool>("on");

    QTest::newRow("the of") << "the"
                            << "of" << 0 << true;
    QTest::newRow("capitals") << "THE"
                              << "Of" << 0 << true;
    QTest::newRow("swapped") << "of"
                             << "the" << -1 << false;
    QTest::newRow("other word") << "the"
                                << "off" << -1 << false;
}

void SettingsDialogsTest::ofTheFollowsTheBoxes() {
    QFETCH(QString, b1);
    QFETCH(QString, b2);
    QFETCH(int, stored);
    QFETCH(bool, on);
    AppSettings().OfTheSign = stored;
    AdvancedSettingsDialog dialog(AppSettings(), App().iniPath);
    auto* preview = Find<QWidget>(&dialog, "Picture1");
    QCOMPARE(preview->isHidden(), stored != -1); // both boxes empty: the flag stays

    QTest::keyClicks(Find<QLineEdit>(&dialog, "txtAddTengB1"), b1);
    QTest::keyClicks(Find<QLineEdit>(&dialog, "txtAddTengB2"), b2);
    QCOMPARE(preview->isHidden(), !on);
    QCOMPARE(AppSettings().OfTheSign, int16_t(on ? -1 : 0)); // at once, before OK

    Find<QPushButton>(&dialog, "cmdAvbryt")->click();
    QCOMPARE(AppSettings().OfTheSign, int16_t(on ? -1 : 0));
    QCOMPARE(AppSettings().ATB1, std::string());
    QVERIFY(!QFile::exists(QString::fromStdString(App().iniPath)));

    // Opening again with the words stored recomputes the flag from them.
    AppSettings().ATB1 = ToCp1252(b1);
    AppSettings().ATB2 = ToCp1252(b2);
    AppSettings().OfTheSign = on ? 0 : -1;
    AdvancedSettingsDialog again(AppSettings(), App().iniPath);
    QCOMPARE(AppSettings().OfTheSign, int16_t(on ? -1 : 0));
    QCOMPARE(Find<QWidget>(&again, "Picture1")->isHidden(), !on);
}

void SettingsDialogsTest::advancedControlsFollowEachOther() {
    AdvancedSettingsDialog dialog(AppSettings(), App().iniPath);
    auto* format = Find<QCheckBox>(&dialog, "chkHWKonvertera");
    auto* mark = Find<QLineEdit>(&dialog, "txtHW");
    QTest::mouseClick(Find<QLabel>(&dialog, "Label15_1"), Qt::LeftButton);
    QVERIFY(format->isChecked());
    QVERIFY(mark->isEnabled());
    QTest::mouseClick(Find<QLabel>(&dialog, "Label15_0"), Qt::LeftButton);
    QVERIFY(!format->isChecked());
    QVERIFY(!mark->isEnabled());

    auto* rFormat = Find<QCheckBox>(&dialog, "chkRKonvertera");
    rFormat->click();
    Find<QRadioButton>(&dialog, "optR2")->click();
    QVERIFY(!rFormat->isEnabled());
    QVERIFY(rFormat->isChecked());
    QTest::mouseClick(Find<QLabel>(&dialog, "Label11_1"), Qt::LeftButton); // greyed out: no change
    QVERIFY(rFormat->isChecked());
    Find<QRadioButton>(&dialog, "optR1")->click();
    QVERIFY(rFormat->isEnabled());

    auto* y = Find<QCheckBox>(&dialog, "chkYTehta");
    y->click();
    QVERIFY(!Find<QComboBox>(&dialog, "cmdTehta_5")->isEnabled());
    QTest::mouseClick(Find<QLabel>(&dialog, "Label14"), Qt::LeftButton);
    QVERIFY(Find<QCheckBox>(&dialog, "chkDubbZ")->isChecked());

    for (const char* name : {"txtHH", "txtAddTengA3", "txtAddTengB4"}) {
        auto* box = Find<QLineEdit>(&dialog, name);
        box->setEnabled(true);
        box->clear();
        QTest::keyClicks(box, "abcd");
        QCOMPARE(box->text(), QString("abc"));
    }
}

// ---- Fonts ----

void SettingsDialogsTest::advancedGlyphsFollowTengwarFont_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"Label13", "optH2", "chkDubbZ", "cmdTehta_0", "cmdTehta_5",
                             "lblAddTengA1", "lblAddTengB4", "lblOfThe"})
        QTest::newRow(name) << name;
}

// Any Tengwar font the user chose draws every glyph caption, not only the font the captions
// start with.
void SettingsDialogsTest::advancedGlyphsFollowTengwarFont() {
    QFETCH(QString, control);
    AppSettings().TengwarFont = "Tengwar Sindarin";
    AdvancedSettingsDialog dialog(AppSettings(), App().iniPath);
    const QFont font = Find<QWidget>(&dialog, control)->font();
    QCOMPARE(font.family(), QString("Tengwar Sindarin"));
    QVERIFY(font.pointSizeF() >= 12.0);
}

void SettingsDialogsTest::fontsDialogShowsSettings() {
    FontsDialog dialog(AppSettings(), App().iniPath);
    auto* tengwar = Find<QComboBox>(&dialog, "cmbTengwarFont");
    auto* text = Find<QComboBox>(&dialog, "cmbTextFont");
    QCOMPARE(tengwar->currentText(), QString("Tengwar Quenya"));
    QCOMPARE(tengwar->count(), 2);
    QCOMPARE(text->currentText(), textFont_);
    QCOMPARE(text->count(), int(InstalledFontNames().size()));
    QVERIFY(text->findText("Tengwar Quenya") >= 0);
    QCOMPARE(Find<QLabel>(&dialog, "lblTengwarExempel")->font().family(),
             QString("Tengwar Quenya"));
    const QFont example = Find<QLabel>(&dialog, "lblTextExempel")->font();
    QCOMPARE(example.family(), textFont_);

    tengwar->setEditText(textFont_);
    QCOMPARE(Find<QLabel>(&dialog, "lblTengwarExempel")->font().family(), textFont_);
    text->setEditText("Tengwar Quenya");
    QCOMPARE(Find<QLabel>(&dialog, "lblTextExempel")->font().family(), QString("Tengwar Quenya"));
    QVERIFY(!Find<QLabel>(&dialog, "lblTextExempel")->font().bold());
}

void SettingsDialogsTest::fontsOkWritesBothFonts() {
    FontsDialog dialog(AppSettings(), App().iniPath);
    Find<QPushButton>(&dialog, "cmdOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(WrittenKeys(App().iniPath),
             (Keys{{"Fonts/TengwarFont", "Tengwar Quenya"}, {"Fonts/TextFont", textFont_}}));
}

void SettingsDialogsTest::fontsRejectFontNotInstalled_data() {
    QTest::addColumn<QString>("tengwarFont");
    QTest::addColumn<QString>("textFont");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("tengwarStored");

    QTest::newRow("Tengwar font") << "Tengwar Qenya"
                                  << ""
                                  << "Tengwar Qenya" << false;
    QTest::newRow("text font") << ""
                               << "Arial Narow"
                               << "Arial Narow" << true;
}

void SettingsDialogsTest::fontsRejectFontNotInstalled() {
    QFETCH(QString, tengwarFont);
    QFETCH(QString, textFont);
    QFETCH(QString, missing);
    QFETCH(bool, tengwarStored);
    AppSettings().TengwarFont = ToCp1252(textFont_); // so that a stored Tengwar font shows
    FontsDialog dialog(AppSettings(), App().iniPath);
    auto* tengwar = Find<QComboBox>(&dialog, "cmbTengwarFont");
    auto* text = Find<QComboBox>(&dialog, "cmbTextFont");
    tengwar->setEditText(tengwarFont.isEmpty() ? "Tengwar Quenya" : tengwarFont);
    text->setEditText(textFont.isEmpty() ? "Tengwar Quenya" : textFont);
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    Find<QPushButton>(&dialog, "cmdOK")->click();

    QCOMPARE(MessageBox::shown().size(), size_t(1));
    QCOMPARE(MessageBox::shown().back().text,
             "The font " + missing + " is not installed! Choose another font.");
    MessageBox::clear();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(FromCp1252(AppSettings().TextFont), textFont_);
    QCOMPARE(text->currentText(), textFont_); // reset to the stored text font
    QCOMPARE(tengwar->currentText(), tengwarFont.isEmpty() ? "Tengwar Quenya" : tengwarFont);
    QCOMPARE(FromCp1252(AppSettings().TengwarFont),
             tengwarStored ? QString("Tengwar Quenya") : textFont_);
    QCOMPARE(WrittenKeys(App().iniPath).count("Fonts/TengwarFont"), size_t(tengwarStored));
    QCOMPARE(WrittenKeys(App().iniPath).count("Fonts/TextFont"), size_t(0));
}

void SettingsDialogsTest::fontsWarnAboutTengwarTextFont_data() {
    QTest::addColumn<QString>("textFont");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");

    QTest::newRow("Yes") << "Tengwar Quenya" << true << true;
    QTest::newRow("No") << "Tengwar Quenya" << true << false;
    QTest::newRow("capitals, No") << "TENGWAR QUENYA" << true << false;
    QTest::newRow("ordinary font") << "" << false << false;
}

void SettingsDialogsTest::fontsWarnAboutTengwarTextFont() {
    QFETCH(QString, textFont);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    const QString chosen = textFont.isEmpty() ? textFont_ : textFont;
    FontsDialog dialog(AppSettings(), App().iniPath);
    auto* text = Find<QComboBox>(&dialog, "cmbTextFont");
    text->setEditText(chosen);
    if (asked)
        MessageBox::setNextAnswer(yes ? MessageBox::Answer::Yes : MessageBox::Answer::No);
    Find<QPushButton>(&dialog, "cmdOK")->click();

    QCOMPARE(MessageBox::shown().size(), size_t(asked));
    if (asked) {
        const MessageBox::Shown& question = MessageBox::shown()[0];
        QCOMPARE(question.text, "The chosen text font may cause funny results when used! Are "
                                "you sure you want to use " +
                                    chosen + " as a text font?");
        QCOMPARE(question.buttons, MessageBox::Buttons::YesNo);
        QCOMPARE(question.icon, MessageBox::Icon::Exclamation);
    }
    MessageBox::clear();
    const bool stored = !asked || yes;
    QCOMPARE(dialog.result(), int(stored ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(FromCp1252(AppSettings().TextFont), stored ? chosen : textFont_);
    QCOMPARE(text->currentText(), stored ? chosen : textFont_);
    const Keys written = WrittenKeys(App().iniPath);
    QCOMPARE(written.at("Fonts/TengwarFont"), QString("Tengwar Quenya"));
    QCOMPARE(written.count("Fonts/TextFont"), size_t(stored));
}

// ---- All three ----

namespace {

std::unique_ptr<SettingsDialog> OpenDialog(const QString& name) {
    if (name == "frmInst")
        return std::make_unique<TranscriptionSettingsDialog>(App().settings, App().iniPath);
    if (name == "frmAvancerat")
        return std::make_unique<AdvancedSettingsDialog>(App().settings, App().iniPath);
    return std::make_unique<FontsDialog>(App().settings, App().iniPath);
}

void AddDialogRows() {
    QTest::addColumn<QString>("dialog");
    QTest::newRow("transcription") << "frmInst";
    QTest::newRow("advanced") << "frmAvancerat";
    QTest::newRow("fonts") << "frmMiljo";
}

} // namespace

// While a name is half typed the sample keeps the last font that could be applied; Enter takes
// the name in the letter case it was typed in.
void SettingsDialogsTest::typedFontNameKeepsItsCase_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("sample");
    QTest::newRow("transcription") << "frmInst"
                                   << "lblExempel";
    QTest::newRow("fonts") << "frmMiljo"
                           << "lblTengwarExempel";
}

void SettingsDialogsTest::typedFontNameKeepsItsCase() {
    QFETCH(QString, dialog);
    QFETCH(QString, sample);
    auto form = OpenDialog(dialog);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto* box = Find<QComboBox>(form.get(), "cmbTengwarFont");
    auto* label = Find<QLabel>(form.get(), sample);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "tengwar s");
    QCOMPARE(label->font().family(), QString("Tengwar Quenya"));
    QTest::keyClicks(box->lineEdit(), "indarin");
    QCOMPARE(label->font().family().toLower(), QString("tengwar sindarin"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(AppSettings().TengwarFont, std::string("tengwar sindarin"));
    QCOMPARE(WrittenKeys(App().iniPath)["Fonts/TengwarFont"], QString("tengwar sindarin"));
}

void SettingsDialogsTest::settingsAppliedFollowsWhatWasTaken_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("steps"); // buttons to click; "misspelt" types a font not installed
    QTest::addColumn<int>("applied");
    QTest::newRow("transcription OK") << "frmInst"
                                      << "cmdOK" << 1;
    QTest::newRow("transcription Apply now twice") << "frmInst"
                                                   << "cmdNu cmdNu" << 2;
    QTest::newRow("transcription Cancel") << "frmInst"
                                          << "cmdAvbryt" << 0;
    QTest::newRow("transcription font not installed") << "frmInst"
                                                      << "misspelt cmdOK" << 0;
    QTest::newRow("advanced OK") << "frmAvancerat"
                                 << "cmdOK" << 1;
    QTest::newRow("advanced Cancel") << "frmAvancerat"
                                     << "cmdAvbryt" << 0;
    QTest::newRow("fonts OK") << "frmMiljo"
                              << "cmdOK" << 1;
    QTest::newRow("fonts Tengwar font not installed") << "frmMiljo"
                                                      << "misspelt cmdOK" << 0;
}

// The dialogs know no window: what they applied, they tell with settingsApplied.
void SettingsDialogsTest::settingsAppliedFollowsWhatWasTaken() {
    QFETCH(QString, dialog);
    QFETCH(QString, steps);
    QFETCH(int, applied);
    auto form = OpenDialog(dialog);
    QSignalSpy spy(form.get(), &SettingsDialog::settingsApplied);
    for (const QString& step : steps.split(' ')) {
        if (step == "misspelt") {
            Find<QComboBox>(form.get(), "cmbTengwarFont")->setEditText("Tengwar Qenya");
            MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        } else {
            Find<QPushButton>(form.get(), step)->click();
        }
    }
    QCOMPARE(spy.count(), applied);
    if (steps.startsWith("misspelt")) {
        QCOMPARE(MessageBox::shown().size(), size_t(1));
        MessageBox::clear();
    }
}

void SettingsDialogsTest::failedWriteIsReportedOnce_data() {
    AddDialogRows();
}

void SettingsDialogsTest::failedWriteIsReportedOnce() {
    QFETCH(QString, dialog);
    // The settings file's folder cannot be made: a plain file is in its way.
    const QString folder = QFileInfo(QString::fromStdString(App().iniPath)).path();
    std::ofstream((folder + "/blocked").toStdString()) << "x";
    App().iniPath = (folder + "/blocked/veldrask.ini").toStdString();
    auto form = OpenDialog(dialog);
    if (dialog == "frmInst")
        Find<QRadioButton>(form.get(), "optMoria")->click();
    else if (dialog == "frmAvancerat")
        Find<QRadioButton>(form.get(), "optR2")->click();
    else
        Find<QComboBox>(form.get(), "cmbTengwarFont")->setEditText(textFont_);
    MessageBox::setNextAnswer(MessageBox::Answer::Ok);
    Find<QPushButton>(form.get(), "cmdOK")->click();

    QCOMPARE(MessageBox::shown().size(), size_t(1));
    QVERIFY2(MessageBox::shown()[0].text.contains(QString::fromStdString(App().iniPath)),
             qPrintable(MessageBox::shown()[0].text));
    QVERIFY(MessageBox::shown()[0].text.startsWith("Your settings could not be saved"));
    MessageBox::clear();
    QCOMPARE(form->result(), int(QDialog::Accepted));
    // The choice applies for this run all the same.
    if (dialog == "frmInst")
        QCOMPARE(AppSettings().QuenyaMode, int16_t(0));
    else if (dialog == "frmAvancerat")
        QCOMPARE(AppSettings().RTengwa, int16_t(2));
    else
        QCOMPARE(FromCp1252(AppSettings().TengwarFont), textFont_);

    // The next failed write of the run goes by without a message.
    auto again = OpenDialog(dialog);
    Find<QPushButton>(again.get(), "cmdOK")->click();
    QCOMPARE(again->result(), int(QDialog::Accepted));
    QVERIFY(MessageBox::shown().empty());
}

void SettingsDialogsTest::tabOrderRunsThroughTheControls_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("order");
    QTest::newRow("transcription")
        << "frmInst"
        << "optQuenya cmbTengwarFont chkAutomatiskt chkFormateraStreck optDubb1 cmdOK cmdAvbryt "
           "cmdNu cmdAvancerat";
    QTest::newRow("advanced")
        << "frmAvancerat"
        << "cmdTehta_0 cmdTehta_1 cmdTehta_2 cmdTehta_3 cmdTehta_4 chkYTehta cmdTehta_5 optH1 "
           "chkHKonvertera txtHH optHW1 chkHWKonvertera txtHW optR1 chkRKonvertera txtRR chkDubbZ "
           "chkSKrok txtAddTengA1 txtAddTengA2 txtAddTengA3 txtAddTengA4 txtAddTengB1 "
           "txtAddTengB2 txtAddTengB3 txtAddTengB4 cmdOK cmdAvbryt";
    QTest::newRow("fonts") << "frmMiljo"
                           << "cmbTextFont cmbTengwarFont cmdOK cmdAvbryt";
}

void SettingsDialogsTest::tabOrderRunsThroughTheControls() {
    QFETCH(QString, dialog);
    QFETCH(QString, order);
    auto form = OpenDialog(dialog);
    const QStringList expected = order.split(' ');
    QWidget* first = Find<QWidget>(form.get(), expected[0]);
    QStringList chain;
    QWidget* control = first;
    do {
        if (control->focusPolicy() & Qt::TabFocus && !control->focusProxy() &&
            control->isVisibleTo(form.get()) && !qobject_cast<QLineEdit*>(control->parent()))
            chain << control->objectName();
        control = control->nextInFocusChain();
    } while (control != first);
    QCOMPARE(chain, expected);
}

// With the second option of each group selected, Tab stops at it and skips the first. The
// arrow keys still move within a group, and the tab stop moves with the selection.
void SettingsDialogsTest::tabEntersOptionGroupsAtTheSelectedOption_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("order");    // from the first control, pressing Tab
    QTest::addColumn<QString>("group");    // first and second option, the second selected
    QTest::addColumn<int>("towardsFirst"); // the arrow key from the second to the first
    QTest::newRow("transcription") << "frmInst"
                                   << "cmdAvancerat optMoria cmbTengwarFont chkAutomatiskt "
                                      "chkFormateraStreck optDubb2 cmdOK"
                                   << "optQuenya optMoria" << int(Qt::Key_Left);
    QTest::newRow("advanced") << "frmAvancerat"
                              << "cmdTehta_5 chkHKonvertera txtHH optH2 chkHWKonvertera txtHW "
                                 "optHW2 optR2 chkDubbZ"
                              << "optR1 optR2" << int(Qt::Key_Up);
}

void SettingsDialogsTest::tabEntersOptionGroupsAtTheSelectedOption() {
    QFETCH(QString, dialog);
    QFETCH(QString, order);
    QFETCH(QString, group);
    QFETCH(int, towardsFirst);
    Settings& settings = AppSettings();
    settings.QuenyaMode = 0;
    settings.DubbleringsTecken = 1;
    settings.HTengwa = settings.HWTengwa = settings.RTengwa = 2;
    settings.HLetFormatera = settings.HWLetFormatera = 1;
    auto form = OpenDialog(dialog);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QStringList expected = order.split(' ');
    Find<QWidget>(form.get(), expected[0])->setFocus();
    QStringList reached = {QApplication::focusWidget()->objectName()};
    while (reached.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, expected);

    auto* first = Find<QRadioButton>(form.get(), group.section(' ', 0, 0));
    auto* second = Find<QRadioButton>(form.get(), group.section(' ', 1, 1));
    second->setFocus();
    QTest::keyClick(second, Qt::Key(towardsFirst));
    QVERIFY(first->hasFocus());
    QVERIFY(first->isChecked());
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), first);
}

void SettingsDialogsTest::advancedButtonOpensAdvancedDialog() {
    TranscriptionSettingsDialog dialog(AppSettings(), App().iniPath, nullptr);
    Find<QRadioButton>(&dialog, "optMoria")->click();
    QCOMPARE(Choose(dialog, "cmdAvancerat", [](QDialog*) {}), QString("frmAvancerat"));
    QVERIFY(Find<QRadioButton>(&dialog, "optMoria")->isChecked());
    QCOMPARE(AppSettings().QuenyaMode, int16_t(1));
}

void SettingsDialogsTest::accessKeysReachTheirControls_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("checked"); // the control the key checks, if any

    QTest::newRow("Beleriand") << "frmInst" << 'b' << "optMoria"
                               << "optMoria";
    QTest::newRow("automatically") << "frmInst" << 'a' << "chkAutomatiskt"
                                   << "chkAutomatiskt";
    QTest::newRow("Doubling-signs") << "frmInst" << 'd' << "optDubb1"
                                    << "";
    QTest::newRow("Tehtar") << "frmAvancerat" << 't' << "cmdTehta_0"
                            << "";
    QTest::newRow("R-tengwar") << "frmAvancerat" << 'r' << "optR1"
                               << "";
    QTest::newRow("Additional tengwar") << "frmAvancerat" << 'a' << "txtAddTengA1"
                                        << "";
}

void SettingsDialogsTest::accessKeysReachTheirControls() {
    QFETCH(QString, dialog);
    QFETCH(char, key);
    QFETCH(QString, focused);
    QFETCH(QString, checked);
    auto form = OpenDialog(dialog);
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    if (!checked.isEmpty())
        QTRY_VERIFY(Find<QAbstractButton>(form.get(), checked)->isChecked());
}

void SettingsDialogsTest::keyboardClosesDialogs_data() {
    AddDialogRows();
}

void SettingsDialogsTest::keyboardClosesDialogs() {
    QFETCH(QString, dialog);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        auto form = OpenDialog(dialog);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(form->isModal());
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->windowTitle(), QString());
        const QPoint screenCentre = form->screen()->geometry().center();
        // Centred before the window manager adds its frame: within a frame's width.
        QVERIFY(qAbs(form->frameGeometry().center().x() - screenCentre.x()) <= 8);
        QVERIFY(qAbs(form->frameGeometry().center().y() - screenCentre.y()) <= 8);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && form->isAncestorOf(focus));
        QTest::keyClick(focus, key);
        QCOMPARE(form->result(),
                 int(key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted));
        QVERIFY(form->isHidden());
    }
}

QTEST_MAIN(SettingsDialogsTest)
#include "SettingsDialogsTest.moc"
