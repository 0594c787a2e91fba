// The system's default printer: one print job of text lines in chosen fonts, laid out on the
// printer's pages with its default margins. Lines wider than the page wrap; a full page breaks
// to the next.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>

namespace veldrask {

class PrintJob {
  public:
    // Starts a job named `documentName` on the default printer. Returns nothing and the reason
    // in `error` when no job can be started.
    static std::unique_ptr<PrintJob> start(const QString& documentName, QString& error);

    // For tests: jobs go to this PDF file instead of the default printer; empty restores it.
    static void printToPdfFile(const QString& path);

    // True when the printer can print in the font family.
    static bool canUseFont(const QString& family);

    // A job neither ended nor aborted is dropped.
    ~PrintJob();

    // Prints each line on a line of its own. False when the printer fails.
    bool printLines(const QStringList& lines, const QFont& font);
    // Ends the document, which sends the job to the printer.
    bool end();
    // Drops the job. Some printer back ends (CUPS among them) send what was printed so far
    // all the same, so check what can be checked, such as the fonts, before starting a job.
    void abort();

  private:
    PrintJob() = default;
    bool breakPage();

    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    qreal top = 0;
};

} // namespace veldrask
