#include "render/Export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace veldrask {

namespace {

// Room around the ink of a picture.
constexpr double PicturePaddingMm = 1;
// The largest PNG drawn, in pixels: a quarter of a GiB of memory.
constexpr qint64 MaxPicturePixels = qint64{1} << 26;
// The most glyphs an SVG drawing holds: each is an outline of its own, about a KiB in the file
// and two in memory while it is written.
constexpr qint64 MaxSvgGlyphs = 200000;
constexpr double MetresPerInch = 0.0254;

// Lines stacked one under another, as a picture shows them.
class Picture {
  public:
    Picture(const DrawnParts& parts, std::optional<double> wrapWidthMm) {
        std::optional<double> width;
        if (wrapWidthMm)
            width = MillimetresToDots(*wrapWidthMm);
        lines_ = LayOutLines(parts, width);
        double top = 0;
        for (const DrawnLine& line : lines_) {
            tops_.push_back(top);
            for (const QGlyphRun& run : line.glyphs)
                glyphs_ += run.glyphIndexes().size();
            bounds_ |= QRectF(0, top, line.width, line.height);
            if (!line.ink.isEmpty())
                bounds_ |= line.ink.translated(0, top);
            top += line.height;
        }
        const double padding = MillimetresToDots(PicturePaddingMm);
        bounds_.adjust(-padding, -padding, padding, padding);
    }

    // In dots.
    const QRectF& bounds() const { return bounds_; }
    qint64 glyphCount() const { return glyphs_; }

    // Draws the lines on a painter whose units are dots, the bounds' top left at the origin.
    void draw(QPainter& painter, GlyphStyle style) const {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        for (std::size_t i = 0; i < lines_.size(); ++i)
            DrawLine(painter, lines_[i], QPointF(0, tops_[i]) - bounds_.topLeft(), style);
    }

  private:
    std::vector<DrawnLine> lines_;
    std::vector<double> tops_;
    QRectF bounds_;
    qint64 glyphs_ = 0;
};

struct Rendered {
    QByteArray bytes;
    QString failure;
};

Rendered Png(const Picture& picture, const ExportOptions& options) {
    const double scale = options.dpi / LayoutDpi;
    const QSize size(std::max(1, static_cast<int>(std::ceil(picture.bounds().width() * scale))),
                     std::max(1, static_cast<int>(std::ceil(picture.bounds().height() * scale))));
    const double width = std::ceil(picture.bounds().width() * scale);
    const double height = std::ceil(picture.bounds().height() * scale);
    if (width * height > MaxPicturePixels)
        return {{},
                QStringLiteral("The picture would be %1 x %2 pixels, too large to draw. Choose a "
                               "smaller size or resolution, wrap the lines, or export a PDF.")
                    .arg(static_cast<qint64>(width))
                    .arg(static_cast<qint64>(height))};
    QImage image(size,
                 options.transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {{}, QStringLiteral("There is not enough memory to draw the picture.")};
    image.fill(options.transparent ? Qt::transparent : Qt::white);
    const int dotsPerMetre = qRound(options.dpi / MetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        picture.draw(painter, GlyphStyle::Text);
    }
    Rendered png;
    QBuffer buffer(&png.bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        png.failure = QStringLiteral("The picture could not be encoded as PNG.");
    return png;
}

// Glyphs as outlines: the picture needs no font wherever it is shown.
Rendered Svg(const Picture& picture, const ExportOptions& options) {
    if (picture.glyphCount() > MaxSvgGlyphs)
        return {{},
                QStringLiteral("The drawing would hold %1 glyphs, too many for an SVG "
                               "file (at most %2). Export a PDF, or a part of the text.")
                    .arg(picture.glyphCount())
                    .arg(MaxSvgGlyphs)};
    Rendered svg;
    QBuffer buffer(&svg.bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(static_cast<int>(LayoutDpi));
    const QSize size = picture.bounds().size().toSize();
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("Veldrask"));
    QPainter painter;
    if (!painter.begin(&generator))
        return {{}, QStringLiteral("The drawing could not be started.")};
    if (!options.transparent)
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    picture.draw(painter, GlyphStyle::Outlines);
    painter.end();
    return svg;
}

Rendered Render(ExportFormat format, const DrawnParts& parts, const ExportOptions& options) {
    switch (format) {
    case ExportFormat::Png:
        return Png(Picture(parts, options.wrapWidthMm), options);
    case ExportFormat::Svg:
        return Svg(Picture(parts, options.wrapWidthMm), options);
    case ExportFormat::Pdf:
        break;
    }
    Rendered pdf{PdfOf(PagedDrawing(parts, options.page), QStringLiteral("Veldrask")), {}};
    if (pdf.bytes.isEmpty())
        pdf.failure = QStringLiteral("The pages could not be drawn.");
    return pdf;
}

// The system's reason why `path`, which exists, cannot be written, where Qt would only say that
// it is not writable; empty when it can be.
QString WhyNotWritable(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir())
        return qt_error_string(EISDIR);
    if (!file.exists() || access(QFile::encodeName(path).constData(), W_OK) == 0)
        return {};
    return qt_error_string(errno);
}

// Every byte into a temporary file beside `path`, which then replaces it. Unbuffered, so that
// each write's failure is seen where it happens: a failed flush at the end would not stop the
// commit.
QString WriteWhole(const QString& path, const QByteArray& bytes) {
    if (const QString reason = WhyNotWritable(path); !reason.isEmpty())
        return reason;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += written;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

QString ExportDrawing(const QString& path, ExportFormat format, const DrawnParts& parts,
                      const ExportOptions& options) {
    const Rendered rendered = Render(format, parts, options);
    if (!rendered.failure.isEmpty())
        return rendered.failure;
    return WriteWhole(path, rendered.bytes);
}

} // namespace veldrask
