// Prints through the print dialog and the print preview on the system's default printer, and
// meets a job dropped before it starts and a job the printer refuses. Run by
// tests/print/run-print-test.sh, which sets up a PDF printer queue, names the cases to run and
// checks what the queue writes.
#include "dialogs/PrintDialog.h"
#include "dialogs/PrintPreviewDialog.h"
#include "platform/MessageBox.h"
#include "support/PrintTestFonts.h"

#include <QCheckBox>
#include <QFile>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

using namespace veldrask;

class PrintQueueTest : public QObject {
    Q_OBJECT
  private slots:
    // The queue is the default printer as Qt's own printing finds it; the script sees the jobs
    // arrive there.
    void initTestCase() {
        QVERIFY(AddPrintTestFonts());
        QCOMPARE(QPrinterInfo::defaultPrinterName(), qEnvironmentVariable("VELDRASK_TEST_QUEUE"));
    }
    void init() { MessageBox::clear(); }

    void printsBothPartsInOneJob() {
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
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        dialog.findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(MessageBox::shown().size(), 1u);
        QCOMPARE(MessageBox::shown().front().title, "Print error");
    }

    // A text of several pages: the preview's page count goes to the file the script names, and
    // the script compares it with the pages of the PDF the queue writes.
    void previewShowsThePagesThatPrint() {
        std::string tengwar, text;
        for (int line = 0; line < 60; ++line) {
            tengwar += "tengwar line " + std::to_string(line) + "\r";
            text += "text line " + std::to_string(line) + "\r\n";
        }
        PrintPreviewDialog preview(PrintTestSettings(), tengwar, text, nullptr);
        preview.show();
        preview.findChild<QCheckBox*>("chkText")->setChecked(true);
        QVERIFY(preview.pageCount() > 1);
        QFile count(qEnvironmentVariable("VELDRASK_PAGE_COUNT_FILE"));
        QVERIFY(count.open(QIODevice::WriteOnly));
        count.write(QByteArray::number(preview.pageCount()));
        count.close();
        preview.findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(MessageBox::shown().size(), 0u);
        QCOMPARE(preview.result(), QDialog::Accepted);
    }

    // The queue rejects jobs: the printer's reason under "Print error", never a silent close.
    void aRefusedJobIsReported() {
        PrintDialog dialog(PrintTestSettings(), "tengwar", "text\r\n", nullptr);
        dialog.show();
        MessageBox::setNextAnswer(MessageBox::Answer::Ok);
        dialog.findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(MessageBox::shown().size(), 1u);
        const MessageBox::Shown& box = MessageBox::shown().front();
        QCOMPARE(box.title, "Print error");
        QVERIFY2(box.text.contains(qEnvironmentVariable("VELDRASK_TEST_QUEUE")) &&
                     box.text.contains("not accepting jobs"),
                 qPrintable(box.text));
        QCOMPARE(dialog.result(), QDialog::Rejected);
    }
};

QTEST_MAIN(PrintQueueTest)
#include "PrintQueueTest.moc"
