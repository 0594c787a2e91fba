// The transcription written to a file as a picture (PNG, SVG) or as pages (PDF), for the
// window's export dialog and the command-line tool alike.
#pragma once

#include "render/Drawing.h"
#include "render/ExportFormat.h"
#include "render/Pages.h"

#include <QString>
#include <optional>

namespace veldrask {

struct ExportOptions {
    // PNG and SVG: the lines wrapped at this width, as the Tengwar pane wraps them, or only at
    // the text's own line breaks.
    std::optional<double> wrapWidthMm;
    int dpi = 300;                   // PNG
    bool transparent = false;        // PNG and SVG: no background
    PageSetup page = StandardPage(); // PDF
};

// Writes `parts` to `path` in `format`. The file is replaced only once all of it is written,
// so a failure leaves an existing file as it was. Returns the reason of a failure in plain
// words, or the empty text.
QString ExportDrawing(const QString& path, ExportFormat format, const DrawnParts& parts,
                      const ExportOptions& options);

} // namespace veldrask
