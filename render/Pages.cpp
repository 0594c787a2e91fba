#include "render/Pages.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace veldrask {

namespace {

constexpr double PointsPerMillimetre = 72 / 25.4;

double OrMinimum(double points) {
    return points > 0 ? points : MinimumMarginMm * PointsPerMillimetre;
}

} // namespace

QMarginsF MarginsOrMinimum(const QMarginsF& reported) {
    return {OrMinimum(reported.left()), OrMinimum(reported.top()), OrMinimum(reported.right()),
            OrMinimum(reported.bottom())};
}

PageSetup StandardPage() {
    const bool inches = QLocale::system().measurementSystem() != QLocale::MetricSystem;
    const QPageSize paper(inches ? QPageSize::Letter : QPageSize::A4);
    return {paper.size(QPageSize::Point), MarginsOrMinimum({})};
}

PagedDrawing::PagedDrawing(const DrawnParts& parts, const PageSetup& page) : page_(page) {
    const QMarginsF& margins = page.margins;
    const double width = PointsToDots(page.paper.width() - margins.left() - margins.right());
    const double height = PointsToDots(page.paper.height() - margins.top() - margins.bottom());
    lines_ = LayOutLines(parts, std::max(1.0, width));
    pages_.emplace_back();
    double top = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const DrawnLine& line = lines_[i];
        if (top > 0 && top + line.height > height) {
            pages_.emplace_back();
            top = 0;
        }
        if (line.isGap && top == 0) // a page does not start with the blank line
            continue;
        pages_.back().push_back({i, top});
        top += line.height;
    }
}

int PagedDrawing::pageCount() const {
    return static_cast<int>(pages_.size());
}

void PagedDrawing::drawPage(QPainter& painter, int index) const {
    const QPointF contentTop(PointsToDots(page_.margins.left()), PointsToDots(page_.margins.top()));
    for (const PlacedLine& placed : pages_[static_cast<std::size_t>(index)])
        DrawLine(painter, lines_[placed.line], contentTop + QPointF(0, placed.top),
                 GlyphStyle::Text);
}

bool PagedDrawing::drawPages(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        // Set for each page: a new page may start from a fresh painter state.
        painter.resetTransform();
        painter.scale(device.logicalDpiX() / LayoutDpi, device.logicalDpiY() / LayoutDpi);
        drawPage(painter, page);
    }
    return painter.end();
}

QByteArray PdfOf(const PagedDrawing& drawing, const QString& title) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(static_cast<int>(LayoutDpi));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Veldrask"));
        writer.setPageLayout(QPageLayout(QPageSize(drawing.page().paper, QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF()));
        if (!drawing.drawPages(writer))
            return {};
    }
    return pdf;
}

} // namespace veldrask
