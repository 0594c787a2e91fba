// The export dialog: what the name's ending chooses, what it refuses to write, and the name
// chosen through the program's file dialog.
#include "dialogs/ExportDialog.h"

#include "platform/MessageBox.h"
#include "support/PrintTestFonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace veldrask;
using veldrask::test::Child;

class ExportDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString startDirectory_;

  private slots:
    void initTestCase() {
        QVERIFY(AddPrintTestFonts());
        startDirectory_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(startDirectory_); }
    void init() { MessageBox::clear(); }

    // What the format does not use is greyed out; an unknown ending leaves the choices open.
    void theNameChoosesTheFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("resolution");
        QTest::addColumn<bool>("pictureChoices"); // wrapping and the transparent background
        QTest::addColumn<bool>("exportable");
        QTest::newRow("png") << "card.png"
                             << "Format: PNG picture" << true << true << true;
        QTest::newRow("svg, capitals") << "card.SVG"
                                       << "Format: SVG drawing" << false << true << true;
        QTest::newRow("pdf") << "dir/card.pdf"
                             << "Format: PDF document, in pages" << false << false << true;
        QTest::newRow("no ending") << "card"
                                   << "Format: none yet" << true << true << true;
        QTest::newRow("empty") << ""
                               << "Format: none yet" << true << true << false;
    }
    void theNameChoosesTheFormat() {
        QFETCH(QString, name);
        QFETCH(QString, format);
        QFETCH(bool, resolution);
        QFETCH(bool, pictureChoices);
        QFETCH(bool, exportable);
        ExportDialog dialog(PrintTestSettings(), "codes", "text\r\n", 80, nullptr);
        Child<QLineEdit>(&dialog, "txtFileName")->setText(name);
        QVERIFY2(Child<QLabel>(&dialog, "lblFormat")->text().startsWith(format),
                 qPrintable(Child<QLabel>(&dialog, "lblFormat")->text()));
        QCOMPARE(Child<QSpinBox>(&dialog, "txtResolution")->isEnabled(), resolution);
        QCOMPARE(Child<QCheckBox>(&dialog, "chkWrap")->isEnabled(), pictureChoices);
        QCOMPARE(Child<QSpinBox>(&dialog, "txtWidth")->isEnabled(), pictureChoices);
        QCOMPARE(Child<QCheckBox>(&dialog, "chkTransparent")->isEnabled(), pictureChoices);
        QCOMPARE(Child<QPushButton>(&dialog, "cmdOK")->isEnabled(), exportable);
    }

    // The first choices: the pane's size and width, 300 dpi, the print dialog's check boxes.
    void startsFromThePane() {
        ExportDialog dialog(PrintTestSettings(), "", "text\r\n", 123.4, nullptr);
        QCOMPARE(Child<QSpinBox>(&dialog, "txtSize")->value(),
                 int(PrintTestSettings().TengwarFontSz));
        QCOMPARE(Child<QSpinBox>(&dialog, "txtWidth")->value(), 123);
        QCOMPARE(Child<QSpinBox>(&dialog, "txtResolution")->value(), 300);
        QVERIFY(!Child<QCheckBox>(&dialog, "chkTengwar")->isEnabled());
        QVERIFY(!Child<QCheckBox>(&dialog, "chkTengwar")->isChecked());
        QVERIFY(Child<QCheckBox>(&dialog, "chkText")->isEnabled());
    }

    // Each refusal says what to do, keeps the dialog open and writes nothing.
    void refusesWhatItCannotWrite_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tengwarFont");
        QTest::addColumn<bool>("tengwar");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown ending")
            << "card.txt"
            << "Tengwar Quenya" << true << "The name's ending chooses the format";
        QTest::newRow("nothing to export") << "card.png"
                                           << "Tengwar Quenya" << false << "Choose what to export";
        QTest::newRow("missing font")
            << "card.png"
            << "No Such Font" << true << "The font No Such Font is not installed!";
    }
    void refusesWhatItCannotWrite() {
        QFETCH(QString, name);
        QFETCH(QString, tengwarFont);
        QFETCH(bool, tengwar);
        QFETCH(QString, message);
        Settings settings = PrintTestSettings();
        settings.TengwarFont = tengwarFont.toStdString();
        ExportDialog dialog(settings, "codes", "", 80, nullptr);
        dialog.show();
        Child<QLineEdit>(&dialog, "txtFileName")->setText(name);
        Child<QCheckBox>(&dialog, "chkTengwar")->setChecked(tengwar);
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        Child<QPushButton>(&dialog, "cmdOK")->click();
        QCOMPARE(MessageBox::shown().size(), 1u);
        QVERIFY2(MessageBox::shown().front().text.startsWith(message),
                 qPrintable(MessageBox::shown().front().text));
        QCOMPARE(MessageBox::shown().front().title, MessageBox::DefaultTitle);
        QVERIFY(dialog.isVisible());
        QVERIFY(!QFile::exists(name));
    }

    // Browse... opens the program's file dialog; its OK only names the file.
    void browseTakesTheNameFromTheFileDialog() {
        ExportDialog dialog(PrintTestSettings(), "codes", "", 80, nullptr);
        dialog.show();
        QString opened;
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            opened = chooser->objectName();
            test::TypeNameAndOk(chooser, "card.svg");
        });
        Child<QPushButton>(&dialog, "cmdBrowse")->click();
        QCOMPARE(opened, "frmExportFil");
        QCOMPARE(Child<QLineEdit>(&dialog, "txtFileName")->text(), dir_.filePath("card.svg"));
        QVERIFY(Child<QLabel>(&dialog, "lblFormat")->text().startsWith("Format: SVG"));
        QVERIFY(!QFile::exists("card.svg"));
        QVERIFY(MessageBox::shown().empty());
    }
};

QTEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
