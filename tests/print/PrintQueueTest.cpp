// Prints both parts through the print dialog on the system's default printer, then fails a
// second job on purpose. Run by tests/print/run-print-test.sh, which sets up a PDF printer
// queue and checks what it writes.
#include "dialogs/PrintDialog.h"
#include "platform/MessageBox.h"
#include "support/PrintTestFonts.h"

#include <QCheckBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

using namespace veldrask;

class PrintQueueTest : public QObject {
    Q_OBJECT
  private slots:
    void printsBothPartsInOneJob() {
        QVERIFY(AddPrintTestFonts());
        QCOMPARE(QPrinterInfo::defaultPrinterName(), qEnvironmentVariable("VELDRASK_TEST_QUEUE"));
        PrintDialog dialog(PrintTestSettings(), "tengwar line one\rtengwar line two",
                           "text line one\r\ntext line two\r\n", nullptr);
        dialog.show();
        dialog.findChild<QCheckBox*>("chkText")->setChecked(true);
        dialog.findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(MessageBox::shown().size(), 0u);
        QCOMPARE(dialog.result(), QDialog::Accepted);
    }

    // The script finds one PDF only: a job dropped after a failure never reaches the queue.
    void dropsTheJobWhenTheFontCannotBePrinted() {
        Settings settings = PrintTestSettings();
        settings.TengwarFont = "No Such Tengwar Font";
        PrintDialog dialog(settings, "codes", "text\r\n", nullptr);
        dialog.show();
        MessageBox::clear();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        dialog.findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(MessageBox::shown().size(), 1u);
        QCOMPARE(MessageBox::shown().front().title, "Print error");
    }
};

QTEST_MAIN(PrintQueueTest)
#include "PrintQueueTest.moc"
