// The system's default printer: the page it prints on, and print jobs sent to it whole, so
// that the printer's answer to each is known.
#pragma once

#include "render/Pages.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace veldrask {

class Printer {
  public:
    // The default printer, as the print system chooses it: $LPDEST, else $PRINTER, else the
    // user's and then the system's default. Nothing, and the reason in `error`, when there is
    // none or the print system cannot be reached.
    static std::optional<Printer> findDefault(QString& error);

    // For tests: the default printer writes its jobs to this PDF file; empty restores it.
    static void printToPdfFile(const QString& path);

    // True when the printer can print in the font family.
    static bool canUseFont(const QString& family);

    QString name() const { return name_; }
    // The printer's default paper, with its margins or MinimumMarginMm where it reports none.
    const PageSetup& page() const { return page_; }

    // Sends `pdf` as one job named `title`. Returns the reason the printer refused it or failed
    // to take it whole, or the empty text once the printer has accepted all of it. A stopped
    // printer accepts the job, which waits until it runs again.
    QString print(const QByteArray& pdf, const QString& title) const;

  private:
    struct Destination;
    Printer(std::shared_ptr<const Destination> destination, QString name, PageSetup page);
    QString printToFile(const QByteArray& pdf) const;

    std::shared_ptr<const Destination> destination_; // null: the test's PDF file
    QString name_;
    PageSetup page_;
};

} // namespace veldrask
