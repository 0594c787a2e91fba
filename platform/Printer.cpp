#include "platform/Printer.h"

#include <QFontDatabase>
#include <QPrinterInfo>
#include <QTextLayout>

namespace veldrask {
namespace {

QString pdfFileForTests;

} // namespace

std::unique_ptr<PrintJob> PrintJob::start(const QString& documentName, QString& error) {
    std::unique_ptr<PrintJob> job(new PrintJob);
    if (!pdfFileForTests.isEmpty()) {
        job->printer.setOutputFormat(QPrinter::PdfFormat);
        job->printer.setOutputFileName(pdfFileForTests);
    } else {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            error = QStringLiteral("No default printer is set up.");
            return nullptr;
        }
        job->printer.setPrinterName(defaultPrinter.printerName());
    }
    job->printer.setDocName(documentName);
    if (!job->painter.begin(&job->printer)) {
        error = QStringLiteral("The printer %1 cannot start a print job.")
                    .arg(job->printer.printerName().isEmpty() ? job->printer.outputFileName()
                                                              : job->printer.printerName());
        return nullptr;
    }
    return job;
}

PrintJob::~PrintJob() {
    if (painter.isActive())
        abort();
}

void PrintJob::printToPdfFile(const QString& path) {
    pdfFileForTests = path;
}

bool PrintJob::canUseFont(const QString& family) {
    return QFontDatabase::hasFamily(family);
}

bool PrintJob::printLines(const QStringList& lines, const QFont& font) {
    const QFont printerFont(font, &printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& text : lines) {
        QTextLayout layout(text, printerFont, &printer);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(page.width());
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (top + line.height() > page.height() && top > 0 && !breakPage())
                return false;
            line.draw(&painter, QPointF(0, top - line.y()));
            top += line.height();
        }
    }
    return painter.isActive();
}

bool PrintJob::breakPage() {
    top = 0;
    return printer.newPage();
}

bool PrintJob::end() {
    return painter.end();
}

void PrintJob::abort() {
    printer.abort();
    painter.end();
}

} // namespace veldrask
