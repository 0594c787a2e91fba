// The print dialog: its check boxes, and what it prints, written to a PDF file.
#include "dialogs/PrintDialog.h"

#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "support/PrintTestFonts.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace veldrask;

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QCheckBox* Check(QWidget* dialog, const char* name) {
    return dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
}

void Print(QWidget* dialog) {
    dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

} // namespace

class PrintDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString pdf;

  private slots:
    void initTestCase() { QVERIFY(AddPrintTestFonts()); }
    void init() {
        pdf = dir.filePath(QString::fromLatin1(QTest::currentTestFunction()) + ".pdf");
        Printer::printToPdfFile(pdf);
        MessageBox::clear();
    }
    void cleanup() { Printer::printToPdfFile({}); }

    void checkBoxesAtCreation_data() {
        QTest::addColumn<QByteArray>("tengwar");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("tengwarChecked");
        QTest::addColumn<bool>("tengwarEnabled");
        QTest::addColumn<bool>("textEnabled");
        QTest::newRow("both panes") << QByteArray("1") << QByteArray("a") << true << true << true;
        QTest::newRow("no transcription")
            << QByteArray() << QByteArray("a") << false << false << true;
        QTest::newRow("no input text") << QByteArray("1") << QByteArray() << true << true << false;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << false << false << false;
    }
    void checkBoxesAtCreation() {
        QFETCH(QByteArray, tengwar);
        QFETCH(QByteArray, text);
        QFETCH(bool, tengwarChecked);
        QFETCH(bool, tengwarEnabled);
        QFETCH(bool, textEnabled);
        PrintDialog dialog(PrintTestSettings(), tengwar.toStdString(), text.toStdString(), nullptr);
        QCOMPARE(Check(&dialog, "chkTengwar")->isChecked(), tengwarChecked);
        QCOMPARE(Check(&dialog, "chkTengwar")->isEnabled(), tengwarEnabled);
        QVERIFY(!Check(&dialog, "chkText")->isChecked());
        QCOMPARE(Check(&dialog, "chkText")->isEnabled(), textEnabled);
    }

    void printsNothingWhenNeitherBoxIsChecked() {
        PrintDialog dialog(PrintTestSettings(), "", "some text\r\n", nullptr);
        dialog.show();
        Print(&dialog);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(MessageBox::shown().empty());
    }

    void printsTheTengwarThenTheText() {
        PrintDialog dialog(PrintTestSettings(), "tengwar one\rtengwar two",
                           "text one\r\ntext two\r\n", nullptr);
        dialog.show();
        Check(&dialog, "chkText")->setChecked(true);
        Print(&dialog);
        QVERIFY(MessageBox::shown().empty());
        QCOMPARE(dialog.result(), QDialog::Accepted);
        const QStringList lines = Run("pdftotext", {pdf, "-"}).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(0, 4),
                 QStringList({"tengwar one", "tengwar two", "text one", "text two"}));
        const QString fonts = Run("pdffonts", {pdf});
        QVERIFY2(fonts.contains("TengwarQuenya") && fonts.contains("DejaVuSans"),
                 qPrintable(fonts));
    }

    void wrapsLongLinesAndBreaksPages() {
        const std::string longLine = [] {
            std::string words;
            for (int i = 0; i < 60; ++i)
                words += "word" + std::to_string(i) + " ";
            return words;
        }();
        std::string manyLines;
        for (int i = 0; i < 150; ++i)
            manyLines += "line " + std::to_string(i) + "\r\n";
        PrintDialog dialog(PrintTestSettings(), longLine, manyLines, nullptr);
        dialog.show();
        Check(&dialog, "chkText")->setChecked(true);
        Print(&dialog);
        const QString text = Run("pdftotext", {pdf, "-"});
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.first().startsWith("word0 ") && !lines.first().contains("word59"),
                 qPrintable(lines.first()));
        QVERIFY(text.contains("word59"));
        QVERIFY(text.contains("line 149"));
        QVERIFY2(text.count(u'\f') >= 2, "150 lines fill more than one page");
    }

    void aFontThePrinterCannotUseIsReported() {
        Settings settings = PrintTestSettings();
        settings.TengwarFont = "No Such Tengwar Font";
        PrintDialog dialog(settings, "codes", "text", nullptr);
        dialog.show();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        Print(&dialog);
        QCOMPARE(MessageBox::shown().size(), 1u);
        const MessageBox::Shown box = MessageBox::shown().front();
        QCOMPARE(box.text, "Can't print the font No Such Tengwar Font! Choose another tengwar font");
        QCOMPARE(box.title, "Print error");
        QCOMPARE(box.icon, MessageBox::Icon::Exclamation);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!QFile::exists(pdf));
    }

    // The job reaches no printer: "Print error" with the reason, not the font's message.
    void aJobThePrinterDoesNotTakeIsReported() {
        const QString missing = dir.filePath("missing/out.pdf");
        Printer::printToPdfFile(missing);
        PrintDialog dialog(PrintTestSettings(), "codes", "text", nullptr);
        dialog.show();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        Print(&dialog);
        QCOMPARE(MessageBox::shown().size(), 1u);
        const MessageBox::Shown box = MessageBox::shown().front();
        QCOMPARE(box.title, "Print error");
        QCOMPARE(box.text, "The printer " + missing +
                               " did not take the print job: No such file or directory");
        QCOMPARE(box.icon, MessageBox::Icon::Exclamation);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(PrintDialogTest)
#include "PrintDialogTest.moc"
