#include "platform/Printer.h"

#include <QFile>
#include <QFontDatabase>
#include <cups/cups.h>

namespace veldrask {

namespace {

QString pdfFileForTests;

constexpr double PointsPerHundredthMm = 72 / 2540.0;

QString LastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

// The paper the printer uses unless told otherwise: the user's choice among the destination's
// options, else the printer's own default. (cupsGetDestMediaDefault alone would take US Letter
// for any printer the user set no paper for.)
bool DefaultMedia(cups_dest_t* destination, cups_dinfo_t* info, cups_size_t& size) {
    const char* media = cupsGetOption(CUPS_MEDIA, destination->num_options, destination->options);
    if (!media) {
        ipp_attribute_t* printerDefault =
            cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination, info, CUPS_MEDIA);
        media = printerDefault ? ippGetString(printerDefault, 0, nullptr) : nullptr;
    }
    if (media && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, destination, info, media,
                                        CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return true;
    return cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, destination, info, CUPS_MEDIA_FLAGS_DEFAULT,
                                   &size);
}

// The printer's default paper and the margins it can print within.
PageSetup PageOf(cups_dest_t* destination) {
    PageSetup page = StandardPage();
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination);
    cups_size_t size;
    if (info && DefaultMedia(destination, info, size) && size.width > 0 && size.length > 0) {
        page.paper = QSizeF(size.width, size.length) * PointsPerHundredthMm;
        page.margins = MarginsOrMinimum(QMarginsF(size.left, size.top, size.right, size.bottom) *
                                        PointsPerHundredthMm);
    }
    cupsFreeDestInfo(info);
    return page;
}

} // namespace

struct Printer::Destination {
    explicit Destination(cups_dest_t* dest) : dest(dest) {}
    ~Destination() { cupsFreeDests(1, dest); }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;
    cups_dest_t* dest;
};

Printer::Printer(std::shared_ptr<const Destination> destination, QString name, PageSetup page)
    : destination_(std::move(destination)), name_(std::move(name)), page_(page) {}

std::optional<Printer> Printer::findDefault(QString& error) {
    if (!pdfFileForTests.isEmpty())
        return Printer(nullptr, pdfFileForTests, StandardPage());
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) {
        error = QStringLiteral("No default printer is set up.");
        return std::nullopt;
    }
    auto destination = std::make_shared<const Destination>(dest);
    return Printer(destination, QString::fromUtf8(dest->name), PageOf(dest));
}

void Printer::printToPdfFile(const QString& path) {
    pdfFileForTests = path;
}

bool Printer::canUseFont(const QString& family) {
    return QFontDatabase::hasFamily(family);
}

QString Printer::print(const QByteArray& pdf, const QString& title) const {
    if (!destination_)
        return printToFile(pdf);
    cups_dest_t* dest = destination_->dest;
    const QByteArray jobTitle = title.toUtf8();
    // The destination's options carry its instance's and the user's defaults, as lp sends them.
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, jobTitle, dest->num_options, dest->options);
    if (job == 0)
        return LastCupsError();
    const auto cancel = [&] {
        const QString reason = LastCupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
        return reason;
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, jobTitle, CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        return cancel();
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<size_t>(pdf.size())) !=
        HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name);
        return cancel();
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) >= IPP_STATUS_REDIRECTION_OTHER_SITE)
        return cancel();
    return {};
}

QString Printer::printToFile(const QByteArray& pdf) const {
    QFile file(name_);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
        return file.errorString();
    return {};
}

} // namespace veldrask
