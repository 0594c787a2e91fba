// The one page layout of printing, print preview and PDF export: the lines between the
// printer's margins, a full page breaking to the next.
#pragma once

#include "render/Drawing.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPagedPaintDevice>
#include <QSizeF>
#include <vector>

namespace veldrask {

// A sheet of paper and its margins, in points (1/72 inch).
struct PageSetup {
    QSizeF paper;
    QMarginsF margins;
};

// The margin of an edge for which the printer reports none: text printed up to the paper's
// edge is cut off by most printers, and hard to read on any.
inline constexpr double MinimumMarginMm = 15;

// The margins a printer reports, with MinimumMarginMm for each edge where it reports none.
QMarginsF MarginsOrMinimum(const QMarginsF& reported);

// The paper of the system's locale (Letter where it measures in inches, else A4) with
// MinimumMarginMm on every edge: the page of a PDF export.
PageSetup StandardPage();

// The parts laid out on pages.
class PagedDrawing {
  public:
    PagedDrawing(const DrawnParts& parts, const PageSetup& page);

    const PageSetup& page() const { return page_; }
    // At least 1: nothing to draw still makes a blank page.
    int pageCount() const;

    // Draws every page on `device` (a PDF writer, a printer, a print preview), one after the
    // other, each from the paper's top left corner: the device's margins must be zero.
    bool drawPages(QPagedPaintDevice& device) const;

  private:
    struct PlacedLine {
        std::size_t line;
        double top; // in dots below the top margin
    };
    void drawPage(QPainter& painter, int index) const;

    PageSetup page_;
    std::vector<DrawnLine> lines_;
    std::vector<std::vector<PlacedLine>> pages_;
};

// The pages as a PDF document, with the fonts embedded; empty when it cannot be made.
QByteArray PdfOf(const PagedDrawing& drawing, const QString& title);

} // namespace veldrask
