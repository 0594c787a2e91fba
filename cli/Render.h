// --render: the transcription drawn into a picture or a PDF document, on Qt GUI's offscreen
// platform so that no display is needed.
#pragma once

#include "render/Export.h"

#include <QFont>
#include <memory>
#include <optional>
#include <string>

class QGuiApplication;

namespace veldrask {

class Renderer {
  public:
    // Starts Qt GUI and makes the program's own Tengwar font available.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The font to draw in, at `points`: `requested` (in the locale's encoding), else
    // `settingsFont` (Windows-1252) when it is installed, else "Tengwar Veldrask". Nothing, and
    // the font's name and the reason in `failure`, when the font to use is not installed.
    struct FontFailure {
        std::string family, reason;
    };
    std::optional<QFont> FontFor(const std::optional<std::string>& requested,
                                 const std::string& settingsFont, double points,
                                 FontFailure& failure) const;

    // Draws `codes` in `font` into `file`; an existing file is replaced only once the new one is
    // whole. Returns the reason of a failure, or the empty text.
    std::string Draw(const std::string& file, ExportFormat format, const std::string& codes,
                     const QFont& font) const;

  private:
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace veldrask
